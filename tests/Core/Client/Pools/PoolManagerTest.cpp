/*
 * Checks object pools for scene objects: creation, handing out, return, misuse and destruction.
 * The fixture registers a template that counts its builds, loads it as the prototype and starts a
 * pool manager whose pools clone that prototype under a common root. Items go back through their
 * poolable part or through the pool, and the tests then look at the free count, the clone count
 * and the object's state. The template registry, the loaded assets and the rectangle accessors are
 * process-wide, so SetUp and TearDown reset them around each test.
 */
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Backend/ProcessState.h"
#include "Backend/FrameLoop.h"
#include "Assets/Assets.h"
#include "Scene/Templates.h"
#include "Core/Client/Pools/PoolManager.h"

namespace {

using namespace Core::Client;
using platform::GameObject;

// View is on every built item and Other on none, so a pool of Other has no usable context.
struct View : platform::Component {};
struct Other : platform::Component {};
// Stands in for a UI rectangle.
struct FakeRect : platform::Component {
    UiRectValues values;
};

class TestPoolManager : public PoolManager {
public:
    using PoolManager::Init;
};

class PoolManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ProcessState::Reset();
        // Runs for each object built from the template, which makes clones the measure of whether
        // an item was new or reused.
        platform::Templates::Register("Item", [this](GameObject& go) {
            ++clones;
            go.AddComponent<View>();
            go.AddComponent<FakeRect>()->values.OffsetMin = {3, 4};
        });
        // The pool reaches rectangles only through this pair of functions. The getter returns
        // false for an object without a rectangle and leaves the output untouched.
        UiRectAccess::Current() = UiRectAccess{
            [](GameObject& go, UiRectValues& out) {
                auto* r = go.GetComponent<FakeRect>();
                if (r) out = r->values;
                return r != nullptr;
            },
            [](GameObject& go, const UiRectValues& v) { go.GetComponent<FakeRect>()->values = v; }};
        load = platform::Assets::LoadAssetsAsync<GameObject>({"Item"});
        prototype = load->Result().at(0);
        // Set back after the load, so building the prototype does not count as a clone.
        clones = 0;
        root = GameObject::Create("PoolRoot");
        pools.InitManager();
    }
    void TearDown() override {
        // The pools go first, while the prototype they clone and the accessors still exist; only
        // then is the load released.
        pools.UninitManager();
        UiRectAccess::Current() = UiRectAccess{};
        load.reset();
        platform::ProcessState::Reset();
    }
    // Builds a new settings object on each call, so a test may change its Context without
    // affecting other pools.
    std::shared_ptr<ScenePoolSettings> Settings(int preload = 0, bool pooling = true) {
        auto s = std::make_shared<ScenePoolSettings>();
        s->PreloadCount = preload;
        s->Pooling = pooling;
        s->Context = prototype;
        s->Root = &root->transform();
        return s;
    }
    template <class E>
    std::string ErrorOf(const std::function<void()>& f) {
        // Only E is caught. An exception of another type leaves the helper and fails the test, so
        // a matching text also proves the type.
        try {
            f();
        } catch (const E& e) {
            return e.what();
        }
        return "no error";
    }

    int clones = 0;
    platform::AssetsOperationPtr<GameObject> load;
    platform::GameObjectPtr prototype;
    platform::GameObjectPtr root;
    TestPoolManager pools;
};

TEST_F(PoolManagerTest, PreloadedItemsAreHandedOutBeforeNewClonesAndReuseIsLastInFirstOut) {
    auto pool = pools.CreatePool<GameObject>("Item", Settings(3));
    EXPECT_EQ(pool->FreeItemsCount(), 3);
    EXPECT_EQ(clones, 3);
    GameObject* items[4];
    // The first three come from the preloaded items; the fourth finds the free list empty and is
    // cloned.
    for (auto*& item : items) item = pools.GetItemFromPool<GameObject>("Item");
    EXPECT_EQ(clones, 4) << "the fourth item is a new clone";
    EXPECT_EQ(pool->FreeItemsCount(), 0);

    ScenePoolableObject::DisposeAny(items[0]);
    ScenePoolableObject::DisposeAny(items[1]);
    EXPECT_EQ(pool->FreeItemsCount(), 2);
    // items[1] was returned last and so comes out first, then items[0]. The clone count stays at
    // 4, as both are reused.
    EXPECT_EQ(pool->GetItem().first, items[1]);
    EXPECT_EQ(pool->GetItem().first, items[0]);
    EXPECT_EQ(clones, 4);
}

TEST_F(PoolManagerTest, ReturnedItemIsHiddenUnderTheRootWithItsCloneRectangle) {
    auto pool = pools.CreatePool<GameObject>("Item", Settings());
    auto [item, poolable] = pool->GetItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->name(), "Item(Clone)");
    // Parent, scale and rectangle are all changed, so that the checks after the return can see
    // each one put back.
    item->transform().SetParent(nullptr);
    item->transform().SetLocalScale({2, 2, 2});
    item->GetComponent<FakeRect>()->values.OffsetMin = {9, 9};

    poolable->Dispose();
    EXPECT_EQ(item->transform().parent(), &root->transform());
    // A free item is moved along y by HideShift instead of being deactivated.
    EXPECT_EQ(item->transform().localPosition(), glm::vec3(0, SceneObjectsPool<GameObject>::HideShift, 0));
    EXPECT_EQ(item->transform().localScale(), glm::vec3(1));
    // The rectangle returns to the {3, 4} that the clone was built with, not to the {9, 9} it had
    // when handed back.
    EXPECT_EQ(item->GetComponent<FakeRect>()->values.OffsetMin, glm::vec2(3, 4));
    EXPECT_TRUE(item->activeSelf()) << "hiding never deactivates";

    poolable->Dispose(); // already free: nothing subscribed, nothing happens
    EXPECT_EQ(pool->FreeItemsCount(), 1);
}

