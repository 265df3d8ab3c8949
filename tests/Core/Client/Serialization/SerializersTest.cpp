/*
 * Checks how objects are turned into JSON and back when members are declared by a base type.
 * Sample reward types in three namespaces are registered under three assembly names, and the
 * holder keeps them as pointers to their interface, so their text must name the concrete type in
 * "$type". The shared serializer passes each such name through a binder, for the game or for the
 * editor, which may refuse it before the registered type is looked up. The untyped variant writes
 * no type names, and the default serializer applies no such limits.
 */
#include <gtest/gtest.h>

#include "Core/Client/Serialization/DefaultSerializer.h"
#include "Core/Client/Serialization/SharedSerializer.h"

namespace Definitions::SerializerSample {
// The virtual destructor makes the type polymorphic, which the dynamic_cast checks below need.
struct IRewardDef {
    virtual ~IRewardDef() = default;
};
struct CoinRewardDef : IRewardDef {
    std::string CurrencyId;
    double Amount = 0;
    DRAVOLT_FIELDS(CoinRewardDef, CurrencyId, Amount)
};
struct Holder {
    std::vector<std::shared_ptr<IRewardDef>> Rewards;
    std::shared_ptr<IRewardDef> Main;
    // Not empty by default, so a read that appended to the list would differ from one that
    // replaced it.
    std::vector<int> Defaults{1, 2, 3};
    DRAVOLT_FIELDS(Holder, Rewards, Main, Defaults)
};
} // namespace Definitions::SerializerSample

namespace Other::SerializerSample {
struct Foreign : Definitions::SerializerSample::IRewardDef {
    int X = 0;
    DRAVOLT_FIELDS(Foreign, X)
};
} // namespace Other::SerializerSample

namespace Game::SerializerSample {
struct GameReward : Definitions::SerializerSample::IRewardDef {
    int Y = 0;
    DRAVOLT_FIELDS(GameReward, Y)
};
} // namespace Game::SerializerSample

using namespace Definitions::SerializerSample;
using Core::Client::DefaultSerializer;
using Core::Client::SharedSerializer;
namespace pj = platform::json;

namespace {
struct Registered {
    Registered() {
        pj::RegisterType<CoinRewardDef, IRewardDef>("Definitions");
        pj::RegisterType<Game::SerializerSample::GameReward, IRewardDef>("Game");
        // Registered, but in an assembly the game's binder refuses.
        pj::RegisterType<Other::SerializerSample::Foreign, IRewardDef>("Other");
    }
};
// Constructed before the tests run, so all of them find the types registered, whichever test is
// run alone.
const Registered registered;

std::shared_ptr<CoinRewardDef> Coin(double amount) {
    auto c = std::make_shared<CoinRewardDef>();
    c->CurrencyId = "Soft";
    c->Amount = amount;
    return c;
}

// Y is a field of GameReward only. For a refused type the name fails first, and the default
// serializer reads a Foreign from this text without objecting to it.
std::string Wrapped(const std::string& type) { return R"({"Main": {"$type": ")" + type + R"(", "Y": 1}})"; }

template <class E, class F>
std::string MessageOf(F&& f) {
    // Catches only E, so another exception type fails the test instead of passing as a wrong
    // message.
    try {
        f();
    } catch (const E& e) {
        return e.what();
    }
    return "(no error)";
}
} // namespace

TEST(SharedSerializer, RoundTripWithTypeFirstIndentedAndBytes) {
    SharedSerializer s;
    Holder h;
    // The null element keeps its place in the list, which is why two entries come back; the null
    // member Main is left out of the text altogether.
    h.Rewards = {Coin(0.1), nullptr};
    h.Defaults = {7};
    std::string text = s.SerializeString(h);
    EXPECT_NE(text.find("\n  \"Rewards\""), std::string::npos);  // indented
    // The type name comes first in the record. Its six spaces are three levels of two: the root,
    // the list and the record.
    EXPECT_NE(text.find("{\n      \"$type\": \"Definitions.SerializerSample.CoinRewardDef, Definitions\""), std::string::npos)
        << text;
    EXPECT_EQ(text.find("\"Main\""), std::string::npos);  // null member absent
    auto bytes = s.Serialize(h);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), text);
    auto back = s.Deserialize<Holder>(bytes);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->Rewards.size(), 2u);
    auto* coin = dynamic_cast<CoinRewardDef*>(back->Rewards[0].get());
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->Amount, 0.1);
    EXPECT_EQ(back->Rewards[1], nullptr);
    // A new Holder starts with 1, 2, 3; appending would have given four numbers.
    EXPECT_EQ(back->Defaults, std::vector<int>{7});  // replaced, not appended
}

