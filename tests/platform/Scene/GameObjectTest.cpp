/*
 * Scene objects are driven through a headless backend to check callback order, destruction,
 * lookup, transform math and scene loading. Probe components add a line to one shared list on each
 * callback, and tests empty it with Take(), so an expectation covers just what happened since the
 * previous Take(). Frames advance when a test calls backend.Step, which is when Start and Update
 * run and pending scene loads finish. The fixture resets process-wide state around each test,
 * because created objects and registered scenes are reached through static functions and would
 * otherwise carry over.
 */
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "Backend/ProcessState.h"
#include "Backend/FrameLoop.h"
#include "Backend/HeadlessBackend.h"
#include "Base/Exceptions.h"
#include "Scene/GameObject.h"
#include "Scene/SceneManager.h"

namespace {

using platform::GameObject;

// Kept outside the probes, so a line written by OnDestroy can still be read after the probe itself
// is gone.
std::vector<std::string> calls;

// The tag tells several probes apart in the shared list, including two on the same object.
struct Probe : platform::Component {
    explicit Probe(std::string name) : tag(std::move(name)) {}
    std::string tag;
    std::function<void()> onUpdate;
    void Awake() override { calls.push_back("Awake " + tag); }
    void Start() override { calls.push_back("Start " + tag); }
    void Update() override {
        calls.push_back("Update " + tag);
        // The hook runs after the line is recorded, so "Update a" stands before anything the hook
        // causes, such as "OnDestroy b". Calling an empty std::function would throw, hence the
        // check.
        if (onUpdate) onUpdate();
    }
    void OnDestroy() override { calls.push_back("OnDestroy " + tag); }
};

// A second type that records nothing, for showing that lookups by type pass over components of
// another type.
struct Other : platform::Component {};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ProcessState::Reset();
        // Clearing after the reset also drops anything that probes record while the reset runs.
        calls.clear();
    }
    void TearDown() override { platform::ProcessState::Reset(); }
    // Hands over the recorded lines and leaves the list empty in one step, so no line is seen by
    // two expectations.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
    platform::HeadlessBackend backend;
};

TEST_F(SceneTest, ComponentCallbacksRunInOrder) {
    auto go = GameObject::Create("A");
    go->AddComponent<Probe>("a");
    // No frame has run yet: Awake comes from within AddComponent itself.
    EXPECT_EQ(Take(), std::vector<std::string>{"Awake a"});
    // Two frames show that Start runs once, ahead of the first Update, while Update runs in both.
    backend.Step(0.016);
    backend.Step(0.016);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Start a", "Update a", "Update a"}));

    // Disabled components and inactive objects (or inactive parents) are skipped.
    auto* b = GameObject::Create("B")->AddComponent<Probe>("b");
    // Disabled before its first frame, so b gets neither Start nor Update in the step below.
    b->SetEnabled(false);
    auto parent = GameObject::Create("P");
    // C stays active itself and is skipped because of its parent. The handle returned by Create is
    // a temporary dropped here; the scene goes on holding the object.
    GameObject::Create("C", &parent->transform())->AddComponent<Probe>("c");
    parent->SetActive(false);
    // Drops the Awake lines recorded while b and c were added, leaving just the next frame to
    // compare.
    Take();
    backend.Step(0.016);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Update a"}));
}

TEST_F(SceneTest, DestroyTakesChildrenAndExpiresWeakHandles) {
    auto root = GameObject::Create("Root");
    root->AddComponent<Probe>("root");
    auto child = GameObject::Create("Child", &root->transform());
    child->AddComponent<Probe>("child");
    platform::GameObjectRef rootRef = root->Ref();
    platform::GameObjectRef childRef = child->Ref();
    std::weak_ptr<Probe> probeRef = child->ComponentRef(child->GetComponent<Probe>());
    // The test gives up its own strong handles, since one of them would keep an object in memory
    // after Destroy and its weak handle would not expire.
    root.reset();
    child.reset();
    Take();

    // The temporary from lock() lives until the end of this statement, so the object stays valid
    // during Destroy and is released before the expired() checks.
    GameObject::Destroy(rootRef.lock().get());
    // The child hears of its end before the root does.
    EXPECT_EQ(Take(), (std::vector<std::string>{"OnDestroy child", "OnDestroy root"}));
    EXPECT_TRUE(rootRef.expired());
    EXPECT_TRUE(childRef.expired());
    EXPECT_TRUE(probeRef.expired());
    EXPECT_EQ(GameObject::Find("Child"), nullptr);
}

