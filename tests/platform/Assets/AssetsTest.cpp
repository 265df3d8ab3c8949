/*
 * Checks how loading operations share, report and release assets. The fixture registers a provider
 * whose two callbacks write down loads by address and unloads by name, so the tests read the
 * effects of an operation from these two records. An asset stays loaded while some operation still
 * holds it, and goes when the last one is released or dropped. The last test uses object templates
 * instead of notes and follows a prototype from loading through cloning to unloading.
 */
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Backend/ProcessState.h"
#include "Backend/FrameLoop.h"
#include "Backend/HeadlessBackend.h"
#include "Assets/Asset.h"
#include "Assets/Assets.h"
#include "Scene/Templates.h"
#include "Base/Exceptions.h"

namespace {

using platform::Assets;
using platform::GameObject;

struct Note : platform::Asset {
    using Asset::Asset;
};

struct Tag : platform::Component {
    explicit Tag(int v) : value(v) {}
    int value;
};

class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ProcessState::Reset();
        // Both callbacks capture the fixture, so they must not run after it is destroyed.
        Assets::RegisterProvider<Note>(
            [this](const std::string& address) -> std::shared_ptr<Note> {
                // Counted before the missing check and under the full address, so failed and
                // aliased requests are counted too.
                ++loads[address];
                if (address == "missing") return nullptr;
                // "a|b" addresses name the same asset as "a".
                std::string name = address.substr(0, address.find('|'));
                return std::make_shared<Note>(name);
            },
            [this](Note& note) { unloaded.push_back(note.name()); });
    }
    void TearDown() override {
        platform::ProcessState::Reset();
    }
    std::map<std::string, int> loads;
    std::vector<std::string> unloaded;
};

TEST_F(AssetsTest, SharedAssetStaysUntilEveryOperationReleasedIt) {
    auto first = Assets::LoadAssetsAsync<Note>({"a", "b"});
    auto second = Assets::LoadAssetsAsync<Note>({"b", "c"});
    ASSERT_TRUE(first->IsDone());
    EXPECT_EQ(first->Result().size(), 2u);
    EXPECT_EQ(loads["b"], 1) << "a loaded asset is shared, not loaded again";
    EXPECT_EQ(first->Result()[1], second->Result()[0]);
    EXPECT_EQ(Assets::ReferenceCount<Note>("b"), 2);

    first->Release();
    // Releasing the first operation takes "a" from one holder to none and "b" from two to one, so
    // only "a" is unloaded.
    EXPECT_EQ(unloaded, std::vector<std::string>{"a"});
    EXPECT_EQ(Assets::ReferenceCount<Note>("b"), 1);
    EXPECT_TRUE(first->Result().empty());
    first->Release(); // twice does nothing
    EXPECT_EQ(Assets::ReferenceCount<Note>("b"), 1);

    second.reset(); // dropping the operation releases it too
    // "b" loses its second holder here and "c" its only one; the record keeps the order in which
    // they went.
    EXPECT_EQ(unloaded, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(Assets::LoadedCount(), 0);
}

TEST_F(AssetsTest, ResultIsTheUnionAndMissingAddressesAreReported) {
    auto op = Assets::LoadAssetsAsync<Note>({"a", "a|alias", "missing", "b"});
    ASSERT_EQ(op->Result().size(), 3u) << "the same object once, the missing one left out";
    EXPECT_EQ(op->Result()[0]->name(), "a");
    EXPECT_EQ(op->MissingAddresses(), std::vector<std::string>{"missing"});
    // One address without an asset is enough to fail the operation, although the assets that were
    // found remain in its result.
    EXPECT_FALSE(op->Succeeded());
}

TEST_F(AssetsTest, DelayedCompletionShowsNothingUntilDone) {
    Assets::SetCompletionDelayFrames(2);
    platform::HeadlessBackend backend;
    auto op = Assets::LoadAssetsAsync<Note>({"a"});
    EXPECT_FALSE(op->IsDone());
    EXPECT_TRUE(op->Result().empty());
    // With a delay of 2 the first step leaves the operation pending and the second completes it.
    backend.Step(0.016);
    EXPECT_FALSE(op->IsDone());
    backend.Step(0.016);
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(op->Result().size(), 1u);
}

TEST_F(AssetsTest, TemplatePrototypeClonesAndGoesWithItsLastOperation) {
    int built = 0;
    platform::Templates::Register("Crate", [&built](GameObject& go) {
        ++built;
        go.AddComponent<Tag>(7);
        GameObject::Create("Lid", &go.transform());
    });
    auto op = Assets::LoadAssetsAsync<GameObject>({"Crate", "Barrel"});
    ASSERT_EQ(op->Result().size(), 1u);
    EXPECT_EQ(op->MissingAddresses(), std::vector<std::string>{"Barrel"});
    std::shared_ptr<GameObject> prototype = op->Result()[0];
    EXPECT_EQ(prototype->name(), "Crate");
    EXPECT_FALSE(prototype->activeInHierarchy()) << "prototypes never update";

    // The builder never sets a position, so finding (1, 2, 3) on the clone shows that it was
    // carried over from the prototype.
    prototype->transform().SetLocalPosition({1, 2, 3});
    auto parent = GameObject::Create("Parent");
    auto clone = platform::Instantiate(*prototype, &parent->transform());
    // One build made the prototype and one the clone: cloning runs the registered builder again.
    EXPECT_EQ(built, 2);
    EXPECT_EQ(clone->name(), "Crate(Clone)");
    EXPECT_TRUE(clone->activeInHierarchy());
    EXPECT_EQ(clone->transform().parent(), &parent->transform());
    EXPECT_EQ(clone->transform().localPosition(), glm::vec3(1, 2, 3));
    ASSERT_NE(clone->GetComponent<Tag>(), nullptr);
    EXPECT_NE(clone->transform().Find("Lid"), nullptr);
    auto* tag = platform::Instantiate(*clone->GetComponent<Tag>());
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->value, 7);
    // A clone of a clone keeps the single "(Clone)" suffix.
    EXPECT_EQ(tag->gameObject().name(), "Crate(Clone)");

    std::weak_ptr<GameObject> weak = prototype;
    // The test's own reference has to go first, or it would keep the prototype alive after the
    // release.
    prototype.reset();
    op->Release();
    EXPECT_TRUE(weak.expired()) << "unloading destroys the prototype";
    EXPECT_FALSE(clone->IsDestroyed()) << "clones are not the asset";

    auto plain = GameObject::Create("Plain");
    EXPECT_THROW(platform::Instantiate(*plain), platform::NotSupportedException);
}

} // namespace