TEST(SharedSerializer, RootGetsNoTypeAndNullGivesNothing) {
    SharedSerializer s;
    std::shared_ptr<IRewardDef> reward = Coin(2);
    // The object is passed through its interface, yet the fields of the actual type are written.
    // The root has no "$type", so this text alone does not say which type it was.
    std::string text = s.SerializeString(*reward);
    EXPECT_EQ(text.find("$type"), std::string::npos);
    EXPECT_NE(text.find("\"Amount\": 2"), std::string::npos);
    EXPECT_EQ(s.DeserializeString<Holder>("null"), nullptr);
    EXPECT_EQ(s.DeserializeString<IRewardDef>(" null "), nullptr);
    // A root naming its type through "$type" still reads as that type.
    auto typed = s.DeserializeString<IRewardDef>(
        R"({"$type": "Definitions.SerializerSample.CoinRewardDef, Definitions", "Amount": 3})");
    ASSERT_NE(dynamic_cast<CoinRewardDef*>(typed.get()), nullptr);
}

TEST(SharedSerializer, BinderRefusalsCarryTheGameMessages) {
    struct Case {
        std::string Type;
        std::string Message;
    };
    // The assembly is checked first, then the type name. A name without a comma has an empty
    // assembly, so that message ends after the colon. An admitted assembly is not enough: the
    // System type under Game is refused by its name, and the lower-case "definitions" shows that
    // the comparison is case-sensitive.
    const Case cases[] = {
        {"Other.SerializerSample.Foreign, Other", "Not allowed BindToType from different assembly: Other"},
        {"Definitions.SerializerSample.CoinRewardDef", "Not allowed BindToType from different assembly: "},
        {"System.Diagnostics.Process, Game", "Not allowed BindToType type: System.Diagnostics.Process"},
        {"definitions.SerializerSample.CoinRewardDef, Definitions",
         "Not allowed BindToType type: definitions.SerializerSample.CoinRewardDef"},
    };
    SharedSerializer s;
    for (const Case& c : cases)
        EXPECT_EQ(MessageOf<platform::InvalidOperationException>([&] { s.DeserializeString<Holder>(Wrapped(c.Type)); }),
                  c.Message);
    // Admitted by the binder but never registered: still an error, nothing is created.
    EXPECT_THROW(s.DeserializeString<Holder>(Wrapped("Game.Nothing.Here, Game")), platform::JsonException);
    // A registered game type under the wrong one of the two assemblies is not found.
    EXPECT_THROW(s.DeserializeString<Holder>(Wrapped("Game.SerializerSample.GameReward, Definitions")),
                 platform::JsonException);
    // The matching pair of type and assembly is read, so the failures above are due to the names
    // and not to the rest of the text.
    auto ok = s.DeserializeString<Holder>(Wrapped("Game.SerializerSample.GameReward, Game"));
    ASSERT_NE(dynamic_cast<Game::SerializerSample::GameReward*>(ok->Main.get()), nullptr);

    Holder foreign;
    // Writing passes through the binder too, with a message of its own: BindToName instead of
    // BindToType.
    foreign.Main = std::make_shared<Other::SerializerSample::Foreign>();
    EXPECT_EQ(MessageOf<platform::InvalidOperationException>([&] { s.SerializeString(foreign); }),
              "Not allowed BindToName from different assembly: Other");
}