TEST_F(SceneTest, DestroyDuringUpdateStopsThatObjectAtOnce) {
    auto a = GameObject::Create("A");
    auto b = GameObject::Create("B");
    // Captures b by reference; the test's handle keeps that object in memory, so b.get() can still
    // be used after the destruction.
    a->AddComponent<Probe>("a")->onUpdate = [&] { GameObject::Destroy(b.get()); };
    b->AddComponent<Probe>("b");
    backend.Step(0.016);
    // Both objects start before either updates. A's update then destroys b, so b's OnDestroy comes
    // within the same frame and its "Update b" is missing.
    EXPECT_EQ(Take(), (std::vector<std::string>{"Awake a", "Awake b", "Start a", "Start b", "Update a", "OnDestroy b"}));
    EXPECT_TRUE(b->IsDestroyed());
    GameObject::Destroy(b.get()); // twice: nothing more
    EXPECT_TRUE(Take().empty());
}

TEST_F(SceneTest, FindByNameAndComponentsByType) {
    auto a = GameObject::Create("A");
    // The Other sits between two probes, so the lookups below must skip it, and GetComponent must
    // pick the probe added first.
    a->AddComponent<Probe>("1");
    a->AddComponent<Other>();
    a->AddComponent<Probe>("2");
    auto hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    EXPECT_EQ(GameObject::Find("A"), a);
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr); // only active objects are found by name
    EXPECT_EQ(a->GetComponent<Probe>()->tag, "1");
    EXPECT_EQ(a->GetComponents<Probe>().size(), 2u);
    EXPECT_NE(a->GetComponent<Other>(), nullptr);
    EXPECT_EQ(hidden->GetComponent<Other>(), nullptr);
    // Counts components, not objects: both probes sit on A and the result is 2.
    EXPECT_EQ(GameObject::FindObjectsOfType<Probe>().size(), 2u);

    // Builds A/Mid/Deep. Find takes a path with one name per level, so "Mid/Deep" is found from A,
    // while "Deep" alone is not, as it is no direct child.
    auto deep = GameObject::Create("Deep", &GameObject::Create("Mid", &a->transform())->transform());
    deep->AddComponent<Other>();
    EXPECT_EQ(a->transform().Find("Mid/Deep"), &deep->transform());
    EXPECT_EQ(a->transform().Find("Deep"), nullptr);
}

// The components of a subtree in hierarchy order (own first, then each child's subtree),
// inactive branches only when asked; the nearest one up the parents, the object's own first.
TEST_F(SceneTest, ComponentsInChildrenAndInParent) {
    // Builds Root with the children First, Off and Last; First holds FirstChild with two probes,
    // Off holds OffChild, and Last has just an Other.
    auto root = GameObject::Create("Root");
    root->AddComponent<Probe>("root");
    auto first = GameObject::Create("First", &root->transform());
    first->AddComponent<Probe>("first");
    auto firstChild = GameObject::Create("FirstChild", &first->transform());
    firstChild->AddComponent<Probe>("firstChild");
    firstChild->AddComponent<Probe>("firstChild2");
    auto off = GameObject::Create("Off", &root->transform());
    off->AddComponent<Probe>("off");
    auto offChild = GameObject::Create("OffChild", &off->transform());
    offChild->AddComponent<Probe>("offChild");
    auto last = GameObject::Create("Last", &root->transform());
    last->AddComponent<Other>();
    // Only Off itself is switched off. OffChild keeps its own flag and is inactive through its
    // parent.
    off->SetActive(false);
    // Compares by tag, so a failed expectation prints names in order instead of pointers.
    const auto tags = [](const std::vector<Probe*>& probes) {
        std::vector<std::string> out;
        for (const Probe* p : probes) out.push_back(p->tag);
        return out;
    };
    using Tags = std::vector<std::string>;
    // Asked for active ones only, even the starting object is left out when it is inactive, so Off
    // yields an empty list despite its own probe.
    const struct {
        const GameObject* from;
        bool includeInactive;
        Tags expected;
    } below[] = {
        {root.get(), false, {"root", "first", "firstChild", "firstChild2"}},
        {root.get(), true, {"root", "first", "firstChild", "firstChild2", "off", "offChild"}},
        {off.get(), false, {}},
        {off.get(), true, {"off", "offChild"}},
        {last.get(), true, {}},
    };
    for (const auto& c : below)
        EXPECT_EQ(tags(c.from->GetComponentsInChildren<Probe>(c.includeInactive)), c.expected) << c.from->name() << c.includeInactive;

    // Last has no probe of its own, so the search climbs to Root. From OffChild without inactive
    // ones, both OffChild and Off are passed over although each has a probe.
    const struct {
        const GameObject* from;
        bool includeInactive;
        const char* expected;
    } above[] = {
        {firstChild.get(), false, "firstChild"},
        {last.get(), false, "root"},
        {offChild.get(), false, "root"},  // past the inactive ones
        {offChild.get(), true, "offChild"},
    };
    for (const auto& c : above) {
        const Probe* found = c.from->GetComponentInParent<Probe>(c.includeInactive);
        // A null result becomes an empty string, which fails the comparison instead of crashing
        // the test.
        EXPECT_EQ(found ? found->tag : std::string(), c.expected) << c.from->name();
    }
    // The climb visits First and Root. The Other on Last, a sibling of First, must not be found.
    EXPECT_EQ(first->GetComponentInParent<Other>(), nullptr);
    EXPECT_EQ(last->GetComponentInParent<Other>(), last->GetComponent<Other>());
}

