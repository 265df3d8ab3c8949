/*
 * Checks the come-back notifications at two levels: the time arithmetic on its own, then the
 * manager working against a file-backed service. The fixture gives the manager a clock, a text
 * source and a pause event that the test controls, so raising the event stands for leaving or
 * returning to the game. What was scheduled is read back from the service's pending list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AppSystems/Notifications/LocalNotificationsManager.h"
#include "AppSystems/Notifications/LocalNotificationsService.h"
#include "Base/Exceptions.h"
#include "Helpers/TimeHelper.h"
#include "platform/Sdk/SdkTestFolder.h"

using namespace AppSystems;

namespace {

constexpr std::int64_t H = 3600;
// 2026-03-10 00:00:00 UTC, a Tuesday; the day changes at every multiple of 24 h.
constexpr std::int64_t Day0 = 1773100800;
std::int64_t AtMs(int hour, int minute) { return (Day0 + hour * H + minute * 60) * 1000; }

TEST(ComeBackNotificationTimes, AcrossTheActivityWindowAndDayChanges) {
    struct Case {
        int Hour, Minute;
        std::int64_t Expected[4]; // delays in seconds for 2, 24, 72, 168 hours
    };
    // The shifted rows look for a full hour strictly after pause plus delay. From 23:30, two hours
    // lead to 01:30 and the next allowed hour is 09:00, so the delay becomes 9 h 30 min, or 9 * H
    // + 1800. From 22:00 the same 09:00 is 11 h away, while one minute earlier the plain delay
    // still holds.
    const Case cases[] = {
        {12, 0, {2 * H, 24 * H, 72 * H, 168 * H}},
        {20, 30, {2 * H, 24 * H, 72 * H, 168 * H}}, // 22:30 fires outside the hours: the leaving hour counts
        {21, 59, {2 * H, 24 * H, 72 * H, 168 * H}},
        {23, 30, {9 * H + 1800, 33 * H + 1800, 81 * H + 1800, 177 * H + 1800}},
        {22, 0, {11 * H, 35 * H, 83 * H, 179 * H}},
        {7, 0, {3 * H, 26 * H, 74 * H, 170 * H}},    // 09:00 sharp is not after the moment: 10:00
        {0, 0, {9 * H, 33 * H, 81 * H, 177 * H}},
        {8, 30, {2 * H + 1800, 24 * H + 1800, 72 * H + 1800, 168 * H + 1800}},
    };
    const int delays[] = {2, 24, 72, 168};
    for (const auto& c : cases)
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(LocalNotificationsManager::ShiftedDelaySeconds(AtMs(c.Hour, c.Minute), delays[i]), c.Expected[i])
                << c.Hour << ":" << c.Minute << " +" << delays[i] << "h";
}

TEST(ComeBackNotificationTimes, NextTimeIndexRules) {
    const std::vector<int> hours{9, 12, 18};
    auto next = [&](int hour, int minute) {
        // Taking Day0 off leaves seconds since that midnight: after 19:00 the next time is 09:00
        // on the following day, 24 + 9 = 33 hours.
        return Helpers::TimeHelper::GetNextTimeIndex(Day0 + hour * H + minute * 60, hours) - Day0;
    };
    EXPECT_EQ(next(10, 30), 12 * H);
    EXPECT_EQ(next(19, 0), 33 * H);
    // A moment exactly on a listed hour moves on to the next one.
    EXPECT_EQ(next(12, 0), 18 * H);
    EXPECT_THROW(Helpers::TimeHelper::GetNextTimeIndex(0, {24}), platform::ArgumentOutOfRangeException);
}

// The lambdas capture the fixture, so a test changes now or loaded and the next call sees it. The
// manager is declared after the service and the event, and so is destroyed before them.
struct NotificationsFixture : ::testing::Test {
    SdkTestFolder folder;
    std::int64_t now = AtMs(12, 0);
    std::unique_ptr<platform::sdk::FileLocalNotificationsSdk> service;
    Core::Client::GameEvent<bool> pause;
    bool loaded = true;
    std::unique_ptr<LocalNotificationsManager> manager;

    void SetUp() override {
        service = std::make_unique<platform::sdk::FileLocalNotificationsSdk>(folder.Path(), [this] { return now; });
        AndroidLocalNotificationsService::SetService(service.get());
        LocalNotificationsSources sources;
        sources.LocalizationsLoaded = [this] { return loaded; };
        sources.GetText = [](const std::string& key) { return "text of " + key; };
        sources.NowUtcMs = [this] { return now; };
        manager = std::make_unique<LocalNotificationsManager>(pause, sources);
    }
    void TearDown() override {
        // A test may already have uninited the manager. The static service pointer is cleared only
        // afterwards, and before the fixture destroys the service it points to.
        if (manager->IsInited()) manager->UninitManager();
        AndroidLocalNotificationsService::SetService(nullptr);
    }
};

TEST_F(NotificationsFixture, PauseSchedulesTheFourAndResumeCancelsThem) {
    // Id 77 is not one of the manager's four, so the empty list after InitManager shows that
    // start-up cancels foreign entries too.
    service->SendNotificationWithExplicitID({}, "Default", 77); // left by an earlier run
    manager->InitManager();
    EXPECT_TRUE(service->Pending().empty()); // every start cancels

    pause.Invoke(true);
    auto pending = service->Pending();
    ASSERT_EQ(pending.size(), 4u);
    const int ids[] = {1000, 2000, 3000, 4000};
    const int hours[] = {2, 24, 72, 168};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(pending[i].Id, ids[i]);
        EXPECT_EQ(pending[i].ChannelId, "Default");
        EXPECT_EQ(pending[i].Notification.Title, "Dravolt");
        EXPECT_EQ(pending[i].Notification.Text, "text of " + std::string(LocalNotificationsManager::ComeBackNotifications[i].Key));
        EXPECT_EQ(pending[i].Notification.SmallIcon, "small");
        EXPECT_EQ(pending[i].Notification.LargeIcon, "large");
        // At 12:00 no delay is shifted, so the first one fires 2 * 3600 * 1000 = 7,200,000 ms
        // after now.
        EXPECT_EQ(pending[i].Notification.FireTimeUtcMs, now + hours[i] * H * 1000);
        EXPECT_TRUE(pending[i].Notification.ShouldAutoCancel);
    }
    ASSERT_EQ(service->GetNotificationChannels().size(), 1u);
    EXPECT_EQ(service->GetNotificationChannels()[0].Description, "Basic game notifications");

    pause.Invoke(false);
    EXPECT_TRUE(service->Pending().empty());

    manager->UninitManager();
    pause.Invoke(true); // no longer listening
    EXPECT_TRUE(service->Pending().empty());
}

TEST_F(NotificationsFixture, APauseBeforeTheTextsAreLoadedSchedulesNothing) {
    // Lowered before InitManager, so the texts count as missing both at start-up and at the pause.
    loaded = false;
    manager->InitManager();
    pause.Invoke(true);
    EXPECT_TRUE(service->Pending().empty());
}

} // namespace
