/*
 * Opens and closes views through the factory and checks what the visualizer does to the scene:
 * where the input blocker sits, which fades show and which views are hidden. Factory and
 * visualizer share one LayersHistory, which links a view being opened or closed to the change on
 * screen. Taps are simulated by calling HandleClick on the blocker. Expected positions are sibling
 * indexes under a layer's root, where a lower index is drawn first.
 */
#include <gtest/gtest.h>

#include "App/FrameLoop.h"
#include "Core/Client/Ui/CanvasVisualizer.h"
#include "Core/Client/Ui/FakeViews.h"
#include "Gui/Canvas.h"

namespace Core::Client::Ui {
namespace {

// A back press is counted, then the view closes itself and reports the press as handled. The
// counter can still be read after closing, because the fake pool keeps disposed views instead of
// destroying them.
struct Popup : WidgetBase, IBackPressedProcessor {
    int backPresses = 0;
    bool NotifyBackPressed() override {
        ++backPresses;
        uiFactory()->CloseView(this);
        return true;
    }
};
struct Fullscreen : Popup {};
struct ErrorView : Popup {};
struct ScreenView : WidgetBase {};
struct Fade : WidgetBackgroundFadeBase {};

class CanvasVisualizerTest : public ::testing::Test {
protected:
    void SetUp() override {
        views.Add<Popup>("Popup");
        views.Add<Fullscreen>("Fullscreen");
        views.Add<ErrorView>("ErrorView");
        views.Add<ScreenView>("ScreenView");
        // The name must equal `fadeName`, which Show passes to the factory.
        views.Add<Fade>("FadeDefault");
        root = platform::GameObject::Create("Ui");
        layers = root->AddComponent<CanvasLayerCollection>();
        auto blockerObject = platform::GameObject::Create("InputBlocker", &root->transform());
        blockerObject->AddComponent<platform::ui::RectTransform>();
        blockerObject->AddComponent<InputBlocker>();
        // The blocker is handed over before Init, and the visualizer is created only when the
        // layers are complete.
        layers->SetInputBlockerObject(blockerObject.get());
        layers->Init(UiLayers::AllLayers);
        visualizer = std::make_unique<CanvasVisualizer>(layers, &history);
    }
    void TearDown() override {
        // The visualizer goes first, while the layers and the history it was given still exist.
        visualizer.reset();
        platform::FrameLoop::Reset();
    }
    template <class T>
    T* Show(const std::string& name, const ShowDialogOptions& options) {
        // Passing a fade name gives the view a fade as its first inner view, which FadeOf relies
        // on. Views made by calling the factory directly have none, and at(0) would throw for
        // them.
        return factory.CreateDialog<T>(name, options, &fadeName);
    }
    platform::GameObject& Blocker() { return *layers->InputBlockerObject(); }
    static platform::GameObject& FadeOf(WidgetBase* view) { return view->InnerViews().at(0)->gameObject(); }
    // The blocker or a fade lies just before the view among its siblings: the blocker is
    // placed first, then the fade between it and the view.
    static bool DirectlyBelow(platform::GameObject& below, WidgetBase* view) {
        // Sibling indexes can only be compared under one parent, so a blocker in another layer
        // never counts as directly below.
        if (below.transform().parent() != view->transform().parent()) return false;
        const size_t at = below.transform().GetSiblingIndex(), viewAt = view->transform().GetSiblingIndex();
        if (at >= viewAt) return false;
        // Only the view's own fade may lie in between. With siblings blocker, fade, view the
        // blocker is at 0 and the view at 2, and the one object between them is that fade, so the
        // result is true. Another popup at that place makes it false.
        for (size_t i = at + 1; i < viewAt; ++i) {
            platform::GameObject& between = view->transform().parent()->children()[i]->gameObject();
            const bool ownFade = !view->InnerViews().empty() && &between == &view->InnerViews()[0]->gameObject();
            if (!ownFade) return false;
        }
        return true;
    }