TEST_F(SceneTest, TransformHierarchyAndSiblingOrder) {
    auto parent = GameObject::Create("P");
    parent->transform().SetLocalPosition({10, 0, 0});
    parent->transform().SetLocalRotation(glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 0, 1)));
    parent->transform().SetLocalScale({2, 2, 2});
    auto child = GameObject::Create("C", &parent->transform());
    child->transform().SetLocalPosition({1, 0, 0});
    // Scale, then rotation, then translation of the parent: (1,0,0) doubles to (2,0,0), a quarter
    // turn about z makes it (0,2,0), and the shift gives (10,2,0).
    glm::vec3 world = child->transform().position();
    EXPECT_NEAR(world.x, 10, 1e-5);
    EXPECT_NEAR(world.y, 2, 1e-5);

    // Keeping the world position across a re-parent.
    child->transform().SetParent(nullptr, true);
    // Without a parent the local values are the world values, so the local scale becomes the
    // inherited 2.
    EXPECT_NEAR(child->transform().localPosition().y, 2, 1e-5);
    EXPECT_NEAR(child->transform().localScale().x, 2, 1e-5);
    // The reverse way: (10,2,0) less the parent's (10,0,0) is (0,2,0), turned back it is (2,0,0),
    // and halved it is (1,0,0).
    child->transform().SetParent(&parent->transform(), true);
    EXPECT_NEAR(child->transform().localPosition().x, 1, 1e-5);

    auto second = GameObject::Create("S", &parent->transform());
    auto third = GameObject::Create("T", &parent->transform());
    // Children stood as C, S, T; moving T to the front gives T, C, S and shifts the indices of the
    // other two.
    third->transform().SetAsFirstSibling();
    EXPECT_EQ(parent->transform().GetChild(0).gameObject().name(), "T");
    EXPECT_EQ(child->transform().GetSiblingIndex(), 1u);
    EXPECT_EQ(second->transform().GetSiblingIndex(), 2u);
    // T is a child of P, so putting P under T would close a loop in the hierarchy, and the call is
    // refused.
    EXPECT_THROW(parent->transform().SetParent(&third->transform()), platform::ArgumentException);
}

