/*
 * Scenes described in JSON files are loaded through the scene manager, and the resulting objects,
 * transforms, components and children are checked. The fixture gives the process a temporary text
 * root with a Scenes folder; Write puts a scene file there, and Load requests it and runs the one
 * frame that finishes it. Faulty texts go straight to SceneFile::Build, where the exact error can
 * be compared, and one also goes through a normal load to show that it still completes.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>

#include "Backend/ProcessState.h"
#include "Backend/FrameLoop.h"
#include "Backend/HeadlessBackend.h"
#include "Assets/TextResources.h"
#include "Base/Exceptions.h"
#include "Scene/GameObject.h"
#include "Scene/SceneFile.h"
#include "Scene/SceneManager.h"

namespace {

namespace fs = std::filesystem;
using platform::GameObject;

// Has no behaviour; it gives the files a component name that is registered, in contrast to the
// unknown "Shell".
struct Marker : platform::Component {};

class SceneFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ProcessState::Reset();
        // Saved before the temporary root is added, so TearDown can clear the list and rebuild the
        // earlier one.
        _savedRoots = platform::TextResources::Roots();
        // The process id keeps test processes running side by side from sharing this folder.
        _root = fs::temp_directory_path() / ("dravolt-scenes-" + std::to_string(::getpid()));
        fs::create_directories(_root / "Scenes");
        platform::TextResources::AddRoot(_root.string());
        platform::SceneComponents::Register<Marker>("Marker");
    }
    void TearDown() override {
        platform::ProcessState::Reset();
        platform::TextResources::ClearRoots();
        for (const auto& root : _savedRoots) platform::TextResources::AddRoot(root);
        fs::remove_all(_root);
    }
    void Write(const std::string& scene, const std::string& text) {
        // The temporary stream closes at the end of the statement, so a following load reads the
        // complete text. Writing the same scene again replaces it.
        std::ofstream(_root / "Scenes" / (scene + ".json")) << text;
    }
    void Load(const std::string& scene) {
        auto op = platform::SceneManager::LoadSceneAsync(scene);
        backend.Step(0.016);
        // A failed ASSERT leaves this helper but not the calling test, which goes on with its own
        // checks.
        ASSERT_TRUE(op->IsDone());
    }
    platform::HeadlessBackend backend;

private:
    fs::path _root;
    std::vector<std::string> _savedRoots;
};

TEST_F(SceneFileTest, AFileDescribesObjectsTransformsComponentsAndChildren) {
    Write("FileScene", R"({"Objects": [
        {"Name": "Sun", "Position": [1, 2, 3], "Rotation": [0, 90, 0], "Scale": [2, 2, 2],
         "Components": ["Marker"],
         "Children": [{"Name": "Ray", "Active": false}]},
        {"Name": "Keeper", "KeepAlive": true}
    ]})");
    // IsRegistered tells of scenes set up in code, while Exists also counts a file.
    EXPECT_FALSE(platform::SceneManager::IsRegistered("FileScene"));
    EXPECT_TRUE(platform::SceneManager::Exists("FileScene"));
    auto old = GameObject::Create("Old");
    Load("FileScene");

    // The test's own handle keeps the object in memory, so its destroyed state can still be read
    // after the load.
    EXPECT_TRUE(old->IsDestroyed());
    EXPECT_EQ(platform::SceneManager::ActiveSceneName(), "FileScene");
    auto sun = GameObject::Find("Sun");
    ASSERT_NE(sun, nullptr);
    EXPECT_EQ(sun->transform().localPosition(), glm::vec3(1, 2, 3));
    EXPECT_EQ(sun->transform().localScale(), glm::vec3(2));
    // A quarter turn about y takes +x to -z. Comparing a turned vector avoids the two signs of a
    // quaternion, as q and -q are the same rotation.
    const glm::vec3 turned = sun->transform().localRotation() * glm::vec3(1, 0, 0);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(turned, glm::vec3(0, 0, -1), 1e-5f)));
    EXPECT_NE(sun->GetComponent<Marker>(), nullptr);
    // Must stop the test when the child is missing, because the next line takes child 0.
    ASSERT_EQ(sun->transform().childCount(), 1u);
    const GameObject& ray = sun->transform().GetChild(0).gameObject();
    EXPECT_EQ(ray.name(), "Ray");
    EXPECT_FALSE(ray.activeSelf());
    EXPECT_TRUE(GameObject::Find("Keeper")->IsKeptAlive());

    // A scene registered in code wins over a file of the same name.
    platform::SceneManager::RegisterScene("FileScene", [] { GameObject::Create("FromCode"); });
    Load("FileScene");
    EXPECT_NE(GameObject::Find("FromCode"), nullptr);
    EXPECT_EQ(GameObject::Find("Sun"), nullptr);
    // The scene from code creates no Keeper, so this is the one from the file, carried over by
    // "KeepAlive".
    EXPECT_NE(GameObject::Find("Keeper"), nullptr);
}

// The last text's document is kept: the same file loads the same scene again, an edited
// file loads what it says now, and a bad text after a good one is still refused.
TEST_F(SceneFileTest, ALevelLoadedAgainIsTheSameAndAnEditedOneIsReadAnew) {
    Write("Again", R"({"Objects": [{"Name": "First", "Position": [1, 0, 0], "Children": [{"Name": "Leaf"}]}]})");
    // The second round must give the same as the first: one child again, and the position
    // unchanged, even though the text was read before.
    for (int round = 0; round < 2; ++round) {
        Load("Again");
        auto first = GameObject::Find("First");
        ASSERT_NE(first, nullptr) << round;
        EXPECT_EQ(first->transform().localPosition(), glm::vec3(1, 0, 0)) << round;
        EXPECT_EQ(first->transform().childCount(), 1u) << round;
    }
    // Same name, new content: the next load must go by the text and not by the name.
    Write("Again", R"({"Objects": [{"Name": "Second", "Position": [0, 2, 0]}]})");
    Load("Again");
    EXPECT_EQ(GameObject::Find("First"), nullptr);
    ASSERT_NE(GameObject::Find("Second"), nullptr);
    EXPECT_EQ(GameObject::Find("Second")->transform().localPosition(), glm::vec3(0, 2, 0));
    // Tried twice, because a bad text remembered as the last one read could slip through on the
    // second attempt.
    EXPECT_THROW(platform::SceneFile::Build("{"), platform::FormatException);
    EXPECT_THROW(platform::SceneFile::Build("{"), platform::FormatException);
}

TEST_F(SceneFileTest, BadFilesAreRefusedWithThePlaceNamed) {
    // Message is the whole expected text, compared for equality. Places count from 0, so
    // "Components[1]" is "Shell", the second entry after "Marker".
    struct Case {
        std::string Text, Message;
    };
    const Case cases[] = {
        {"{", "Scene file is not valid JSON"},
        {"[]", "Scene file: expected an object"},
        {R"({"Objects": {}})", "Objects: expected a list"},
        {R"({"Objects": [{"Active": true}]})", "Objects[0].Name: expected a text"},
        {R"({"Objects": [{"Name": "A", "Position": [1, 2]}]})", "Objects[0].Position: expected three numbers"},
        {R"({"Objects": [{"Name": "A", "Children": [{"Name": "B", "Components": ["Marker", "Shell"]}]}]})",
         "Objects[0].Children[0].Components[1]: unknown component 'Shell'"},
    };
    for (const Case& c : cases) {
        try {
            platform::SceneFile::Build(c.Text);
            // Reached when a bad text was accepted; the loop then continues with the next case.
            ADD_FAILURE() << c.Text;
        } catch (const platform::FormatException& e) {
            EXPECT_EQ(std::string(e.what()), c.Message);
        }
    }
    // Loading such a file logs the error and still finishes the load.
    Write("Broken", R"({"Objects": [{"Name": "A"}, {"Name": "B", "Components": ["Shell"]}]})");
    Load("Broken");
    // A stands before the faulty B in the list, and what was built before the error stays in the
    // scene.
    EXPECT_NE(GameObject::Find("A"), nullptr);
    // No code and no file: refused, and a name cannot reach outside the asset folders.
    EXPECT_THROW(platform::SceneManager::LoadSceneAsync("Missing"), platform::ArgumentException);
    // From the Scenes folder this path leads back to Broken.json, which does exist, so it is the
    // form of the name that is refused.
    EXPECT_THROW(platform::SceneManager::LoadSceneAsync("../Scenes/Broken"), platform::ArgumentException);
}

} // namespace
