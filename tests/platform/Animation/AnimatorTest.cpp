/*
 * Checks that controller descriptions in JSON are parsed, refused when malformed, and played by an
 * Animator that poses child objects. The fixture builds a robot with a body and a wheel, and the
 * tests move time by hand with Advance so that each pose can be worked out exactly; one step goes
 * through the backend to prove that the frame loop drives the animator too. The last test runs the
 * shipped controllers on objects built from their own track paths.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "Animation/Animator.h"
#include "Backend/FrameLoop.h"
#include "Backend/HeadlessBackend.h"
#include "Assets/AssetFolders.h"
#include "Base/Exceptions.h"
#include "Scene/GameObject.h"

namespace {

using namespace platform;

// Part is a path below the animated object, and an empty one means the object itself. The Idle
// wave at frequency 0.5 has a period of 2 seconds, equal to the state's duration, so it loops
// without a jump. Jump doesn't loop and leaves by its AtEnd transition.
const char* const Robot = R"({
  "DefaultState": "Idle", "Bools": ["IsMoving"], "Triggers": ["Jump"],
  "States": [
    {"Name": "Idle", "Duration": 2, "Tracks": [
      {"Part": "Body", "Channel": "Position", "Axis": [0, 1, 0], "Wave": "Sine", "Amplitude": 0.1, "Frequency": 0.5}]},
    {"Name": "Move", "Duration": 1, "Tracks": [
      {"Part": "Body/Wheel", "Channel": "Rotation", "Axis": [1, 0, 0], "Wave": "Spin", "Amplitude": 360}]},
    {"Name": "Jump", "Loop": false, "Duration": 0.5, "Tracks": [
      {"Part": "", "Channel": "Position", "Wave": "Keys", "Keys": [[0, 0], [0.25, 1], [0.5, 0]]},
      {"Part": "Body", "Channel": "Rotation", "Wave": "Keys", "Keys": [[0, 0], [0.5, 180]]}]}
  ],
  "Transitions": [
    {"From": "Idle", "To": "Move", "When": {"IsMoving": true}},
    {"From": "Move", "To": "Idle", "When": {"IsMoving": false}},
    {"From": "Any", "To": "Jump", "Trigger": "Jump"},
    {"From": "Jump", "To": "Idle", "AtEnd": true}
  ]})";

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The frame loop's state is static and outlives a test, so it is cleared before and after
        // each one.
        FrameLoop::Reset();
        robot = GameObject::Create("Robot");
        body = GameObject::Create("Body", &robot->transform());
        // A rest position other than zero shows whether tracks add to the rest pose or overwrite
        // it.
        body->transform().SetLocalPosition({0, 1, 0});
        wheel = GameObject::Create("Wheel", &body->transform());
        animator = robot->AddComponent<Animator>();
        // Body and Body/Wheel exist by now, so the track paths have something to find.
        animator->SetController(AnimatorControllerDef::Parse(Robot));
    }
    void TearDown() override { FrameLoop::Reset(); }
    GameObjectPtr robot, body, wheel;
    Animator* animator = nullptr;
    HeadlessBackend backend;
};

TEST_F(AnimatorTest, StatesParametersTriggersAndSpeedPoseTheParts) {
    EXPECT_EQ(animator->currentStateName(), "Idle");
    animator->Advance(0.5f);  // a quarter of the bob's period: the top
    // Half a second at frequency 0.5 is sin(90 degrees) = 1, so y is the rest height 1 plus the
    // amplitude 0.1.
    EXPECT_NEAR(body->transform().localPosition().y, 1.1f, 1e-5f);

    animator->SetBool("IsMoving", true);
    EXPECT_TRUE(animator->GetBool("IsMoving"));
    // The transition is taken within this step and the whole step counts for the new state: 0.25
    // of a 360 degree spin is 90 degrees, which turns +y into +z.
    animator->Advance(0.25f);
    EXPECT_EQ(animator->currentStateName(), "Move");
    EXPECT_NEAR(body->transform().localPosition().y, 1.0f, 1e-5f);  // back at rest outside its state
    const glm::vec3 up = wheel->transform().localRotation() * glm::vec3(0, 1, 0);
    EXPECT_NEAR(up.z, 1.0f, 1e-4f);  // a quarter turn about x

    // Playback speed doubles the clip's pace.
    animator->SetSpeed(2.0f);
    animator->Play("Move");
    // Play has restarted the state, so 0.125 s at speed 2 gives 0.25 s and 90 degrees again. Had
    // the earlier time been kept, the wheel would stand at 180 degrees with z near 0.
    animator->Advance(0.125f);
    EXPECT_NEAR((wheel->transform().localRotation() * glm::vec3(0, 1, 0)).z, 1.0f, 1e-4f);
    animator->SetSpeed(1.0f);

    // A trigger leaves any state once, plays through and returns at its end.
    animator->SetTrigger(Animator::StringToHash("Jump"));
    // Move may now leave by its own transition as well as by the trigger, and Jump must be the
    // outcome. The cleared flag also keeps Idle from passing straight on to Move after the jump.
    animator->SetBool("IsMoving", false);
    animator->Advance(0.25f);
    EXPECT_EQ(animator->currentStateName(), "Jump");
    // The key at 0.25 s has the value 1, and a track without an axis moves along y. Half of the
    // 0.5 s clip gives the normalized time 0.5 below.
    EXPECT_NEAR(robot->transform().localPosition().y, 1.0f, 1e-5f);
    EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-5f);
    // 0.25 + 0.3 = 0.55 s passes the end of the 0.5 s clip, so the AtEnd transition fires.
    animator->Advance(0.3f);
    EXPECT_EQ(animator->currentStateName(), "Idle");  // the trigger was used up
    // A step of zero length gives a trigger that was still set one more chance to start the jump.
    animator->Advance(0.0f);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_NEAR(robot->transform().localPosition().y, 0.0f, 1e-5f);

    // The frame loop drives it with the game clock; unknown names change nothing.
    animator->Play("Move");
    // An unknown state name must leave Move playing.
    animator->Play("Dance");
    animator->SetBool("Nope", true);
    EXPECT_FALSE(animator->GetBool("Nope"));
    EXPECT_EQ(animator->currentStateName(), "Move");
    // The flag was cleared for the jump; unless it is set again, the next frame may leave Move for
    // Idle.
    animator->SetBool("IsMoving", true);
    // Advance isn't called here, so the state time can grow only through the frame loop.
    backend.Step(0.25);
    EXPECT_GT(animator->stateTime(), 0.2f);
}

TEST(AnimatorControllerTest, MalformedControllersAreRefusedWithThePlaceNamed) {
    struct Case {
        std::string text, message;
    };
    // Each text holds one fault, and the message is compared whole, path included. Key times 1 and
    // then 0.5 are reported at Keys[1], the entry that breaks the order.
    const Case cases[] = {
        {R"({"DefaultState": "A", "States": [{"Name": "A", "Duration": 0}]})", "States[0].Duration: expected a positive number of seconds"},
        {R"({"DefaultState": "B", "States": [{"Name": "A"}]})", "DefaultState: unknown state 'B'"},
        {R"({"DefaultState": "A", "States": [{"Name": "A", "Tracks": [{"Wave": "Keys", "Keys": [[1, 0], [0.5, 1]]}]}]})",
         "States[0].Tracks[0].Keys[1]: key times must rise"},
        {R"({"DefaultState": "A", "States": [{"Name": "A", "Tracks": [{"Wave": "Wobble"}]}]})",
         "States[0].Tracks[0].Wave: unknown enumeration member 'Wobble'"},
        {R"({"DefaultState": "A", "States": [{"Name": "A"}], "Transitions": [{"From": "A", "To": "A", "When": {"X": true}}]})",
         "Transitions[0].When.X: unknown boolean parameter"},
        {R"({"DefaultState": "A", "States": [{"Name": "A"}, {"Name": "A"}]})", "States[1].Name: state 'A' is named twice"},
    };
    for (const Case& c : cases) {
        try {
            AnimatorControllerDef::Parse(c.text);
            // Reached only when Parse accepts the text. An exception of another type isn't caught
            // and fails the test by itself.
            ADD_FAILURE() << c.text;
        } catch (const FormatException& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST_F(AnimatorTest, TheShippedControllersReadAndMoveTheirParts) {
    // Each file of assets/Animations, on an object with the parts its tracks name.
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(SourceAssetsFolder()) + "/Animations")) {
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        auto def = AnimatorControllerDef::Load(name);
        ++files;
        auto go = GameObject::Create(name);
        for (const auto& state : def->States)
            for (const auto& track : state.Tracks) {
                Transform* at = &go->transform();
                std::string rest = track.Part;
                // Builds the path one name at a time: "Body/Wheel" gives "Body" with "Wheel" left,
                // then "Wheel" with nothing left. An empty path stays at the root.
                while (!rest.empty()) {
                    const std::string part = rest.substr(0, rest.find('/'));
                    rest = rest.find('/') == std::string::npos ? "" : rest.substr(rest.find('/') + 1);
                    Transform* next = at->Find(part);
                    // An existing child is reused, so tracks that share a part don't create it
                    // twice. The handle from Create is dropped at once, and the parent keeps the
                    // new child alive.
                    at = next ? next : &GameObject::Create(part, at)->transform();
                }
            }
        auto* a = go->AddComponent<Animator>();
        a->SetController(def);
        for (const auto& state : def->States) {
            a->Play(state.Name);
            // Checked before Advance, since a step may already follow a transition out of the
            // state.
            EXPECT_EQ(a->currentStateName(), state.Name);
            a->Advance(state.Duration * 0.37f);
        }
    }
    // Without a lower bound an empty folder would pass, as the loop would check nothing.
    EXPECT_GE(files, 6u);
    // The cleaning robot works, drives and idles by its two booleans.
    auto bot = GameObject::Create("Bot");
    auto* a = bot->AddComponent<Animator>();
    // The explicit std::string chooses the overload that loads a controller by name.
    ASSERT_TRUE(a->SetController(std::string("CleaningBot")));
    a->SetBool(Animator::StringToHash("IsMoving"), true);
    a->Advance(0.1f);
    EXPECT_EQ(a->currentStateName(), "Move");
    a->SetBool("IsMoving", false);
    a->SetBool("IsWorking", true);
    // Both flags change before this one step, and the bot must have reached Work by its end.
    a->Advance(0.1f);
    EXPECT_EQ(a->currentStateName(), "Work");
    // The manager's presentation plays once and returns to idle.
    auto manager = GameObject::Create("Manager");
    auto* m = manager->AddComponent<Animator>();
    ASSERT_TRUE(m->SetController(std::string("Manager")));
    m->Play("Manager_presentation");
    m->Advance(1.0f);
    EXPECT_EQ(m->currentStateName(), "Manager_presentation");
    // The total is now 1.7 s, so the clip must end after 1.0 s and no later than this.
    m->Advance(0.7f);
    EXPECT_EQ(m->currentStateName(), "Idle");
}

} // namespace
