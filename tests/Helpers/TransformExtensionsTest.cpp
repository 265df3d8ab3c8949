/*
 * Checks the scene helpers that reorder siblings, create and destroy children, round positions and
 * build a path of names. The tests build small hierarchies of GameObjects, call one helper and
 * read back the child order, positions or names. Marker components report what happened during
 * Awake and OnDestroy, the latter through a list shared by the whole file. Scene state is also
 * process-wide, so both are reset after each test and between the cases that build their own
 * scene.
 */
#include <map>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "Backend/ProcessState.h"
#include "Backend/FrameLoop.h"
#include "Base/Exceptions.h"
#include "Helpers/TransformExtensions.h"

namespace {

using Helpers::SceneObjectExtensions;
using Helpers::TransformExtensions;
using platform::GameObject;
using platform::GameObjectPtr;
using platform::Transform;

// Names in the order in which OnDestroy ran. Shared by the tests, so whoever loops over cases has
// to clear it between them.
std::vector<std::string> destroyed;

struct Marker : platform::Component {
    // Starts as true so that false can only come from Awake having run without a parent.
    bool hadParentInAwake = true;
    void Awake() override { hadParentInAwake = transform().parent() != nullptr; }
    void OnDestroy() override { destroyed.push_back(gameObject().name()); }
};

class TransformExtensionsTest : public ::testing::Test {
protected:
    void TearDown() override {
        // Reset comes before the clear: names that a Marker adds while the scene is torn down must
        // not reach the next test.
        platform::ProcessState::Reset();
        destroyed.clear();
    }
    // Object names are single letters in the order test, so the sibling order reads as one string.
    static std::string ChildNames(const Transform& parent) {
        std::string out;
        for (Transform* child : parent.children()) out += child->gameObject().name();
        return out;
    }
};

TEST_F(TransformExtensionsTest, SetTransformAfterOrBefore) {
    struct Case {
        const char* Name;
        char Current, Target;
        bool IsBefore;
        const char* Order;  // P's children afterwards
    };
    // Taking a child out shifts the later siblings down by one, so moves from earlier and from
    // later need separate cases. For A before C, C drops from index 2 to 1 once A is out, and A
    // lands at 1: BACD. For D before B nothing ahead shifts and D takes index 1: ADBC.
    const Case cases[] = {
        {"already directly after", 'B', 'A', false, "ABCD"},
        {"already directly before", 'A', 'B', true, "ABCD"},
        {"before, from later", 'D', 'B', true, "ADBC"},
        {"before, from earlier", 'A', 'C', true, "BACD"},
        {"after, from earlier", 'A', 'C', false, "BCAD"},
        {"after, from later", 'D', 'A', false, "ADBC"},
        {"after the last", 'A', 'D', false, "BCDA"},
        {"before the first", 'D', 'A', true, "DABC"},
        {"beside itself, before", 'B', 'B', true, "ABCD"},
        {"beside itself, after", 'B', 'B', false, "ABCD"},
        {"from another parent, before", 'X', 'B', true, "AXBCD"},
        {"from another parent, after the last", 'X', 'D', false, "ABCDX"},
        {"from another parent, before the first", 'X', 'A', true, "XABCD"},
    };
    for (const Case& c : cases) {
        GameObjectPtr p = GameObject::Create("P");
        GameObjectPtr q = GameObject::Create("Q");
        // The offset of Q makes X's world position (5,0,0) + (1,2,3) = (6,2,3), so a move that
        // kept the local position instead would be noticed.
        q->transform().SetLocalPosition({5, 0, 0});
        std::map<char, GameObjectPtr> objects;
        for (char n : std::string("ABCD")) objects[n] = GameObject::Create(std::string(1, n), &p->transform());
        objects['X'] = GameObject::Create("X", &q->transform());
        objects['X']->transform().SetLocalPosition({1, 2, 3});

        TransformExtensions::SetTransformAfterOrBefore(objects[c.Current]->transform(), objects[c.Target]->transform(),
                                                       c.IsBefore);
        EXPECT_EQ(ChildNames(p->transform()), c.Order) << c.Name;
        // Moving under the target's parent keeps the world position.
        EXPECT_EQ(objects['X']->transform().position(), glm::vec3(6, 2, 3)) << c.Name;
        // Each case starts from an empty scene.
        platform::ProcessState::Reset();
    }
}

TEST_F(TransformExtensionsTest, SetTransformBesideItsOwnChildIsRefused) {
    GameObjectPtr p = GameObject::Create("P");
    GameObjectPtr a = GameObject::Create("A", &p->transform());
    // The target's parent is P itself, so the move would make P its own child. It has to throw and
    // leave the hierarchy untouched.
    EXPECT_THROW(TransformExtensions::SetTransformAfterOrBefore(p->transform(), a->transform(), true),
                 platform::ArgumentException);
    EXPECT_EQ(a->transform().parent(), &p->transform());
}

TEST_F(TransformExtensionsTest, CreateSceneObjectWithComponentKeepsWorldPosition) {
    GameObjectPtr parent = GameObject::Create("Parent");
    parent->transform().SetLocalPosition({10, 0, 0});
    // Offset and turn together make a kept local position differ from a kept world position.
    parent->transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));

    Marker* marker = TransformExtensions::CreateSceneObjectWithComponent<Marker>(&parent->transform(), "Sound");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->gameObject().name(), "Sound");
    // Awake ran before the object was attached, so a component cannot rely on its parent there.
    EXPECT_FALSE(marker->hadParentInAwake);
    EXPECT_EQ(marker->transform().parent(), &parent->transform());
    glm::vec3 world = marker->transform().position();
    // The object stays at the world origin despite its parent at x = 10; the tolerance covers
    // rounding in the rotation.
    EXPECT_NEAR(glm::length(world), 0.0f, 1e-5f);

    Marker* root = TransformExtensions::CreateSceneObjectWithComponent<Marker>(nullptr, "Loose");
    EXPECT_EQ(root->transform().parent(), nullptr);
}

