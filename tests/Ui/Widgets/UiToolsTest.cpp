/*
 * Checks three UI helpers on scene objects built in code: a tab controller, a label typer and a
 * state-dependent object switch. The fixture supplies the factory, builder, coroutines and host
 * dialog they need. The tab test assembles its containers by hand, calls Init, then drives
 * selection by index and by click, watching panels, scroll position and the change event, and ends
 * with Uninit.
 */
#include <gtest/gtest.h>

#include "Ui/Tools/TabsWithScrollController.h"
#include "Ui/Widgets/CommonWidgets.h"
#include "Ui/Widgets/WidgetsFixture.h"

namespace {

class UiToolsTest : public TestSupport::WidgetsFixture {
protected:
    void SetUp() override {
        WidgetsFixture::SetUp();
        // The tab test creates its buttons through the factory under this same name.
        UseShipped("WidgetTabButton");
    }
};

TEST_F(UiToolsTest, TabsShowOnePanelResetItsScrollAndIgnoreReselection) {
    auto holder = platform::GameObject::Create("Tabs", Pivot());
    platform::ui::RectTransform::Require(*holder);
    auto* tabs = holder->AddComponent<Ui::TabsWithScrollController>();
    // The containers below are given raw pointers, so these handles hold the panels and contents
    // until the test ends.
    std::vector<platform::GameObjectPtr> keep;
    for (int i = 0; i < 3; ++i) {
        auto* button = factory.CreateUnmanagedView<Ui::WidgetTabButton>("WidgetTabButton");
        button->transform().SetParent(&holder->transform(), false);
        auto panel = platform::GameObject::Create("Panel", &holder->transform());
        auto* panelRect = platform::ui::RectTransform::Require(*panel);
        panelRect->SetSizeDelta({400, 300});
        auto content = platform::GameObject::Create("Content", &panel->transform());
        auto* contentRect = platform::ui::RectTransform::Require(*content);
        contentRect->SetAnchors({0, 1}, {1, 1});
        contentRect->SetPivot({0.5f, 1});
        // Content 1200 tall in a panel 300 tall leaves 900 to scroll; with shorter content the
        // scroll position checks would prove nothing.
        contentRect->SetSizeDelta({0, 1200});
        auto* scroll = panel->AddComponent<platform::ui::ScrollRect>();
        scroll->SetContent(contentRect);
        scroll->horizontal = false;
        tabs->_tabContainers.push_back({panelRect, i != 2, scroll, contentRect, button, nullptr});
        keep.push_back(panel);
        keep.push_back(content);
    }
    Core::Client::ProcessAggregator processes(coroutines.get());
    tabs->Init(*builder, *Host(), processes);
    int changes = 0;
    // Subscribed after Init, so the count covers only the selections made below.
    tabs->OnTabChanged.Subscribe([&] { ++changes; });
    EXPECT_EQ(tabs->CurrentTabIndex(), -1);
    // Reads the panels' active flags in tab order, so one comparison proves both that the right
    // panel shows and that the others are hidden.
    const auto shown = [&] {
        std::vector<bool> out;
        for (const auto& tab : tabs->_tabContainers) out.push_back(tab.PivotMainContainer->gameObject().activeSelf());
        return out;
    };
    tabs->SetTabActive(1, true);
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(tabs->GetTabState(1));
    EXPECT_FALSE(tabs->GetTabState(0));
    EXPECT_EQ(changes, 1);
    // Selecting the selected tab again changes nothing: no scroll reset, no event.
    auto* scroll = tabs->GetTabContainer(1).ScrollRect;
    // Zero is the bottom and one the top, so a wrongly repeated reset would show as 1.
    scroll->SetVerticalNormalizedPosition(0.0f);
    tabs->SetTabActive(1, false);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-5f);
    EXPECT_EQ(changes, 1);
    // Another tab, then back: the scrolled one starts at its top again.
    tabs->SetTabActive(0, false);
    // Going 1 to 0 to 1 adds two changes to the first, which makes three.
    tabs->SetTabActive(1, false);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-5f);
    EXPECT_EQ(changes, 3);
    // A tap on a tab's button selects it.
    auto* button = tabs->GetTabContainer(2).WidgetTabButton;
    platform::ui::PointerEventData data(nullptr);
    // Calls the click handler directly, so the link from button to controller is tested without
    // any hit testing.
    button->_button->OnPointerClick(data);
    EXPECT_EQ(tabs->CurrentTabIndex(), 2);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
    // Index 3 is one past the last tab; the throw must leave tab 2 selected.
    EXPECT_THROW(tabs->SetTabActive(3, false), std::out_of_range);
    EXPECT_EQ(tabs->CurrentTabIndex(), 2);
    tabs->Uninit();
}

TEST_F(UiToolsTest, TheTyperShowsTheWholeLineAtOnceAndReportsNothingLeftToFinish) {
    auto label = platform::GameObject::Create("Speech");
    auto* text = label->AddComponent<platform::ui::Text>();
    Ui::SpeechTyper typer(text, 20.0f);
    EXPECT_TRUE(typer.IsFinished());
    typer.SetNextSpeech("Popup_ChangeLanguage_Text");
    // The argument is a text key, and the label receives the sentence it stands for.
    EXPECT_EQ(text->text(), "The game will restart to change the language.");
    EXPECT_TRUE(typer.IsFinished());
    // A limit at or above the length hides nothing. The sentence is plain ASCII, so its byte count
    // equals its character count.
    EXPECT_GE(text->maxVisibleCharacters(), static_cast<int>(text->text().size()));
    EXPECT_FALSE(typer.TryStopAndFinalize()); // already complete
    // Later frames must not start a letter-by-letter reveal that lowers the limit again.
    Frames(5);
    EXPECT_GE(text->maxVisibleCharacters(), static_cast<int>(text->text().size()));
}

TEST_F(UiToolsTest, ASceneObjectStateShowsItsObjectOnlyForItsKey) {
    enum class CleaningState { Dirty, Cleaning, Clean };
    auto go = platform::GameObject::Create("Dirt");
    Ui::SceneObjectState<CleaningState> state{CleaningState::Dirty, go.get()};
    state.Update(CleaningState::Dirty);
    EXPECT_TRUE(go->activeSelf());
    // Any key other than the stored one hides the object, and the stored key must be able to bring
    // it back.
    state.Update(CleaningState::Cleaning);
    EXPECT_FALSE(go->activeSelf());
    state.Update(CleaningState::Dirty);
    EXPECT_TRUE(go->activeSelf());
}

} // namespace
