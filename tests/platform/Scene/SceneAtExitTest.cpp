// A process that ends through exit() (Xlib ends the window's so on an X error) runs the
// destructors of its statics while the scene still holds its objects.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "Gui/Canvas.h"
#include "Gui/EventSystem.h"
#include "Input/Gestures.h"
#include "Scene/GameObject.h"

namespace {

using namespace platform;

// Listens to fingers while it lives, as the camera's listener and the buttons do.
struct FingerListener : Component {
    ui::UiEvent<const input::Finger&>::Listener listener;
    void Awake() override { listener = input::Gestures::OnFingerUpdate().Subscribe([](const input::Finger&) {}); }
    void OnDestroy() override { input::Gestures::OnFingerUpdate().Unsubscribe(listener); }
};

TEST(SceneAtExit, ObjectsThatListenOrRaycastDoNotOutliveTheStaticsTheyLeave) {
    // A fresh process, in which the scene exists before the gestures and the raycasters, as in the game.
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            auto listener = GameObject::Create("Listener");
            listener->AddComponent<FingerListener>();
            auto canvas = GameObject::Create("Canvas");
            canvas->AddComponent<ui::Canvas>();
            canvas->AddComponent<ui::GraphicRaycaster>();
            GameObject::Create("EventSystem")->AddComponent<ui::EventSystem>();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
}

} // namespace
