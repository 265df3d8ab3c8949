/*
 * Takes an object through a JSON tree, text and back into a fresh object. The concrete type is
 * registered first, so that a field held by its base pointer can be written with a type name and
 * recreated from it.
 */
#include <gtest/gtest.h>

#include "Json/Json.h"

namespace Definitions::Sample {
enum class Kind { Rare = 1, Epic = 2 };
DRAVOLT_ENUM_NAMES(Kind, Rare, Epic)

struct IThing { virtual ~IThing() = default; };
struct CoinThing : IThing {
    std::string CurrencyId;
    double Amount = 0;
    DRAVOLT_FIELDS(CoinThing, CurrencyId, Amount)
};
struct Holder {
    // The default is not empty, so the test shows that reading replaces the list: 7 alone, not 1,
    // 2, 3, 7.
    std::vector<int> Numbers{1, 2, 3};
    std::map<Kind, double> ByKind;
    std::shared_ptr<IThing> Thing;
    std::optional<int> Maybe;
    DRAVOLT_FIELDS(Holder, Numbers, ByKind, Thing, Maybe)
};
} // namespace Definitions::Sample

using namespace Definitions::Sample;
namespace pj = platform::json;

TEST(JsonFields, RoundTripWithTypeNameFirstAndEnumKeys) {
    pj::RegisterType<CoinThing, IThing>("Definitions");
    Holder h;
    h.Numbers = {7};
    h.ByKind[Kind::Epic] = 0.1;
    auto coin = std::make_shared<CoinThing>();
    coin->CurrencyId = "Soft";
    coin->Amount = 1.0 / 3.0;
    h.Thing = coin;
    auto j = pj::ToJson(h);
    EXPECT_EQ(j["Thing"].begin().key(), "$type");
    EXPECT_EQ(j["Thing"]["$type"], "Definitions.Sample.CoinThing, Definitions");
    EXPECT_TRUE(j["ByKind"].contains("Epic"));
    EXPECT_FALSE(j.contains("Maybe"));
    auto back = pj::FromJson<Holder>(pj::Parse(pj::Dump(j)));
    EXPECT_EQ(back.Numbers, std::vector<int>{7});
    auto* thing = dynamic_cast<CoinThing*>(back.Thing.get());
    ASSERT_NE(thing, nullptr);
    // Exact equality is intended: the text must carry enough digits to give back the same double.
    EXPECT_EQ(thing->Amount, 1.0 / 3.0);
    EXPECT_EQ(back.ByKind.at(Kind::Epic), 0.1);
}