    Testing::FakeViews views;
    LayersHistory history;
    UiFactory factory{&views, &views, &history};
    platform::GameObjectPtr root;
    CanvasLayerCollection* layers = nullptr;
    std::unique_ptr<CanvasVisualizer> visualizer;
    const std::string fadeName = "FadeDefault";
};

TEST_F(CanvasVisualizerTest, OneCanvasPerLayerInDrawOrder) {
    ASSERT_EQ(layers->OrderSettings().size(), UiLayers::AllLayers.size());
    for (size_t i = 0; i < UiLayers::AllLayers.size(); ++i) {
        const auto& s = layers->OrderSettings()[i];
        EXPECT_EQ(s.Layer, UiLayers::AllLayers[i]);
        EXPECT_NE(s.Root->gameObject().GetComponent<platform::ui::Canvas>(), nullptr);
        EXPECT_NE(s.Root->gameObject().GetComponent<platform::ui::GraphicRaycaster>(), nullptr);
        EXPECT_EQ(layers->GetRoot(s.Layer), s.Root);
    }
    // An unknown layer name gives null, so callers have to check the result.
    EXPECT_EQ(layers->GetRoot("NoSuchLayer"), nullptr);
}

TEST_F(CanvasVisualizerTest, TwoPopupsBlockerUnderTheNewestBothFadesShownTapClosesOnlyTheNewest) {
    auto* first = Show<Popup>("Popup", Options::Popup);
    auto* second = Show<Popup>("Popup", Options::Popup);
    EXPECT_EQ(first->transform().parent(), layers->GetRoot("Dialog"));
    EXPECT_TRUE(Blocker().activeSelf());
    EXPECT_TRUE(DirectlyBelow(Blocker(), second));
    EXPECT_TRUE(FadeOf(first).activeSelf());
    EXPECT_TRUE(FadeOf(second).activeSelf());
    EXPECT_TRUE(DirectlyBelow(FadeOf(first), first));

    // The tap reaches the newest view as a back press, and that view closes itself. The blocker
    // then moves down under the remaining popup instead of being switched off.
    layers->Blocker()->HandleClick();
    EXPECT_EQ(second->backPresses, 1);
    EXPECT_EQ(first->backPresses, 0);
    EXPECT_EQ(history.GetAllViews("Dialog"), std::vector<WidgetBase*>{first});
    EXPECT_TRUE(DirectlyBelow(Blocker(), first));
}

TEST_F(CanvasVisualizerTest, FullscreenHidesWhatIsBelowUntilItCloses) {
    auto* older = Show<Popup>("Popup", Options::Popup);
    auto* newer = Show<Popup>("Popup", Options::Popup);
    auto* full = Show<Fullscreen>("Fullscreen", Options::DialogFullscreen3D);
    EXPECT_FALSE(older->gameObject().activeSelf());
    EXPECT_FALSE(newer->gameObject().activeSelf());
    // The fades are checked on their own because they are siblings of their views, so hiding a
    // view does not hide its fade.
    EXPECT_FALSE(FadeOf(older).activeSelf());
    EXPECT_FALSE(FadeOf(newer).activeSelf());
    EXPECT_TRUE(DirectlyBelow(Blocker(), full));

    // Not closeable from outside: a tap on the blocker does nothing.
    layers->Blocker()->HandleClick();
    EXPECT_EQ(full->backPresses, 0);

    factory.CloseView(full);
    EXPECT_TRUE(older->gameObject().activeSelf());
    EXPECT_TRUE(newer->gameObject().activeSelf());
    EXPECT_TRUE(DirectlyBelow(Blocker(), newer));
    EXPECT_TRUE(FadeOf(newer).activeSelf());
    // Both popups return, but only the newer one gets its fade back. This differs from opening two
    // popups in a row, where both fades show.
    EXPECT_FALSE(FadeOf(older).activeSelf());
}

TEST_F(CanvasVisualizerTest, BlockerUnderAnErrorViewClosesNothingBelowIt) {
    auto* popup = Show<Popup>("Popup", Options::Popup);
    auto* error = factory.CreateDialog<ErrorView>("ErrorView", Options::PopupError);
    // The blocker changes its parent to the root of the newest blocking view's layer. The popup
    // below is then out of reach of a tap, and the error view itself ignores the tap too.
    EXPECT_EQ(Blocker().transform().parent(), layers->GetRoot("Error"));
    EXPECT_TRUE(DirectlyBelow(Blocker(), error));
    layers->Blocker()->HandleClick();
    EXPECT_EQ(popup->backPresses, 0);
    EXPECT_EQ(error->backPresses, 0);
    EXPECT_EQ(history.GetAllViews("Dialog").size(), 1u);
}

TEST_F(CanvasVisualizerTest, ScreensLeaveTheBlockerAloneAndItGoesWithTheLastBlockingView) {
    auto* screen = factory.CreateDialog<ScreenView>("ScreenView", Options::Screen);
    auto* popup = Show<Popup>("Popup", Options::Popup);
    // The index is taken while the popup owns the blocker, so any move caused by the overlay
    // opened next would show as a different number.
    const size_t blockerIndex = Blocker().transform().GetSiblingIndex();
    factory.CreateDialog<ScreenView>("ScreenView", Options::ScreenOverlay);
    EXPECT_EQ(Blocker().transform().GetSiblingIndex(), blockerIndex);
    EXPECT_TRUE(screen->gameObject().activeSelf());
    // The popup was the only open view that blocks input. With none left, the blocker is
    // deactivated, and the screens stay visible.
    factory.CloseView(popup);
    EXPECT_FALSE(Blocker().activeSelf());
    EXPECT_TRUE(screen->gameObject().activeSelf());
}

} // namespace
} // namespace Core::Client::Ui
