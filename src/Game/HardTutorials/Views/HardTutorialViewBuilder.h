/*
 * Gives the tutorial steps one function per dialog, so they don't deal with keys or display
 * options. The dialog classes are only declared here, which keeps their header out of files that
 * merely show them; code that calls a method on a returned dialog has to include that header as
 * well. Callbacks are taken by value and handed on to the dialog.
 */
#pragma once
// The show and create operations of the tutorial dialogs: the layer "Tutorial" with its
// preset, no background fade, no show animation, the template named after the class.
#include <functional>

#include "AppSystems/ViewBuilder/ViewBuilderManager.h"
#include "Definitions/HardTutorials/HardTutorialsDef.h"
#include "Game/GameCamera/IWorldSpaceInteractive.h"

namespace platform::ui {
// Enough for the pointer parameters below, which need no complete type.
class RectTransform;
}

namespace Game {

class DialogHardTutorialFade;
class DialogHardTutorialSpeech;
class DialogHardTutorialPressTargetRect;
class DialogHardTutorialHighlightElement;
class DialogHardTutorialClickReceiver;
class DialogHardTutorialClickWorldSpaceInteractive;
class DialogHardTutorialInputBlocker;
class WidgetHardTutorialPointer;

using ViewBuilder = AppSystems::ViewBuilderManager;
DialogHardTutorialFade* ShowHardTutorialFade(ViewBuilder& builder);
DialogHardTutorialSpeech* ShowHardTutorialSpeech(ViewBuilder& builder);
// onPress runs once, when clickCount presses have been made; onEmptyClick can run many times
// before that.
DialogHardTutorialPressTargetRect* ShowHardTutorialPressTargetRect(ViewBuilder& builder, platform::ui::RectTransform* target,
                                                                   Definitions::HardTutorials::TutorialPressEventType eventType,
                                                                   int clickCount, std::function<void()> onPress,
                                                                   std::function<void()> onEmptyClick, float pointerRotationZ);
// target may be null: a click anywhere still calls onClick, there is just no hand.
DialogHardTutorialHighlightElement* ShowHardTutorialHighlightElement(ViewBuilder& builder, platform::ui::RectTransform* target,
                                                                     bool showPointer, float pointerRotationZ,
                                                                     std::function<void()> onClick);
// Throws if eventType is neither Click nor PointerDown.
DialogHardTutorialClickReceiver* ShowHardTutorialClickReceiver(ViewBuilder& builder,
                                                               Definitions::HardTutorials::TutorialPressEventType eventType,
                                                               std::function<void()> onClick);
// onPress runs after the object itself has been told of the click.
DialogHardTutorialClickWorldSpaceInteractive* ShowHardTutorialClickWorldSpaceInteractive(
    ViewBuilder& builder, IWorldSpaceInteractive* target, platform::Transform* pointerTarget, std::function<void()> onPress,
    float pointerRotationZ);
DialogHardTutorialInputBlocker* ShowHardTutorialInputBlocker(ViewBuilder& builder);
// The hand inside a tutorial dialog, turned by the rotation about the screen axis.
WidgetHardTutorialPointer* CreateHardTutorialPointer(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot,
                                                     platform::Transform* target, bool isUiRect, float pointerRotationZ);

} // namespace Game
