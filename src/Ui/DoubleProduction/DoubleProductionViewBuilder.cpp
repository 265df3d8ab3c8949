/*
 * Opens the double production dialog, creates its button and reward widgets, and registers all
 * three classes as scene components. The template keys used for showing and creating are the same
 * strings as the registered names, so a rename has to change both places.
 */
#include "Ui/DoubleProduction/DoubleProductionViewBuilder.h"

#include "Scene/SceneFile.h"
#include "Ui/DoubleProduction/DoubleProductionViews.h"

namespace Ui {

DialogDoubleProduction* ShowDoubleProduction(ViewBuilder& builder) {
    return builder.ShowDialog<DialogDoubleProduction>("DialogDoubleProduction", Core::Client::Ui::Options::Popup,
                                                      AppSystems::DialogFadeBackgroundType::FadeDefault,
                                                      AppSystems::DialogAnimationType::ScaleFromZero);
}

WidgetDoubleProductionButton* CreateDoubleProductionButton(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot) {
    return builder.CreateWidget<WidgetDoubleProductionButton>(parent, pivot, "WidgetDoubleProductionButton");
}

// The definition is passed on by reference, so it must stay valid during the call; the click
// callback is moved into the widget's arguments.
WidgetDoubleProductionReward* CreateDoubleProductionReward(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot,
                                                           const Definitions::Common::DoubleProductionRewardPointDef& rewardPointDef,
                                                           std::function<void()> onClick) {
    return builder.CreateWidget<WidgetDoubleProductionReward>(parent, pivot, "WidgetDoubleProductionReward", rewardPointDef, std::move(onClick));
}

// Links the names to the C++ classes, so it has to run before a template that uses these
// components is loaded.
void RegisterDoubleProductionComponents() {
    platform::SceneComponents::Register<DialogDoubleProduction>("DialogDoubleProduction");
    platform::SceneComponents::Register<WidgetDoubleProductionButton>("WidgetDoubleProductionButton");
    platform::SceneComponents::Register<WidgetDoubleProductionReward>("WidgetDoubleProductionReward");
}

} // namespace Ui
