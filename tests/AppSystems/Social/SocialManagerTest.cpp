/*
 * Drives SocialManager through sign-in, refusal, time-out and sign-out without a real store
 * service. The fixture supplies a fake Play Games platform, an in-memory preferences store and a
 * fake clock, and has them all in place before InitManager. A test sets the stored flags and the
 * fake user's answer, runs a manager routine frame by frame with RunToEnd, and then compares the
 * provider's state with the flags left in the store.
 */
#include <gtest/gtest.h>

#include <map>

#include <nlohmann/json.hpp>
#include <memory>
#include <string>

#include "Backend/ProcessState.h"
#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/Social/SocialManager.h"
#include "Core/Client/Coroutines/CoroutineTestSupport.h"
#include "Sdk/SdkServices.h"
#include "platform/Storage/MemoryPreferencesStore.h"

using namespace AppSystems;
using Core::Client::CoroutineManager;

namespace {

using MemoryStore = MemoryPreferencesStore;

enum class Answer { Yes, No, Never };

// With Yes or No the callback runs inside Authenticate, before it returns; with Never it is parked
// in Pending for the test to fire. Asked counts the requests in all three modes.
class FakeLocalUser : public platform::sdk::ILocalUser {
public:
    Answer Mode = Answer::Yes;
    bool Authenticated = false;
    int Asked = 0;
    std::function<void(bool)> Pending;
    bool IsAuthenticated() const override { return Authenticated; }
    void Authenticate(std::function<void(bool)> cb) override {
        ++Asked;
        if (Mode == Answer::Never) {
            Pending = std::move(cb); // kept, and answered only after the wait gave up
            return;
        }
        // The state is set before the callback runs, so code that reads Id() from inside it
        // already gets "player-1".
        Authenticated = Mode == Answer::Yes;
        cb(Authenticated);
    }
    std::string Id() const override { return Authenticated ? "player-1" : ""; }
    std::string UserName() const override { return Authenticated ? "Ann" : ""; }
};

class FakePlayGames : public platform::sdk::IPlayGamesPlatform {
public:
    FakeLocalUser User;
    void InitializeInstanceWithDefaultConfiguration() override {}
    void SetDebugLogEnabled(bool) override {}
    void Activate() override {}
    // Only the signed-in state is dropped; Mode and the Asked count stay as they were.
    void SignOut() override { User.Authenticated = false; }
    platform::sdk::ILocalUser& LocalUser() override { return User; }
};

struct SocialFixture : ::testing::Test {
    Core::Client::Testing::FakeTimeProvider time;
    std::shared_ptr<CoroutineManager> coroutines = std::make_shared<CoroutineManager>();
    MemoryStore store;
    std::shared_ptr<Core::Client::PreferencesWrapper> prefs;
    std::shared_ptr<FakePlayGames> playGames = std::make_shared<FakePlayGames>();
    std::unique_ptr<SocialManager> social;
    int restarts = 0;

    // Parsing lets the tests compare values, so key order and spacing in the stored text do not
    // matter.
    nlohmann::json StoredFlags() { return nlohmann::json::parse(store.Values[SocialManager::PrefsKey]); }

