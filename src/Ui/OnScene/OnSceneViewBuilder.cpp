/*
 * Turns typed calls into CreateWidget calls on the view builder, one function for each widget and
 * set of arguments. The template key is written here alone, so callers can't pair a widget type
 * with a wrong template. The keys equal the names registered in RegisterOnSceneComponents. No
 * function keeps state or checks its arguments; what the builder returns goes straight back to the
 * caller.
 */
#include "Ui/OnScene/OnSceneViewBuilder.h"

#include "Ui/OnScene/WidgetCleaningPointOnScene.h"
#include "Ui/OnScene/WidgetMiningPointOnScene.h"
#include "Ui/OnScene/WidgetPassiveIncomeOnScene.h"
#include "Ui/OnScene/WidgetResourceOnScene.h"

namespace Ui {

// The arguments after the key have to match WidgetMiningPointOnScene::BuildView in order and type;
// a change of that signature has to be made here and in the header too.
WidgetMiningPointOnScene* CreateMiningPointOnScene(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot,
                                                   const platform::Transform* miningPointTransform, const std::string& miningPointId) {
    return builder.CreateWidget<WidgetMiningPointOnScene>(parent, pivot, "WidgetMiningPointOnScene", miningPointTransform, miningPointId);
}

WidgetCleaningPointOnScene* CreateCleaningPointOnScene(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot,
                                                       const platform::Transform* dirtyPoint, std::function<void()> onClick,
                                                       int dirtyPointIndex) {
    // The callback arrives by value and is moved on, which spares a second copy of what it
    // captured; onClick must not be used after this line.
    return builder.CreateWidget<WidgetCleaningPointOnScene>(parent, pivot, "WidgetCleaningPointOnScene", dirtyPoint, std::move(onClick),
                                                            dirtyPointIndex);
}

WidgetPassiveIncomeOnScene* CreatePassiveIncomeOnScene(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot,
                                                       const platform::Transform* miningPointTransform) {
    return builder.CreateWidget<WidgetPassiveIncomeOnScene>(parent, pivot, "WidgetPassiveIncomeOnScene", miningPointTransform);
}

// Both overloads use the same template key. The type of the last argument, a mining point id or a
// world position, selects the overload here.
WidgetResourceOnScene* CreateResourceOnScene(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot,
                                             const ResourceAmountList& resources, const std::string& miningPointId) {
    return builder.CreateWidget<WidgetResourceOnScene>(parent, pivot, "WidgetResourceOnScene", resources, miningPointId);
}

WidgetResourceOnScene* CreateResourceOnScene(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot,
                                             const ResourceAmountList& resources, const glm::vec3& position) {
    return builder.CreateWidget<WidgetResourceOnScene>(parent, pivot, "WidgetResourceOnScene", resources, position);
}

// Makes a single entry from one resource id and its amount, where the functions above take a whole
// list.
WidgetResourceOnScenePart* CreateResourceOnScenePart(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot,
                                                     const std::string& resourceId, double count) {
    return builder.CreateWidget<WidgetResourceOnScenePart>(parent, pivot, "WidgetResourceOnScenePart", resourceId, count);
}

} // namespace Ui
