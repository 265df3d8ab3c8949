/*
 * Exercises the sound manager without audible output: clips are silent, the audio clock is the
 * fixture's `now`, and a tick is an update event fired by hand. Frame moves the clock and the
 * frame time together and then fires that event, on which finished instances are collected, fades
 * advance and music changes track. Tests that only add to `now` let time pass without such a tick.
 * Volumes are checked at both ends, as the stored preference and as the decibel value in the
 * mixer.
 */
#include <cmath>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "Backend/ProcessState.h"
#include "Backend/FrameLoop.h"
#include "App/Time.h"
#include "Assets/Assets.h"
#include "Audio/AudioMixer.h"
#include "Audio/AudioSystem.h"
#include "Core/Client/Coroutines/CoroutineManager.h"
#include "Core/Client/ResourceStorage/ResourceManager.h"
#include "Core/Client/SoundSystem/SoundManager.h"
#include "Storage/IPreferencesStore.h"

namespace {

using namespace Core::Client;
using Layers = SoundManager::Layers;
using Status = AudioPlayerWrapper::PlayStatus;
using Fade = AudioPlayerWrapper::FadeStatus;

// Keeps floats only. String and int reads return the caller's fallback and their writes are
// dropped, so a test can look at the stored volumes directly in `floats`.
class MemoryPrefs : public platform::IPreferencesStore {
public:
    bool HasKey(const std::string& k) const override { return floats.count(k) != 0; }
    void DeleteKey(const std::string& k) override { floats.erase(k); }
    void DeleteAll() override { floats.clear(); }
    std::string GetString(const std::string&, const std::string& f) const override { return f; }
    int GetInt(const std::string&, int f) const override { return f; }
    float GetFloat(const std::string& k, float f) const override {
        auto it = floats.find(k);
        return it == floats.end() ? f : it->second;
    }
    void SetString(const std::string&, const std::string&) override {}
    void SetInt(const std::string&, int) override {}
    void SetFloat(const std::string& k, float v) override { floats[k] = v; }
    void Save() override {}
    std::map<std::string, float> floats;
};

// Scaled and unscaled delta return the same number, so these tests separate wall time from scaled
// time through the audio clock, not through this provider.
class ManualTime : public ITimeProvider {
public:
    float deltaTime() const override { return delta; }
    float unscaledDeltaTime() const override { return delta; }
    float fixedDeltaTime() const override { return 0.02f; }
    GameEvent<>& OnUpdate() override { return update; }
    GameEvent<>& OnFixedUpdate() override { return fixed; }
    float delta = 0.0f;
    GameEvent<> update, fixed;
};

class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ProcessState::Reset();
        platform::AudioMixer::ResetBuiltins();
        // The lambda captures this fixture, so TearDown has to replace the clock before the
        // fixture is destroyed.
        platform::AudioSystem::SetClock([this] { return now; });
        platform::Assets::RegisterProvider<platform::AudioClip>([](const std::string& name) {
            // rfind with position 0 is a prefix test: "TrackA" gets a 2 s clip, "Click" and "Boom"
            // get 1 s. The times in the tests depend on these lengths.
            float seconds = name.rfind("Track", 0) == 0 ? 2.0f : 1.0f;
            return platform::AudioClip::CreateSilent(name, seconds);
        });
        coroutines.SetTimeProvider(&time);
        resources.InitManager();
        Routine preload = resources.PreloadResourcesAsync<platform::AudioClip>({"Click", "Boom", "TrackA", "TrackB"},
                                                                               ResourceOwner{"NeverUnloadOwner"});
        // Runs the preload routine to its end by hand, because no frame loop is there to advance
        // it. The clips are requested before the sound manager starts.
        while (preload.MoveNext()) {
        }
        sound.InitManager();
        sound.Ui()->SetSounds({"Click"});
        sound.Fxs()->SetSounds({"Boom"});
    }
    void TearDown() override {
        // The shutdown test has already uninitialised the manager, hence the guard. The sound
        // manager goes before the resource manager it was built on.
        if (sound.IsInited()) sound.UninitManager();
        resources.UninitManager();
        platform::Time::SetTimeScale(1.0f);
        platform::AudioSystem::SetClock({});
        platform::AudioMixer::ResetBuiltins();
        platform::ProcessState::Reset();
    }
    // Wall clock moves by `wall`, the scaled frame time is `scaled`.
    void Frame(double wall, float scaled) {
        // Clock and delta are set before the event fires, since subscribers read them during the
        // update.
        now += wall;
        time.delta = scaled;
        time.update.Invoke();
    }
    float Db(const char* parameter) {
        // No expected level is 123, so a parameter that GetFloat leaves unwritten makes the
        // comparison fail instead of passing by chance.
        float value = 123.0f;
        sound.Mixer()->GetFloat(parameter, value);
        return value;
    }

    double now = 1000.0;
    MemoryPrefs prefs;
    ManualTime time;
    CoroutineManager coroutines;
    ResourceManager resources;
    // Declared last because it is built from the members above: they are constructed before it and
    // destroyed after it.
    SoundManager sound{resources, coroutines, &prefs};
};

