#include <gtest/gtest.h>

#include "Json/Reflect.h"
#include "Log/Log.h"

namespace Game::LogSample {
enum class Store { None = 0, GooglePlay = 1 };
DRAVOLT_ENUM_NAMES(Store, None, GooglePlay)
enum class Unnamed { A = 0, B = 7 };
} // namespace Game::LogSample

namespace {

using platform::detail::LogValue;

TEST(LogValuesTest, EnumerationsByNameNumbersByTheirShortestText) {
    using namespace Game::LogSample;
    auto render = [](const std::string& value) {
        return platform::RenderLogTemplate("Initializing StoreProvider {storePlatform}", {{"", value}});
    };
    EXPECT_EQ(render(LogValue(Store::GooglePlay)), "Initializing StoreProvider GooglePlay");
    EXPECT_EQ(LogValue(static_cast<Store>(5)), "5");  // not a member: its number
    EXPECT_EQ(LogValue(Unnamed::B), "7");
    // Seconds as a float read back from the fewest digits.
    EXPECT_EQ(LogValue(0.008331302f), "0.008331302");
    EXPECT_EQ(LogValue(static_cast<float>(0.5)), "0.5");
}

} // namespace
