#include <gtest/gtest.h>

#include "Backend/FrameLoop.h"
#include "Backend/HeadlessBackend.h"
#include "Base/Exceptions.h"
#include "Particles/ParticleSystem.h"
#include "Scene/GameObject.h"

namespace {

using namespace platform;

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override { FrameLoop::Reset(); }
    void TearDown() override { FrameLoop::Reset(); }

    ParticleSystem* Make(const std::string& text, const char* name = "Fx") {
        auto go = GameObject::Create(name);
        return ParticleSystem::Build(*go, *ParticleEffects::Parse(text));
    }
    HeadlessBackend backend;
};

TEST_F(ParticleSystemTest, CountsAndLifetimesOnASteppedClock) {
    // 8 per second for a 2 s loop-less run, each living exactly 0.5 s, plus a burst of 5 at 1 s.
    auto* fx = Make(R"({"Duration": 2, "Looping": false, "StartLifetime": 0.5, "PlayOnAwake": false,
        "Emission": {"RateOverTime": 8, "Bursts": [{"Time": 1, "Count": 5}]}})");
    EXPECT_FALSE(fx->isPlaying());
    backend.Step(0.1);
    EXPECT_EQ(fx->particleCount(), 0);  // not playing on its own
    fx->Play();
    struct Row {
        int steps;
        int count;
        float time;
    };
    // Steps of 1/8 s: a particle is born each step and lives four of them.
    const Row rows[] = {{1, 1, 0.125f}, {3, 4, 0.5f}, {3, 4, 0.875f}, {1, 9, 1.0f}, {1, 9, 1.125f}, {3, 4, 1.5f}, {4, 4, 2.0f}};
    for (const Row& r : rows) {
        for (int i = 0; i < r.steps; ++i) fx->Step(0.125f);
        EXPECT_EQ(fx->particleCount(), r.count) << "at " << fx->time();
        EXPECT_NEAR(fx->time(), r.time, 1e-4f);
    }
    EXPECT_TRUE(fx->isPlaying());  // its last particles still live
    EXPECT_FALSE(fx->isEmitting());
    for (int i = 0; i < 4; ++i) fx->Step(0.125f);
    EXPECT_EQ(fx->particleCount(), 0);
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_TRUE(fx->isStopped());

    // Simulation speed and the emission switch.
    fx->SetSimulationSpeed(2.0f);
    fx->Play();
    fx->Step(0.25f);
    EXPECT_NEAR(fx->time(), 0.5f, 1e-5f);
    EXPECT_EQ(fx->particleCount(), 4);
    fx->SetEmissionEnabled(false);
    fx->Step(0.1f);
    EXPECT_EQ(fx->particleCount(), 4);
    fx->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(fx->particleCount(), 0);
    EXPECT_FALSE(fx->IsAlive());
}

TEST_F(ParticleSystemTest, RestartAndSimulateWithChildren) {
    auto* fx = Make(R"({"Duration": 1, "Looping": true, "StartLifetime": 10, "MaxParticles": 50,
        "Emission": {"Bursts": [{"Time": 0, "Count": 3}, {"Time": 0.5, "Count": 2, "Cycles": 2, "Interval": 0.2}]},
        "Children": [{"Name": "Sparks", "StartLifetime": 10, "Emission": {"RateOverTime": 30}}]})");
    ParticleSystem* sparks = fx->transform().GetChild(0).gameObject().GetComponent<ParticleSystem>();
    ASSERT_NE(sparks, nullptr);

    fx->Simulate(0.6f);  // both systems, from time 0, then paused
    EXPECT_TRUE(fx->isPaused());
    EXPECT_TRUE(sparks->isPaused());
    EXPECT_NEAR(fx->time(), 0.6f, 1e-4f);
    EXPECT_EQ(fx->particleCount(), 5);
    EXPECT_NEAR(sparks->particleCount(), 18, 1);  // fixed steps of 1/60 s
    backend.Step(0.5);
    EXPECT_EQ(fx->particleCount(), 5);  // paused: the frame does not move it

    fx->Play();
    fx->Step(0.15f);  // the second cycle of the later burst at 0.7
    EXPECT_EQ(fx->particleCount(), 7);
    fx->Step(0.3f);   // the loop starts over: the first burst again
    EXPECT_EQ(fx->particleCount(), 10);
    EXPECT_NEAR(fx->time(), 0.05f, 1e-4f);

    // Restart as the effects do it: back to time 0 with children, then play.
    fx->Simulate(0.0f, true, true);
    EXPECT_EQ(fx->particleCount(), 0);
    EXPECT_EQ(sparks->particleCount(), 0);
    EXPECT_EQ(fx->time(), 0.0f);
    fx->Play(true);
    EXPECT_TRUE(sparks->isPlaying());
    backend.Step(0.1);
    EXPECT_EQ(fx->particleCount(), 3);
    EXPECT_EQ(sparks->particleCount(), 3);
    // Without children only the parent stops.
    fx->Stop(false);
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_TRUE(sparks->isPlaying());
    EXPECT_TRUE(fx->IsAlive());
}

