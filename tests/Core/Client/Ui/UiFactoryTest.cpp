/*
 * Drives the view factory and checks its effects through the layer history, the fake view source
 * and the views themselves. The factory, the history and the assertions share the same objects, so
 * a dialog opened or closed through the factory shows up at once in history queries and in the
 * list of disposed names. Templates are found by name, so a test can only show names that SetUp
 * has registered. Several tests compare the complete text of an error, so a changed word, line
 * break or trailing space fails them.
 */
#include <gtest/gtest.h>

#include "Core/Client/Ui/FakeViews.h"
#include "Core/Client/Ui/UiFactory.h"
#include "App/FrameLoop.h"
#include "Gui/RectTransform.h"

namespace Core::Client::Ui {
namespace {

// Counts focus calls per object, so a test can tell which of several open views received the
// focus.
struct CountingView : WidgetBase {
    int focusCount = 0;
    void OnFocus() override { ++focusCount; }
};
struct ViewA : CountingView {};
struct ViewB : CountingView {};
struct ViewT : CountingView {};
// Derives from ViewT so that a query for the exact type and one that accepts subclasses give
// different answers.
struct ViewTChild : ViewT {};
struct ThrowingView : CountingView {
    // Kept per object and true at first; a test clears it to let a later close of that same object
    // succeed.
    bool throwOnUninit = true;
    void CustomUninit() override {
        if (throwOnUninit) throw std::runtime_error("broken clean-up");
    }
};
struct Fade : WidgetBackgroundFadeBase {};

using Testing::FakeViews;

class UiFactoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        views.Add<ViewA>("ViewA");
        views.Add<ViewB>("ViewB");
        views.Add<ViewT>("ViewT");
        views.Add<ViewTChild>("ViewTChild");
        views.Add<ThrowingView>("ThrowingView");
        views.Add<Fade>("FadeDefault");
        history.OnRemoveHistory.Subscribe([this] { ++removeEvents; });
    }
    // The frame loop is reached without an instance, so its state would carry over into the next
    // test. gtest also runs this after a test body that stopped at a fatal failure.
    void TearDown() override { platform::FrameLoop::Reset(); }

    // The pointer is not owned by the caller. Tests still read it after closing the view, which
    // relies on closed objects staying alive.
    template <class T>
    T* Show(const std::string& name, const ShowDialogOptions& options = Options::Popup) {
        return factory.CreateDialog<T>(name, options);
    }

    FakeViews views;
    LayersHistory history;
    // Declared after views and history because it takes their addresses: members are built in
    // declaration order and destroyed in reverse, so both outlive the factory.
    UiFactory factory{&views, &views, &history};
    int removeEvents = 0;
};

TEST_F(UiFactoryTest, SameTemplateTwiceGivesTwoViewsNewestOnTop) {
    auto* first = Show<ViewA>("ViewA");
    auto* second = Show<ViewA>("ViewA");
    EXPECT_NE(first, second);
    // The list runs from oldest to newest, so the top view is its last element.
    EXPECT_EQ(history.GetAllViews("Dialog"), (std::vector<WidgetBase*>{first, second}));
    EXPECT_EQ(factory.GetTopView("Dialog"), second);
    EXPECT_EQ(second->Layer(), "Dialog");
    EXPECT_TRUE(second->IsDynamicCreated());
}

TEST_F(UiFactoryTest, InitTwiceAndUninitTwiceRaiseTheirMessages) {
    auto* view = Show<ViewA>("ViewA");
    try {
        view->Init(nullptr, nullptr, true, &factory);
        // FAIL returns from the test instead of throwing, so the handler below cannot swallow it.
        FAIL();
    } catch (const UiViewInitializeException& e) {
        EXPECT_STREQ(e.what(), "View owner is NULL. \nView child type: ViewA. \nCan't init inited element\n");
    }
    // Closing already uninitialises the view, which is why the direct Uninit that follows is the
    // second one and must throw.
    factory.CloseView(view);
    try {
        view->Uninit();
        FAIL();
    } catch (const UiViewInitializeException& e) {
        EXPECT_STREQ(e.what(), "View owner is NULL. \nView child type: ViewA. \nCan't uninit uninited element\n");
    }
}

