/*
 * Gives callers a typed way to create each world widget without including the widgets' headers, as
 * forward declarations suffice for the returned pointers. The functions share one shape: builder,
 * parent and pivot first, then what the particular view is built from.
 */
#pragma once
// The create operations of the widgets over the world, beside them: each fixes its
// template key and hands its arguments to the view's BuildView.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "AppSystems/ViewBuilder/ViewBuilderManager.h"

namespace Ui {

class WidgetCleaningPointOnScene;
class WidgetMiningPointOnScene;
class WidgetPassiveIncomeOnScene;
class WidgetResourceOnScene;
class WidgetResourceOnScenePart;

using ViewBuilder = AppSystems::ViewBuilderManager;
using ResourceAmountList = std::vector<std::pair<std::string, double>>;

// The widget keeps the transform as a raw pointer and reads it on every followed frame, so the
// transform has to outlive the widget or be replaced through ChangePivot. A null transform counts
// as the world origin.
WidgetMiningPointOnScene* CreateMiningPointOnScene(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot,
                                                   const platform::Transform* miningPointTransform, const std::string& miningPointId);
// The index must be one the saved cleaning points hold, since the view looks its state up while it
// is being built.
WidgetCleaningPointOnScene* CreateCleaningPointOnScene(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot,
                                                       const platform::Transform* dirtyPoint, std::function<void()> onClick,
                                                       int dirtyPointIndex);
WidgetPassiveIncomeOnScene* CreatePassiveIncomeOnScene(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot,
                                                       const platform::Transform* miningPointTransform);
// The list is a vector of pairs and not a map: it keeps the caller's order and can hold the same
// resource id twice.
WidgetResourceOnScene* CreateResourceOnScene(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot,
                                             const ResourceAmountList& resources, const std::string& miningPointId);
WidgetResourceOnScene* CreateResourceOnScene(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot,
                                             const ResourceAmountList& resources, const glm::vec3& position);
WidgetResourceOnScenePart* CreateResourceOnScenePart(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot,
                                                     const std::string& resourceId, double count);

} // namespace Ui
