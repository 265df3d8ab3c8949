#include "Tween/Tween.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "App/FrameLoop.h"
#include "App/HeadlessBackend.h"
#include "App/Time.h"
#include "Gui/Graphic.h"

namespace {

using namespace platform;
using namespace platform::tween;

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        FrameLoop::Reset();
        go = GameObject::Create("Target");
    }
    void TearDown() override { FrameLoop::Reset(); }
    void Frames(int n, double dt = 0.1) {
        for (int i = 0; i < n; ++i) backend.Step(dt);
    }
    HeadlessBackend backend;
    GameObjectPtr go;
};

// Each ease at fixed points against its standard formula.
TEST(Ease, MatchesStandardFormulasAtFixedPoints) {
    const float pi = std::numbers::pi_v<float>;
    struct Case {
        Ease ease;
        float t, want;
    };
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.3f, 0.09f},
        {Ease::OutQuad, 0.3f, 0.51f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InSine, 0.5f, 1 - std::cos(pi / 4)},
        {Ease::OutSine, 0.5f, std::sin(pi / 4)},
        {Ease::InOutSine, 0.25f, (1 - std::cos(pi / 4)) / 2},
        {Ease::InExpo, 0.5f, std::pow(2.0f, -5.0f)},
        {Ease::InExpo, 0.0f, 0.0f},
        {Ease::OutExpo, 0.5f, 1 - std::pow(2.0f, -5.0f)},
        {Ease::OutExpo, 1.0f, 1.0f},
        {Ease::InOutElastic, 0.25f, -(std::pow(2.0f, -5.0f) * std::sin((5 - 11.125f) * 2 * pi / 4.5f)) / 2},
        {Ease::InOutElastic, 0.75f, std::pow(2.0f, -5.0f) * std::sin((15 - 11.125f) * 2 * pi / 4.5f) / 2 + 1},
        {Ease::InOutElastic, 1.0f, 1.0f},
    };
    for (const auto& c : cases) EXPECT_NEAR(Evaluate(c.ease, c.t), c.want, 1e-5f) << static_cast<int>(c.ease) << " at " << c.t;
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InSine, Ease::OutSine, Ease::InOutSine,
                   Ease::InExpo, Ease::OutExpo, Ease::InOutElastic}) {
        EXPECT_NEAR(Evaluate(e, 0), 0, 1e-3f);
        EXPECT_NEAR(Evaluate(e, 1), 1, 1e-3f);
    }
}

// A move reads its start at its first update after the delay, follows its ease, ends
// exactly, calls start and complete once, and is gone after.
TEST_F(TweenTest, MoveWithDelayEaseAndCallbacks) {
    go->transform().SetLocalPosition({0, 0, 0});
    int started = 0, completed = 0;
    auto t = DOLocalMove(go->transform(), {10, 0, 0}, 1.0f);
    t->SetEase(Ease::InQuad)->SetDelay(0.5f)->OnStart([&] { ++started; })->OnComplete([&] { ++completed; });
    Frames(3);
    go->transform().SetLocalPosition({2, 0, 0}); // moved before the tween starts: it starts from here
    Frames(3);
    EXPECT_EQ(started, 1);
    EXPECT_NEAR(go->transform().localPosition().x, 2 + 8 * 0.1f * 0.1f, 1e-4f) << "0.1 s into the move";
    Frames(9);
    EXPECT_NEAR(go->transform().localPosition().x, 10, 1e-5f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t->IsActive());
    EXPECT_EQ(Tweens::PlayingCount(), 0);
}

// Relative and looping tweens: yoyo comes back, incremental adds up, restart jumps.
TEST_F(TweenTest, LoopsAndRelative) {
    struct Case {
        LoopType type;
        float afterThree; // x after three 1 s loops of +10 from 5
    };
    const Case cases[] = {{LoopType::Restart, 15}, {LoopType::Yoyo, 15}, {LoopType::Incremental, 35}};
    for (const auto& c : cases) {
        go->transform().SetLocalPosition({5, 0, 0});
        auto t = DOLocalMove(go->transform(), {10, 0, 0}, 1.0f);
        t->SetRelative()->SetEase(Ease::Linear)->SetLoops(3, c.type);
        Frames(15); // 1.5 s: halfway through the second loop
        float mid = c.type == LoopType::Yoyo ? 10 : c.type == LoopType::Incremental ? 20 : 10;
        EXPECT_NEAR(go->transform().localPosition().x, mid, 1e-3f) << static_cast<int>(c.type);
        Frames(20);
        EXPECT_NEAR(go->transform().localPosition().x, c.afterThree, 1e-3f) << static_cast<int>(c.type);
        EXPECT_FALSE(t->IsActive());
    }
}