TEST_F(ParticleSystemTest, ShapesSpacesGravityDeathFeedsAndIndependentClones) {
    // A cone opening upward from the system at (10, 0, 0), simulated in world space, with a
    // child fed two particles where each parent particle dies.
    auto* fx = Make(R"({"Duration": 1, "StartLifetime": 0.5, "StartSpeed": 4, "SimulationSpace": "World",
        "GravityModifier": 1, "Shape": {"Type": "Cone", "Angle": 20, "Radius": 0.5},
        "Emission": {"Bursts": [{"Count": 20}]},
        "Children": [{"Trigger": "Death", "EmitCount": 2, "StartLifetime": 1, "StartSpeed": 0}]})");
    fx->transform().SetLocalPosition({10, 0, 0});
    fx->Play();
    fx->Step(0.0001f);
    ASSERT_EQ(fx->particleCount(), 20);
    for (int i = 0; i < fx->particleCount(); ++i) {
        const Particle& p = fx->particles()[i];
        EXPECT_LE(glm::length(glm::vec2(p.position.x - 10, p.position.z)), 0.5f + 1e-4f);
        EXPECT_GT(p.velocity.y, 4.0f * std::cos(glm::radians(20.0f)) - 0.05f);
    }
    fx->transform().SetLocalPosition({-50, 0, 0});  // world particles stay where they were born
    fx->Step(0.25f);
    for (int i = 0; i < fx->particleCount(); ++i) EXPECT_GT(fx->particles()[i].position.x, 9.0f);
    const float y = fx->particles()[0].position.y;
    EXPECT_LT(y, 4.0f * 0.25f);  // gravity pulls them back
    ParticleSystem* feed = fx->transform().GetChild(0).gameObject().GetComponent<ParticleSystem>();
    fx->Step(0.3f);
    EXPECT_EQ(fx->particleCount(), 0);
    EXPECT_EQ(feed->particleCount(), 40);
    EXPECT_GT(feed->particles()[0].position.x, 9.0f);

    // Clones from one template are independent and are destroyed on their own.
    auto first = GameObject::Create("A");
    ParticleSystem* a = ParticleSystem::Build(*first, *ParticleEffects::Parse(R"({"StartLifetime": 1, "Emission": {"RateOverTime": 10}})"));
    auto second = GameObject::Create("B");
    ParticleSystem* b = ParticleSystem::Build(*second, a->def());
    const size_t before = ParticleSystem::All().size();
    backend.Step(0.05);  // Start plays both on their first frame
    a->Stop();
    backend.Step(0.3);
    EXPECT_EQ(a->particleCount(), 0);
    EXPECT_EQ(b->particleCount(), 3);
    GameObject::Destroy(second.get());
    EXPECT_EQ(ParticleSystem::All().size(), before - 1);
    backend.Step(0.1);
}

TEST(ParticleEffectsTest, MalformedEffectsAreRefusedWithThePlaceNamed) {
    struct Case {
        std::string text, message;
    };
    const Case cases[] = {
        {"{", "Effect is not valid JSON"},
        {R"({"Duration": 0})", "Duration: expected a positive number of seconds"},
        {R"({"Shape": {"Type": "Torus"}})", "Shape.Type: expected one of Point, Sphere, Hemisphere, Cone, Circle"},
        {R"({"StartColor": "mauve"})", "StartColor: unknown colour 'mauve'"},
        {R"({"Children": [{"SizeOverLifetime": {"Keys": [[0, 1], [0, 0]]}}]})", "Children[0].SizeOverLifetime.Keys[1]: key times must rise"},
        {R"({"Renderer": {"Mode": "Mesh", "Meshes": ["a", "b", "c", "d", "e"]}})", "Renderer.Meshes: expected a list of up to four mesh names"},
        {R"({"Trigger": "Death"})", "Trigger: only a child system can be fed by its parent"},
        {R"({"Emision": {}})", "Emision: unknown member"},
        {R"({"Emission": {"Bursts": [{"Count": [1, "x"]}]}})", "Emission.Bursts[0].Count: expected a number or [min, max]"},
    };
    for (const Case& c : cases) {
        try {
            ParticleEffects::Parse(c.text);
            ADD_FAILURE() << c.text;
        } catch (const FormatException& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    EXPECT_EQ(ParticleEffects::ParseColor("gold@50", "x"), glm::vec4(0xF7 / 255.0f, 0xC5 / 255.0f, 0x31 / 255.0f, 0.5f));
}

} // namespace