// World matrices are kept between changes: after any change above a transform (its own
// values, an ancestor's, a new parent, a parent destroyed), reading it again must give
// exactly what the chain of local values gives now.
TEST_F(SceneTest, KeptWorldMatricesFollowEveryChangeAboveThem) {
    // Computes the world matrix from local values alone. Inserting at the front puts the root
    // first, so each parent's matrix stands to the left of its child's.
    auto fresh = [](const platform::Transform& t) {
        glm::mat4 m(1.0f);
        std::vector<const platform::Transform*> chain;
        for (const platform::Transform* p = &t; p; p = p->parent()) chain.insert(chain.begin(), p);
        for (const platform::Transform* p : chain)
            m = m * (glm::translate(glm::mat4(1.0f), p->localPosition()) * glm::mat4_cast(p->localRotation()) *
                     glm::scale(glm::mat4(1.0f), p->localScale()));
        return m;
    };
    auto top = GameObject::Create("Top");
    auto mid = GameObject::Create("Mid", &top->transform());
    auto leaf = GameObject::Create("Leaf", &mid->transform());
    auto other = GameObject::Create("Other");
    other->transform().SetLocalPosition({-4, 1, 2});
    mid->transform().SetLocalPosition({1, 2, 3});
    leaf->transform().SetLocalPosition({0, 0, 1});
    const glm::quat turn = glm::angleAxis(0.7f, glm::normalize(glm::vec3(1, 2, 3)));
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes run in this order on the same objects, each starting from what the previous one
    // left, so moving an entry changes what the later ones test.
    const std::vector<Change> changes = {
        {"top moved", [&] { top->transform().SetLocalPosition({5, 0, 0}); }},
        {"top turned", [&] { top->transform().SetLocalRotation(turn); }},
        {"top scaled", [&] { top->transform().SetLocalScale({2, 3, 4}); }},
        {"mid placed in the world", [&] { mid->transform().SetPosition({9, 9, 9}); }},
        {"mid turned in the world", [&] { mid->transform().SetRotation(glm::inverse(turn)); }},
        {"leaf moved", [&] { leaf->transform().SetLocalPosition({3, -1, 0}); }},
        {"mid under another parent, world kept", [&] { mid->transform().SetParent(&other->transform(), true); }},
        {"other moved", [&] { other->transform().SetLocalPosition({0, 7, 0}); }},
        {"mid back under top, local kept", [&] { mid->transform().SetParent(&top->transform(), false); }},
        {"top moved again", [&] { top->transform().SetPosition({-2, 0, 6}); }},
        {"top destroyed: mid lives on at the root", [&] {
             // Detached first, since destroying top would take its children, mid and leaf, with
             // it.
             mid->transform().SetParent(nullptr, false);
             GameObject::Destroy(top.get());
         }},
    };
    for (const Change& c : changes) {
        // Read first, so that every matrix of the chain is kept when the change comes.
        (void)leaf->transform().position();
        (void)mid->transform().localToWorldMatrix();
        c.apply();
        // Compared exactly, without a tolerance, so a kept matrix must match the fresh product bit
        // for bit in value.
        EXPECT_EQ(leaf->transform().localToWorldMatrix(), fresh(leaf->transform())) << c.what;
        EXPECT_EQ(mid->transform().localToWorldMatrix(), fresh(mid->transform())) << c.what;
        // The fourth column of the matrix holds the translation, which is the world position.
        EXPECT_EQ(leaf->transform().position(), glm::vec3(fresh(leaf->transform())[3])) << c.what;
    }
}

TEST_F(SceneTest, SceneLoadReplacesObjectsButKeepsThoseMarked) {
    platform::SceneManager::RegisterScene("GameScene", [] { GameObject::Create("Level")->AddComponent<Probe>("level"); });
    platform::SceneManager::RegisterScene("EmptyScene", [] {});
    auto kept = GameObject::Create("Kept");
    GameObject::DontDestroyOnLoad(kept.get());
    // Not marked itself: it survives the load because its parent is marked.
    auto keptChild = GameObject::Create("KeptChild", &kept->transform());
    GameObject::Create("Old")->AddComponent<Probe>("old");
    Take();

    // Requests the load and changes nothing yet, so Old can still be found until the next step.
    auto op = platform::SceneManager::LoadSceneAsync("GameScene");
    EXPECT_FALSE(op->IsDone()); // finishes on a later frame
    EXPECT_NE(GameObject::Find("Old"), nullptr);
    // Within this one frame the old scene is taken down, the new one is built, and its objects get
    // Start and Update.
    backend.Step(0.016);
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "GameScene");
    EXPECT_EQ(GameObject::Find("Old"), nullptr);
    EXPECT_NE(GameObject::Find("Kept"), nullptr);
    EXPECT_NE(GameObject::Find("KeptChild"), nullptr);
    // The new scene's objects start in the frame that loaded them.
    EXPECT_EQ(Take(), (std::vector<std::string>{"OnDestroy old", "Awake level", "Start level", "Update level"}));

    // The returned operation is dropped, and the load still finishes on the next step.
    platform::SceneManager::LoadSceneAsync("EmptyScene");
    backend.Step(0.016);
    EXPECT_EQ(GameObject::Find("Level"), nullptr);
    // An unknown name fails at the call itself, not later through the operation.
    EXPECT_THROW(platform::SceneManager::LoadSceneAsync("NoSuchScene"), platform::ArgumentException);
}

} // namespace