// Ids and targets: kill leaves the value and skips OnComplete; complete without
// callbacks jumps to the end silently; with callbacks it calls OnComplete.
TEST_F(TweenTest, KillAndCompleteByIdOrTarget) {
    int owner = 0;
    int completed = 0;
    auto a = DOScale(go->transform(), 3.0f, 1.0f);
    a->SetId(&owner)->SetEase(Ease::Linear)->OnComplete([&] { ++completed; });
    auto b = DOLocalMove(go->transform(), {4, 0, 0}, 1.0f);
    b->SetEase(Ease::Linear)->OnComplete([&] { ++completed; });
    Frames(5);
    EXPECT_TRUE(Tweens::IsTweening(&owner));
    EXPECT_EQ(Tweens::Kill(&owner), 1);
    EXPECT_NEAR(go->transform().localScale().x, 2.0f, 1e-4f) << "left halfway";
    EXPECT_EQ(Tweens::Complete(&go->transform(), false), 1) << "by target";
    EXPECT_NEAR(go->transform().localPosition().x, 4, 1e-5f);
    EXPECT_EQ(completed, 0);
    auto c = DOFade(*go->AddComponent<ui::Image>(), 0.0f, 1.0f);
    c->SetId("fade")->OnComplete([&] { ++completed; });
    EXPECT_EQ(Tweens::Complete("fade"), 1);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(go->GetComponent<ui::Image>()->color().a, 0.0f);
    EXPECT_EQ(Tweens::Kill("nothing"), 0);
}

// A sequence runs appended tweens one after the other, joins together, waits its
// intervals, calls its callbacks on time and completes once.
TEST_F(TweenTest, SequenceAppendJoinIntervalCallback) {
    auto other = GameObject::Create("Other");
    std::vector<std::string> log;
    auto s = Sequence();
    s->Append(DOLocalMove(go->transform(), {1, 0, 0}, 1.0f)->SetEase(Ease::Linear)->OnComplete([&] { log.push_back("move"); })
                  ->shared_from_this());
    s->Join(DOScale(other->transform(), 2.0f, 0.5f)->SetEase(Ease::Linear)->shared_from_this());
    s->AppendInterval(0.5f);
    s->AppendCallback([&] { log.push_back("callback"); });
    s->Append(DOLocalMove(other->transform(), {0, 5, 0}, 1.0f)->SetEase(Ease::Linear)->shared_from_this());
    s->OnComplete([&] { log.push_back("done"); });
    EXPECT_FLOAT_EQ(s->Duration(), 2.5f);
    Frames(5);
    EXPECT_NEAR(go->transform().localPosition().x, 0.5f, 1e-4f);
    EXPECT_NEAR(other->transform().localScale().x, 2.0f, 1e-4f) << "joined and already done";
    Frames(10);
    EXPECT_EQ(log, (std::vector<std::string>{"move", "callback"}));
    EXPECT_NEAR(other->transform().localPosition().y, 0.0f, 1e-4f) << "the last move starts at 1.5 s";
    Frames(5);
    EXPECT_NEAR(other->transform().localPosition().y, 2.5f, 1e-4f);
    Frames(10);
    EXPECT_EQ(log, (std::vector<std::string>{"move", "callback", "done"}));
    EXPECT_EQ(Tweens::PlayingCount(), 0);
}

// Unscaled tweens run while the time scale is 0; scaled ones wait. Punch rotation
// ends where it began; a tween whose object is destroyed stops without callbacks; the
// wait a routine yields ends with the tween.
TEST_F(TweenTest, UnscaledPunchDestroyedAndWait) {
    Time::SetTimeScale(0.0f);
    auto other = GameObject::Create("Other");
    auto unscaled = DOScale(go->transform(), 0.9f, 0.2f);
    unscaled->SetUpdate(true);
    DOScale(other->transform(), 0.5f, 0.2f);
    auto wait = unscaled->WaitForCompletion();
    EXPECT_TRUE(wait->keepWaiting());
    Frames(3);
    EXPECT_NEAR(go->transform().localScale().x, 0.9f, 1e-5f);
    EXPECT_FLOAT_EQ(other->transform().localScale().x, 1.0f) << "scaled time stands still";
    EXPECT_FALSE(wait->keepWaiting());
    Time::SetTimeScale(1.0f);

    auto punch = DOPunchRotation(go->transform(), {0, 0, 30}, 1.0f, 4, 0.5f);
    Frames(1, 0.125);
    float angle = glm::degrees(glm::eulerAngles(go->transform().localRotation()).z);
    EXPECT_NEAR(angle, 30 * std::sin(std::numbers::pi_v<float> * 0.5f) * 0.875f, 1e-2f) << "first swing";
    Frames(1, 0.25);
    angle = glm::degrees(glm::eulerAngles(go->transform().localRotation()).z);
    EXPECT_NEAR(angle, 30 * -0.5f * 0.625f, 1e-2f) << "back-swing (sine -1) at half strength, decayed to 0.625";
    Frames(10);
    EXPECT_NEAR(glm::degrees(glm::eulerAngles(go->transform().localRotation()).z), 0, 1e-3f);
    EXPECT_FALSE(punch->IsActive());

    int completed = 0;
    DOLocalMove(other->transform(), {1, 1, 1}, 1.0f)->OnComplete([&] { ++completed; });
    Frames(2);
    GameObject::Destroy(other.get());
    other.reset();
    Frames(20);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(Tweens::PlayingCount(), 0);
}

} // namespace