TEST_F(SoundManagerTest, BuildsItsPlayersUnderAKeptContainer) {
    auto container = platform::GameObject::Find("-SoundsManager");
    ASSERT_NE(container, nullptr);
    EXPECT_TRUE(container->IsKeptAlive());
    for (const char* child : {"Music", "Ui", "Fxs"}) EXPECT_NE(container->transform().Find(child), nullptr) << child;
    // The instance exists although nothing was played yet; SetSounds in SetUp is enough to create
    // it.
    EXPECT_NE(container->transform().Find("Ui/Click"), nullptr) << "one idle instance per key";
    EXPECT_TRUE(sound.Ui()->SoundsLoaded);
}

TEST_F(SoundManagerTest, VolumesAreStoredClampedAndWrittenInDecibels) {
    EXPECT_EQ(sound.GetVolume(Layers::Music), 1.0f) << "never stored";
    struct Case {
        Layers layer;
        float volume, stored, db;
        const char* key;
        const char* parameter;
    } cases[] = {
        {Layers::Music, 1.7f, 1.0f, 0.0f, "VolumeMusic", "MusicVolume"},
        {Layers::Music, 0.0f, 0.0f, -80.0f, "VolumeMusic", "MusicVolume"},
        {Layers::Sounds, -2.0f, 0.0f, -80.0f, "VolumeSounds", "SoundsVolume"},
        {Layers::Ui, 0.5f, 0.5f, 20.0f * std::log10(0.5f), "VolumeUi", "UiVolume"},
        {Layers::Fxs, 0.1f, 0.1f, -20.0f, "VolumeFxs", "FxsVolume"},
        {Layers::Master, 1.0f, 1.0f, 0.0f, "VolumeMaster", "MasterVolume"},
    };
    // Volumes are clamped to 0..1 and stored linearly, while the mixer gets 20 * log10(volume):
    // 0.1 gives -20 dB and 0.5 about -6.02 dB. The logarithm of 0 has no finite value, so silence
    // is written as -80 dB.
    for (const auto& c : cases) {
        sound.SetVolume(c.layer, c.volume);
        EXPECT_FLOAT_EQ(prefs.floats.at(c.key), c.stored) << c.key << " " << c.volume;
        EXPECT_NEAR(Db(c.parameter), c.db, 1e-4) << c.parameter << " " << c.volume;
    }
    EXPECT_EQ(SoundManager::Tag(static_cast<Layers>(7)), "");

    sound.SetVolume(Layers::Music, 0.5f);
    sound.SetMuted(Layers::Music, true);
    EXPECT_EQ(Db("MusicVolume"), -80.0f);
    EXPECT_TRUE(sound.GetMuted(Layers::Music));
    EXPECT_FLOAT_EQ(prefs.floats.at("VolumeMusic"), 0.5f) << "mute is not stored";
    sound.SetMuted(Layers::Music, false);

    // With false as the third argument the level reaches the mixer but not the store. GetVolume
    // therefore still reports 0.5, and the configuration change below replaces the -20 dB with the
    // level of the stored 0.5.
    sound.SetVolume(Layers::Music, 0.1f, false);
    EXPECT_NEAR(Db("MusicVolume"), -20.0f, 1e-4);
    EXPECT_FLOAT_EQ(sound.GetVolume(Layers::Music), 0.5f);
    platform::AudioSystem::NotifyConfigurationChanged(true); // a new output device re-applies them
    EXPECT_NEAR(Db("MusicVolume"), 20.0f * std::log10(0.5f), 1e-4);
}

