/*
 * Checks which registered definition types are reported for a given base type, by count and, for
 * rewards, also by order and namespace.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Definitions/Boosters/BoostersHolderDef.h"
#include "Definitions/DefinitionTypes.h"
#include "Definitions/DefinitionsHolder.h"
#include "Definitions/Rewards/RewardDefs.h"
#include "Helpers/TypeExtentions.h"
#include "Json/TypeRegistry.h"

using namespace Definitions;
using Helpers::TypeExtentions;

namespace {

template <class T>
std::vector<std::string> ImplementationsOf() {
    std::vector<std::string> names;
    for (const auto* info : TypeExtentions::GetClassesImplementedAnInterface<T>()) names.push_back(info->FullName);
    return names;
}

} // namespace

TEST(DefinitionTypes, ClassesImplementingAnInterfaceAreTheRegisteredConcreteTypes) {
    // Comes before the queries because they see registered types only.
    RegisterDefinitionTypes();

    const auto rewards = ImplementationsOf<Rewards::IRewardDef>();
    EXPECT_EQ(rewards.size(), 11u);
    EXPECT_TRUE(std::is_sorted(rewards.begin(), rewards.end()));
    // Searching backwards from position 0 can match only at the start, so this is a test for the
    // prefix.
    for (const auto& name : rewards) EXPECT_EQ(name.rfind("Definitions.Rewards.", 0), 0u) << name;

    EXPECT_EQ(ImplementationsOf<Boosters::BoosterBonusDef::IBoosterBonusDef>().size(), 5u);
    // A concrete type counts as an implementation of itself, so asking for it returns exactly its
    // own name.
    EXPECT_EQ(ImplementationsOf<Rewards::NoAdsRewardDef>(),
              std::vector<std::string>{"Definitions.Rewards.NoAdsRewardDef"});
    // Nothing registered can be used as the holder.
    EXPECT_TRUE(ImplementationsOf<DefinitionsHolder>().empty());
}
