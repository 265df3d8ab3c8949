#include <gtest/gtest.h>

#include "Backend/FrameLoop.h"
#include "Physics/Physics.h"
#include "Scene/GameObject.h"

namespace {

using namespace platform;

class RaycastTest : public ::testing::Test {
protected:
    void SetUp() override { FrameLoop::Reset(); }
    void TearDown() override { FrameLoop::Reset(); }

    template <class T>
    T* Make(const char* name, glm::vec3 position, int layer = 0, bool trigger = false) {
        auto go = GameObject::Create(name);
        go->transform().SetLocalPosition(position);
        T* c = go->AddComponent<T>();
        go->SetLayer(layer);
        c->SetIsTrigger(trigger);
        return c;
    }
    static std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
        std::vector<std::string> out;
        for (const auto& h : hits) out.push_back(h.gameObject->name());
        return out;
    }
};

TEST_F(RaycastTest, EveryHitNearestFirstWithTriggersAndMasks) {
    // Along +z from the origin: a trigger sphere at 10, a box at 5, a capsule at 20, a box
    // on layer 3 at 15, one beside the ray and one behind it.
    Make<SphereCollider>("TriggerSphere", {0, 0, 10}, 0, true);
    Make<BoxCollider>("Box", {0, 0, 5});
    Make<CapsuleCollider>("Capsule", {0, 0, 20});
    Make<BoxCollider>("Layer3", {0, 0, 15}, 3);
    Make<SphereCollider>("Beside", {3, 0, 8});
    Make<SphereCollider>("Behind", {0, 0, -4});
    const Ray ray{{0, 0, 0}, {0, 0, 1}};

    struct Case {
        uint32_t mask;
        bool triggers;
        float maxDistance;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {LayerMask::Everything, true, 1000, {"Box", "TriggerSphere", "Layer3", "Capsule"}},
        {LayerMask::Everything, false, 1000, {"Box", "Layer3", "Capsule"}},
        {1u << 0, true, 1000, {"Box", "TriggerSphere", "Capsule"}},
        {1u << 3, true, 1000, {"Layer3"}},
        {LayerMask::Everything, true, 9.4f, {"Box"}},
        {0, true, 1000, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Names(Physics::RaycastAll(ray, c.maxDistance, c.mask, c.triggers)), c.expected)
            << c.mask << " " << c.triggers << " " << c.maxDistance;

    const auto hits = Physics::RaycastAll(ray, 1000);
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_NEAR(hits[0].distance, 4.5f, 1e-5f);  // the box's near face
    EXPECT_NEAR(hits[0].point.z, 4.5f, 1e-5f);
    EXPECT_NEAR(hits[0].normal.z, -1.0f, 1e-5f);
    EXPECT_NEAR(hits[1].distance, 9.5f, 1e-5f);  // sphere of radius 0.5
    EXPECT_NEAR(hits[3].distance, 19.5f, 1e-5f); // upright capsule of radius 0.5
    EXPECT_EQ(hits[0].collider->gameObject().name(), "Box");
}

TEST_F(RaycastTest, PosesScalesRotationsAndInactiveObjects) {
    // A box turned 45 degrees about y and scaled: its corner faces the ray.
    auto* box = Make<BoxCollider>("Turned", {0, 0, 10});
    box->transform().SetLocalRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)));
    box->transform().SetLocalScale({2, 2, 2});
    // A lying capsule (along x) under a parent that moves it to x = 5, hit side on.
    auto parent = GameObject::Create("Parent");
    parent->transform().SetLocalPosition({5, 0, 0});
    auto child = GameObject::Create("Lying", &parent->transform());
    auto* capsule = child->AddComponent<CapsuleCollider>();
    capsule->SetDirection(0);
    capsule->SetHeight(4);
    capsule->SetRadius(1);

    auto hits = Physics::RaycastAll({{0, 0, 0}, {0, 0, 1}}, 100);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].distance, 10.0f - std::sqrt(2.0f), 1e-4f);

    // Down onto the capsule's body and onto its round end.
    hits = Physics::RaycastAll({{5, 10, 0}, {0, -1, 0}}, 100);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].distance, 9.0f, 1e-4f);
    hits = Physics::RaycastAll({{6.5f, 10, 0}, {0, -1, 0}}, 100);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].point.y, std::sqrt(1.0f - 0.25f), 1e-4f);

    // Inactive objects, disabled colliders and rays starting inside are not hit; a moved
    // collider is seen after a sync; a destroyed one is gone.
    child->SetActive(false);
    EXPECT_TRUE(Physics::RaycastAll({{5, 10, 0}, {0, -1, 0}}, 100).empty());
    child->SetActive(true);
    capsule->SetEnabled(false);
    EXPECT_TRUE(Physics::RaycastAll({{5, 10, 0}, {0, -1, 0}}, 100).empty());
    capsule->SetEnabled(true);
    EXPECT_TRUE(Physics::RaycastAll({{5, 0, 0}, {0, 1, 0}}, 100).empty());
    parent->transform().SetLocalPosition({50, 0, 0});
    Physics::SyncTransforms();
    EXPECT_TRUE(Physics::RaycastAll({{5, 10, 0}, {0, -1, 0}}, 100).empty());
    EXPECT_EQ(Physics::RaycastAll({{50, 10, 0}, {0, -1, 0}}, 100).size(), 1u);
    GameObject::Destroy(parent.get());
    EXPECT_TRUE(Physics::RaycastAll({{50, 10, 0}, {0, -1, 0}}, 100).empty());
    EXPECT_EQ(Physics::ColliderCount(), 1u);
}

TEST_F(RaycastTest, LayersByName) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    LayerMask::SetLayerName(27, "TapTargets");
    EXPECT_EQ(LayerMask::GetMask({"Default", "TapTargets", "Nope"}), 1u | (1u << 27));
    LayerMask::SetLayerName(27, "");
}

} // namespace