TEST_F(SoundManagerTest, SameSoundRuleUidKeysAndReuseOfFinishedInstances) {
    AudioController& ui = *sound.Ui();
    ui.PlaySound("Click");
    now += 0.05;
    ui.PlaySound("Click");
    EXPECT_EQ(ui.Started("Click").size(), 1u) << "within 0.1 s it plays once";
    // Now 0.11 s have passed since the first start but only 0.06 s since the refused call. The
    // sound plays, so the interval counts from the last real start and a refused request does not
    // extend it.
    now += 0.06;
    ui.PlaySound("Click");
    EXPECT_EQ(ui.Started("Click").size(), 2u);
    EXPECT_TRUE(ui.CheckSoundIsPlaying("Click"));

    // The last start was 0.5 s ago. The requested 0.05 s is replaced by the clip's length of 1 s,
    // so the call is still too early.
    now += 0.5;
    ui.PlaySound("Click", std::nullopt, std::nullopt, nullptr, 0.05f);
    EXPECT_EQ(ui.Started("Click").size(), 2u) << "an interval below 0.1 s means the clip's length";

    // The uid is appended to the key, giving "Click_7". This key has its own start time, so it
    // plays at the very moment plain "Click" was refused.
    ui.PlaySound("Click", std::nullopt, std::string("7"));
    ASSERT_EQ(ui.Started("Click_7").size(), 1u) << "a uid has its own instances";
    EXPECT_EQ(ui.Started("Click_7")[0]->gameObject().name(), "Click_7");

    ui.PlaySound("Nope"); // only logged
    // The clock is now 1.2 s past the newest start, beyond the 1 s clips, so this one tick frees
    // all three instances: two under "Click" and one under "Click_7".
    Frame(1.2, 0.016);
    EXPECT_TRUE(ui.Started("Click").empty());
    EXPECT_EQ(ui.FreeCount("Click"), 2u);
    EXPECT_EQ(ui.FreeCount("Click_7"), 1u);
    EXPECT_FALSE(ui.CheckSoundIsPlaying("Click"));

    auto* container = &platform::GameObject::Find("-SoundsManager")->transform().Find("Ui")->gameObject();
    size_t objects = container->transform().childCount();
    ui.PlaySound("Click");
    EXPECT_EQ(container->transform().childCount(), objects) << "a finished instance is reused";
    EXPECT_EQ(ui.FreeCount("Click"), 1u);
}

TEST_F(SoundManagerTest, StopDropsCompletionHandlersAndCollectsAtTheNextUpdate) {
    AudioController& ui = *sound.Ui();
    ui.PlaySound("Click");
    AudioPlayerWrapper* wrapper = ui.Started("Click").at(0);
    bool called = false;
    wrapper->OnSourceCompleted.Subscribe([&](AudioPlayerWrapper*) { called = true; });
    // Stopping has two stages. The wrapper turns Idle at once without calling the handler, but it
    // stays in the started list until the next tick moves it to the free list. Code that walks the
    // started list can therefore meet idle wrappers.
    ui.StopSound("Click");
    EXPECT_EQ(wrapper->Status, Status::Idle);
    EXPECT_FALSE(called);
    EXPECT_EQ(ui.Started("Click").size(), 1u);
    Frame(0.016, 0.016);
    EXPECT_TRUE(ui.Started("Click").empty());
    EXPECT_EQ(ui.FreeCount("Click"), 1u);
}

TEST_F(SoundManagerTest, FadeInRisesOverScaledTimeAndStaysFadeIn) {
    AudioController& fxs = *sound.Fxs();
    platform::Time::SetTimeScale(2.0f);
    fxs.PlaySound("Boom", std::nullopt, std::nullopt, nullptr, 0.1f, 0.4f);
    AudioPlayerWrapper* w = fxs.Started("Boom").at(0);
    EXPECT_EQ(w->Source()->volume(), 0.0f);
    // The fade lasts 0.4 s and adds up the scaled delta, not the wall time: 0.1 / 0.4 gives 0.25,
    // then 0.3 / 0.4 gives 0.75. The third frame brings the sum to 0.5 s, and the volume stops at
    // 1.
    Frame(0.05, 0.1f);
    EXPECT_NEAR(w->Source()->volume(), 0.25f, 1e-5);
    Frame(0.05, 0.2f);
    EXPECT_NEAR(w->Source()->volume(), 0.75f, 1e-5);
    // By now 0.6 s of wall time at scale 2 exceed the 1 s clip, the point at which a sound started
    // without a fade-in begins to fade out. This one keeps its full volume.
    Frame(0.5, 0.2f);
    EXPECT_EQ(w->Source()->volume(), 1.0f);
    EXPECT_EQ(w->FadeState, Fade::FadeIn) << "no automatic fade-out after a fade-in";
}

