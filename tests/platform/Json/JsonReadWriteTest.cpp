/*
 * Checks that records survive the trip to JSON and back, what the written form looks like, and
 * which input is refused with which error. The sample types cover the supported member kinds, and
 * Everything gathers them in one record that most tests fill, write or read. Writing goes from
 * ToJson to Dump and reading from Parse to FromJson or Read, while FromText reads straight from
 * the text and is held to the same results. The polymorphic samples depend on type registration,
 * which a global object does before the tests run.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>

#include "Json/Json.h"

namespace Game::JsonSample {
// The gap in the values tells a number from a position: Hands is second in the list but is written
// as 3.
enum class Slot { Head = 0, Hands = 3 };
DRAVOLT_ENUM_NAMES(Slot, Head, Hands)

struct Inner {
    int Level = 1;
    std::string Name = "none";
    DRAVOLT_FIELDS(Inner, Level, Name)
};

// Has no field list of its own, so a pointer to it can be read only when "$type" names a
// registered derived type. The virtual destructor makes it polymorphic, which the dynamic_cast
// checks below need.
struct IShape {
    virtual ~IShape() = default;
};
struct Square : IShape {
    float Side = 0;
    DRAVOLT_FIELDS(Square, Side)
};
struct Circle : IShape {
    double Radius = 0;
    DRAVOLT_FIELDS(Circle, Radius)
};
// Has a field list but is left out of registration on purpose: writing it through an IShape
// pointer must throw, and so must reading its name from "$type".
struct Unregistered : IShape {
    int X = 0;
    DRAVOLT_FIELDS(Unregistered, X)
};
// A non-abstract polymorphic base that is never registered itself.
struct Plain {
    virtual ~Plain() = default;
    int Value = 0;
    DRAVOLT_FIELDS(Plain, Value)
};

struct Everything {
    bool Flag = false;
    int32_t Small = 0;
    int64_t Big = 0;
    uint64_t Unsigned = 0;
    float Single = 0;
    double Double = 0;
    std::string Text;
    Slot Where = Slot::Head;
    // Starts non-empty so that a test can tell a replaced list from an appended one, and an absent
    // member from an empty array.
    std::vector<int> List{9, 9};
    std::array<int, 2> Pair{};
    std::set<std::string> Tags;
    std::map<std::string, Inner> ByName;
    std::map<int, int> ByNumber;
    std::unordered_map<Slot, int> BySlot;
    std::optional<int> Maybe;
    std::shared_ptr<Inner> Child;
    std::shared_ptr<IShape> Shape;
    std::vector<std::shared_ptr<IShape>> Shapes;
    std::shared_ptr<Plain> PlainOne;
    Inner Nested;
    // Listed as read-only: it is written, but a value in the input leaves it as it is.
    int Computed = 42;
    // The order of the names here is the order in which the members are written, so moving one
    // changes the output.
    DRAVOLT_FIELDS(Everything, Flag, Small, Big, Unsigned, Single, Double, Text, Where, List, Pair, Tags, ByName,
                   ByNumber, BySlot, Maybe, Child, Shape, Shapes, PlainOne, Nested)
    DRAVOLT_FIELDS_RO(Everything, Computed)
};
} // namespace Game::JsonSample

using namespace Game::JsonSample;
namespace pj = platform::json;

namespace {
// Registers the types as a side effect of constructing the one global instance. The names tests
// look for follow from this: namespace and type joined by dots, then the text passed here, as in
// "Game.JsonSample.Square, Game".
struct Registered {
    Registered() {
        pj::RegisterType<Square, IShape>("Game");
        pj::RegisterType<Circle, IShape>("Game");
    }
};
const Registered registered;

// Fills the members with values that a careless conversion would damage. The 64-bit limits do not
// fit a double exactly, 0.1 + 0.2 differs from 0.3 in its last digits, and 1e-300 would become 0
// in a float. The text needs an escaped quote and a non-ASCII character.
Everything Filled() {
    Everything e;
    e.Flag = true;
    e.Small = std::numeric_limits<int32_t>::min();
    e.Big = std::numeric_limits<int64_t>::max();
    e.Unsigned = std::numeric_limits<uint64_t>::max();
    e.Single = 0.1f;
    e.Double = 0.1 + 0.2;
    e.Text = "quote \" and \u00e9";
    e.Where = Slot::Hands;
    e.List = {1};
    e.Pair = {3, 4};
    e.Tags = {"b", "a"};
    e.ByName["k"] = Inner{5, "five"};
    e.ByNumber[-7] = 7;
    e.BySlot[Slot::Hands] = 2;
    // Set but zero, which must not be mistaken for an empty optional.
    e.Maybe = 0;
    e.Child = std::make_shared<Inner>(Inner{2, "two"});
    auto sq = std::make_shared<Square>();
    sq->Side = 2.5f;
    e.Shape = sq;
    auto c = std::make_shared<Circle>();
    c->Radius = 1e-300;
    // The null in the middle must keep its place, or the square would move to index 1.
    e.Shapes = {c, nullptr, sq};
    e.PlainOne = std::make_shared<Plain>();
    e.PlainOne->Value = 11;
    e.Nested = Inner{3, "three"};
    return e;
}
} // namespace

TEST(JsonReadWrite, EveryMemberKindRoundTrips) {
    Everything e = Filled();
    pj::Json j = pj::ToJson(e);
    // Goes through real text and not just the tree, so that number formatting and string escaping
    // are tested too.
    Everything back = pj::FromJson<Everything>(pj::Parse(pj::Dump(j)));
    EXPECT_EQ(back.Flag, true);
    EXPECT_EQ(back.Small, e.Small);
    EXPECT_EQ(back.Big, e.Big);
    EXPECT_EQ(back.Unsigned, e.Unsigned);
    EXPECT_EQ(back.Single, 0.1f);
    EXPECT_EQ(back.Double, 0.1 + 0.2);
    EXPECT_EQ(back.Text, e.Text);
    EXPECT_EQ(back.Where, Slot::Hands);
    EXPECT_EQ(back.List, std::vector<int>{1});
    EXPECT_EQ(back.Pair, (std::array<int, 2>{3, 4}));
    EXPECT_EQ(back.Tags, e.Tags);
    EXPECT_EQ(back.ByName.at("k").Name, "five");
    EXPECT_EQ(back.ByNumber.at(-7), 7);
    EXPECT_EQ(back.BySlot.at(Slot::Hands), 2);
    // An empty optional never equals a value, so this also proves that Maybe is set.
    EXPECT_EQ(back.Maybe, 0);
    ASSERT_TRUE(back.Child);
    EXPECT_EQ(back.Child->Level, 2);
    auto* sq = dynamic_cast<Square*>(back.Shape.get());
    ASSERT_NE(sq, nullptr);
    EXPECT_EQ(sq->Side, 2.5f);
    ASSERT_EQ(back.Shapes.size(), 3u);
    ASSERT_NE(dynamic_cast<Circle*>(back.Shapes[0].get()), nullptr);
    EXPECT_EQ(dynamic_cast<Circle*>(back.Shapes[0].get())->Radius, 1e-300);
    EXPECT_EQ(back.Shapes[1], nullptr);
    EXPECT_NE(dynamic_cast<Square*>(back.Shapes[2].get()), nullptr);
    ASSERT_TRUE(back.PlainOne);
    EXPECT_EQ(back.PlainOne->Value, 11);
    EXPECT_EQ(back.Nested.Name, "three");
}

TEST(JsonReadWrite, WrittenForm) {
    Everything e = Filled();
    // Empty members are left out of the object altogether, unlike the null inside Shapes, which is
    // written because the positions after it depend on it.
    e.Maybe.reset();
    e.Child.reset();
    e.Computed = 7;
    pj::Json j = pj::ToJson(e);
    // Member order is declaration order; read-only members are written after the rest.
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys.front(), "Flag");
    EXPECT_EQ(keys.back(), "Computed");
    EXPECT_FALSE(j.contains("Maybe"));
    EXPECT_FALSE(j.contains("Child"));
    // An enum is written as its number when it is a value but as its name when it is a map key.
    EXPECT_EQ(j["Where"], 3);
    EXPECT_TRUE(j["BySlot"].contains("Hands"));
    // Being first matters to the direct text reader, which refuses an object whose "$type" follows
    // other members.
    EXPECT_EQ(j["Shape"].begin().key(), "$type");
    EXPECT_EQ(j["Shape"]["$type"], "Game.JsonSample.Square, Game");
    EXPECT_TRUE(j["Shapes"][1].is_null());
    // The declared type itself gets no "$type".
    EXPECT_FALSE(j["PlainOne"].contains("$type"));
    // A float is written as its shortest text, not its widened double.
    EXPECT_NE(pj::Dump(j).find("\"Single\": 0.1,"), std::string::npos);
}

TEST(JsonReadWrite, ReadKeepsDefaultsForNullAndAbsentAndReplacesCollections) {
    Everything e;
    e.Text = "kept";
    e.Child = std::make_shared<Inner>();
    // Reads into an existing object, so whatever the input leaves out or gives as null keeps its
    // present value. The unknown member is skipped without an error.
    pj::Read(pj::Parse(R"({"Text": null, "Child": null, "List": [5], "Computed": 1, "Unknown": 3})"), e);
    EXPECT_EQ(e.Text, "kept");
    EXPECT_TRUE(e.Child);
    EXPECT_EQ(e.List, std::vector<int>{5});  // replaced, not appended to {9, 9}
    EXPECT_EQ(e.Computed, 42);               // written but never read back
    Everything fresh = pj::FromJson<Everything>(pj::Parse("{}"));
    EXPECT_EQ(fresh.List, (std::vector<int>{9, 9}));
    // Names are accepted for enum values on reading, although writing uses numbers.
    pj::Read(pj::Parse(R"({"Where": "Hands"})"), fresh);
    EXPECT_EQ(fresh.Where, Slot::Hands);
}

TEST(JsonReadWrite, NonFiniteIsClampedNeverNull) {
    struct Case {
        double In;
        double Out;
    };
    const double max = std::numeric_limits<double>::max();
    // JSON has no notation for infinity or NaN, so infinities become the largest finite double
    // with their sign kept, and NaN becomes 0.
    for (Case c : {Case{INFINITY, max}, Case{-INFINITY, -max}, Case{NAN, 0.0}}) {
        Everything e;
        e.Double = c.In;
        pj::Json j = pj::ToJson(e);
        ASSERT_TRUE(j["Double"].is_number()) << c.In;
        EXPECT_EQ(pj::FromJson<Everything>(pj::Parse(pj::Dump(j))).Double, c.Out);
    }
    Everything f;
    f.Single = INFINITY;
    // The limit is that of the member's own type: the largest float, not the largest double.
    EXPECT_EQ(pj::FromJson<Everything>(pj::ToJson(f)).Single, std::numeric_limits<float>::max());
    // A double beyond single precision read into a float clamps as well.
    EXPECT_EQ(pj::FromJson<Everything>(pj::Parse(R"({"Single": 1e300})")).Single, std::numeric_limits<float>::max());
}

TEST(JsonReadWrite, WrongShapesAreJsonErrorsNamingTheMember) {
    struct Case {
        const char* Text;
        // The text the error message must start with. For a list it includes the zero-based index,
        // so the "x" in [1, "x"] is reported as List[1].
        const char* Member;
    };
    // Number rows sit at the edge of the type: 2147483648 is one more than an int32_t holds, and
    // 1.5 has a fraction that must not be dropped silently.
    const Case cases[] = {
        {R"({"Flag": 1})", "Flag"},
        {R"({"Small": 2147483648})", "Small"},
        {R"({"Small": 1.5})", "Small"},
        {R"({"Small": 1e300})", "Small"},
        {R"({"Unsigned": -1})", "Unsigned"},
        {R"({"Text": 5})", "Text"},
        {R"({"List": {}})", "List"},
        {R"({"List": [1, "x"]})", "List[1]"},
        {R"({"ByNumber": {"x": 1}})", "ByNumber"},
        {R"({"Where": "Feet"})", "Where"},
        {R"({"Nested": {"Level": "high"}})", "Nested"},
        {R"({"Shape": {"Side": 1}})", "Shape"},
        {R"({"Shape": {"$type": "Game.JsonSample.Unregistered, Game"}})", "Shape"},
    };
    for (const Case& c : cases) {
        try {
            pj::FromJson<Everything>(pj::Parse(c.Text));
            // Reached only if the read did not throw. It records the failure and lets the
            // remaining cases run.
            ADD_FAILURE() << c.Text;
        } catch (const platform::JsonException& e) {
            EXPECT_TRUE(std::string(e.what()).starts_with(c.Member)) << c.Text << " -> " << e.what();
        }
    }
    EXPECT_THROW(pj::Parse("{\"a\": "), platform::JsonException);
    Everything whole;
    // A number written with a decimal point is fine for an integer as long as it is whole, and the
    // lowest int64_t value must not count as out of range.
    EXPECT_NO_THROW(pj::Read(pj::Parse(R"({"Small": 2.0, "Big": -9223372036854775808})"), whole));
    EXPECT_EQ(whole.Small, 2);
}

TEST(JsonReadWrite, TypeNamesOffAndUnregisteredWrites) {
    Everything e;
    e.Shape = std::make_shared<Square>();
    {
        // The false turns type names off for as long as the scope object lives. The braces end it
        // before the last check, which therefore runs with type names on again.
        pj::JsonContextScope scope(pj::JsonContext{nullptr, false});
        pj::Json j = pj::ToJson(e);
        EXPECT_FALSE(j["Shape"].contains("$type"));
        EXPECT_THROW(pj::FromJson<Everything>(j), platform::JsonException);  // an interface cannot be created
    }
    e.Shape = std::make_shared<Unregistered>();
    // A different exception from the one for bad input: the fault lies in a type that was not
    // registered, not in the JSON.
    EXPECT_THROW(pj::ToJson(e), platform::InvalidOperationException);
}

TEST(JsonReadWrite, InvalidUtf8IsReplacedOnDump) {
    Everything e;
    // The byte 0xFF cannot occur in UTF-8. The test asks only that dumping such text does not
    // throw, not what replaces the byte.
    e.Text = std::string("a\xff", 2);
    EXPECT_NO_THROW(pj::Dump(pj::ToJson(e)));
}

namespace {
// What a read came to: the record's text, or the kind and message of its error.
std::string Outcome(const std::function<Everything()>& read) {
    // Turns a result into a string so that two ways of reading can be compared with one check,
    // even though Everything has no equality operator. The prefix keeps a value apart from an
    // error and one kind of error from the other; any other exception passes through to the
    // caller.
    try {
        return "read " + pj::ToText(read(), -1);
    } catch (const platform::JsonException& e) {
        return std::string("JsonException ") + e.what();
    } catch (const platform::InvalidOperationException& e) {
        return std::string("InvalidOperationException ") + e.what();
    }
}
} // namespace

// FromText reads without a tree and must end exactly where Read over a parsed tree does,
// value or error; what the text reader does not take itself (Direct false) it must
// refuse, so that the tree decides. Bad text must never get through it.
TEST(JsonReadWrite, TextReadingEndsAsTreeReading) {
    struct Case {
        std::string Text;
        // Tells whether the text reader handles the input alone, not whether the input is valid:
        // some rows marked false are well-formed JSON that is left to the tree.
        bool Direct;
    };
    // Repeated members show why some valid text is refused. Filling Nested twice in place would
    // leave Name "a" from the first object beside Level 2 from the second, and a later null would
    // leave the earlier Small untouched. A repeated key in a map, as in ByName, is still taken
    // directly.
    const Case cases[] = {
        // Taken straight from the text.
        {R"({"Small": 1, "Text": "a\"b\\c\/\n\t\u00e9\ud83d\ude00", "Where": "Hands", "Pair": [7]})", true},
        {"\xEF\xBB\xBF {\"Text\": \"\xE2\x82\xAC \xF0\x9F\x98\x80 \xC3\xA9\"}\r\n", true},
        {R"({"Big": -9223372036854775809, "Unsigned": 18446744073709551615, "Double": -0, "Small": 2.0})", true},
        {R"({"Single": 1e300, "Double": 1.7976931348623157e308, "Big": -9223372036854775808})", true},
        {R"({"Unknown": [[[{"a": [1, {"b": null}], "c": "\u0041"}]]], "Small": 4, "Computed": 5})", true},
        {R"({"BySlot": {"Hands": 1, "3": 2}, "ByNumber": {"-1": 1}, "Pair": [1, 2, 3], "Tags": ["b", "a", "b"]})", true},
        {R"({"ByName": {"k": {"Level": 1}, "k": {"Name": "x"}}, "List": [], "Maybe": null})", true},
        {R"({"Shapes": [{"$type": "Game.JsonSample.Circle, Game", "Radius": 2}, null, {"$type": "Game.JsonSample.Square, Game"}]})", true},
        {R"({"PlainOne": {"Value": 3}, "Child": {"Name": "c"}, "Shape": null})", true},
        {"null", true},
        // Bad text, cut short or malformed anywhere.
        {R"({"Nested": {"Level": 1, "Name": "a")", false},
        {R"({"Shapes": [{"$type": "Game.JsonSample.Circle, Game", "Radius": 1)", false},
        {R"({"Text": "open)", false},
        {"", false},
        {"  ", false},
        {R"({"Small": 1} x)", false},
        {R"({"Small": 01})", false},
        {R"({"Small": 1.})", false},
        {R"({"Small": -})", false},
        {R"({"List": [1, 2,]})", false},
        {R"({"Small": 1,})", false},
        {R"({"Flag": tru})", false},
        {R"({"Unknown": [1 2], "Small": 1})", false},
        {R"({"Unknown": {"a" 1}})", false},
        {"\xEF\xBB{}", false},
        {"{\"Text\": \"ctl\x01\"}", false},
        {R"({"Text": "\udc00"})", false},
        {R"({"Text": "\ud800x"})", false},
        {R"({"Text": "\q"})", false},
        {"{\"Text\": \"\xC0\xAF\"}", false},
        {"{\"Text\": \"\xED\xA0\x80\"}", false},
        {"{\"Text\": \"\xF4\x90\x80\x80\"}", false},
        {"{\"Text\": \"\xE2\x82\"}", false},
        {R"({"Double": 1e400})", false},
        // Wrong types and values, deep in a record.
        {R"({"Shapes": [null, {"$type": "Game.JsonSample.Circle, Game", "Radius": "far"}]})", false},
        {R"({"ByName": {"k": {"Level": 1, "Name": 5}}})", false},
        {R"({"Nested": {"Level": 2147483648}})", false},
        {R"({"Unsigned": 18446744073709551616})", false},
        {R"({"Small": 1.5})", false},
        {R"({"BySlot": {"Feet": 1}})", false},
        {R"({"Shape": {}})", false},
        {R"({"Shape": {"$type": 5, "Side": 1}})", false},
        {R"({"Shape": {"$type": "Game.JsonSample.Unregistered, Game"}})", false},
        {R"({"PlainOne": {"$type": "Game.JsonSample.Circle, Game"}})", false},
        {R"({"Small": "x", "Small": 2})", false},
        // Forms only the tree reads alike: a repeated member, "$type" after other members.
        {R"({"Nested": {"Level": 1, "Name": "a"}, "Nested": {"Level": 2}})", false},
        {R"({"Small": 1, "Small": null})", false},
        {R"({"Shape": {"Side": 2, "$type": "Game.JsonSample.Square, Game"}})", false},
        {R"({"Shape": {"$type": "Game.JsonSample.Circle, Game", "$type": "Game.JsonSample.Square, Game", "Side": 3}})", false},
        {R"({"PlainOne": {"Value": 1, "$type": "Game.JsonSample.Plain, Game"}})", false},
        {R"({"Double": 1e-400})", false},
    };
    for (const Case& c : cases) {
        bool took = true;
        try {
            // A new record for each case, since a refused read may already have filled some
            // members.
            Everything direct;
            pj::TextReader in(c.Text);
            pj::ReadText(in, direct);
            // Needed to catch text after the value, as in {"Small": 1} x, where the object itself
            // reads well.
            in.End();
        } catch (...) {
            took = false;
        }
        EXPECT_EQ(took, c.Direct) << c.Text;
        // The tree's outcome is the reference. FromText has to match it in value or in error
        // message, whichever of the two ways it ends up reading the text.
        const std::string tree = Outcome([&] { return pj::FromJson<Everything>(pj::Parse(c.Text)); });
        EXPECT_EQ(Outcome([&] { return pj::FromText<Everything>(c.Text); }), tree) << c.Text;
    }
}
