/*
 * Runs console commands by text, from direct calls to the registry up to keys typed into the
 * overlay. The fixture registers three methods of a recording target, and most checks compare the
 * calls it wrote down with the lines that were entered. The line source and the overlay are given
 * no registry by the tests; their commands reach the same target because the registry is a single
 * shared instance.
 */
#include <gtest/gtest.h>

#include "Backend/HeadlessBackend.h"
#include "Base/Exceptions.h"
#include "Console/CommandRegistry.h"
#include "Console/ConsoleOverlay.h"
#include "Console/DebugLog.h"
#include "Console/LineCommandSource.h"
#include "Scene/GameObject.h"

namespace {

using namespace platform::console;

// Writes down calls as text, so one comparison covers which commands ran, with which arguments and
// in what order.
struct Target {
    std::vector<std::string> Calls;
    void Grant(std::string id, int count, bool twice) {
        Calls.push_back(id + ":" + std::to_string(count) + (twice ? "x2" : ""));
    }
    void Scale(float value) { Calls.push_back("scale " + std::to_string(value)); }
    // Throws before recording anything, so a failed command leaves no trace in the calls.
    void Fail() { throw platform::InvalidOperationException("no game loaded"); }
    static std::vector<std::string> Ids() { return {"Soft", "Hard", "Stone"}; }
};

class CommandRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Lines are still kept with the echo off; the overlay test reads the last one back.
        platform::ConsoleLog::SetEcho(false);
        // The first argument is the owner, and unregistering by it later removes all three
        // commands together. Only "id" comes with a source of suggested values.
        Registry.Register(&T, {MakeCommand("Grant", &T, &Target::Grant, {{"id", &Target::Ids}, {"count"}, {"twice"}}),
                               MakeCommand("SetTimeScale", &T, &Target::Scale, {{"timeScale"}}),
                               MakeCommand("Fail", &T, &Target::Fail)});
    }
    Target T;
    CommandRegistry& Registry = CommandRegistry::Instance();
};

TEST_F(CommandRegistryTest, RunsTypedLinesAndRefusesBadOnes) {
    struct Case {
        const char* Line;
        bool Ok;
        // An empty string is found in any message, so the rows that succeed check only the flag.
        const char* Message; // part of the refusal
    };
    // The accepted rows also show that command names ignore case, quotes keep a space inside one
    // argument, and 0 reads as false. The last row shows that an exception from a command comes
    // back as a refusal with its text.
    for (const Case& c : {Case{"Grant Hard 5 true", true, ""},
                          Case{"grant \"Big Stone\" -3 0", true, ""},
                          Case{"SetTimeScale 0.25", true, ""},
                          Case{"Grant Hard 5", false, "Usage: Grant <id:text> <count:int> <twice:bool>"},
                          Case{"Grant Hard five true", false, "count"},
                          Case{"Grant Hard 5 maybe", false, "twice"},
                          Case{"SetTimeScale nan", false, "timeScale"},
                          Case{"Teleport", false, "Unknown command: Teleport"},
                          Case{"   ", false, "Nothing"},
                          Case{"Fail", false, "no game loaded"}}) {
        SCOPED_TRACE(c.Line);
        auto result = Registry.Execute(c.Line);
        EXPECT_EQ(result.Ok, c.Ok);
        EXPECT_NE(result.Message.find(c.Message), std::string::npos) << result.Message;
    }
    // Only the three accepted rows left a call, and std::to_string writes a float with six
    // decimals.
    EXPECT_EQ(T.Calls, (std::vector<std::string>{"Hard:5x2", "Big Stone:-3", "scale 0.250000"}));
}

