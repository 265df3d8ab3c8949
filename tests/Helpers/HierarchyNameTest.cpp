/*
 * Checks the readable names given to types and to live objects. ReadableName shortens a type, or a
 * type name passed as text, and TypeAndAssemblyName gives a longer form. HierarchyName builds on a
 * small scene of two objects and adds the path to the type for things that live in it.
 */
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Backend/ProcessState.h"
#include "Backend/FrameLoop.h"
#include "Helpers/Geometry.h"
#include "Helpers/HierarchyName.h"
#include "Helpers/TypeExtentions.h"

namespace {

using Helpers::HierarchyName;
using Helpers::TypeExtentions;

// The virtual destructor makes the interface polymorphic, so the real type can be found through a
// reference to it.
struct ITapTarget {
    virtual ~ITapTarget() = default;
};
// The interface is a second base here, unrelated to Component, so getting from it to the scene
// object takes a cast across the hierarchy.
struct TapView : platform::Component, ITapTarget {};
// Implements the same interface outside the scene, so there is no path to show.
struct Plain : ITapTarget {};

TEST(TypeExtentions, ReadableName) {
    struct Case {
        std::string Got, Want;
    };
    // Namespaces are dropped at each nesting level, and default template arguments such as a map's
    // comparator and allocator are left out. Names passed as text may use dots or double colons,
    // and a name such as System.Int32 maps to the same keyword as the C++ type.
    const Case cases[] = {
        {TypeExtentions::ReadableName<int>(), "int"},
        {TypeExtentions::ReadableName<float>(), "float"},
        {TypeExtentions::ReadableName<double>(), "double"},
        {TypeExtentions::ReadableName<bool>(), "bool"},
        {TypeExtentions::ReadableName<char>(), "char"},
        {TypeExtentions::ReadableName<uint8_t>(), "byte"},
        {TypeExtentions::ReadableName<int8_t>(), "sbyte"},
        {TypeExtentions::ReadableName<int16_t>(), "short"},
        {TypeExtentions::ReadableName<uint16_t>(), "ushort"},
        {TypeExtentions::ReadableName<uint32_t>(), "uint"},
        {TypeExtentions::ReadableName<int64_t>(), "long"},
        {TypeExtentions::ReadableName<uint64_t>(), "ulong"},
        {TypeExtentions::ReadableName<std::string>(), "string"},
        {TypeExtentions::ReadableName<Helpers::Circle>(), "Circle"},
        {TypeExtentions::ReadableName<std::vector<std::string>>(), "vector<string>"},
        {TypeExtentions::ReadableName<std::map<std::string, int>>(), "map<string, int>"},
        {TypeExtentions::ReadableName<std::vector<std::vector<Helpers::Circle>>>(), "vector<vector<Circle>>"},
        {TypeExtentions::ReadableName<std::optional<uint64_t>>(), "optional<ulong>"},
        {TypeExtentions::ReadableName("System.Int32"), "int"},
        {TypeExtentions::ReadableName("Decimal"), "decimal"},
        {TypeExtentions::ReadableName("Single"), "float"},
        {TypeExtentions::ReadableName("Game.Features.Shop.ShopLogic"), "ShopLogic"},
        {TypeExtentions::ReadableName("Game::Pool<Game::Item, int>"), "Pool<Item, int>"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.Got, c.Want);

    // A type in a namespace gives its dotted full name, a comma and the namespace; int stays a
    // bare keyword.
    EXPECT_EQ(TypeExtentions::TypeAndAssemblyName<Helpers::Circle>(), "Helpers.Circle, Helpers");
    EXPECT_EQ(TypeExtentions::TypeAndAssemblyName<int>(), "int");
}

TEST(HierarchyName, ScenePathForSceneObjectsAndComponents) {
    auto root = platform::GameObject::Create("Root");
    auto leaf = platform::GameObject::Create("Leaf", &root->transform());
    TapView* view = leaf->AddComponent<TapView>();
    // Both references point at the same view, and the result must name TapView, not the declared
    // type of the reference.
    const ITapTarget& asInterface = *view;
    const platform::Component& asComponent = *view;
    Plain plain;
    const ITapTarget& plainAsInterface = plain;

    struct Case {
        std::string Got, Want;
    };
    // Scene objects give the path from the root, joined by slashes, and the type in brackets.
    // Other values give the type name alone.
    const Case cases[] = {
        {HierarchyName(*view), "Root/Leaf (TapView)"},
        {HierarchyName(asComponent), "Root/Leaf (TapView)"},
        {HierarchyName(asInterface), "Root/Leaf (TapView)"},
        {HierarchyName(*leaf), "Root/Leaf (GameObject)"},
        {HierarchyName(root->transform()), "Root (Transform)"},
        {HierarchyName(plainAsInterface), "Plain"},
        {HierarchyName(Helpers::Circle()), "Circle"},
        {HierarchyName(42), "int"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.Got, c.Want);
    platform::ProcessState::Reset();
}

} // namespace