TEST_F(UiFactoryTest, FadeIsTheFirstInnerViewAndGoesBackFirst) {
    const std::string fade = "FadeDefault";
    auto* view = factory.CreateDialog<ViewA>("ViewA", Options::Popup, &fade);
    // Fatal on purpose: the next lines index element 0, which would be undefined on an empty list.
    ASSERT_EQ(view->InnerViews().size(), 1u);
    EXPECT_NE(dynamic_cast<Fade*>(view->InnerViews()[0]), nullptr);
    EXPECT_EQ(history.GetHistoryElement(view)->WidgetBackgroundFade(), view->InnerViews()[0]);
    factory.CloseView(view);
    // The inner view is given back before its owner, so the fade's name comes first.
    EXPECT_EQ(views.disposed, (std::vector<std::string>{"FadeDefault", "ViewA"}));
    EXPECT_FALSE(view->IsInited());
    EXPECT_EQ(history.GetTopView("Dialog"), nullptr);
}

TEST_F(UiFactoryTest, InnerWidgetsCarryTheWidgetLayerAndStayOutOfHistory) {
    auto* parent = Show<ViewA>("ViewA");
    auto pivot = platform::GameObject::Create("Pivot");
    auto* widget = factory.CreateInnerView<ViewB>(parent, "ViewB", &pivot->transform());
    EXPECT_EQ(widget->Layer(), "not used in widgets");
    EXPECT_EQ(widget->Parent(), parent);
    // The two parents differ: the owning view is the logical parent, while the transform hangs
    // under the pivot that was passed in.
    EXPECT_EQ(widget->transform().parent(), &pivot->transform());
    EXPECT_EQ(history.GetHistoryElement(widget), nullptr);
    // The widget was created later than the dialog, yet the dialog stays on top because the widget
    // has no history element.
    EXPECT_EQ(history.GetTopView(), parent);
}

TEST_F(UiFactoryTest, CloseAllInLayerClosesNewestFirstWithOneEventAndNoFocus) {
    auto unused = factory.CloseAllInLayer("Tooltip", true);
    EXPECT_TRUE(unused.empty());
    // A layer with nothing to close still raises the event once. The count below then goes from 1
    // to 2 for three closed views, so the event belongs to the call and not to each view.
    EXPECT_EQ(removeEvents, 1);

    auto* under = Show<ViewB>("ViewB", Options::Screen);
    auto* a = Show<ViewA>("ViewA");
    auto* b = Show<ViewA>("ViewA");
    auto* c = Show<ViewA>("ViewA");
    auto closed = factory.CloseAllInLayer("Dialog", true);
    EXPECT_EQ(closed, (std::vector<WidgetBase*>{c, b, a}));
    EXPECT_EQ(removeEvents, 2);
    EXPECT_EQ(under->focusCount, 0);
    EXPECT_FALSE(a->IsInited());
}

TEST_F(UiFactoryTest, FocusAfterRemovalGoesToTheMostRecentlyFirstUsedLayer) {
    // "Dialog" is first used before "Screen", so after a removal "Screen" is asked first
    // although it is drawn below.
    EXPECT_EQ(history.GetTopView("Dialog"), nullptr);
    auto* popup = Show<ViewA>("ViewA");
    auto* screen = Show<ViewB>("ViewB", Options::Screen);
    auto* second = Show<ViewA>("ViewA");
    // The "Dialog" layer still holds popup at this point, so the counts below show that staying in
    // the same layer as the closed view gives no priority for focus.
    factory.CloseView(second);
    EXPECT_EQ(screen->focusCount, 1);
    EXPECT_EQ(popup->focusCount, 0);
}

TEST_F(UiFactoryTest, TypeQueriesExactAndWithSubclasses) {
    auto* child = Show<ViewTChild>("ViewTChild");
    ViewT* found = nullptr;
    // This query accepts a ViewTChild as a ViewT, whereas GetView further down matches the exact
    // type and finds nothing for ViewT.
    EXPECT_TRUE(factory.TryGetViewOfType<ViewT>("Dialog", found));
    EXPECT_EQ(found, child);
    EXPECT_EQ(history.GetView<ViewT>("Dialog"), nullptr);
    EXPECT_EQ(history.GetView<ViewTChild>("Dialog"), child);
    ViewB* none = nullptr;
    EXPECT_FALSE(factory.TryGetViewOfType<ViewB>("Dialog", none));
}