TEST_F(CommandRegistryTest, SuggestsCommandsThenArgumentValues) {
    EXPECT_EQ(Registry.Suggest("G"), (std::vector<std::string>{"Grant"}));
    // The trailing space ends the command name, so suggestions move on to the first argument;
    // without it the name itself is still being completed.
    EXPECT_EQ(Registry.Suggest("Grant "), (std::vector<std::string>{"Soft", "Hard", "Stone"}));
    // The typed part is matched as a prefix without regard to case: "s" keeps Soft and Stone and
    // drops Hard.
    EXPECT_EQ(Registry.Suggest("Grant s"), (std::vector<std::string>{"Soft", "Stone"}));
    // No values were registered for "twice"; true and false follow from its bool type.
    EXPECT_EQ(Registry.Suggest("Grant Hard 5 "), (std::vector<std::string>{"true", "false"}));
    EXPECT_TRUE(Registry.Suggest("Grant Hard 5 true extra").empty());
    Registry.Unregister(&T);
    EXPECT_TRUE(Registry.Empty());
    EXPECT_FALSE(Registry.Execute("Grant Hard 5 true").Ok);
}

TEST_F(CommandRegistryTest, LineSourceWaitsForReadinessAndRunsOneLineAFrame) {
    auto go = platform::GameObject::Create("Lines");
    auto* source = go->AddComponent<LineCommandSource>();
    bool ready = false;
    source->SetReadyCondition([&] { return ready; });
    // The last line has no line break yet, so it must wait for the rest.
    source->Feed("Grant Hard 1 false\r\n# a comment\n\nGrant Soft 2 false\nGrant Stone 3 fa");
    source->Update();
    // Lines fed before the source is ready are kept, not dropped.
    EXPECT_TRUE(T.Calls.empty());
    ready = true;
    source->Update();
    EXPECT_EQ(T.Calls.size(), 1u);
    source->Update();
    // Two updates are enough to get past the comment and the blank line; if each of them took a
    // frame, Soft would not have run yet.
    source->Update();
    EXPECT_EQ(T.Calls, (std::vector<std::string>{"Hard:1", "Soft:2"}));
    // Joins the waiting "fa" into "false" and ends the line, which makes it ready to run.
    source->Feed("lse\n");
    source->Update();
    EXPECT_EQ(T.Calls.back(), "Stone:3");
}

TEST_F(CommandRegistryTest, OverlayOpensWithF1AndRunsWhatIsTyped) {
    platform::HeadlessBackend backend;
    auto go = platform::GameObject::Create("DebugConsole");
    auto* overlay = go->AddComponent<ConsoleOverlay>();
    backend.Step(1 / 60.0);
    EXPECT_FALSE(overlay->isOpen());
    backend.TypeText("Grant");
    backend.Step(1 / 60.0);
    EXPECT_EQ(overlay->line(), ""); // closed: typing goes elsewhere
    backend.PressKey(platform::KeyCode::F1);
    backend.Step(1 / 60.0);
    ASSERT_TRUE(overlay->isOpen());
    EXPECT_TRUE(platform::Input::textInputActive());
    backend.TypeText("Grant S");
    backend.Step(1 / 60.0);
    // Both Soft and Stone fit "S"; Tab takes the first and adds a space, ready for the next
    // argument.
    backend.PressKey(platform::KeyCode::Tab);
    backend.Step(1 / 60.0);
    EXPECT_EQ(overlay->line(), "Grant Soft ");
    backend.TypeText("4 trux");
    backend.Step(1 / 60.0);
    // Removes the "x", leaving "tru" for the next text to complete.
    backend.PressKey(platform::KeyCode::Backspace);
    backend.Step(1 / 60.0);
    backend.TypeText("e");
    // Text and Return arrive in the same frame, so the text has to be applied before the line is
    // run, or "tru" would be refused.
    backend.PressKey(platform::KeyCode::Return);
    backend.Step(1 / 60.0);
    EXPECT_EQ(T.Calls, (std::vector<std::string>{"Soft:4x2"}));
    EXPECT_EQ(platform::ConsoleLog::Lines().back().Text, "> Grant Soft 4 true");
    EXPECT_FALSE(backend.renderer().draws().empty());
}

} // namespace
