/*
 * Opens the tutorial dialogs and creates the hand that points inside them. The Show functions all
 * go through one template, which fixes the dialog options and leaves only the class, the template
 * key and the arguments to vary. Those arguments follow the BuildView parameters of the class in
 * type and order, so a change to one signature has to be made in both places. Control also comes
 * back here: the press, highlight and world click dialogs call CreateHardTutorialPointer while
 * they are being built.
 */
#include "Game/HardTutorials/Views/HardTutorialViewBuilder.h"

#include <glm/gtc/quaternion.hpp>

#include "Core/Client/Ui/ShowDialogOptions.h"
#include "Game/HardTutorials/Views/HardTutorialDialogs.h"

namespace Game {

namespace {

// T must be the class registered under the key. The arguments are forwarded, so callbacks are
// moved along instead of copied.
template <class T, class... Args>
T* ShowTutorialDialog(ViewBuilder& builder, std::string_view key, Args&&... args) {
    return builder.ShowDialog<T>(key, Core::Client::Ui::Options::Tutorial, AppSystems::DialogFadeBackgroundType::None,
                                 AppSystems::DialogAnimationType::None, std::forward<Args>(args)...);
}

} // namespace

// The fade takes no arguments and starts transparent; the caller darkens the screen with SetFade
// on the returned dialog.
DialogHardTutorialFade* ShowHardTutorialFade(ViewBuilder& builder) {
    return ShowTutorialDialog<DialogHardTutorialFade>(builder, "DialogHardTutorialFade");
}

// The bubble comes up without a speech, so the caller has to follow with SetNextSpeech.
DialogHardTutorialSpeech* ShowHardTutorialSpeech(ViewBuilder& builder) {
    return ShowTutorialDialog<DialogHardTutorialSpeech>(builder, "DialogHardTutorialSpeech");
}

DialogHardTutorialPressTargetRect* ShowHardTutorialPressTargetRect(ViewBuilder& builder, platform::ui::RectTransform* target,
                                                                   Definitions::HardTutorials::TutorialPressEventType eventType,
                                                                   int clickCount, std::function<void()> onPress,
                                                                   std::function<void()> onEmptyClick, float pointerRotationZ) {
    // clickCount ends up as the number of presses needed, so 1 completes on the first one.
    return ShowTutorialDialog<DialogHardTutorialPressTargetRect>(builder, "DialogHardTutorialPressTargetRect", target, eventType,
                                                                 clickCount, std::move(onPress), std::move(onEmptyClick),
                                                                 pointerRotationZ);
}

DialogHardTutorialHighlightElement* ShowHardTutorialHighlightElement(ViewBuilder& builder, platform::ui::RectTransform* target,
                                                                     bool showPointer, float pointerRotationZ,
                                                                     std::function<void()> onClick) {
    return ShowTutorialDialog<DialogHardTutorialHighlightElement>(builder, "DialogHardTutorialHighlightElement", target, showPointer,
                                                                  pointerRotationZ, std::move(onClick));
}

DialogHardTutorialClickReceiver* ShowHardTutorialClickReceiver(ViewBuilder& builder,
                                                               Definitions::HardTutorials::TutorialPressEventType eventType,
                                                               std::function<void()> onClick) {
    return ShowTutorialDialog<DialogHardTutorialClickReceiver>(builder, "DialogHardTutorialClickReceiver", eventType, std::move(onClick));
}

DialogHardTutorialClickWorldSpaceInteractive* ShowHardTutorialClickWorldSpaceInteractive(
    ViewBuilder& builder, IWorldSpaceInteractive* target, platform::Transform* pointerTarget, std::function<void()> onPress,
    float pointerRotationZ) {
    // target is what the click must hit, while pointerTarget only places the hand; the two may
    // differ, and a null pointerTarget means no hand.
    return ShowTutorialDialog<DialogHardTutorialClickWorldSpaceInteractive>(
        builder, "DialogHardTutorialClickWorldSpaceInteractive", target, pointerTarget, std::move(onPress), pointerRotationZ);
}

DialogHardTutorialInputBlocker* ShowHardTutorialInputBlocker(ViewBuilder& builder) {
    return ShowTutorialDialog<DialogHardTutorialInputBlocker>(builder, "DialogHardTutorialInputBlocker");
}

WidgetHardTutorialPointer* CreateHardTutorialPointer(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot,
                                                     platform::Transform* target, bool isUiRect, float pointerRotationZ) {
    // The parent is the owning dialog and the pivot is the transform the hand is placed under.
    auto* pointer = builder.CreateWidget<WidgetHardTutorialPointer>(parent, pivot, "WidgetHardTutorialPointer", target, isUiRect);
    // Turns degrees into the radians glm expects: 90 becomes about 1.571 about z, with x and y
    // left at 0. It is set once, after the widget is created, and not by the widget itself.
    pointer->transform().SetLocalRotation(glm::quat(glm::radians(glm::vec3(0.0f, 0.0f, pointerRotationZ))));
    return pointer;
}

} // namespace Game