TEST_F(UiFactoryTest, ViewsBeforeTheFirstOfAType) {
    auto* a = Show<ViewA>("ViewA");
    auto* b = Show<ViewB>("ViewB");
    Show<ViewT>("ViewT");
    Show<ViewA>("ViewA");
    Show<ViewT>("ViewT");
    auto viewsOf = [](const std::vector<HistoryElementPtr>& elements) {
        std::vector<WidgetBase*> out;
        for (const auto& e : elements) out.push_back(e->View());
        return out;
    };
    // From bottom to top the layer holds A, B, T, A, T. Seen from the top, the first ViewT comes
    // at once, so nothing precedes it; from the bottom, a and b do.
    EXPECT_TRUE(history.GetAllViewsBefore<ViewT>("Dialog", Direction::FromTop).empty());
    EXPECT_EQ(viewsOf(history.GetAllViewsBefore<ViewT>("Dialog", Direction::FromBottom)), (std::vector<WidgetBase*>{a, b}));
    // When no view has the type, the result is empty rather than the whole layer.
    EXPECT_TRUE(history.GetAllViewsBefore<ViewTChild>("Dialog", Direction::FromBottom).empty());
    EXPECT_THROW(history.GetAllViewsBefore<ViewT>("Dialog", static_cast<Direction>(5)), platform::ArgumentOutOfRangeException);
    // Closes the two views below the lowest ViewT and leaves T, A, T, hence the size of 3. Both
    // ViewT objects survive.
    EXPECT_EQ(factory.CloseAll<ViewT>("Dialog", Direction::FromBottom), history.GetView<ViewT>("Dialog"));
    EXPECT_EQ(history.GetAllViews("Dialog").size(), 3u);
}

TEST_F(UiFactoryTest, AThrowingCleanUpStillTearsDownAndLeavesTheHistory) {
    auto* view = Show<ThrowingView>("ThrowingView");
    auto pivot = platform::GameObject::Create("Pivot");
    auto* inner = factory.CreateInnerView<ViewB>(view, "ViewB", &pivot->transform());
    // Deactivated beforehand so that the activeSelf check below proves the close switched the
    // object on again.
    view->gameObject().SetActive(false);
    try {
        factory.CloseView(view);
        FAIL();
    } catch (const UiSystemException& e) {
        EXPECT_STREQ(e.what(), "ThrowingView. Exception in CustomUninit");
    }
    EXPECT_FALSE(view->IsInited());
    EXPECT_FALSE(inner->IsInited());
    EXPECT_TRUE(view->gameObject().activeSelf());
    EXPECT_EQ(history.GetHistoryElement(view), nullptr);
    // Handed out again, it initialises like a fresh one.
    auto* again = Show<ThrowingView>("ThrowingView");
    EXPECT_EQ(again, view);
    // The source returned the same object with its flag still set, so without this line the close
    // would throw again.
    again->throwOnUninit = false;
    EXPECT_NO_THROW(factory.CloseView(again));
}

TEST_F(UiFactoryTest, RemoveInnerViewMisuse) {
    auto* parent = Show<ViewA>("ViewA");
    try {
        parent->RemoveInnerView(nullptr);
        FAIL();
    } catch (const UiSystemException& e) {
        EXPECT_STREQ(e.what(), "Removed view can not be null. Owner viewType: ViewA");
    }
    auto* stranger = Show<ViewB>("ViewB");
    try {
        parent->RemoveInnerView(stranger);
        FAIL();
    } catch (const UiSystemException& e) {
        EXPECT_STREQ(e.what(), "View owner: ViewA. View removed: ViewB out of innerView list");
    }
    auto loose = platform::GameObject::Create("Loose");
    auto* looseParent = loose->AddComponent<ViewA>();
    auto orphanObject = platform::GameObject::Create("Orphan");
    auto* orphan = orphanObject->AddComponent<ViewB>();
    // Neither view went through the factory here. The removal throws, but the orphan must be off
    // the parent's list all the same.
    looseParent->AddInnerView(orphan);
    EXPECT_THROW(looseParent->RemoveInnerView(orphan), UiSystemException);
    EXPECT_TRUE(looseParent->InnerViews().empty());
}

TEST_F(UiFactoryTest, BadTemplateNamesAreUiErrors) {
    EXPECT_THROW(factory.CreateView<ViewA>("", nullptr, nullptr), UiSystemException);
    try {
        // The template exists but carries a ViewB, so the request for a ViewA fails on the type
        // and the message names both.
        factory.CreateView<ViewA>("ViewB", nullptr, nullptr);
        FAIL();
    } catch (const UiSystemException& e) {
        EXPECT_STREQ(e.what(), "Could not return resource name: ViewB. RequestedType: ViewA");
    }
}

} // namespace
} // namespace Core::Client::Ui
