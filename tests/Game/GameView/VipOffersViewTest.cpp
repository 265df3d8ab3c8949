// The VIP robot on the shipped level: it drives to the offer point (or only turns when it
// starts there), wanders near it, opens its offer on a tap and leaves with the offer; the
// parking shows while VIP offers are enabled.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Game/Features/Ranks/RanksLogicManager.h"
#include "Game/Features/VipOffers/VipOffersLogicManager.h"
#include "Game/GameView/VipOffers/VipOfferRobotView.h"
#include "Game/GameView/VipOffers/VipOffersSceneInstaller.h"
#include "Game/GameView/VipOffers/VipOffersViewController.h"
#include "Game/GameView/WorldViewsFixture.h"

using namespace Game;
using namespace Game::Testing;

namespace {

float Flat(const glm::vec3& a, const glm::vec3& b) { return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)); }

class VipRobot : public ::testing::Test {
protected:
    VipRobot() : app("vip_robot") { app.LoadGame(); }

    VipOffersLogicManager& Logic() { return app.Get<VipOffersLogicManager>(); }
    VipOffersViewController& View() { return app.Get<VipOffersViewController>(); }
    const VipOffersSceneInstaller& Scene() { return *app.Get<GameSceneInstaller>().VipOffersSceneInstaller(); }
    void Enable() {
        auto& ranks = app.Get<RanksLogicManager>();
        ranks.Data().Rank = 3;
        ranks.OnRankChanged.Invoke();
    }
    // Runs game time (the cooldown) until the robot is out.
    VipOfferRobotView* AwaitRobot() {
        for (int i = 0; i < 400 && !View().RobotView(); ++i) app.Frames(1, 1.0);
        return View().RobotView();
    }

    WorldViewsFixture app;
};

TEST(VipRobotArrival, OverItsTimingsThenWandersNearTheOfferPoint) {
    struct Case {
        const char* name;
        float startOffset;      // from the offer point; < 0: the level's start point
        double arrivesAfter;    // seconds
    };
    for (const Case& c : std::vector<Case>{{"from the map's edge", -1.0f, 2.5}, {"within 0.2", 0.15f, 0.5}}) {
        SCOPED_TRACE(c.name);
        WorldViewsFixture session(std::string("vip_robot_") + (c.startOffset < 0 ? "far" : "near"));
        session.LoadGame();
        auto& view = session.Get<VipOffersViewController>();
        const auto& scene = *session.Get<GameSceneInstaller>().VipOffersSceneInstaller();
        ASSERT_NE(scene.RobotStartPoint, nullptr);
        ASSERT_NE(scene.RobotOfferPoint, nullptr);
        const glm::vec3 offer = scene.RobotOfferPoint->position();
        if (c.startOffset >= 0) scene.RobotStartPoint->SetPosition(offer + glm::vec3(c.startOffset, 0, 0));
        const glm::vec3 start = scene.RobotStartPoint->position();
        int arrived = 0;
        view.OnVipRobotGetToOfferPoint.Subscribe([&] { ++arrived; });
        auto& ranks = session.Get<RanksLogicManager>();
        ranks.Data().Rank = 3;
        ranks.OnRankChanged.Invoke();
        // Placed at the start point when the offer comes.
        float placedAway = -1.0f;
        session.Get<VipOffersLogicManager>().OnOfferActivated.Subscribe([&](std::string) {
            if (view.RobotView()) placedAway = glm::distance(view.RobotView()->transform().position(), start);
        });
        session.Frames(290, 1.0);  // most of the cooldown
        for (int i = 0; i < 400 && !view.RobotView(); ++i) session.Frames(1, 0.05);
        ASSERT_NE(view.RobotView(), nullptr);
        EXPECT_GE(placedAway, 0.0f);
        EXPECT_LT(placedAway, 1e-3f);
        platform::Transform& robot = view.RobotView()->transform();

        double t = 0.05;  // the activation's frame
        float moved = 0.0f;
        while (arrived == 0 && t < 10.0) {
            moved = std::max(moved, glm::distance(robot.position(), start));
            session.Frames(1, 0.05);
            t += 0.05;
        }
        EXPECT_NEAR(t, c.arrivesAfter, 0.12);
        if (c.startOffset >= 0) {
            EXPECT_LT(moved, 1e-3f) << "it only turns";
        }
        ASSERT_EQ(arrived, 1);
        EXPECT_LT(glm::distance(robot.position(), c.startOffset >= 0 ? start : offer), 1e-2f);
        EXPECT_NEAR(WorldViewsFixture::Yaw(robot.rotation()), WorldViewsFixture::Yaw(scene.RobotOfferPoint->rotation()), 0.5f);

        // The wander: within 1.2 of the point (on the ground), and it moves.
        float farthest = 0.0f;
        for (int i = 0; i < 600; ++i) {
            session.Frames(1, 0.05);
            const float d = Flat(robot.position(), offer);
            EXPECT_LE(d, VipOffersViewController::WanderRadius + (c.startOffset >= 0 ? c.startOffset : 0.0f) + 1e-3f);
            farthest = std::max(farthest, std::abs(d - Flat(start, offer)));
        }
        EXPECT_GT(farthest, 0.05f) << "it wanders";
        EXPECT_EQ(arrived, 1);
    }
}

TEST_F(VipRobot, TapPricesTheOfferAndTheRobotLeavesWithIt) {
    Enable();
    VipOfferRobotView* robot = AwaitRobot();
    ASSERT_NE(robot, nullptr);
    const std::string id = Logic().CurrentOfferId().value_or("");
    ASSERT_EQ(View().OfferId(), id);
    Logic().Data().VipOffers.erase(id);
    // No dialog is built yet: the tap prices the offer (creating its saved entry) and shows nothing.
    ASSERT_TRUE(robot->TapTarget()->AcceptsTap());
    ASSERT_TRUE(robot->TapTarget()->gameObject().activeInHierarchy());
    robot->TapTarget()->NotifyClicked(robot->transform().position());
    EXPECT_TRUE(Logic().Data().VipOffers.contains(id));

    const std::string name = robot->gameObject().name();
    ASSERT_NE(platform::GameObject::Find(name), nullptr);
    ASSERT_TRUE(Logic().RejectOffer(id));
    app.Frames(2);
    EXPECT_EQ(View().RobotView(), nullptr);
    EXPECT_FALSE(View().OfferId().has_value());
    EXPECT_EQ(platform::GameObject::Find(name), nullptr) << "destroyed";
    // The next offer brings a new robot.
    EXPECT_NE(AwaitRobot(), nullptr);
}

TEST_F(VipRobot, ParkingShowsWhileVipOffersAreEnabled) {
    ASSERT_NE(Scene().GoParking, nullptr);
    EXPECT_FALSE(Logic().IsVipOffersEnabled());
    EXPECT_FALSE(Scene().GoParking->activeSelf());
    Enable();
    EXPECT_TRUE(Scene().GoParking->activeSelf());
    // Enabled before the view comes up (the rank is saved): shown at once.
    app.Saves->SaveData();
    app.Restart();
    app.LoadGame();
    ASSERT_TRUE(Logic().IsVipOffersEnabled());
    EXPECT_TRUE(Scene().GoParking->activeSelf());
}

} // namespace
