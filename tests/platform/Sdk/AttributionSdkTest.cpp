/*
 * Checks the JSON-lines attribution SDK through the file it leaves in a temporary folder. One test
 * sends events from two instances in turn and parses the result line by line; the other searches
 * the raw text for the key given to InitSdk. The injected clock makes the recorded times exact.
 */
#include "Sdk/Analytics/AttributionSdk.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/Sdk/SdkTestFolder.h"

using namespace platform::sdk;

TEST(JsonLinesAttributionSdk, AppendsOneJsonLinePerEvent) {
    SdkTestFolder folder;
    std::int64_t clock = 1000;
    {
        JsonLinesAttributionSdk sdk(folder.Path(), [&] { return clock; });
        sdk.InitSdk("secret", "app");
        sdk.StartSdk();
        // The quotes and the newline must be escaped: a raw newline would split the record, and
        // getline would hand half an object to the parser.
        sdk.SendEvent("level", {{"level_number", "3"}, {"quote", "a \"b\"\nc"}});
        clock = 2000;
        sdk.SendEvent("test", {});
    }
    // A later run appends to the same file.
    JsonLinesAttributionSdk again(folder.Path(), [&] { return clock; });
    // These bytes are not valid UTF-8, yet the event must still give a parseable line. This
    // instance sends without InitSdk or StartSdk.
    again.SendEvent("bad", {{"bytes", std::string("\xff\xfe")}});

    std::ifstream in(folder / JsonLinesAttributionSdk::FileName);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["Time"], 1000);
    EXPECT_EQ(lines[0]["Name"], "level");
    EXPECT_EQ(lines[0]["Values"]["level_number"], "3");
    EXPECT_EQ(lines[0]["Values"]["quote"], "a \"b\"\nc");
    EXPECT_EQ(lines[1]["Name"], "test");
    EXPECT_TRUE(lines[1]["Values"].empty());
    EXPECT_EQ(lines[2]["Name"], "bad");
}

TEST(JsonLinesAttributionSdk, NeverWritesTheKey) {
    SdkTestFolder folder;
    JsonLinesAttributionSdk sdk(folder.Path());
    sdk.InitSdk("dev-key-123", "app");
    sdk.SendEvent("e", {});
    std::ifstream in(folder / JsonLinesAttributionSdk::FileName);
    // The SDK is still alive here, so the event has to reach the file without waiting for its
    // destructor.
    std::string all((std::istreambuf_iterator<char>(in)), {});
    // The event is there, the key is not.
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(nlohmann::json::parse(all.substr(0, all.find('\n')))["Name"], "e");
    EXPECT_EQ(all.find("dev-key-123"), std::string::npos);
}