TEST_F(SoundManagerTest, FxsFadeOutFollowsTheTimeScale) {
    AudioController& fxs = *sound.Fxs();
    platform::Time::SetTimeScale(2.0f);
    fxs.PlaySound("Boom");
    AudioPlayerWrapper* w = fxs.Started("Boom").at(0);
    // The fade-out starts once wall time multiplied by the time scale passes the clip length. Here
    // 0.4 x 2 = 0.8 is still below 1 s.
    Frame(0.4, 0.8f);
    EXPECT_EQ(w->FadeState, Fade::None);
    EXPECT_EQ(w->Source()->volume(), 1.0f);
    Frame(0.11, 0.22f); // 0.51 s wall x 2 is past the 1 s clip
    EXPECT_EQ(w->FadeState, Fade::FadeOut);
    // The fade runs over 0.5 s of scaled time from the tick that started it: 0.25 s leave half the
    // volume, and the next 0.28 s take the sum to 0.53 s, so it ends at 0. Only 0.775 s of wall
    // time have passed by then, so the 1 s clip is still playing.
    Frame(0.125, 0.25f);
    EXPECT_NEAR(w->Source()->volume(), 0.5f, 1e-5);
    Frame(0.14, 0.28f);
    EXPECT_EQ(w->Source()->volume(), 0.0f);
    EXPECT_EQ(w->Status, Status::Playing) << "silent until the clip ends";

    platform::Time::SetTimeScale(1.0f);
    // The clock jumps without a tick, so the earlier instance may still be listed; back() picks
    // the one just started.
    now += 5.0;
    fxs.PlaySound("Boom");
    AudioPlayerWrapper* normal = fxs.Started("Boom").back();
    Frame(0.95, 0.95f);
    EXPECT_EQ(normal->FadeState, Fade::None) << "at scale 1 the sound is not shortened";
    EXPECT_EQ(normal->Source()->volume(), 1.0f);
}

TEST_F(SoundManagerTest, MusicMovesToTheNextTrackInTheUpdateTheTrackEnds) {
    MusicController& music = *sound.Music();
    music.SetPlaylist({"TrackA", "TrackB"});
    AudioPlayerWrapper* first = music.Current();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Status, Status::Prepare);
    // A weak reference, used to see whether the object was destroyed. The raw pointer `first` must
    // not be read after the second frame.
    auto firstObject = first->gameObject().Ref();
    Frame(1.0, 1.0f);
    EXPECT_EQ(music.Current(), first);
    EXPECT_EQ(first->Status, Status::Playing);
    // The clock is now 2.1 s past SetPlaylist, beyond the 2 s track. Playing time thus counts from
    // SetPlaylist, not from the update that changed Prepare to Playing 1.1 s ago.
    Frame(1.1, 1.1f); // the track ends inside its own update and is replaced there
    ASSERT_NE(music.Current(), nullptr);
    EXPECT_TRUE(firstObject.expired());
    EXPECT_EQ(music.Current()->Status, Status::Prepare);
    std::string track = music.Current()->gameObject().name();
    // Either track may follow, so callers can't rely on playlist order here.
    EXPECT_TRUE(track == "TrackA" || track == "TrackB");

    EXPECT_THROW(music.SetPlaylist({}), ResourceSystemException);
}

TEST_F(SoundManagerTest, ShutDownStopsMusicAndDestroysKeyedInstances) {
    sound.Music()->SetPlaylist({"TrackA"});
    sound.Ui()->PlaySound("Click");
    auto uiObject = platform::GameObject::Find("-SoundsManager")->transform().Find("Ui");
    size_t subscribers = time.update.SubscriberCount();
    sound.UninitManager();
    EXPECT_EQ(uiObject->childCount(), 0u);
    // Unlike the keyed instances, the current music player survives the shutdown and is only
    // stopped, so Current() can still be read.
    EXPECT_EQ(sound.Music()->Current()->Status, Status::Idle);
    EXPECT_EQ(time.update.SubscriberCount(), subscribers - 1) << "the tick is unsubscribed";
    EXPECT_NE(platform::GameObject::Find("-SoundsManager"), nullptr) << "the container stays";
}

} // namespace
