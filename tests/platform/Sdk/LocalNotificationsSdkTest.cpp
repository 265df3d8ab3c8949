/*
 * Checks that scheduled notifications survive in a file between instances, each new instance
 * standing for a new start of the game. The tests move an injected clock, reopen the same folder
 * and look at which notifications are reported as passed and which are still pending. Channels and
 * cancellations must persist as well, and a damaged file must not stop later scheduling.
 */
#include "Sdk/Notifications/LocalNotificationsSdk.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/Sdk/SdkTestFolder.h"

using namespace platform::sdk;

namespace {
// Fills every field with a value unlike the others, apart from the fire time and title the tests
// vary.
LocalNotification At(std::int64_t ms, std::string title = "Dravolt") {
    LocalNotification n;
    n.Title = std::move(title);
    n.Text = "Come back";
    n.SmallIcon = "small";
    n.LargeIcon = "large";
    n.FireTimeUtcMs = ms;
    n.ShouldAutoCancel = true;
    return n;
}
// Keeps the order of the list, so comparisons check sorting as well as membership.
std::vector<int> Ids(const std::vector<ScheduledNotification>& list) {
    std::vector<int> ids;
    for (const auto& n : list) ids.push_back(n.Id);
    return ids;
}
} // namespace

TEST(FileLocalNotificationsSdk, KeepsPendingAcrossRunsAndReportsThosePassedAtTheNextStart) {
    SdkTestFolder folder;
    std::int64_t now = 1'000'000;
    {
        // The clock is captured by reference, so changing now later moves time for the instances
        // that share it.
        FileLocalNotificationsSdk sdk(folder.Path(), [&] { return now; });
        sdk.RegisterNotificationChannel({"Default", "Default", "Basic game notifications"});
        sdk.SendNotificationWithExplicitID(At(now + 3000), "Default", 2000);
        sdk.SendNotificationWithExplicitID(At(now + 2000), "Default", 1000);
        sdk.SendNotificationWithExplicitID(At(now + 9000), "Default", 3000);
        sdk.SendNotificationWithExplicitID(At(now + 1000, "again"), "Default", 2000); // replaces id 2000
    }
    now += 2500; // the game was closed meanwhile
    FileLocalNotificationsSdk next(folder.Path(), [&] { return now; });
    // At 1,002,500, id 2000 (moved to 1,001,000) and id 1000 (1,002,000) have passed, while id
    // 3000 (1,009,000) has not. Had the replacement failed, 2000 would still be due at 1,003,000
    // and pending.
    EXPECT_EQ(Ids(next.ReportedAtStart()), (std::vector<int>{2000, 1000})); // in fire-time order
    EXPECT_EQ(next.ReportedAtStart()[0].Notification.Title, "again");
    EXPECT_EQ(Ids(next.Pending()), (std::vector<int>{3000}));
    ASSERT_EQ(next.GetNotificationChannels().size(), 1u);
    EXPECT_EQ(next.GetNotificationChannels()[0].Description, "Basic game notifications");
    EXPECT_TRUE(next.Pending()[0].Notification.ShouldAutoCancel);

    // Reported once: a third start finds them gone.
    FileLocalNotificationsSdk third(folder.Path(), [&] { return now; });
    EXPECT_TRUE(third.ReportedAtStart().empty());
    third.CancelAllNotifications();
    // This clock reads 1,102,500, past id 3000's fire time, so an empty report shows that the
    // cancellation itself was stored.
    FileLocalNotificationsSdk fourth(folder.Path(), [&] { return now + 100'000; });
    EXPECT_TRUE(fourth.ReportedAtStart().empty());
    EXPECT_TRUE(fourth.Pending().empty());
}

TEST(FileLocalNotificationsSdk, AnUnreadableFileStartsEmpty) {
    SdkTestFolder folder;
    std::ofstream(folder / FileLocalNotificationsSdk::FileName) << "{ not json";
    FileLocalNotificationsSdk sdk(folder.Path(), [] { return std::int64_t{0}; });
    EXPECT_TRUE(sdk.Pending().empty());
    // With the clock at 0 a fire time of 10 is still ahead, so the entry must be pending after
    // reopening, which also shows the damaged text was replaced.
    sdk.SendNotificationWithExplicitID(At(10), "Default", 1);
    FileLocalNotificationsSdk again(folder.Path(), [] { return std::int64_t{0}; });
    EXPECT_EQ(Ids(again.Pending()), (std::vector<int>{1}));
}
