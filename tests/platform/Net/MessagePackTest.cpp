#include <gtest/gtest.h>

#include "Base/Exceptions.h"
#include "Net/MessagePack.h"

namespace {

using platform::json::Json;
using namespace platform::net;

MessagePackOptions Compressed() {
    MessagePackOptions o;
    o.Compression = MessagePackCompression::Lz4BlockArray;
    o.Security = MessagePackSecurity::UntrustedData;
    return o;
}

TEST(MessagePackTest, ValuesRoundTripPlainAndCompressed) {
    Json value = {{"nil", nullptr},  {"yes", true},         {"small", -5},          {"big", 18446744073709551615ull},
                  {"pi", 3.14159},   {"text", "Привет"},     {"list", {1, 2, 3}},   {"nested", {{"a", {{"b", 1}}}}},
                  {"bytes", Json::binary({1, 2, 3})}, {"long", std::string(5000, 'x')}};
    for (auto options : {MessagePackOptions{}, Compressed()}) {
        auto bytes = ToMessagePack(value, options);
        EXPECT_EQ(FromMessagePack(bytes, options), value);
    }
    // Compression pays on repetitive payloads and is skipped under 64 bytes.
    EXPECT_LT(ToMessagePack(value, Compressed()).size(), ToMessagePack(value).size() / 4);
    Json tiny = {{"a", 1}};
    EXPECT_EQ(ToMessagePack(tiny, Compressed()), ToMessagePack(tiny));
}

TEST(MessagePackTest, HostileBytesAreRefused) {
    auto options = Compressed();
    std::vector<std::vector<std::uint8_t>> cases = {
        {},                                   // nothing
        {0xc1},                               // reserved byte
        {0xdd, 0xff, 0xff, 0xff, 0xff},       // array claiming four billion items
        {0xdb, 0x7f, 0xff, 0xff, 0xff, 'a'},  // text longer than the bytes
        {0x92, 0x01},                         // cut short
        {0x01, 0x02},                         // bytes after the value
        // a compressed header claiming a huge block
        {0x92, 0xd6, 98, 0xce, 0x7f, 0xff, 0xff, 0xff, 0xc4, 0x01, 0x00},
        // a compressed header whose block does not decompress
        {0x92, 0xd4, 98, 0x10, 0xc4, 0x02, 0xff, 0xff},
    };
    std::vector<std::uint8_t> deep(200, 0x91);
    deep.push_back(0xc0);
    cases.push_back(deep); // nested far past the limit
    for (const auto& bytes : cases) EXPECT_THROW(FromMessagePack(bytes, options), platform::FormatException);
}

} // namespace
