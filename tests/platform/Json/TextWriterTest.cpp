/*
 * Compares two routes from a value to JSON text: writing it directly, and building a tree that is
 * then dumped. One record gathers many kinds of field, and both routes must give the same bytes,
 * indented and compact. A change to the formatting of one route therefore has to be matched in the
 * other. The text is also read back into a fresh record, where a few fields are compared.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Json/Json.h"
#include "Json/OrderedMap.h"

namespace Game::TextSample {
enum class Tier { Rare = 1, Epic = 2 };
DRAVOLT_ENUM_NAMES(Tier, Rare, Epic)

struct IPart {
    virtual ~IPart() = default;
};
struct Gear : IPart {
    int Teeth = 12;
    std::optional<double> Ratio;
    DRAVOLT_FIELDS(Gear, Teeth, Ratio)
};
struct Empty {
    DRAVOLT_FIELDS(Empty)
};
// The defaults are test data. The largest uint64_t has no exact double, 0.1f shows whether a float
// is widened before printing, and -0.0 must keep its sign in the text.
struct Record {
    bool On = true;
    int64_t Small = std::numeric_limits<int64_t>::min();
    uint64_t Big = std::numeric_limits<uint64_t>::max();
    float F = 0.1f;
    std::vector<double> Doubles{0.0, -0.0, 1e300, 1e-7, 123456789012345678.0, 2.5, -1.0 / 3.0};
    std::string Text;
    std::vector<std::string> Texts;
    std::map<Tier, int> ByTier{{Tier::Rare, 1}, {Tier::Epic, 2}};
    std::map<int, std::string> ByNumber{{-3, "a"}, {10, "b"}};
    platform::OrderedMap<std::string, std::shared_ptr<IPart>> Parts;
    std::vector<std::shared_ptr<IPart>> List;
    std::shared_ptr<Gear> Missing;
    std::vector<int> None;
    std::map<std::string, int> NoKeys;
    Empty Nothing;
    std::vector<std::vector<int>> Nested{{}, {1}, {2, 3}};
    platform::json::Json Kept;
    DRAVOLT_FIELDS(Record, On, Small, Big, F, Doubles, Text, Texts, ByTier, ByNumber, Parts, List, Missing, None, NoKeys,
                   Nothing, Nested, Kept)
};
} // namespace Game::TextSample

namespace {

using namespace Game::TextSample;
namespace pj = platform::json;

TEST(TextWriterTest, WritesTheBytesOfDumpingTheTree) {
    pj::RegisterType<Gear, IPart>("Game");
    Record r;
    // Escapes, control characters, multi-byte text, and ill-formed UTF-8 (replaced).
    r.Text = "quote \" slash \\ / tab \t nl \n cr \r bs \b ff \f bell \x07 del \x7f";
    r.Texts = {"", "Größe €", "\xF0\x9F\x98\x80 smile", "bad \xC3 tail", "\xED\xA0\x80 surrogate", "\xFF"};
    auto gear = std::make_shared<Gear>();
    gear->Ratio = 1.5;
    // Added as z, then a, so a route that sorted the keys would differ from one that kept their
    // order.
    r.Parts.insert_or_assign("z", gear);
    r.Parts.insert_or_assign("a", std::make_shared<Gear>());
    r.List = {gear, nullptr};
    r.Kept = pj::Json::parse(R"({"x":[1,{"y":null}],"e":{},"s":"t"})");
    for (int indent : {2, -1}) {
        SCOPED_TRACE(indent);
        EXPECT_EQ(pj::ToText(r, indent), pj::Dump(pj::ToJson(r), indent));
        EXPECT_EQ(pj::ToText(Empty{}, indent), "{}");
        EXPECT_EQ(pj::ToText(std::vector<int>{}, indent), "[]");
        EXPECT_EQ(pj::ToText(std::string("a\"b"), indent), "\"a\\\"b\"");
    }
    // And reads back.
    Record back;
    pj::Read(pj::Parse(pj::ToText(r)), back);
    // This string is valid UTF-8 and survives the trip. The ill-formed ones are replaced on
    // writing, so they could not compare equal.
    EXPECT_EQ(back.Texts[2], r.Texts[2]);
    EXPECT_EQ(back.Big, r.Big);
    EXPECT_EQ(back.Doubles, r.Doubles);
}

TEST(TextWriterTest, NonFiniteNumbersAreClampedAsInTheTree) {
    const std::vector<double> values{std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                                     std::numeric_limits<double>::quiet_NaN()};
    EXPECT_EQ(pj::ToText(values, -1), pj::Dump(pj::ToJson(values), -1));
    // JSON has no infinity or NaN: infinities become the largest finite double with their sign,
    // and NaN becomes 0.0.
    EXPECT_EQ(pj::ToText(values, -1), "[1.7976931348623157e+308,-1.7976931348623157e+308,0.0]");
}

} // namespace
