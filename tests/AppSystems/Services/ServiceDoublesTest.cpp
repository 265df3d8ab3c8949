/*
 * Pins down the loader double's finish rule: an error leaves the callback waiting, the first
 * success runs it, and a second success finds it gone.
 */
#include <gtest/gtest.h>

#include "AppSystems/Services/ServiceDoubles.h"

using namespace AppSystems::Testing;

TEST(ServiceDoublesTest, LoaderFinishRunsOnceAndOnlyWithoutError) {
    ViewBuilderDouble views;
    int finished = 0;
    auto& loader = views.ShowScreenLoader([&] { ++finished; });
    loader.NotifyFinishedAllTasks(true);
    EXPECT_EQ(finished, 0);
    loader.NotifyFinishedAllTasks(false);
    loader.NotifyFinishedAllTasks(false);
    EXPECT_EQ(finished, 1);
    loader.SetUserId("42");
    EXPECT_EQ(views.Loader.UserIdText, "User ID: 42");
}
