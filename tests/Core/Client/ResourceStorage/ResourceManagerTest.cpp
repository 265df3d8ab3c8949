/*
 * Checks batch preloading of assets, lookup by name and release by owner. Test providers build
 * assets from the address alone, and a preload is a routine that the tests step frame by frame
 * until it ends. A finished batch is stored under the names of its assets and booked on its owner;
 * a failed one must leave neither stored names nor references. Providers and reference counts are
 * process-wide, so they are reset before and after each test.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Backend/ProcessState.h"
#include "Backend/FrameLoop.h"
#include "Backend/HeadlessBackend.h"
#include "Assets/Asset.h"
#include "Assets/Assets.h"
#include "Core/Client/ResourceStorage/ResourceManager.h"

namespace {

using Core::Client::ResourceManager;
using Core::Client::ResourceOwner;
using Core::Client::ResourceSystemException;
using Core::Client::Routine;
using platform::Assets;

struct Note : platform::Asset {
    using Asset::Asset;
};
// Has no provider; it serves only to ask for a stored Note under the wrong type.
struct OtherNote : platform::Asset {
    using Asset::Asset;
};

const ResourceOwner Ui{"UiOwner"};
const ResourceOwner City{"CityOwner"};

class ResourceManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ProcessState::Reset();
        // "x=y" loads an object named y; "missing" loads nothing.
        Assets::RegisterProvider<Note>([](const std::string& a) -> std::shared_ptr<Note> {
            if (a == "missing" || a == "gone") return nullptr;
            auto eq = a.find('=');
            return std::make_shared<Note>(eq == std::string::npos ? a : a.substr(eq + 1));
        });
        Assets::RegisterProvider<platform::Sprite>([this](const std::string& a) {
            spriteAddresses.push_back(a);
            auto open = a.find('[');
            // Takes the part between the brackets: "Atlas[Icon]" has 11 characters and its bracket
            // at 5, so 11 - 5 - 2 = 4 characters from position 6 give "Icon".
            std::string name = open == std::string::npos ? a : a.substr(open + 1, a.size() - open - 2);
            return std::make_shared<platform::Sprite>(name + "(Clone)");
        });
        manager.InitManager();
    }
    void TearDown() override {
        // Guarded because a test may have shut the manager down itself.
        if (manager.IsInited()) manager.UninitManager();
        platform::ProcessState::Reset();
    }
    // Steps the routine once per frame; the number of frames it waited.
    int Run(Routine routine) {
        int frames = 0;
        // The routine is asked before a frame is stepped, so a batch that completes in its first
        // step counts as 0 frames.
        while (routine.MoveNext()) {
            backend.Step(0.016);
            ++frames;
        }
        return frames;
    }
    std::string ErrorOf(std::function<void()> f) {
        try {
            f();
        } catch (const ResourceSystemException& e) {
            return e.what();
        }
        return "no error";
    }

    ResourceManager manager;
    platform::HeadlessBackend backend;
    std::vector<std::string> spriteAddresses;
};

TEST_F(ResourceManagerTest, CompleteBatchEndsInItsFirstStepAndIsFoundByName) {
    EXPECT_EQ(Run(manager.PreloadResourcesAsync<Note>({"a", "X(Clone)"}, Ui)), 0);
    ASSERT_NE(manager.LoadResourcePreloaded<Note>("a"), nullptr);
    EXPECT_EQ(manager.LoadResourcePreloaded<Note>("a")->name(), "a");
    EXPECT_NE(manager.LoadResourcePreloaded<Note>("X(Clone)"), nullptr) << "only sprites lose the suffix";
    // The name is found, but the stored asset is a Note; a wrong type raises a cast error and not
    // the "Can't found" message.
    EXPECT_THROW(manager.LoadResourcePreloaded<OtherNote>("a"), platform::InvalidCastException);
    EXPECT_EQ(ErrorOf([&] { manager.LoadResourcePreloaded<Note>(""); }), "Resource name can not be null or empty");
    EXPECT_EQ(ErrorOf([&] { manager.LoadResourcePreloaded<Note>("b"); }), "Can't found preloaded resource for b");
}

TEST_F(ResourceManagerTest, AtlasSpritesLoadByAtlasAddressAndAreStoredWithoutClone) {
    manager.RegisterSpriteToAtlasMap({{"Icon", "Atlas"}});
    // A sprite can belong to one atlas only, so a second entry for Icon is refused and the first
    // mapping stays in force below.
    EXPECT_THROW(manager.RegisterSpriteToAtlasMap({{"Icon", "Other"}}), platform::ArgumentException);
    Run(manager.PreloadResourcesAsync<platform::Sprite>({"Icon", "Loose"}, Ui));
    // The caller asks for "Icon", and the map turns it into an address inside the atlas. Loose has
    // no entry and is loaded by its plain name.
    EXPECT_EQ(spriteAddresses, (std::vector<std::string>{"Atlas[Icon]", "Loose"}));
    // Only the lookup key loses the suffix; the asset keeps its name.
    EXPECT_EQ(manager.LoadResourcePreloaded<platform::Sprite>("Icon")->name(), "Icon(Clone)");
    EXPECT_NE(manager.LoadResourcePreloaded<platform::Sprite>("Loose"), nullptr);
}

TEST_F(ResourceManagerTest, OwnersUnloadTheirOwnBatchesAndSharedNamesAreRefused) {
    Run(manager.PreloadResourcesAsync<Note>({"a", "b"}, Ui));
    Run(manager.PreloadResourcesAsync<Note>({"c"}, Ui));
    Run(manager.PreloadResourcesAsync<Note>({"d"}, City));
    // Each batch is one operation, whatever the number of names in it: {a, b} and {c} make two.
    EXPECT_EQ(manager.OperationCount(Ui), 2u);

    // Another owner asking for a held name fails; the batch leaves nothing behind.
    EXPECT_THROW(Run(manager.PreloadResourcesAsync<Note>({"e", "b"}, City)), platform::ArgumentException);
    // e itself was free, but it came in the same batch as the refused b and is withdrawn with it.
    EXPECT_EQ(ErrorOf([&] { manager.LoadResourcePreloaded<Note>("e"); }), "Can't found preloaded resource for e");
    EXPECT_EQ(Assets::ReferenceCount<Note>("e"), 0);
    // The failed batch gave back its own reference to b, and the one held for Ui remains.
    EXPECT_EQ(Assets::ReferenceCount<Note>("b"), 1);
    EXPECT_EQ(manager.OperationCount(City), 1u);

    manager.UnloadForOwner(Ui);
    for (const char* name : {"a", "b", "c"}) {
        EXPECT_EQ(ErrorOf([&] { manager.LoadResourcePreloaded<Note>(name); }),
                  std::string("Can't found preloaded resource for ") + name);
        EXPECT_EQ(Assets::ReferenceCount<Note>(name), 0) << "both operations released";
    }
    EXPECT_NE(manager.LoadResourcePreloaded<Note>("d"), nullptr);
    manager.UnloadForOwner(Ui); // holds nothing now
    manager.UnloadForOwner(ResourceOwner{"NeverUnloadOwner"});
    // Only d of the other owner is left; unloading for owners that hold nothing changes nothing.
    EXPECT_EQ(manager.StoredCount(), 1u);
}

// The address "b=z" loads an asset named z that nobody asked for, and "b=a" yields a second asset
// named a. Both messages give the name of the loaded asset, not the requested address. Names that
// load nothing are listed together in request order.
TEST_F(ResourceManagerTest, FailingBatchesRaiseTheirMessagesAndReleaseTheLoad) {
    struct Case {
        std::vector<std::string> names;
        std::string message;
    } cases[] = {
        {{"a", "b", "a"}, "Load list has duplicate: a"},
        {{"a", "missing", "b", "gone"}, "Request not loaded resources: missing, gone"},
        {{"a", "b=z"}, "Not found resource with id: z"},
        {{"a", "b=a"}, "Not found resource with id: a"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ErrorOf([&] { Run(manager.PreloadResourcesAsync<Note>(c.names, Ui)); }), c.message);
        EXPECT_EQ(manager.StoredCount(), 0u) << c.message;
        // The load is released as well, including the assets of the batch that did arrive.
        EXPECT_EQ(Assets::LoadedCount(), 0) << c.message;
        EXPECT_EQ(manager.OperationCount(Ui), 0u);
    }
}

TEST_F(ResourceManagerTest, SlowLoadIsPolledEachFrameAndAShutDownManagerKeepsNothing) {
    Assets::SetCompletionDelayFrames(3);
    EXPECT_EQ(Run(manager.PreloadResourcesAsync<Note>({"a"}, Ui)), 3);
    EXPECT_NE(manager.LoadResourcePreloaded<Note>("a"), nullptr);

    Routine late = manager.PreloadResourcesAsync<Note>({"b"}, City);
    // True means that the load of b is still pending when the manager shuts down.
    EXPECT_TRUE(late.MoveNext());
    manager.UninitManager();
    EXPECT_EQ(Assets::ReferenceCount<Note>("a"), 0) << "shut-down releases every owner's loads";
    // The routine is run to its end after the shut-down; what it loaded is released instead of
    // being stored.
    Run(late);
    EXPECT_EQ(Assets::LoadedCount(), 0);
    manager.InitManager();
    // A restarted manager begins empty, with neither a nor the late b.
    EXPECT_EQ(manager.StoredCount(), 0u);
}

} // namespace