    void SetUp() override {
        platform::sdk::SdkServices::SetPlayGames(playGames);
        coroutines->SetTimeProvider(&time);
        coroutines->InitManager();
        // The preferences wrapper writes into store, which is how the tests can see the flags the
        // manager saves.
        prefs = std::make_shared<Core::Client::PreferencesWrapper>(std::make_shared<Core::Client::DefaultSerializer>(), store);
        ContainerBuilder b;
        b.RegisterInstance(prefs);
        DependencyScope::SetApplicationBuilder(std::move(b));
        social = std::make_unique<SocialManager>([this] { ++restarts; }, &store);
        social->InitManager();
    }
    void TearDown() override {
        // The manager goes down first, while the coroutine manager and the container it was set up
        // with still exist.
        social->UninitManager();
        coroutines->UninitManager();
        DependencyScope::Dispose();
        platform::ProcessState::Reset();
    }
    // Frames until the routine ends (at most `limit`); the count of frames taken.
    int RunToEnd(Core::Client::Routine routine, int limit = 1000) {
        // The address of this local serves as the coroutine's owner for the length of the call.
        int owner = 0;
        auto handle = coroutines->StartCoroutine(&owner, std::move(routine));
        int frames = 0;
        // A routine that is already complete after StartCoroutine counts as 0 frames. One that
        // never ends stops at limit, so the returned count is what shows a hang.
        while (!handle->IsCompleted() && frames < limit) {
            time.Frame();
            ++frames;
        }
        return frames;
    }
};

TEST_F(SocialFixture, SilentSignInWithAStoreServiceThatAnswersRefusesOrNeverAnswers) {
    struct Case {
        Answer Mode;
        bool Authorized;
        bool GaveUp;
    };
    const Case cases[] = {{Answer::Yes, true, false}, {Answer::No, false, false}, {Answer::Never, false, true}};
    for (const auto& c : cases) {
        // A fresh user also clears Asked and Pending, so each case counts its own requests.
        playGames->User = FakeLocalUser{};
        playGames->User.Mode = c.Mode;
        // The Store flag stands for an earlier sign-in; without it the silent sign-in would not
        // ask the service at all.
        store.Values[SocialManager::PrefsKey] = R"({"Facebook":false,"Apple":false,"Store":true})";
        // The provider is fetched and subscribed to only after this restart, since the earlier
        // ones end with UninitManager.
        social->UninitManager();
        social->InitManager();
        bool raised = false;
        auto& provider = social->GetSocialProviderByType(PlatformType::GooglePlay);
        provider.OnAuthorizationStateChanged.Subscribe([&](bool) { raised = true; });

        const int frames = RunToEnd(social->InitAndSilentAuthorize());
        // The wait limit turned into frames. An answered or refused sign-in must end below it, and
        // an unanswered one must reach it but finish within ten more frames.
        const int limitFrames = static_cast<int>(BaseSocialProvider::WaitTimeLimitSeconds / time.Delta);
        EXPECT_LT(frames, limitFrames + 10) << static_cast<int>(c.Mode); // never hangs
        EXPECT_EQ(frames >= limitFrames, c.GaveUp) << static_cast<int>(c.Mode);
        EXPECT_EQ(playGames->User.Asked, 1);
        EXPECT_EQ(provider.Authorized, c.Authorized);
        EXPECT_EQ(provider.UserId.value_or(""), c.Authorized ? "player-1" : "");
        // The event is expected in all three cases, so listeners also hear of a refusal or a
        // time-out.
        EXPECT_TRUE(raised);
        // The silent sign-in never rewrites the flags.
        EXPECT_EQ(StoredFlags(), nlohmann::json::parse(R"({"Facebook":false,"Apple":false,"Store":true})"));
    }
    // A late answer after the provider is gone does nothing.
    social->UninitManager();
    // Never is the last case in the table, so its callback is still parked here. Reordering the
    // cases would break this step.
    ASSERT_TRUE(playGames->User.Pending);
    playGames->User.Pending(true);
    // Started again so that TearDown has a running manager to uninit.
    social->InitManager();
}

TEST_F(SocialFixture, FirstStartAsksNobodyAndUnreadableFlagsCountAsNone) {
    for (const char* stored : {"", "{broken", "null"}) {
        store.Values.clear();
        // The first case leaves the key out altogether; the other two store malformed JSON and a
        // valid JSON null.
        if (*stored) store.Values[SocialManager::PrefsKey] = stored;
        playGames->User = FakeLocalUser{};
        RunToEnd(social->InitAndSilentAuthorize());
        EXPECT_EQ(playGames->User.Asked, 0) << stored;
        EXPECT_TRUE(social->GetAuthorizedProviders().empty()) << stored;
        // Providers that were not asked to sign in must still end up initialized.
        EXPECT_TRUE(social->GetSocialProviderByType(PlatformType::Facebook).Initialized);
        EXPECT_TRUE(social->GetSocialProviderByType(PlatformType::Apple).Initialized);
    }
}

TEST_F(SocialFixture, DesktopFacebookAndAppleReportNotAvailable) {
    // The flags claim earlier sign-ins, so both providers have a reason to try and still must not
    // end up authorized.
    store.Values[SocialManager::PrefsKey] = R"({"Facebook":true,"Apple":true,"Store":false})";
    RunToEnd(social->InitAndSilentAuthorize());
    EXPECT_FALSE(social->GetSocialProviderByType(PlatformType::Facebook).Authorized);
    EXPECT_FALSE(social->GetSocialProviderByType(PlatformType::Apple).Authorized);
    // The silent run leaves stored flags alone, but an explicit Authorize writes the actual state,
    // even after a failure, and so clears both stale true values.
    RunToEnd(social->Authorize(PlatformType::Facebook));
    EXPECT_EQ(StoredFlags(), nlohmann::json::parse(R"({"Facebook":false,"Apple":false,"Store":false})"));
}

TEST_F(SocialFixture, AuthorizeStoresTheFlagsDeauthorizeRestarts) {
    RunToEnd(social->Authorize(PlatformType::GameCenter)); // the store provider is Google Play here
    EXPECT_TRUE(social->GetSocialProviderByType(PlatformType::GooglePlay).Authorized);
    EXPECT_EQ(StoredFlags(), nlohmann::json::parse(R"({"Facebook":false,"Apple":false,"Store":true})"));
    // The flags reached the store's values, but no save of the store was requested.
    EXPECT_EQ(store.Saves, 0); // not flushed

    // With the key removed, any write by the second Authorize would bring it back and be noticed.
    store.Values.erase(SocialManager::PrefsKey);
    RunToEnd(social->Authorize(PlatformType::GooglePlay)); // already: nothing stored
    EXPECT_FALSE(store.HasKey(SocialManager::PrefsKey));

    social->Deauthorize(PlatformType::Facebook); // not authorised: nothing
    EXPECT_EQ(restarts, 0);
    // Signing out of an authorized provider clears its flag and asks for exactly one restart
    // through the callback given to the constructor.
    social->Deauthorize(PlatformType::GooglePlay);
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(StoredFlags(), nlohmann::json::parse(R"({"Facebook":false,"Apple":false,"Store":false})"));

    // None and DeviceId are real enumerators without a provider, and 42 is outside the list; all
    // must throw rather than fall back to some provider.
    for (PlatformType bad : {PlatformType::None, PlatformType::DeviceId, static_cast<PlatformType>(42)})
        EXPECT_THROW(social->GetSocialProviderByType(bad), platform::ArgumentOutOfRangeException);
}

// The recovery options are joined with a comma and a space, and the last line ends with a line
// break too.
TEST(AppleSocialProvider, ErrorTextHasSixLines) {
    platform::sdk::AppleError e{7, "dom", "desc", {"a", "b"}, "sugg", "why"};
    EXPECT_EQ(AppleSocialProvider::GetAppleErrorString(e),
              "Code: 7\nDomain: dom\nLocalizedDescription: desc\nLocalizedRecoveryOptions: a, b\n"
              "LocalizedRecoverySuggestion: sugg\nLocalizedFailureReason: why\n");
}

} // namespace