TEST_F(PoolManagerTest, ComponentPoolsHandOutTheClonesComponent) {
    auto settings = Settings();
    // The context is a component here, and the pool hands out the matching component of each
    // clone. The check against the prototype below shows that the original is not given away.
    settings->Context = prototype->GetComponent<View>();
    auto pool = pools.CreatePool<View>("Views", settings);
    View* view = pool->GetItem().first;
    ASSERT_NE(view, nullptr);
    EXPECT_NE(&view->gameObject(), prototype.get());
    ScenePoolableObject::DisposeAny(view);
    EXPECT_EQ(pool->FreeItemsCount(), 1);
    EXPECT_EQ(pool->GetItem().first, view);
}

TEST_F(PoolManagerTest, WithoutPoolingReturnedItemsAreDestroyed) {
    auto pool = pools.CreatePool<GameObject>("Item", Settings(0, false));
    auto [item, poolable] = pool->GetItem();
    // Taken before the return, since the item pointer must not be used once the object is
    // destroyed.
    auto weak = item->Ref();
    pool->DisposeItem(item);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(pool->FreeItemsCount(), 0);
}

TEST_F(PoolManagerTest, MisuseRaisesTheGameMessages) {
    pools.CreatePool<GameObject>("Item", Settings());
    EXPECT_EQ(ErrorOf<PoolManagerException>([&] { pools.CreatePool<GameObject>("Item", Settings()); }),
              "Pool with id Item already registered");
    EXPECT_EQ(ErrorOf<PoolManagerException>([&] { pools.GetPool<GameObject>("Nope"); }),
              "Missing pool with id: Nope in PoolManager");
    EXPECT_NE(ErrorOf<PoolException>([&] { pools.GetPool<View>("Item"); }).find("Pool cast exception. Pool with id Item isn't pool of type"),
              std::string::npos);
    // Plain PoolSettings have no prototype or root, and a scene pool refuses them by type.
    EXPECT_NE(ErrorOf<PoolException>([&] { pools.CreatePool<GameObject>("Plain", std::make_shared<PoolSettings>()); })
                  .find("Settings type have to be Core.Client.ScenePoolSettings to use it with"),
              std::string::npos);
    auto wrongType = Settings();
    // The prototype has a View but no Other, so the pool finds no context of its own item type.
    wrongType->Context = prototype->GetComponent<View>();
    EXPECT_EQ(ErrorOf<PoolException>([&] { pools.CreatePool<Other>("Other", wrongType); }), "Pool context is NULL");
    EXPECT_FALSE(pools.ExistPool("Other")) << "a pool whose Init failed is not registered";

    // The cast gives the null pointer a scene-object type, so this reaches the null check and not
    // the message for foreign types such as the int below.
    EXPECT_EQ(ErrorOf<PoolableException>([] { ScenePoolableObject::DisposeAny(static_cast<GameObject*>(nullptr)); }),
              "Scene Object dispose exception. Target can not be null");
    auto loose = GameObject::Create("Loose");
    EXPECT_NE(ErrorOf<PoolableException>([&] { ScenePoolableObject::DisposeAny(loose.get()); }).find("doesn't have PoolableObject"),
              std::string::npos);
    int notPooled = 0;
    EXPECT_NE(ErrorOf<PoolableException>([&] { ScenePoolableObject::DisposeAny(&notPooled); }).find("cos it's niether"),
              std::string::npos);
}

TEST_F(PoolManagerTest, DestroyingPoolsKeepsHandedOutItemsAndDestroysThemOnReturn) {
    auto pool = pools.CreatePool<GameObject>("Item", Settings(2));
    GameObject* out = pool->GetItem().first;
    // Two items were preloaded and the last one was handed out, so the root's first child is the
    // one still free.
    auto freeItem = root->transform().GetChild(0).gameObject().Ref();
    // Clearing an unknown id is ignored, whereas GetPool raises for one.
    pools.ClearPoolWithId("Missing");
    pools.DestroyAllPools();
    EXPECT_TRUE(freeItem.expired());
    EXPECT_FALSE(pools.ExistPool("Item"));
    // Drops the test's own hold, so the item below is returned when its pool object no longer
    // exists.
    pool.reset();

    auto weak = out->Ref();
    ASSERT_FALSE(weak.expired()) << "handed-out items survive";
    ScenePoolableObject::DisposeAny(out); // its pool is gone: not revived, destroyed
    EXPECT_TRUE(weak.expired());

    // Also when the destroyed pool object itself is still held somewhere.
    auto held = pools.CreatePool<GameObject>("Item", Settings());
    GameObject* again = held->GetItem().first;
    pools.DestroyAllPools();
    auto weakAgain = again->Ref();
    ScenePoolableObject::DisposeAny(again);
    EXPECT_TRUE(weakAgain.expired());
    // The returned item was destroyed and not put back, although the pool object is still alive.
    EXPECT_EQ(held->FreeItemsCount(), 0);
}

} // namespace
