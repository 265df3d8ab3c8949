#include <cmath>
#include <filesystem>

#include <gtest/gtest.h>

#include "App/ProcessState.h"
#include "App/FrameLoop.h"
#include "Assets/Assets.h"
#include "Audio/AudioClip.h"
#include "Audio/AudioMixer.h"
#include "Audio/AudioSource.h"
#include "Audio/AudioSystem.h"
#include "Display/Screen.h"

namespace {

using namespace platform;

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ProcessState::Reset();
        AudioMixer::ResetBuiltins();
        AudioSystem::SetClock([this] { return now; });
    }
    void TearDown() override {
        platform::ProcessState::Reset();
        AudioSystem::SetClock({});
        AudioMixer::ResetBuiltins();
        Assets::Reset();
    }
    double now = 100.0;
};

TEST_F(AudioTest, GameMixerHasItsGroupsAndParametersAndGainsMultiply) {
    auto mixer = AudioMixer::LoadBuiltin("AudioMixer");
    ASSERT_NE(mixer, nullptr);
    EXPECT_EQ(AudioMixer::LoadBuiltin("AudioMixer"), mixer);
    EXPECT_EQ(AudioMixer::LoadBuiltin("Other"), nullptr);
    for (const char* name : {"Music", "Ui", "Fxs"}) ASSERT_EQ(mixer->FindMatchingGroups(name).size(), 1u) << name;
    EXPECT_EQ(mixer->FindMatchingGroups("Ui")[0]->path(), "Master/Sounds/Ui");
    EXPECT_TRUE(mixer->FindMatchingGroups("i").empty()) << "a name matches whole path parts only";
    for (const char* p : {"MasterVolume", "MusicVolume", "SoundsVolume", "UiVolume", "FxsVolume"}) {
        float db = 1.0f;
        EXPECT_TRUE(mixer->GetFloat(p, db)) << p;
        EXPECT_EQ(db, 0.0f);
    }
    EXPECT_FALSE(mixer->SetFloat("Nope", 0.0f));

    auto ui = mixer->FindMatchingGroups("Ui")[0];
    mixer->SetFloat("SoundsVolume", 20.0f * std::log10(0.5f));
    mixer->SetFloat("UiVolume", 20.0f * std::log10(0.5f));
    EXPECT_NEAR(ui->Gain(), 0.25f, 1e-5);
    mixer->SetFloat("MasterVolume", -80.0f);
    EXPECT_EQ(ui->Gain(), 0.0f) << "-80 dB is silence";
}

TEST_F(AudioTest, SourceTimelineRunsOnTheClockWithOrWithoutDevice) {
    auto go = GameObject::Create("Player");
    auto* source = go->AddComponent<AudioSource>();
    source->SetClip(AudioClip::CreateSilent("Beep", 1.0f));
    ASSERT_NEAR(source->clip()->length(), 1.0f, 1e-3);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    now += 0.4;
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    now += 5.0; // paused time does not count
    source->UnPause();
    EXPECT_NEAR(source->time(), 0.4f, 1e-4);
    now += 0.59;
    EXPECT_TRUE(source->isPlaying());
    now += 0.02;
    EXPECT_FALSE(source->isPlaying()) << "the clip has ended";
    source->Play();
    EXPECT_TRUE(source->isPlaying()) << "Play starts over";
    source->SetLoop(true);
    now += 3.25;
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.25f, 1e-3);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, DummyDriverOpensAndGameSoundsLoadFromAssets) {
    ASSERT_TRUE(AudioSystem::EnsureOpen()) << "SDL_AUDIODRIVER=dummy gives a device";
    for (const char* name : {"Click_Open", "Click_Close", "Main"}) {
        auto op = Assets::LoadAssetsAsync<AudioClip>({name});
        ASSERT_EQ(op->Result().size(), 1u) << name;
        auto clip = op->Result()[0];
        EXPECT_EQ(clip->name(), name);
        EXPECT_GT(clip->length(), 0.03f) << name;
        EXPECT_NE(clip->NativeChunk(), nullptr);
    }
    auto none = Assets::LoadAssetsAsync<AudioClip>({"NoSuchSound"});
    EXPECT_TRUE(none->Result().empty());

    auto mixer = AudioMixer::LoadBuiltin("AudioMixer");
    auto go = GameObject::Create("Player");
    auto* source = go->AddComponent<AudioSource>();
    source->SetOutputAudioMixerGroup(mixer->FindMatchingGroups("Fxs")[0]);
    source->SetClip(AudioClip::Create("Tone", std::vector<float>(4410, 0.25f), 44100));
    source->SetVolume(0.5f);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    mixer->SetFloat("FxsVolume", -80.0f);
    EXPECT_EQ(source->EffectiveGain(), 0.0f);
    GameObject::Destroy(go.get()); // halts its channel
}

TEST(ScreenTest, SleepTimeoutIsRememberedWithoutVideo) {
    Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
    EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::NeverSleep);
    Screen::SetSleepTimeout(SleepTimeout::SystemSetting);
    EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::SystemSetting);
}

} // namespace