TEST_F(TransformExtensionsTest, DestroyChildrenFromLastToFirst) {
    for (bool immediate : {true, false}) {
        GameObjectPtr p = GameObject::Create("P");
        // P carries a Marker too: its name missing from the list shows that only the children were
        // destroyed.
        p->AddComponent<Marker>();
        for (const char* n : {"A", "B", "C"}) GameObject::Create(n, &p->transform())->AddComponent<Marker>();
        TransformExtensions::DestroyChildren(p->transform(), immediate);
        // Checked right after the call, with no frame in between, so both modes must have run
        // OnDestroy by the time it returns.
        EXPECT_EQ(destroyed, (std::vector<std::string>{"C", "B", "A"}));
        EXPECT_EQ(p->transform().childCount(), 0u);
        EXPECT_FALSE(p->IsDestroyed());
        destroyed.clear();
        platform::ProcessState::Reset();
        // Cleared again because P's own Marker may report during the reset.
        destroyed.clear();
    }
}

TEST_F(TransformExtensionsTest, RoundPositionTiesToEven) {
    struct Case {
        float In, Out;
    };
    // Halves go to the even neighbour: 0.5 to 0, 1.5 and 2.5 both to 2. For -0.5 a negative zero
    // also passes, since it compares equal to 0.
    const Case cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-0.5f, 0}, {-1.5f, -2}, {-2.5f, -2},
                          {1.2f, 1}, {2.7f, 3}, {-2.7f, -3}, {7, 7}};
    for (const Case& c : cases) {
        GameObjectPtr o = GameObject::Create("O");
        o->transform().SetLocalPosition({c.In, c.In, c.In});
        TransformExtensions::RoundPosition(o->transform(), false);
        EXPECT_EQ(o->transform().localPosition(), glm::vec3(c.Out)) << c.In;
    }

    GameObjectPtr root = GameObject::Create("Root");
    GameObjectPtr child = GameObject::Create("Child", &root->transform());
    GameObjectPtr grandchild = GameObject::Create("Grandchild", &child->transform());
    for (auto* t : {&root->transform(), &child->transform(), &grandchild->transform()}) t->SetLocalPosition({0.6f, 1.4f, 3.5f});
    // With false only the given transform is rounded; the default, used below, goes down through
    // the grandchildren as well.
    TransformExtensions::RoundPosition(root->transform(), false);
    EXPECT_EQ(child->transform().localPosition(), glm::vec3(0.6f, 1.4f, 3.5f));
    TransformExtensions::RoundPosition(root->transform());
    // 0.6 gives 1, 1.4 gives 1, and 3.5 lies between 3 and 4 and goes to the even 4.
    EXPECT_EQ(child->transform().localPosition(), glm::vec3(1, 1, 4));
    EXPECT_EQ(grandchild->transform().localPosition(), glm::vec3(1, 1, 4));
}

TEST_F(TransformExtensionsTest, HeirarchyPath) {
    GameObjectPtr root = GameObject::Create("Root");
    GameObjectPtr mid = GameObject::Create("Mid", &root->transform());
    GameObjectPtr leaf = GameObject::Create("Leaf", &mid->transform());
    // Names run from the root down, and a root alone has no slash.
    EXPECT_EQ(SceneObjectExtensions::HeirarchyPath(*leaf), "Root/Mid/Leaf");
    EXPECT_EQ(SceneObjectExtensions::HeirarchyPath(*root), "Root");
}

} // namespace
