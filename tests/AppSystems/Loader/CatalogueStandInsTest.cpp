// The catalogue's templates that still have no view stand in as empty objects; the list of
// them is pinned beside this test, so a view that loses its registration fails here, and a
// view that lands takes its name off the list.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Backend/ProcessState.h"
#include "AppSystems/Application/ClientScenes.h"
#include "Log/Log.h"

namespace {

const std::filesystem::path ListFile = std::filesystem::path(DRAVOLT_TESTS_SOURCE_DIR) / "AppSystems/Loader/CatalogueStandIns.txt";

std::set<std::string> PinnedStandIns() {
    std::ifstream in(ListFile);
    std::set<std::string> names;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line.front() != '#') names.insert(line);
    return names;
}

struct StandInLog : platform::ILogEventSink {
    std::vector<platform::LogEvent> Summaries;
    std::set<std::string> Names;
    void Emit(const platform::LogEvent& e) override {
        if (e.Context != "CatalogueStandIns") return;
        if (e.Level == platform::LogLevel::Information) Summaries.push_back(e);
        static const std::string prefix = "Empty stand-in for ";
        if (e.Level == platform::LogLevel::Debug && e.Message.rfind(prefix, 0) == 0) Names.insert(e.Message.substr(prefix.size()));
    }
};

TEST(CatalogueStandIns, OnlyThePinnedTemplatesStandInAndStartUpNamesThem) {
    platform::ProcessState::Reset();
    platform::Log::SetMinimumLevel(platform::LogLevel::Debug);
    auto log = std::make_shared<StandInLog>();
    platform::Log::AddEventSink(log);
    AppSystems::RegisterClientScenes();
    platform::Log::RemoveEventSink(log);
    platform::ProcessState::Reset();

    const auto pinned = PinnedStandIns();
    ASSERT_FALSE(pinned.empty()) << "cannot read " << ListFile;
    ASSERT_EQ(log->Summaries.size(), 1u);
    EXPECT_EQ(log->Summaries.front().Message,
              std::to_string(log->Names.size()) + " catalogue templates have no provider and show nothing");
    for (const auto& name : pinned)
        EXPECT_TRUE(log->Names.count(name)) << name << " has a view now: take it off " << ListFile.filename();
    for (const auto& name : log->Names)
        EXPECT_TRUE(pinned.count(name)) << name << " shows nothing: its view lost its registration";
}

} // namespace