// Records of one type in a row are bound once; each record must still get its own
// type, and a refused name after admitted ones must still be refused.
TEST(SharedSerializer, EveryRecordOfAListIsBoundByItsOwnTypeName) {
    const std::string coin = R"({"$type": "Definitions.SerializerSample.CoinRewardDef, Definitions", "Amount": 1})";
    const std::string game = R"({"$type": "Game.SerializerSample.GameReward, Game", "Y": 2})";
    const std::string foreign = R"({"$type": "Other.SerializerSample.Foreign, Other", "X": 3})";
    SharedSerializer s;
    // The third record breaks the run of coins and the fourth returns to the earlier type, so a
    // binding carried over from the previous record would show at index 2 or 3.
    auto h = s.DeserializeString<Holder>(R"({"Rewards": [)" + coin + "," + coin + "," + game + "," + coin + "]}");
    ASSERT_EQ(h->Rewards.size(), 4u);
    for (size_t i : {0u, 1u, 3u}) EXPECT_NE(dynamic_cast<CoinRewardDef*>(h->Rewards[i].get()), nullptr) << i;
    EXPECT_NE(dynamic_cast<Game::SerializerSample::GameReward*>(h->Rewards[2].get()), nullptr);
    // Two admitted records come first; the refusal must not be skipped because of them.
    EXPECT_EQ(MessageOf<platform::InvalidOperationException>([&] {
                  s.DeserializeString<Holder>(R"({"Rewards": [)" + coin + "," + coin + "," + foreign + "]}");
              }),
              "Not allowed BindToType from different assembly: Other");
    // The same names under the editor's binder, then the game's again: each read binds by its own.
    SharedSerializer editor(true);
    // The type exists but is registered under Game, so looking it up under Definitions finds
    // nothing with either binder.
    const std::string gameAsDefinitions = R"({"$type": "Game.SerializerSample.GameReward, Definitions", "Y": 2})";
    EXPECT_THROW(editor.DeserializeString<Holder>(R"({"Rewards": [)" + coin + "," + gameAsDefinitions + "]}"),
                 platform::JsonException);
    EXPECT_THROW(s.DeserializeString<Holder>(R"({"Rewards": [)" + coin + "," + gameAsDefinitions + "]}"),
                 platform::JsonException);
}

TEST(SharedSerializer, EditorBinderReadsEverythingAsDefinitions) {
    SharedSerializer editor(true);
    // The editor's binder looks the type up under Definitions whatever assembly the text names, so
    // "Anything" does no harm here. The game's binder refuses names outside its two assemblies.
    auto h = editor.DeserializeString<Holder>(
        R"({"Main": {"$type": "Definitions.SerializerSample.CoinRewardDef, Anything", "Amount": 1}})");
    ASSERT_NE(dynamic_cast<CoinRewardDef*>(h->Main.get()), nullptr);
    Holder game;
    game.Main = std::make_shared<Game::SerializerSample::GameReward>();
    // A type registered under Game cannot be written with the editor's binder, although the game's
    // binder reads it.
    EXPECT_EQ(MessageOf<platform::Exception>([&] { editor.SerializeString(game); }),
              "Trying to serialize type Game.SerializerSample.GameReward from not allowed assembly");
}

TEST(SharedSerializer, UntypedIsCompactWithoutTypes) {
    auto s = SharedSerializer::CreateUntypedSerializer();
    Holder h;
    h.Main = Coin(1);
    // The members follow the order of the field list, an empty list is still written, and the
    // double 1 appears as 1.0. Main has lost its concrete type, as no "$type" is written.
    EXPECT_EQ(s.SerializeString(h), R"({"Rewards":[],"Main":{"CurrencyId":"Soft","Amount":1.0},"Defaults":[1,2,3]})");
}

TEST(DefaultSerializer, ReadsAnyRegisteredTypeAndRaisesReaderErrors) {
    DefaultSerializer d;
    // The shared serializer refuses this same type and assembly.
    auto h = d.DeserializeString<Holder>(Wrapped("Other.SerializerSample.Foreign, Other"));
    EXPECT_NE(dynamic_cast<Other::SerializerSample::Foreign*>(h->Main.get()), nullptr);
    // The first text breaks off inside the list; the second is complete JSON but has a number
    // where a list is expected. Both raise the same exception type.
    EXPECT_THROW(d.DeserializeString<Holder>("{\"Defaults\": [1,"), platform::JsonException);
    EXPECT_THROW(d.DeserializeString<Holder>("{\"Defaults\": 5}"), platform::JsonException);
}
