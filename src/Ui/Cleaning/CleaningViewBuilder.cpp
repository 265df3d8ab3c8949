/*
 * Opens the cleaning point popup and makes the two cleaning widgets through the builder the caller
 * passes in, and ties four view types to their scene names. Nothing is kept here between calls.
 */
#include "Ui/Cleaning/CleaningViewBuilder.h"

#include "Scene/SceneFile.h"
#include "Ui/Cleaning/CleaningDialogs.h"

namespace Ui {

using AppSystems::DialogAnimationType;
using AppSystems::DialogFadeBackgroundType;
using Core::Client::Ui::Options;

DialogCleaningPoint* ShowCleaningPoint(ViewBuilder& builder, int cleaningPointIndex, std::function<void(int)> onRobotSent,
                                       std::function<void(int)> onRewardClicked, std::function<void()> onGetUpgradeButtonClicked) {
    // The values after the animation type stand in the order of DialogCleaningPoint::BuildView's
    // parameters. The two int callbacks have the same type, so swapping them would still compile.
    return builder.ShowDialog<DialogCleaningPoint>("DialogCleaningPoint", Options::Popup, DialogFadeBackgroundType::FadeDefault,
                                                   DialogAnimationType::ScaleFromZero, cleaningPointIndex, std::move(onRobotSent),
                                                   std::move(onRewardClicked), std::move(onGetUpgradeButtonClicked));
}

WidgetCleaningBot* CreateCleaningBot(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot, int cleaningBotIndex) {
    return builder.CreateWidget<WidgetCleaningBot>(parent, pivot, "WidgetCleaningBot", cleaningBotIndex);
}

WidgetCleaningRobotsInUse* CreateCleaningRobotsInUse(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot) {
    return builder.CreateWidget<WidgetCleaningRobotsInUse>(parent, pivot, "WidgetCleaningRobotsInUse");
}

// The names for the popup, the bot and the robots counter are the same strings the functions above
// hand to the builder, so a rename has to change both places.
void RegisterCleaningComponents() {
    platform::SceneComponents::Register<DialogCleaningPoint>("DialogCleaningPoint");
    platform::SceneComponents::Register<DialogCleaningFactory>("DialogCleaningFactory");
    platform::SceneComponents::Register<WidgetCleaningBot>("WidgetCleaningBot");
    platform::SceneComponents::Register<WidgetCleaningRobotsInUse>("WidgetCleaningRobotsInUse");
}

} // namespace Ui
