/*
 * Runs the view builder, dialog animator, widgets and windows together on a frame loop that the
 * tests step by hand. ViewBuilderTest wires the managers, the injection container and the layers,
 * and makes simple templates in code; the derived fixtures add a timer, the shipped button and
 * window templates, and finally an offscreen window whose pixels are read back. A test shows a
 * view, advances frames by a known time and then inspects the view, the animator or the history.
 * Closed views return to pools and come back as the same object, so many tests check that nothing
 * of the earlier use is left. Frame loop, tweens, time scale and dependency scope are
 * process-wide, which makes the order in SetUp and TearDown matter.
 */
#include <array>
#include <functional>

#include <gtest/gtest.h>

#include "App/FrameLoop.h"
#include "Render/GlRenderer.h"
#include "Render/SdlBackend.h"
#include "Gui/Canvas.h"
#include "AppSystems/AppTime/TimeManager.h"
#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "AppSystems/Services/TutorialServices.h"
#include "SystemUi/SystemUiViewBuilder.h"
#include "Ui/Widgets/WidgetsViewBuilder.h"
#include "Core/Client/Coroutines/CoroutineManager.h"
#include "Core/Client/FrameTime/FrameTimeProvider.h"
#include "Core/Client/Ui/CanvasVisualizer.h"
#include "Core/Client/Ui/FakeViews.h"
#include "Tween/Tween.h"
#include "App/Time.h"
#include "AppSystems/Ui/ViewTemplates.h"
#include "Assets/AssetFolders.h"
#include "Assets/TextResources.h"
#include "Display/Screen.h"
#include "Game/Features/Currencies/ICurrencyLogic.h"
#include "Scene/SceneFile.h"
#include "Storage/DevicePreferences.h"
#include "Support/OffscreenWindow.h"
#include "Text/TextLayout.h"
#include "Ui/Widgets/CommonWidgets.h"

namespace AppSystems {
namespace {

using Core::Client::Ui::Options;

// Set by the fixture: lets a test view tell whether the animator holds it yet.
const DialogQueueAnimator* g_animator = nullptr;

// Counts builds and finished show animations, and logs the calls in order, so a test can tell when
// BuildView and OnFocus ran relative to the handover to the animator.
struct TestPopup : ::Ui::DialogBase {
    int built = 0, completed = 0;
    std::vector<std::string> calls; // "build" / "focus", each with whether the animator held the view
    void BuildView() {
        ++built;
        Record("build");
    }
    void OnFocus() override { Record("focus"); }
    void OnShowAnimationCompleted() override { ++completed; }
    // The entry is written at the moment of the call, so \"build free\" means that the animator
    // did not hold the view yet. With no animator set the suffix is also \" free\".
    void Record(const char* call) { calls.push_back(std::string(call) + (g_animator && g_animator->IsOnScreen(this) ? " held" : " free")); }
};
// A separate type registered under its own key, yet still a TestPopup, so ShowDialog<TestPopup>
// can return it and the counters stay readable.
struct TestLobbyDialog : TestPopup {};
struct TestScreen : ::Ui::ScreenBase {
    void BuildView() {}
};
struct Fade : Core::Client::Ui::WidgetBackgroundFadeBase {};

// Holds amounts by currency and raises the change event as the real wallet does.
class FakeWallet : public Game::ICurrencyLogic {
public:
    std::map<std::string, double> amounts;
    // Holding exactly the price is enough: 100 held pays for 100. A currency missing from the map
    // throws std::out_of_range through at(), so a test must list the currencies its buttons use.
    bool HaveEnough(const std::string& id, double price) const override { return amounts.at(id) >= price; }
    void Set(const std::string& id, double value) {
        // The amount is stored before the event goes out, so a listener that calls HaveEnough from
        // its handler sees the new value. Tests that write to amounts directly change it silently,
        // without waking listeners.
        amounts[id] = value;
        OnCurrencyChanged.Invoke(id, value);
    }
};

// Only running matters here: it is what InProgress reports. The cancel call does nothing, and the
// two routines consist of a bare co_return, so they have no steps to wait for.
class FakeTutorial : public IHardTutorialService {
public:
    bool running = false;
    bool InProgress() const override { return running; }
    void CancelCurrentTutorial() override {}
    Core::Client::Routine SkipTutorialLine(const std::string&) override { co_return; }
    Core::Client::Routine SkipTutorialCoroutine() override { co_return; }
};

// The view layer over the real scheduler, tweens and injection; templates are made in code.
class ViewBuilderTest : public ::testing::Test {
protected:
    // The order counts. The frame loop is emptied first, templates and registrations come next,
    // and the managers start after the application builder is set. The layers are made last
    // because the visualizer takes a pointer to them.
    void SetUp() override {
        platform::FrameLoop::Reset();
        g_animator = animator.get();
        views.Add<TestPopup>("TestPopup");
        views.Add<TestLobbyDialog>("TestLobbyDialog");
        views.Add<TestScreen>("TestScreen");
        views.Add<Fade>("FadeDefault");
        // In the templates made in code the widget component is added after its children, so the
        // label or control already exists when the widget joins the object.
        views.recipes["WidgetTimer"] = [](platform::GameObject& go) {
            go.AddComponent<platform::ui::RectTransform>();
            auto label = platform::GameObject::Create("LabelTimer", &go.transform());
            label->AddComponent<platform::ui::Text>();
            go.AddComponent<SystemUi::WidgetTimer>();
        };
        views.recipes["WidgetPartText48"] = [](platform::GameObject& go) {
            go.AddComponent<platform::ui::RectTransform>();
            auto text = platform::GameObject::Create("Text", &go.transform());
            // An unusual colour on purpose: it differs from the red, and from plain white or
            // black, so PooledPartTextsGoBackToTheirTemplateColour can recognise it as the
            // template's own.
            text->AddComponent<platform::ui::Text>()->SetColor({0.1f, 0.2f, 0.3f, 1.0f});
            go.AddComponent<SystemUi::WidgetPartText>();
        };
        views.recipes["WidgetDropdown"] = [](platform::GameObject& go) {
            go.AddComponent<platform::ui::RectTransform>();
            auto control = platform::GameObject::Create("Dropdown", &go.transform());
            control->AddComponent<platform::ui::Dropdown>();
            platform::GameObject::Create("Caption", &control->transform())->AddComponent<platform::ui::Text>();
            go.AddComponent<SystemUi::WidgetDropdown>();
        };
        // The context gets a plain pointer here. The fixture's shared pointers keep both objects
        // alive for the whole test.
        context->TimeManager = times.get();
        coroutines->SetTimeProvider(&Core::Client::FrameTimeProvider::Instance());
        ContainerBuilder b;
        b.RegisterInstance(coroutines);
        b.RegisterInstance(context);
        b.RegisterInstance(times);
        // Built from a factory because the aggregator needs the coroutine manager as a plain
        // pointer. It is resolved from the scope, so it is the instance registered above and not a
        // second scheduler.
        b.RegisterType<Core::Client::ProcessAggregator>([](const LifetimeScope& s) {
            return std::make_shared<Core::Client::ProcessAggregator>(s.Resolve<Core::Client::CoroutineManager>().get());
        });
        b.RegisterType<GameSubscribeAggregator>();
        b.RegisterInstance(localization);
        b.RegisterInstance(std::make_shared<HardTutorialAggregator>());
        // Registered under the interface type. Without the explicit template argument the fake
        // would be registered as FakeTutorial, and a lookup of IHardTutorialService would not
        // match it. The wallet below follows the same rule.
        b.RegisterInstance<IHardTutorialService>(tutorial);
        b.RegisterInstance<Game::ICurrencyLogic>(wallet);
        b.RegisterInstance(builder);
        // The container builder is moved from here, so further registrations have to go above this
        // line.
        DependencyScope::SetApplicationBuilder(std::move(b));
        coroutines->InitManager();
        animator->InitManager();
        times->InitManager();
        root = platform::GameObject::Create("Ui");
        layers = root->AddComponent<Core::Client::Ui::CanvasLayerCollection>();
        layers->Init(Core::Client::Ui::UiLayers::AllLayers);
        visualizer = std::make_unique<Core::Client::Ui::CanvasVisualizer>(layers, &history);
    }
    void TearDown() override {
        // The localization manager is started only by UseShippedTexts, so it is shut down only
        // when that ran.
        if (textsLoaded) localization->UninitManager();
        // The visualizer holds pointers to the layers and the history, so it goes while both still
        // exist. The managers then stop in the reverse of their starting order, and the loop and
        // the scope are cleared after them.
        visualizer.reset();
        platform::tween::Tweens::Reset();
        times->UninitManager();
        animator->UninitManager();
        coroutines->UninitManager();
        platform::FrameLoop::Reset();
        DependencyScope::Reset();
        // The pointer is global and the animator belongs to the fixture, so it would dangle in the
        // next test if it were left set.
        g_animator = nullptr;
    }
    // The template as shipped under assets/Ui/Templates.
    void UseShipped(const std::string& name) {
        // The asset root and the component registrations are process-wide, so a function-local
        // static runs them once, on the first call, however many templates and tests follow.
        static const bool registered = [] {
            platform::TextResources::AddRoot(platform::SourceAssetsFolder());
            ViewTemplates::RegisterComponents();
            return true;
        }();
        (void)registered;
        const auto text = platform::TextResources::Load(std::string(ViewTemplates::Folder) + "/" + name);
        // A fatal assertion returns from this helper alone, not from the calling test. The failure
        // is recorded, but the caller goes on without the recipe.
        ASSERT_TRUE(text.has_value()) << name;
        // The ordered variant keeps the keys in the order of the template file; plain
        // nlohmann::json would sort them by name.
        auto node = nlohmann::ordered_json::parse(*text);
        // Node and name are captured by value because the recipe runs long after this function has
        // returned. Assigning by key also replaces a recipe made in code: the shipped
        // WidgetPartText48 takes the place of the one from SetUp.
        views.recipes[name] = [node, name](platform::GameObject& go) { platform::SceneFile::BuildInto(go, node, name); };
    }
    // The shipped texts in English (window titles are label keys).
    void UseShippedTexts() {
        // The language is stored before InitManager so that it is in place when the manager
        // starts. The flag at the end tells TearDown to stop the manager again.
        platform::DevicePreferences::Store().SetString(LocalizationManager::LanguagePrefsKey, "English");
        localization->InitManager();
        textsLoaded = true;
    }
    // Sixty frames make one second by default, so 15 frames are 0.25 s. The device clock does not
    // move with them; TimerTest::Step moves both.
    void Frames(int count, double dt = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i) platform::FrameLoop::RunFrame(dt);
    }
    // Shows the dialog that most queue tests need: popup layer, default fade, growing from zero.
    // The pointer is not owned by the caller and stays usable after a close, since closed views
    // are pooled.
    TestPopup* ShowPopup(const std::string& key = "TestPopup") {
        return builder->ShowDialog<TestPopup>(key, Options::Popup, DialogFadeBackgroundType::FadeDefault,
                                              DialogAnimationType::ScaleFromZero);
    }
    // Reads how far the growth has come: 0 while the dialog waits, between 0 and 1 while it grows,
    // 1 once it is done.
    static float Scale(TestPopup* p) { return p->transform().localScale().x; }

    // Members are initialised in the order of declaration, and that order is needed: the factory
    // takes the addresses of views and history, and the builder takes the factory, the animator
    // and the localization manager. Moving the builder up would hand it pointers from members not
    // yet constructed.
    Core::Client::Ui::Testing::FakeViews views;
    Core::Client::Ui::LayersHistory history;
    Core::Client::Ui::UiFactory factory{&views, &views, &history};
    std::shared_ptr<Core::Client::CoroutineManager> coroutines = std::make_shared<Core::Client::CoroutineManager>();
    std::int64_t deviceClockMs = 1'800'000'000'000;
    std::shared_ptr<GameContext> context = std::make_shared<GameContext>();
    // The clock is a callback that reads deviceClockMs whenever it is asked, so a test moves the
    // time by changing that field. It captures this, which is fine because the manager does not
    // outlive the fixture's use of it.
    std::shared_ptr<TimeManager> times = std::make_shared<TimeManager>(nullptr, [this] { return deviceClockMs; });
    std::shared_ptr<LocalizationManager> localization = std::make_shared<LocalizationManager>();
    std::shared_ptr<FakeTutorial> tutorial = std::make_shared<FakeTutorial>();
    std::shared_ptr<FakeWallet> wallet = std::make_shared<FakeWallet>();
    std::shared_ptr<DialogQueueAnimator> animator = std::make_shared<DialogQueueAnimator>();
    std::shared_ptr<ViewBuilderManager> builder = std::make_shared<ViewBuilderManager>(&factory, animator.get(), localization.get());
    platform::GameObjectPtr root;
    // Owned by root as one of its components, so this pointer is valid only as long as root is.
    Core::Client::Ui::CanvasLayerCollection* layers = nullptr;
    std::unique_ptr<Core::Client::Ui::CanvasVisualizer> visualizer;
    bool textsLoaded = false;
};

TEST_F(ViewBuilderTest, PopupsShownInOneFrameGrowOneAfterAnother) {
    auto* a = ShowPopup();
    auto* b = ShowPopup();
    auto* c = ShowPopup();
    // Building does not wait for the queue: BuildView has already run at this point, and only the
    // growth is put off.
    EXPECT_EQ(a->built, 1);
    EXPECT_EQ(Scale(a), 0.0f);
    EXPECT_EQ(Scale(c), 0.0f);
    Frames(16); // 0.267 s: the first is done, the second has begun
    EXPECT_FLOAT_EQ(Scale(a), 1.0f);
    EXPECT_EQ(a->completed, 1);
    EXPECT_GT(Scale(b), 0.0f);
    EXPECT_LT(Scale(b), 1.0f);
    EXPECT_EQ(Scale(c), 0.0f);
    // 48 frames have now run, or 0.8 s, which is past the 0.75 s that three growths of 0.25 s take
    // one after another.
    Frames(32);
    EXPECT_FLOAT_EQ(Scale(c), 1.0f);
    EXPECT_EQ(b->completed + c->completed, 2);
}

TEST_F(ViewBuilderTest, ADialogClosedWhileQueuedIsHiddenAtOnceAndNeverShownLate) {
    auto* first = ShowPopup();
    auto* queued = ShowPopup();
    // The events are collected to show that two taps report one close: the first tap locks the
    // exit and the second finds it locked.
    std::vector<::Ui::DialogBase*> closedEvents;
    builder->OnDialogClosed.Subscribe([&](::Ui::DialogBase* d) { closedEvents.push_back(d); });
    queued->HandleCloseClicked();
    queued->HandleCloseClicked(); // a second tap is ignored
    EXPECT_EQ(closedEvents.size(), 1u);
    // 17 frames are 0.283 s, enough for the 0.25 s hide of the queued dialog and for the growth of
    // the first one. The queued dialog would otherwise have had its turn next, so its completed
    // count of 0 shows that it was taken out.
    Frames(17);
    EXPECT_FALSE(queued->IsInited()); // closed after its 0.25 s hide
    EXPECT_EQ(queued->completed, 0);
    EXPECT_EQ(Scale(queued), 0.0f);
    EXPECT_EQ(animator->QueuedCount(), 0u);
    EXPECT_EQ(first->completed, 1);
    // Pooled and shown again, it closes again: the teardown cleared the lock.
    auto* again = ShowPopup();
    // The pool returns the same object. That makes the next check meaningful, since a new object
    // would be unlocked anyway.
    EXPECT_EQ(again, queued);
    EXPECT_FALSE(again->ExitLocked());
}

TEST_F(ViewBuilderTest, SlideFromBottomHidesBelowTheScreenThenCloses) {
    auto* dialog = builder->ShowDialog<TestPopup>("TestPopup", Options::DialogOverScreen2, DialogFadeBackgroundType::None,
                                                  DialogAnimationType::SlideFromBottom);
    auto* rect = platform::ui::RectTransform::Of(dialog->transform());
    // The dialog gets a known height, so the positions checked below do not depend on the size of
    // the bare test template.
    rect->SetSizeWithCurrentAnchors(platform::ui::Axis::Vertical, 1000.0f);
    // 30 frames are 0.5 s, longer than the slide, so the dialog rests at y = 0 before it is told
    // to close.
    Frames(30);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 0.0f);
    dialog->HandleCloseClicked();
    Frames(11); // about half of 0.35 s
    EXPECT_LT(rect->anchoredPosition().y, 0.0f);
    // Strictly between 0 and -1100 means that the slide is under way. The dialog must still be
    // initialised then, because its teardown waits for the end of the slide.
    EXPECT_GT(rect->anchoredPosition().y, -1100.0f);
    EXPECT_TRUE(dialog->IsInited());
    // 11 + 12 = 23 frames are 0.383 s, just past the 0.35 s of the slide.
    Frames(12);
    EXPECT_FALSE(dialog->IsInited());
}

TEST_F(ViewBuilderTest, AnImmediateShowSnapsTheQueueAndEmptiesIt) {
    auto* growing = ShowPopup();
    auto* waiting = ShowPopup();
    // 8 frames are 0.133 s, about half of the first growth. One dialog is therefore in motion and
    // the other has not begun when the immediate show arrives.
    Frames(8);
    auto* tutorialDialog = builder->ShowDialog<TestPopup>("TestPopup", Options::Tutorial, DialogFadeBackgroundType::None,
                                                          DialogAnimationType::None);
    // No frame has run since the call, so the waiting dialog was set to full size and told of its
    // completion within ShowDialog itself.
    EXPECT_FLOAT_EQ(Scale(waiting), 1.0f);
    EXPECT_EQ(waiting->completed, 1);
    EXPECT_EQ(animator->QueuedCount(), 0u);
    EXPECT_EQ(tutorialDialog->completed, 0);
    Frames(30);
    EXPECT_FLOAT_EQ(Scale(growing), 1.0f); // its own tween finished
    EXPECT_EQ(growing->completed, 0);      // the stopped show tells it nothing
    EXPECT_EQ(waiting->completed, 1);      // and nothing is shown twice
}

TEST_F(ViewBuilderTest, ClosingADialogTheAnimatorDoesNotHoldClosesItAtOnce) {
    // Created through the factory instead of the builder, so the dialog never reaches the
    // animator. With no hide animation to wait for, the close has to finish within the click,
    // before a frame runs, and take the dialog out of the history.
    auto* dialog = factory.CreateDialog<TestPopup>("TestPopup", Options::Popup);
    dialog->HandleCloseClicked();
    EXPECT_FALSE(dialog->IsInited());
    EXPECT_EQ(history.GetHistoryElement(dialog), nullptr);
}

TEST_F(ViewBuilderTest, ScreensAreNotQueuedAndLobbyLayersSurviveClosingAllDialogs) {
    auto* screen = builder->ShowScreen<TestScreen>("TestScreen", Options::Screen);
    // Offering a screen to the queue by hand has no effect. Without that rule a screen would be
    // scaled to zero and made to wait behind the popups.
    animator->AddToShowQueue(screen, DialogAnimationType::ScaleFromZero);
    EXPECT_EQ(animator->QueuedCount(), 0u);
    // This dialog sits on a layer above the screen that belongs to the lobby. It marks the
    // difference between the two bulk closes: the first takes the popup, the second also the
    // screen, and neither takes this one.
    auto* lobby = builder->ShowDialog<TestPopup>("TestLobbyDialog", Options::DialogOverScreen2, DialogFadeBackgroundType::None,
                                                 DialogAnimationType::SlideFromBottom);
    auto* popup = ShowPopup();
    builder->CloseAllDialogs();
    EXPECT_FALSE(popup->IsInited());
    // The animator must let go of the popup as well, or it would go on animating a view that is
    // back in the pool.
    EXPECT_FALSE(animator->IsOnScreen(popup));
    EXPECT_TRUE(lobby->IsInited());
    EXPECT_EQ(builder->GetTopView("Screen"), screen);
    builder->CloseAllDialogsAndScreens();
    EXPECT_FALSE(screen->IsInited());
    EXPECT_TRUE(lobby->IsInited());
}

TEST_F(ViewBuilderTest, BackKeyIsRefusedWhileATutorialLineRuns) {
    auto* dialog = ShowPopup();
    tutorial->running = true;
    // A refused press must leave the exit unlocked. If it locked the dialog, the accepted press
    // further down would be ignored like a second tap.
    EXPECT_FALSE(dialog->NotifyBackPressed());
    EXPECT_FALSE(dialog->ExitLocked());
    tutorial->running = false;
    EXPECT_TRUE(dialog->NotifyBackPressed());
    // The accepted press locks the exit at once, while the hide animation has yet to run.
    EXPECT_TRUE(dialog->ExitLocked());
}

class TimerTest : public ViewBuilderTest {
protected:
    void SetUp() override {
        // The base goes first because the popup and the timer are made through its builder and its
        // recipes.
        ViewBuilderTest::SetUp();
        host = ShowPopup();
        pivot = platform::GameObject::Create("Pivot");
        timer = SystemUi::CreateTimer(*builder, host, &pivot->transform());
    }
    // Wall clock and frames advance together.
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            // The clock moves before the frame runs, so the tick inside the frame already sees the
            // later time. 50 ms on the clock match the 0.05 s of the frame.
            deviceClockMs += 50;
            platform::FrameLoop::RunFrame(0.05);
        }
    }
    SystemUi::WidgetTimerConfig CountDown(std::int64_t offsetMs, int* finished) {
        // The target is the current time plus the offset, so a negative offset lies in the past.
        // The lambda keeps the pointer to the counter, which therefore has to stay alive while
        // frames run the timer.
        return SystemUi::WidgetTimerConfig::Create(times->DateTime() + std::chrono::milliseconds(offsetMs),
                                                   Ui::Tools::TimeFormatMode::Colon_MinutesSeconds, [finished] { ++*finished; });
    }
    TestPopup* host = nullptr;
    platform::GameObjectPtr pivot;
    SystemUi::WidgetTimer* timer = nullptr;
};

TEST_F(TimerTest, APastTargetRendersZeroAndFinishesOnce) {
    int finished = 0;
    // Five seconds overdue: the label is held at zero instead of showing a negative time, and the
    // callback comes with the first tick. The ten further ticks show that it is not repeated.
    timer->SetTimer(CountDown(-5000, &finished));
    Step(1);
    EXPECT_EQ(timer->Label()->text(), "0:00");
    EXPECT_EQ(finished, 1);
    Step(10);
    EXPECT_EQ(finished, 1);
}

TEST_F(TimerTest, ATargetOfNowWaitsOneMoreTickBeforeFinishing) {
    int finished = 0;
    timer->SetTimer(CountDown(50, &finished)); // equal to the clock at the first step
    Step(1);
    EXPECT_EQ(timer->Label()->text(), "0:00");
    EXPECT_EQ(finished, 0);
    // At the first step the remaining time was exactly 0, which shows 0:00 but does not count as
    // over. One step later it is -50 ms and the timer finishes; the other steps must not finish it
    // again.
    Step(5);
    EXPECT_EQ(finished, 1);
}

TEST_F(TimerTest, CountsDownAndUpAndOnlyTheLastTimerFinishes) {
    int first = 0, second = 0;
    timer->SetTimer(CountDown(90'000, &first));
    // Setting a second timer replaces the first. After one step 1.95 s are left and the label
    // reads 0:02, with nothing of the 90 s remaining in it.
    timer->SetTimer(CountDown(2'000, &second));
    Step(1);
    EXPECT_EQ(timer->Label()->text(), "0:02");
    // 61 steps make 3.05 s, so the 2 s timer has run out.
    Step(60);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // With these last two flags the label counts up from a moment in the past. It began 61 s ago,
    // and after one step 61.05 s read as 1:01. The empty callback shows that a finish action is
    // optional.
    timer->SetTimer(SystemUi::WidgetTimerConfig::Create(times->DateTime() - std::chrono::seconds(61),
                                                        Ui::Tools::TimeFormatMode::Colon_MinutesSeconds, {}, false, true));
    Step(1);
    EXPECT_EQ(timer->Label()->text(), "1:01");
}

TEST_F(ViewBuilderTest, PooledPartTextsGoBackToTheirTemplateColour) {
    auto* host = ShowPopup();
    auto pivot = platform::GameObject::Create("Pivot");
    auto* text = SystemUi::CreatePartText48(*builder, host, &pivot->transform(), "Red", glm::vec4(1, 0, 0, 1), platform::ui::FontStyles::Bold);
    EXPECT_EQ(text->RichText()->text(), "Red");
    EXPECT_EQ(text->RichText()->color(), glm::vec4(1, 0, 0, 1));
    // Removing the text from its host sends it to the pool while it is still red and bold.
    host->RemoveInnerView(text);
    auto* again = SystemUi::CreatePartText48(*builder, host, &pivot->transform(), "Plain", platform::ui::FontStyles::Normal);
    // The same object has to come back here, or the colour check below would prove nothing about
    // reuse. The second overload passes no colour, so what shows is what the pool restored.
    EXPECT_EQ(again, text);
    EXPECT_EQ(again->RichText()->color(), glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
}

TEST_F(ViewBuilderTest, ADropdownReportsTheValueOfThePickedEntry) {
    auto* host = ShowPopup();
    auto pivot = platform::GameObject::Create("Pivot");
    std::string picked;
    // Values and captions are separate lists matched by index. The dropdown displays \"Second\"
    // but reports \"b\", so code that stores the choice does not depend on the displayed text.
    auto* dropdown = SystemUi::CreateDropdown(*builder, host, &pivot->transform(), {"a", "b"}, {"First", "Second"},
                                             [&](const std::string& value) { picked = value; });
    ASSERT_EQ(dropdown->Control()->options().size(), 2u);
    EXPECT_EQ(dropdown->Control()->options()[1].text, "Second");
    auto* caption = dropdown->Control()->transform().Find("Caption")->gameObject().GetComponent<platform::ui::Text>();
    EXPECT_EQ(caption->text(), "First"); // the caption shows the chosen entry
    dropdown->Control()->SetValue(1);
    EXPECT_EQ(picked, "b");
    EXPECT_EQ(caption->text(), "Second");
}

class ButtonTest : public ViewBuilderTest {
protected:
    void SetUp() override {
        ViewBuilderTest::SetUp();
        // The shipped templates replace the ones made in code, since the button tests check the
        // sizes, sprites and areas that the real files define.
        for (const char* name : {"WidgetButton", "WidgetPartText48", "WidgetPartText30", "WidgetPartImage"}) UseShipped(name);
        // 99 Soft is one short of the price of 100 used below, so a single unit decides whether
        // the button can be used.
        wallet->amounts = {{"Soft", 99.0}, {"Hard", 5.0}};
        host = ShowPopup();
        pivot = platform::GameObject::Create("Pivot");
    }
    void TearDown() override {
        // The time scale is process-wide and one test sets it to 0. It is restored before the base
        // teardown so that later tests do not run with their time stopped.
        platform::Time::SetTimeScale(1.0f);
        ViewBuilderTest::TearDown();
    }
    // The buttons belong to host, so host->RemoveInnerView returns them to the pool. The pivot is
    // only their place in the scene.
    SystemUi::WidgetButton* Create(const SystemUi::ButtonConfig& config) { return SystemUi::CreateButton(*builder, host, &pivot->transform(), config); }
    // The button's current content views in one area (pooled ones stay put in these pools).
    static std::vector<std::string> Texts(SystemUi::WidgetButton* button, platform::Transform* area) {
        std::vector<std::string> out;
        // ContentViews covers both areas, so the parent tells lower from upper. The cast leaves
        // out images, and the order of the texts is the order in which the button holds them.
        for (auto* view : button->ContentViews())
            if (auto* text = dynamic_cast<SystemUi::WidgetPartText*>(view); text && view->transform().parent() == area)
                out.push_back(text->RichText()->text());
        return out;
    }
    static size_t Images(SystemUi::WidgetButton* button, platform::Transform* area) {
        size_t n = 0;
        for (auto* view : button->ContentViews())
            n += dynamic_cast<SystemUi::WidgetPartImage*>(view) && view->transform().parent() == area;
        return n;
    }
    void Click(SystemUi::WidgetButton* button) {
        // The handlers are called directly in the order of a real tap: press, release, click. A
        // press also clears the lock that a swipe has left, so a click sent alone would test
        // something else.
        platform::ui::PointerEventData data(nullptr);
        button->Standard()->OnPointerDown(data);
        button->Standard()->OnPointerUp(data);
        button->Standard()->OnPointerClick(data);
    }
    TestPopup* host = nullptr;
    platform::GameObjectPtr pivot;
};

TEST_F(ButtonTest, TheLowerAreaShowsEveryContentTheUpperOnlyTheFirst) {
    using P = SystemUi::ButtonContentPlacement;
    // Both areas get a text and an image in the same order. The lower one shows the two, while the
    // upper one shows the text, which came first, and drops the image.
    auto* button = Create(SystemUi::ButtonConfig::CreateGreen()
                              .SetText("Lower", P::Lower)
                              .SetImage("Star", P::Lower)
                              .SetText("Upper", P::Upper)
                              .SetImage("Star", P::Upper));
    EXPECT_EQ(Texts(button, button->PivotContentLower()), std::vector<std::string>{"Lower"});
    EXPECT_EQ(Images(button, button->PivotContentLower()), 1u);
    EXPECT_EQ(Texts(button, button->PivotContentUpper()), std::vector<std::string>{"Upper"});
    EXPECT_EQ(Images(button, button->PivotContentUpper()), 0u);
    EXPECT_TRUE(button->PivotContentUpper()->gameObject().activeSelf());
    EXPECT_EQ(button->Background()->spriteName(), "Button_Green");
    // Configured again, the old content goes back to its pools; text after a key is plain text.
    auto config = SystemUi::ButtonConfig::CreateYellow().SetLocalization("Key_Missing").SetText("Plain");
    // SetText after SetLocalization must clear the flag. Otherwise \"Plain\" would be looked up as
    // a label key.
    EXPECT_FALSE(config.ContentConfigLower->LocalizeLabel);
    button->SetConfig(config);
    EXPECT_EQ(Texts(button, button->PivotContentLower()), std::vector<std::string>{"Plain"});
    EXPECT_EQ(Images(button, button->PivotContentLower()), 0u);
    // One view in total shows that the upper area was emptied too, although the new configuration
    // does not mention it.
    EXPECT_EQ(button->ContentViews().size(), 1u);
    EXPECT_EQ(button->Background()->spriteName(), "Button_Yellow");
}

TEST_F(ButtonTest, SizeZeroKeepsTheTemplateSizeAnyOtherIsTaken) {
    // The middle case sets the rule apart from one that looks at each axis: (0, 1) is taken as it
    // stands, width 0 included. Only (0, 0) counts as not given and leaves the template's 420 by
    // 150.
    const struct {
        glm::vec2 size, expected;
    } cases[] = {{{0, 0}, {420, 150}}, {{0, 1}, {0, 1}}, {{600, 180}, {600, 180}}};
    for (const auto& c : cases) {
        auto* button = Create(SystemUi::ButtonConfig::CreateGreen().SetSize(c.size));
        EXPECT_EQ(platform::ui::RectTransform::Of(button->transform())->sizeDelta(), c.expected) << c.size.x << "," << c.size.y;
        // Back to the pool, so the next case reuses a button that still had another size a moment
        // ago.
        host->RemoveInnerView(button);
    }
}

TEST_F(ButtonTest, APriceFollowsTheWalletOnlyWhenAutoInteractable) {
    for (bool automatic : {true, false}) {
        SCOPED_TRACE(automatic);
        // Written straight into the map, without an event, to undo the 100 that the previous round
        // left behind.
        wallet->amounts["Soft"] = 99.0;
        int active = 0, inactive = 0;
        auto config = SystemUi::ButtonConfig::CreateGreen()
                          .SetPrice({"Soft", 100.0}, automatic)
                          .SetActiveClick([&] { ++active; })
                          .SetInactiveClick([&] { ++inactive; });
        auto* button = Create(config);
        EXPECT_EQ(Texts(button, button->PivotContentLower()), std::vector<std::string>{"100"});
        // Both rounds begin disabled, because the price is checked when the configuration is
        // applied. The automatic flag decides only whether later wallet changes are followed.
        EXPECT_FALSE(button->Interactable());
        EXPECT_EQ(button->Background()->spriteName(), "Button_Disabled");
        // A disabled button still takes the click but sends it to the inactive action, so the game
        // can explain what is lacking.
        Click(button);
        EXPECT_EQ(inactive, 1);
        EXPECT_EQ(active, 0);
        wallet->Set("Hard", 1000.0); // another currency changes nothing
        EXPECT_FALSE(button->Interactable());
        wallet->Set("Soft", 100.0);
        // The amount now reaches the price exactly. The automatic button turns usable at once,
        // while the other keeps its disabled state and sprite until it is configured again.
        EXPECT_EQ(button->Interactable(), automatic);
        EXPECT_EQ(button->Background()->spriteName(), automatic ? "Button_Green" : "Button_Disabled");
        button->SetConfig(config); // applied again, the price is checked again
        EXPECT_TRUE(button->Interactable());
        Click(button);
        EXPECT_EQ(active, 1);
        // Configured again and again, the button listens to the wallet once.
        button->SetConfig(config);
        // The price is written in short form and rounded up: 12345 is 12.345 K and shows as 12.4
        // K, where rounding to the nearest would give 12.3 K. The amount shown is thus not below
        // the real price.
        button->SetConfig(config.SetPriceAmount(12345.0));
        EXPECT_EQ(Texts(button, button->PivotContentLower()), std::vector<std::string>{"12.4 K"});
        EXPECT_EQ(wallet->OnCurrencyChanged.SubscriberCount(), 1u);
        host->RemoveInnerView(button);
        // The subscription ends when the button goes to the pool. Otherwise a pooled button would
        // go on reacting to the wallet, and each reuse would add another listener.
        EXPECT_EQ(wallet->OnCurrencyChanged.SubscriberCount(), 0u);
        // The wallet holds 100 against a price of 12345 here, so this state comes from the reset
        // on pooling and not from a price check.
        EXPECT_TRUE(button->Interactable()); // pooled interactable
    }
}

// The style drawn sets its labels' look over the colour the config gave: yellow labels get the
// ink outline, the grey entry (a disabled style, or any style while not interactable) 80 % of
// the alpha; styles that draw no sprite leave the labels as given. Every label of the button
// follows, and a pooled label comes back plain.
TEST_F(ButtonTest, TheDrawnStyleSetsItsLabelsAlphaAndOutline) {
    using S = SystemUi::WidgetButtonStyle;
    // Written as bytes over 255 so that the comparison uses the same fractions as a colour
    // converted from its hex form.
    const glm::vec4 ink{0x2B / 255.0f, 0x2F / 255.0f, 0x3A / 255.0f, 1.0f};
    struct Case {
        S style;
        bool priced;       // 100 Soft with 99 held: not interactable
        float labelAlpha;  // the config's label colour alpha
        float alpha;
        float outline;
    };
    // The grey look multiplies the configured alpha and does not replace it: 0.5 becomes 0.4. A
    // yellow button that cannot be used loses its outline along with its colour, as the row Yellow
    // with a price shows.
    const Case cases[] = {
        {S::Green, false, 1.0f, 1.0f, 0.0f},       {S::Yellow, false, 1.0f, 1.0f, 3.0f},
        {S::Yellow, false, 0.5f, 0.5f, 3.0f},      {S::Disabled, false, 1.0f, 0.8f, 0.0f},
        {S::Disabled, false, 0.5f, 0.4f, 0.0f},    {S::Yellow, true, 1.0f, 0.8f, 0.0f},
        {S::Green, true, 1.0f, 0.8f, 0.0f},        {S::NoBackground, true, 1.0f, 1.0f, 0.0f},
        {S::NoSpriteChange, true, 1.0f, 1.0f, 0.0f},
    };
    const auto labels = [](SystemUi::WidgetButton* button) {
        std::vector<platform::ui::Text*> out;
        for (auto* view : button->ContentViews())
            if (auto* part = dynamic_cast<SystemUi::WidgetPartText*>(view)) out.push_back(part->RichText());
        return out;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.style) << (c.priced ? " priced" : "") << " alpha " << c.labelAlpha);
        wallet->amounts["Soft"] = 99.0;
        auto config = SystemUi::ButtonConfig::Create(c.style).SetText("Claim").SetLabelColor({1, 1, 1, c.labelAlpha});
        // 100 against 99 held makes the button unusable from the start. The price also adds a
        // second label, which has to follow the style like the first.
        if (c.priced) config.SetPrice({"Soft", 100.0}, true);
        auto* button = Create(config);
        // The pointers are taken once and used again after the button is pooled. That works
        // because the pool keeps the label objects alive.
        const auto texts = labels(button);
        ASSERT_EQ(texts.size(), c.priced ? 2u : 1u);  // the label, and the price's amount
        for (auto* text : texts) {
            EXPECT_EQ(text->color(), glm::vec4(1, 1, 1, c.alpha));
            EXPECT_EQ(text->outlineWidth(), c.outline);
            if (c.outline > 0.0f) {
                EXPECT_EQ(text->outlineColor(), ink);
            }
        }
        if (c.priced) {
            // Paid for, the style's own look comes back at once.
            wallet->Set("Soft", 100.0);
            const bool drawn = c.style != S::NoBackground && c.style != S::NoSpriteChange;
            for (auto* text : texts) {
                // Full white is the right expectation for the priced rows because they have a
                // label alpha of 1.
                EXPECT_EQ(text->color(), glm::vec4(1.0f));
                EXPECT_EQ(text->outlineWidth(), drawn && c.style == S::Yellow ? 3.0f : 0.0f);
            }
        }
        // Pooled, the labels wait without the outline for their next use (a title, say).
        host->RemoveInnerView(button);
        for (auto* text : texts) EXPECT_EQ(text->outlineWidth(), 0.0f);
    }
}

TEST_F(ButtonTest, ASwipeLongerThanTwentyUnitsCancelsTheClick) {
    platform::Screen::SetDpi(platform::input::Gestures::ReferenceDpi); // one pixel, one scaled unit
    // The limit itself still counts as a tap: 20 units click, 20.5 do not.
    const struct {
        float swipe;
        bool clicks;
    } cases[] = {{20.0f, true}, {20.5f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.swipe);
        int clicks = 0, ups = 0;
        auto* button = Create(SystemUi::ButtonConfig::CreateGreen()
                                  .SetActiveClick([&] { ++clicks; })
                                  .SetOnPointerUp([&] { ++ups; }));
        platform::ui::PointerEventData data(nullptr);
        button->Standard()->OnPointerDown(data);
        platform::input::Finger finger;
        // The finger is made by hand. The swipe is the distance between its start and its current
        // position, here purely horizontal: from x = 100 to x = 120 in the first case.
        finger.startScreenPosition = {100, 100};
        finger.screenPosition = {100 + c.swipe, 100};
        platform::input::Gestures::OnFingerUpdate().Invoke(finger);
        // The same position is sent twice because a real swipe goes on reporting after it has
        // crossed the limit. The second report must not lift the finger again, which the count of
        // 1 below confirms.
        platform::input::Gestures::OnFingerUpdate().Invoke(finger);
        EXPECT_EQ(button->Standard()->IsPointerDown(), c.clicks);
        EXPECT_EQ(ups, c.clicks ? 0 : 1); // the lock lifts the finger once
        // The real release still arrives after the lock, followed by the click. Both have to pass
        // without running the click action.
        button->Standard()->OnPointerUp(data);
        button->Standard()->OnPointerClick(data);
        EXPECT_EQ(clicks, c.clicks ? 1 : 0);
        // The next press lifts the lock.
        Click(button);
        EXPECT_EQ(clicks, c.clicks ? 2 : 1);
        host->RemoveInnerView(button);
    }
}

TEST_F(ButtonTest, PressAndReleaseAnimateOnUnscaledTimeAndExitSkipsPointerUp) {
    // Stopped game time stands for a paused game. The press animation has to run on the real frame
    // time, or buttons would look dead in a pause.
    platform::Time::SetTimeScale(0.0f);
    int ups = 0;
    auto* button = Create(SystemUi::ButtonConfig::CreateGreen().SetOnPointerUp([&] { ++ups; }));
    auto* animated = button->Standard()->_pivotAnimationRoot;
    platform::ui::PointerEventData data(nullptr);
    button->Standard()->OnPointerDown(data);
    // 15 frames are 0.25 s, enough for the shrink to reach its end value of 0.9.
    Frames(15);
    EXPECT_NEAR(animated->localScale().x, 0.9f, 1e-4f);
    // Sliding off the button ends the press and starts the growth back, but it is not a release on
    // the button, so the pointer-up action stays silent.
    button->Standard()->OnPointerExit(data);
    EXPECT_FALSE(button->Standard()->IsPointerDown());
    EXPECT_EQ(ups, 0);
    Frames(15);
    EXPECT_NEAR(animated->localScale().x, 1.0f, 1e-4f);
    button->Standard()->OnPointerDown(data);
    // Three frames, or 0.05 s, stop the shrink in the middle. Without the reset on pooling the
    // next user of this button would receive it at a reduced size, with a tween perhaps still
    // running.
    Frames(3);
    EXPECT_LT(animated->localScale().x, 1.0f);
    host->RemoveInnerView(button); // pooled mid-press: back to full size
    EXPECT_EQ(animated->localScale().x, 1.0f);
    EXPECT_EQ(ups, 0);
}

class WindowTest : public ButtonTest {
protected:
    void SetUp() override {
        ButtonTest::SetUp();
        for (const char* name : {"WidgetWindowModal", "WidgetPartTextHeader"}) UseShipped(name);
        // The content is a child of the dialog before it is wrapped. WrapWindow later moves it
        // into the window, and the tests check that it returns here.
        content = platform::GameObject::Create("Content", &host->transform());
        auto* rect = content->AddComponent<platform::ui::RectTransform>();
        rect->SetSizeDelta({600, 400});
        // The container tells the dialog which rectangle WrapWindow has to frame, so it must be
        // set before the first wrap.
        host->SetContainer(rect);
    }
    platform::ui::RectTransform* Content() const { return platform::ui::RectTransform::Of(*content); }
    platform::GameObjectPtr content;
};

TEST_F(WindowTest, TheThreeWrapModesSizeWindowOrContent) {
    using M = SystemUi::WindowWrapMode;
    for (M mode : {M::Outside, M::Inside, M::Fullscreen}) {
        SCOPED_TRACE(static_cast<int>(mode));
        // Reset for each mode because the wrap changes the content's anchors and size. The
        // measurements for one mode would otherwise start from what the previous one left.
        Content()->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        Content()->SetSizeDelta({600, 400});
        auto config = host->GetNotCloseableConfig();
        config.WrapMode = mode;
        // The offset belongs to the window, not to the content: the content has to sit at zero
        // inside the inner container.
        config.LocalPos = {0, 50, 0};
        host->WrapWindow(config);
        auto* window = host->Window();
        ASSERT_NE(window, nullptr);
        auto* frame = platform::ui::RectTransform::Of(window->transform());
        EXPECT_EQ(window->transform().parent(), &host->transform());
        EXPECT_EQ(content->transform().parent(), &window->ContainerInner()->transform());
        EXPECT_EQ(content->transform().localPosition(), glm::vec3(0.0f));
        // The shipped window is 900 by 700, and its inner container is smaller by 80 and 230,
        // which leaves 820 by 470 for the content.
        const glm::vec2 templateInner = glm::vec2(900, 700) + glm::vec2(-80, -230);
        switch (mode) {
        case M::Outside: // the window grows by what the content lacks: (600, 400) - (820, 470)
            // The window ends up 900 + 600 - 820 = 680 wide and 700 + 400 - 470 = 630 high. Less
            // the same borders of 80 and 230, that is exactly the 600 by 400 of the content.
            EXPECT_EQ(frame->sizeDelta(), glm::vec2(900, 700) + glm::vec2(600, 400) - templateInner);
            EXPECT_EQ(window->ContainerInner()->size(), glm::vec2(600, 400));
            EXPECT_EQ(window->transform().localPosition(), glm::vec3(0, 50, 0));
            break;
        // The opposite direction: the window keeps its template size and the content is stretched
        // from 600 by 400 to 820 by 470.
        case M::Inside:
            EXPECT_EQ(frame->sizeDelta(), glm::vec2(900, 700));
            EXPECT_EQ(Content()->size(), templateInner);
            break;
        // Window and content are both anchored to the corners of their parents, so they follow the
        // screen and have no fixed size to compare.
        case M::Fullscreen:
            EXPECT_EQ(frame->anchorMin(), glm::vec2(0.0f));
            EXPECT_EQ(frame->anchorMax(), glm::vec2(1.0f));
            EXPECT_EQ(Content()->anchorMin(), glm::vec2(0.0f));
            EXPECT_EQ(Content()->anchorMax(), glm::vec2(1.0f));
            EXPECT_EQ(Content()->size(), window->ContainerInner()->size());
            break;
        }
        // Torn down, the window gives the content back to the dialog.
        host->RemoveInnerView(window);
        EXPECT_EQ(content->transform().parent(), &host->transform());
    }
    auto bad = host->GetNotCloseableConfig();
    // A value outside the enum has to be refused with an error that names the field. The exception
    // is caught by hand because the message is checked as well as the type.
    bad.WrapMode = static_cast<M>(7);
    try {
        host->WrapWindow(bad);
        ADD_FAILURE() << "no error";
    } catch (const platform::ArgumentOutOfRangeException& e) {
        EXPECT_NE(std::string(e.what()).find("WrapMode"), std::string::npos);
    }
}

TEST_F(WindowTest, ACloseClickMakesACloseButtonThatClosesTheDialog) {
    host->WrapWindow(host->GetNotCloseableConfig().SetText("Plain"));
    EXPECT_EQ(host->Window()->PivotButtonClose()->childCount(), 0u);
    // The first window is removed so that the second wrap begins without one and window below
    // cannot be the old object.
    host->RemoveInnerView(host->Window());

    host->WrapWindow(host->GetCloseableConfig().SetText("Title").SetFlags(SystemUi::WindowFlags::HideHeader));
    auto* window = host->Window();
    ASSERT_EQ(window->PivotButtonClose()->childCount(), 1u);
    auto* close = window->PivotButtonClose()->GetChild(0).gameObject().GetComponent<SystemUi::WidgetButton>();
    ASSERT_NE(close, nullptr);
    // The close button is an ordinary button in the style without background, so its background
    // image is switched off and just the content on it is drawn.
    EXPECT_EQ(close->Config().Style, SystemUi::WidgetButtonStyle::NoBackground);
    EXPECT_FALSE(close->Background()->enabled());
    // The title is made but hidden with the header.
    auto* title = window->ContainerHeader()->transform().GetChild(0).gameObject().GetComponentInChildren<platform::ui::Text>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Title");
    // Checked through the hierarchy, since hiding the header object hides the title below it
    // although the title itself is not switched off.
    EXPECT_FALSE(window->ContainerHeader()->gameObject().activeInHierarchy());
    Click(close);
    EXPECT_TRUE(host->ExitLocked());
}

TEST_F(WindowTest, ADialogCloseButtonKeepsItsLookAndClosesTheDialog) {
    int own = 0;
    auto* button = Create(SystemUi::ButtonConfig::CreateYellow().SetText("Later").SetActiveClick([&] { ++own; }));
    // Only the click action is replaced. Label and style stay as configured, and the button's own
    // action no longer runs, which the count of 0 confirms after the click.
    host->SetDialogCloseButton(button);
    EXPECT_EQ(Texts(button, button->PivotContentLower()), std::vector<std::string>{"Later"});
    EXPECT_EQ(button->Config().Style, SystemUi::WidgetButtonStyle::Yellow);
    Click(button);
    EXPECT_EQ(own, 0);
    EXPECT_TRUE(host->ExitLocked());
}

TEST_F(WindowTest, AStandardPopupFramesItsMessageAndItsButtonsCloseIt) {
    UseShipped("DialogStandardWithButtons");
    auto* single = SystemUi::ShowStandardWithButtons(*builder, "Plain title", "One", SystemUi::ButtonConfig::CreateGreen().SetText("Ok"));
    // A popup with a single button is muted and one with two is not. The second half checks the
    // latter on the same pooled dialog.
    EXPECT_TRUE(single->Mute);
    EXPECT_EQ(single->Text()->text(), "One");
    ASSERT_NE(single->Window(), nullptr);
    EXPECT_EQ(single->Container()->transform().parent(), &single->Window()->ContainerInner()->transform());
    // In this popup the window grows around the message, so its inner container takes the 900 by
    // 560 of the dialog's content.
    EXPECT_EQ(single->Window()->ContainerInner()->size(), glm::vec2(900, 560));
    auto* title = single->Window()->ContainerHeader()->transform().GetChild(0).gameObject().GetComponentInChildren<platform::ui::Text>();
    EXPECT_EQ(title->text(), "Plain title");
    ASSERT_EQ(single->PivotButtons()->childCount(), 1u);
    auto* only = single->PivotButtons()->GetChild(0).gameObject().GetComponent<SystemUi::WidgetButton>();
    EXPECT_EQ(platform::ui::RectTransform::Of(only->transform())->sizeDelta(), glm::vec2(644, 202));
    Click(only); // no click of its own: it closes
    EXPECT_TRUE(single->ExitLocked());
    // 30 frames are 0.5 s, well past the hide. The content has to leave the window and return to
    // the dialog before both are used again.
    Frames(30);
    EXPECT_FALSE(single->IsInited());
    EXPECT_EQ(single->Container()->transform().parent(), &single->transform()); // content back home

    int confirmed = 0;
    auto* popup = SystemUi::ShowStandardWithButtons(*builder, "", "Two", SystemUi::ButtonConfig::CreateYellow().SetText("Later"),
                                                   SystemUi::ButtonConfig::CreateGreen().SetText("Ok").SetActiveClick([&] { ++confirmed; }));
    // The same object comes back, so the checks after this one also cover what the first use could
    // have left behind: the mute flag, the single button and its click action.
    EXPECT_EQ(popup, single);
    EXPECT_FALSE(popup->Mute); // the pooled dialog built again is not left muted
    // InnerViews also contains the window, so the buttons are picked by type. They come in the
    // order in which they were passed.
    std::vector<SystemUi::WidgetButton*> buttons;
    for (auto* view : popup->InnerViews())
        if (auto* b = dynamic_cast<SystemUi::WidgetButton*>(view)) buttons.push_back(b);
    ASSERT_EQ(buttons.size(), 2u);
    // With two buttons the first is narrower, 444 against 644. Both keep the height of 202.
    EXPECT_EQ(platform::ui::RectTransform::Of(buttons[0]->transform())->sizeDelta(), glm::vec2(444, 202));
    EXPECT_EQ(platform::ui::RectTransform::Of(buttons[1]->transform())->sizeDelta(), glm::vec2(644, 202));
    Click(buttons[1]);
    EXPECT_EQ(confirmed, 1);
    // A button with an action of its own runs it and leaves the dialog open; closing is then up to
    // that action. The first button has none, so its click closes the dialog.
    EXPECT_FALSE(popup->ExitLocked());
    Click(buttons[0]);
    EXPECT_TRUE(popup->ExitLocked());
}

// A popup built through the view builder from the shipped templates, drawn offscreen at the
// window's scale after its show animation, checked by pixels and kept as docs/images/popup.png.
class PopupScreenshotTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // A skip or failure inside the base SetUp returns from that function alone, so a skip has
        // to be checked here before a window is opened.
        if (IsSkipped()) return;
        backend = Testing::OpenOffscreenWindow(540, 960);
        // The skip returns from SetUp and keeps the test body from running. TearDown still
        // follows, and its reset of the empty backend does nothing.
        if (!backend) GTEST_SKIP() << "no offscreen OpenGL here";
        root->AddComponent<platform::ui::RectTransform>();
        // The window is 540 by 960 pixels and the scale is 0.5, so the canvas measures 1080 by
        // 1920 units. A button 444 units wide covers 222 pixels.
        root->AddComponent<platform::ui::Canvas>()->SetScaleFactor(0.5f);
        // The base fixture made the layers before the root had a rectangle.
        for (const auto& layer : layers->OrderSettings()) platform::ui::RectTransform::Of(*layer.Root)->StretchToParent();
        // The real fade and popup templates replace the recipes made in code, since the pixels are
        // what counts here.
        for (const char* name : {"FadeDefault", "DialogStandardWithButtons"}) UseShipped(name);
        UseShippedTexts();
    }
    void TearDown() override {
        // The views are taken down while the window and its OpenGL context still exist; the
        // backend goes after them.
        WindowTest::TearDown();
        backend.reset();
    }
    // The colour at a point of the screen (pixels, origin bottom-left).
    std::array<int, 3> At(glm::vec2 screen) const { return Testing::PixelAt(frame, screen); }
    static glm::vec2 Centre(platform::Transform& t) {
        // Corner 0 is the bottom left and corner 2 the top right, so their mean is the centre.
        // World corners serve directly as pixel positions here.
        glm::vec3 c[4];
        platform::ui::RectTransform::Of(t)->GetWorldCorners(c);
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
    static bool Near(std::array<int, 3> p, std::uint32_t rgb, int tolerance) { return Testing::NearColour(p, rgb, tolerance); }
    std::unique_ptr<platform::SdlBackend> backend;
    platform::CapturedFrame frame;
};

TEST_F(PopupScreenshotTest, APopupWithWindowTitleTextAndTwoButtons) {
    // A light sky colour is set on purpose, so the darkening by the fade can be measured against a
    // known value.
    backend->SetClearColor({0xCF / 255.0f, 0xE3 / 255.0f, 0xF2 / 255.0f, 1.0f});
    auto* popup = SystemUi::ShowStandardWithButtons(*builder, "Popup_ChangeLanguage_Title", localization->GetLabel("Popup_ChangeLanguage_Text"),
                                                   SystemUi::ButtonConfig::CreateYellow().SetText("Later"),
                                                   SystemUi::ButtonConfig::CreateGreen().SetText("Restart"));
    Frames(30); // past the 0.25 s growth
    // Pixel positions are derived from the layout, so the popup has to stand at full size before
    // the frame is read.
    EXPECT_FLOAT_EQ(popup->transform().localScale().x, 1.0f);
    // The loop above moved the animation on; this call draws the result, and ReadPixels copies it.
    backend->RunFrame();
    frame = backend->renderer().ReadPixels();
    ASSERT_EQ(frame.Width, 540);
    ASSERT_TRUE(Testing::SaveFramePng(frame, "popup.png"));

    // The fade darkens the world behind: a corner is far darker than the clear sky.
    const auto corner = At({8, 8});
    // The clear colour adds up to 207 + 227 + 242 = 676, and six tenths of that are 405. The
    // corner has to stay below this sum.
    EXPECT_LT(corner[0] + corner[1] + corner[2], (0xCF + 0xE3 + 0xF2) * 6 / 10);
    // The window's paper behind the message, away from the text.
    const glm::vec2 inner = Centre(popup->Window()->ContainerInner()->transform());
    // 120 pixels above the centre are 240 canvas units, clear of the single line of message text.
    EXPECT_TRUE(Near(At(inner + glm::vec2(0, 120)), 0xFFF8EC, 12)) << At(inner)[0];
    // Each button's face below its label: the lower half carries the style's colour.
    std::vector<SystemUi::WidgetButton*> buttons;
    for (auto* view : popup->InnerViews())
        if (auto* b = dynamic_cast<SystemUi::WidgetButton*>(view)) buttons.push_back(b);
    ASSERT_EQ(buttons.size(), 2u);
    const std::pair<SystemUi::WidgetButton*, std::uint32_t> faces[] = {{buttons[0], 0xFFC53D}, {buttons[1], 0x5BBF4A}};
    for (const auto& [button, colour] : faces) {
        glm::vec3 c[4];
        platform::ui::RectTransform::Of(button->transform())->GetWorldCorners(c);
        // The sample lies 6 pixels inside the left edge and 12 below the middle, away from the
        // centred label and on the lower half of the face.
        const glm::vec2 face{c[0].x + 6, (c[0].y + c[1].y) / 2 - 12};
        EXPECT_TRUE(Near(At(face), colour, 30)) << At(face)[0] << "," << At(face)[1] << "," << At(face)[2];
        // The white label sits in the middle of its face.
        float sum = 0.0f;
        int white = 0;
        for (float x = c[0].x; x < c[2].x; x += 1)
            for (float y = c[0].y; y < c[1].y; y += 1)
                if (const auto p = At({x, y}); p[0] > 245 && p[1] > 245 && p[2] > 245) sum += x, ++white; // not the paper (#FFF8EC)
        // Enough white pixels are required first. That shows the label was drawn and keeps the
        // mean below from dividing by zero.
        ASSERT_GT(white, 40);
        // The mean x of the white pixels has to lie within 4 pixels of the middle of the button.
        // Letters are not symmetric, hence the allowance.
        EXPECT_NEAR(sum / static_cast<float>(white), (c[0].x + c[2].x) / 2, 4.0f);
    }
    // Button labels are bold: the same label drawn in the book weight covers clearly fewer
    // white pixels than the one on screen.
    {
        glm::vec3 c[4];
        platform::ui::RectTransform::Of(buttons[1]->transform())->GetWorldCorners(c);
        // Counts in the current frame. The lambda reads the member through At, so the same call
        // gives the new count once the frame has been replaced.
        const auto whiteIn = [&] {
            int count = 0;
            for (float x = c[0].x; x < c[2].x; x += 1)
                for (float y = c[0].y; y < c[1].y; y += 1)
                    if (const auto p = At({x, y}); p[0] > 245 && p[1] > 245 && p[2] > 245) ++count;
            return count;
        };
        const int drawn = whiteIn();
        auto* label = buttons[1]->PivotContentLower()->gameObject().GetComponentInChildren<platform::ui::Text>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->fontStyle(), platform::ui::FontStyles::Bold | platform::ui::FontStyles::UpperCase);
        // Only the bold flag is dropped. The capitals stay, so both counts are of the same letters
        // and differ by the weight alone.
        label->SetFontStyle(platform::ui::FontStyles::UpperCase);
        backend->RunFrame();
        // From here on frame holds the drawing with the lighter label. The checks that follow look
        // at the paper and the message, which this change does not touch.
        frame = backend->renderer().ReadPixels();
        const int book = whiteIn();
        // Bold has to cover over a quarter more: if the lighter weight gives 400 white pixels, the
        // drawn label needs more than 500.
        EXPECT_GT(drawn, book * 5 / 4) << drawn << " " << book;
    }
    // Both buttons fit the window side by side, centred under the message: paper on either
    // side of the pair, as wide on the left as on the right.
    glm::vec3 first[4], second[4], window[4];
    platform::ui::RectTransform::Of(buttons[0]->transform())->GetWorldCorners(first);
    platform::ui::RectTransform::Of(buttons[1]->transform())->GetWorldCorners(second);
    platform::ui::RectTransform::Of(popup->Window()->transform())->GetWorldCorners(window);
    EXPECT_LT(first[2].x, second[0].x);
    // The gap left of the first button is compared with the gap right of the second, so the pair
    // is centred although the buttons have different widths.
    EXPECT_NEAR(first[0].x - window[0].x, window[2].x - second[2].x, 1.0f);
    const float lineY = (first[0].y + first[1].y) / 2;
    EXPECT_TRUE(Near(At({first[0].x - 6, lineY}), 0xFFF8EC, 12));
    EXPECT_TRUE(Near(At({second[2].x + 6, lineY}), 0xFFF8EC, 12));
    // Glyphs of the message: dark ink pixels on the paper along its line.
    int ink = 0;
    const glm::vec2 text = Centre(popup->Text()->transform());
    for (float x = text.x - 150; x < text.x + 150; x += 1)
        for (float y = text.y - 15; y < text.y + 15; y += 1)
            if (const auto p = At({x, y}); p[0] + p[1] + p[2] < 300) ++ink;
    EXPECT_GT(ink, 40);
}


// The three button looks side by side in a popup, kept as docs/images/buttons.png: the yellow
// label outlined in ink, the green one plain, the grey (not interactable) one at 80 % white;
// labels drawn in capitals, the window title as its label is written.
TEST_F(PopupScreenshotTest, ButtonLabelsShowTheirStylesLookAndCapitals) {
    backend->SetClearColor({0xCF / 255.0f, 0xE3 / 255.0f, 0xF2 / 255.0f, 1.0f});
    auto* popup = SystemUi::ShowStandardWithButtons(*builder, "Popup_ChangeLanguage_Title", localization->GetLabel("Popup_ChangeLanguage_Text"),
                                                   SystemUi::ButtonConfig::CreateYellow().SetText("Later"),
                                                   SystemUi::ButtonConfig::CreateGreen().SetText("Restart"));
    // The third button joins the same row after the popup has been built. Made green and then
    // locked, it shows that the grey look follows the state and not the configured style.
    auto* locked = SystemUi::CreateButton(*builder, popup, popup->PivotButtons(),
                                         SystemUi::ButtonConfig::CreateGreen().SetText("Locked").SetSize({444, 202}));
    locked->SetInteractable(false);
    Frames(30);
    backend->RunFrame();
    frame = backend->renderer().ReadPixels();
    ASSERT_TRUE(Testing::SaveFramePng(frame, "buttons.png"));

    std::vector<SystemUi::WidgetButton*> buttons;
    for (auto* view : popup->InnerViews())
        if (auto* b = dynamic_cast<SystemUi::WidgetButton*>(view)) buttons.push_back(b);
    ASSERT_EQ(buttons.size(), 3u);
    struct Box {
        glm::vec2 min, max;
    };
    // The optional margin widens the box on all four sides. It is needed for the outline, which
    // reaches beyond the label's rectangle.
    const auto boxOf = [](platform::Transform& t, float grow = 0.0f) {
        glm::vec3 c[4];
        platform::ui::RectTransform::Of(t)->GetWorldCorners(c);
        return Box{{c[0].x - grow, c[0].y - grow}, {c[2].x + grow, c[2].y + grow}};
    };
    const auto count = [&](const Box& box, const std::function<bool(std::array<int, 3>)>& pred) {
        int n = 0;
        for (float x = box.min.x; x < box.max.x; x += 1)
            for (float y = box.min.y; y < box.max.y; y += 1) n += pred(At({x, y}));
        return n;
    };
    const auto labelOf = [](SystemUi::WidgetButton* button) {
        return button->PivotContentLower()->gameObject().GetComponentInChildren<platform::ui::Text>();
    };
    // The ink colour is 43, 47, 58, well below these limits, while its blends with a bright face
    // soon rise above them.
    const auto inkish = [](std::array<int, 3> p) { return p[0] < 90 && p[1] < 95 && p[2] < 105; };
    // Stricter than the 245 of the other test, because here full white has to be told from white
    // at 80 %.
    const auto white = [](std::array<int, 3> p) { return p[0] > 250 && p[1] > 250 && p[2] > 250; };

    // The yellow label: white letters in a ring of ink, all of it close around the letters; the
    // green label has no ink on its face, and neither has the grey one.
    {
        const Box face = boxOf(buttons[0]->transform());
        const Box around = boxOf(labelOf(buttons[0])->transform(), 3.0f);
        const int ring = count(face, inkish);
        EXPECT_GT(ring, 60);
        // Equal counts for the whole face and for the label with its margin of 3 pixels mean that
        // no ink lies elsewhere on the button.
        EXPECT_EQ(count(around, inkish), ring) << "ink away from the label";
        EXPECT_GT(count(around, white), 40);
        EXPECT_EQ(count(boxOf(buttons[1]->transform()), inkish), 0);
        EXPECT_EQ(count(boxOf(buttons[2]->transform()), inkish), 0);
    }
    // The grey label is white at 80 % over the face: no pixel brighter than that, and the
    // letters' insides reach it (the face under each row is read just left of the label).
    {
        const Box label = boxOf(labelOf(buttons[2])->transform());
        int full = 0, brighter = 0;
        for (float y = label.min.y; y < label.max.y; y += 1) {
            // The face is sampled afresh in every row because its colour changes with the height.
            // The sample 6 pixels left of the label is free of letters.
            const auto face = At({label.min.x - 6, y});
            for (float x = label.min.x; x < label.max.x; x += 1) {
                const auto p = At({x, y});
                for (int ch = 0; ch < 3; ++ch) {
                    // White at 80 % over the face: where the face has 150, the result is 204 + 30
                    // = 234. A fully white letter would read 255 and count as brighter.
                    const float expected = 0.8f * 255.0f + 0.2f * static_cast<float>(face[ch]);
                    brighter += static_cast<float>(p[ch]) > expected + 3.0f;
                    // Only the first channel adds to this count, so a pixel is counted at most
                    // once. The count of brighter values looks at all three channels.
                    full += ch == 0 && std::abs(static_cast<float>(p[ch]) - expected) <= 3.0f;
                }
            }
        }
        EXPECT_EQ(brighter, 0);
        EXPECT_GT(full, 30);
        EXPECT_EQ(count(label, white), 0);
        EXPECT_GT(count(boxOf(labelOf(buttons[1])->transform()), white), 40) << "the green label is full white";
    }
    // Case: each label is drawn exactly as its text in capitals; the title exactly as written.
    const auto differing = [&](const Box& box, const platform::CapturedFrame& other) {
        int n = 0;
        for (float x = box.min.x; x < box.max.x; x += 1)
            for (float y = box.min.y; y < box.max.y; y += 1) {
                const auto a = At({x, y}), b = Testing::PixelAt(other, {x, y});
                // The three channel differences are added up, and a sum of up to 6 passes as
                // equal, so small rounding differences in the drawing do not count.
                n += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) > 6;
            }
        return n;
    };
    auto* title = popup->Window()->ContainerHeader()->gameObject().GetComponentInChildren<platform::ui::Text>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Language");
    // The title comes first and is compared over the whole header; the buttons follow with their
    // full faces. The final checks rely on this order.
    std::vector<std::pair<platform::ui::Text*, Box>> shown{{title, boxOf(popup->Window()->ContainerHeader()->transform())}};
    for (auto* b : buttons) shown.emplace_back(labelOf(b), boxOf(b->transform()));
    const platform::CapturedFrame written = frame;
    // The texts themselves are turned into capitals and drawn again. A label that is already drawn
    // in capitals then gives the same picture, while the title, shown as written, has to change.
    for (auto& [text, box] : shown) text->SetText(platform::text::TextLayout::ToUpper(text->text()));
    backend->RunFrame();
    const platform::CapturedFrame capitals = backend->renderer().ReadPixels();
    // The first frame is put back because differing compares the member frame with the one passed
    // in. With the new frame in both places there would be no difference at all.
    frame = written;
    EXPECT_GT(differing(shown[0].second, capitals), 100) << "the title is drawn as written, not in capitals";
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_EQ(differing(shown[i].second, capitals), 0) << shown[i].first->text();
}


// Every row of the view builder over the shipped templates of the index: the template key, the
// layer and flags, the fade, the animation and what reached BuildView, in order.
class BuilderRowsTest : public WindowTest {
protected:
    // The index is a JSON array of template names, so a template added to it is loaded here
    // without a change to the code. The host popup was already made by the base fixture from the
    // simple recipe.
    void SetUp() override {
        WindowTest::SetUp();
        const auto index = platform::TextResources::Load(std::string(ViewTemplates::Folder) + "/Index");
        ASSERT_TRUE(index.has_value());
        for (const auto& key : nlohmann::json::parse(*index)) UseShipped(key.get<std::string>());
        UseShippedTexts();
    }
    // The animation a dialog was handed over with, read from the state it starts in.
    static DialogAnimationType StartedWith(::Ui::DialogBase* dialog) {
        // Valid only before a frame has run, since the animation leaves its start state with the
        // first one. Scale is asked first; a dialog at full size that starts below y = 0 slides
        // in.
        if (dialog->transform().localScale().x == 0.0f) return DialogAnimationType::ScaleFromZero;
        if (platform::ui::RectTransform::Of(dialog->transform())->anchoredPosition().y < 0.0f) return DialogAnimationType::SlideFromBottom;
        return DialogAnimationType::None;
    }
    static std::string KeyOf(const Core::Client::Ui::WidgetBase* view) {
        const std::string& name = view->gameObject().name();
        // Copies are named after their template with \"(Clone)\" at the end:
        // \"WidgetTimer(Clone)\" gives \"WidgetTimer\". A name without the suffix is returned
        // whole, because find then yields npos.
        return name.substr(0, name.find("(Clone)"));
    }
    template <class T>
    static std::vector<T*> Inner(Core::Client::Ui::WidgetBase* view) {
        // Goes through the direct inner views in their order and keeps those of the wanted type.
        // Views nested deeper are not searched.
        std::vector<T*> out;
        for (auto* inner : view->InnerViews())
            if (auto* t = dynamic_cast<T*>(inner)) out.push_back(t);
        return out;
    }
    static glm::vec2 SizeOf(Core::Client::Ui::WidgetBase* view) { return platform::ui::RectTransform::Of(view->transform())->sizeDelta(); }
    static std::string TitleOf(::Ui::DialogBase* dialog) {
        // Needs a window whose header has a child, as is the case after WrapWindow with a title.
        // Without them the chain of calls has nothing to follow.
        return dialog->Window()->ContainerHeader()->transform().GetChild(0).gameObject().GetComponentInChildren<platform::ui::Text>()->text();
    }
};

TEST_F(BuilderRowsTest, DialogRows) {
    using SystemUi::ButtonConfig;
    // A row holds the call and what it must lead to. The options are pointers to the shared
    // constants, and an empty fade name would stand for a dialog without a fade.
    const struct {
        const char* row;
        std::function<::Ui::DialogBase*()> show;
        const char* key;
        const Core::Client::Ui::ShowDialogOptions* options;
        const char* fade;
        DialogAnimationType animation;
        std::function<void(::Ui::DialogBase*)> built;
    } rows[] = {
        {"ShowStandardWithButtons, one button",
         [&] { return SystemUi::ShowStandardWithButtons(*builder, "Plain title", "Message", ButtonConfig::CreateGreen().SetText("Ok")); },
         "DialogStandardWithButtons", &Options::Popup, "FadeDefault", DialogAnimationType::ScaleFromZero,
         [](::Ui::DialogBase* d) {
             auto* dialog = static_cast<SystemUi::DialogStandardWithButtons*>(d);
             EXPECT_TRUE(dialog->Mute);
             EXPECT_EQ(TitleOf(dialog), "Plain title"); // as given
             EXPECT_EQ(dialog->Text()->text(), "Message");
             const auto buttons = Inner<SystemUi::WidgetButton>(dialog);
             // A fatal assertion in this lambda leaves the lambda alone, which is enough to
             // protect the index access below it. The row loop then continues.
             ASSERT_EQ(buttons.size(), 1u);
             EXPECT_EQ(SizeOf(buttons[0]), glm::vec2(644, 202));
         }},
        {"ShowStandardWithButtons, two buttons",
         [&] {
             return SystemUi::ShowStandardWithButtons(*builder, "Popup_ChangeLanguage_Title", "Message", ButtonConfig::CreateYellow().SetText("First"),
                                                     ButtonConfig::CreateGreen().SetText("Second"));
         },
         "DialogStandardWithButtons", &Options::Popup, "FadeDefault", DialogAnimationType::ScaleFromZero,
         [](::Ui::DialogBase* d) {
             auto* dialog = static_cast<SystemUi::DialogStandardWithButtons*>(d);
             // The same parameter took plain text in the row above. A title that is a known key is
             // translated, and one that is not appears as given.
             EXPECT_EQ(TitleOf(dialog), "Language"); // a label key
             const auto buttons = Inner<SystemUi::WidgetButton>(dialog);
             ASSERT_EQ(buttons.size(), 2u);
             EXPECT_EQ(buttons[0]->Config().ContentConfigLower->Label, "First");
             EXPECT_EQ(SizeOf(buttons[0]), glm::vec2(444, 202));
             EXPECT_EQ(buttons[1]->Config().ContentConfigLower->Label, "Second");
             EXPECT_EQ(SizeOf(buttons[1]), glm::vec2(644, 202));
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.row);
        ::Ui::DialogBase* dialog = row.show();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(KeyOf(dialog), row.key);
        const auto element = history.GetHistoryElement(dialog);
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(dialog->Layer(), row.options->Layer);
        // Layer and flags are compared in the history as well, since that is the record the
        // builder consults when it closes dialogs or looks for the top view.
        EXPECT_EQ(element->ShowOptions().Layer, row.options->Layer);
        EXPECT_EQ(element->ShowOptions().Flags, row.options->Flags);
        if (*row.fade) {
            ASSERT_NE(element->WidgetBackgroundFade(), nullptr);
            EXPECT_EQ(KeyOf(element->WidgetBackgroundFade()), row.fade);
        } else {
            EXPECT_EQ(element->WidgetBackgroundFade(), nullptr);
        }
        EXPECT_TRUE(animator->IsOnScreen(dialog));
        // Read directly after the show, with no frame in between, because the start state is what
        // gives the animation away.
        EXPECT_EQ(StartedWith(dialog), row.animation);
        row.built(dialog);
        // Closes the row's dialog, and in the first round the host popup too, so the next row
        // begins with an empty popup layer. The rows go through the builder and do not need host.
        builder->CloseAllDialogs();
        Frames(2);
    }
}

TEST_F(BuilderRowsTest, WidgetRows) {
    using SystemUi::ButtonConfig;
    using Pivot = platform::Transform;
    const glm::vec4 red{1, 0, 0, 1};
    const auto text = [](Core::Client::Ui::WidgetBase* v) { return static_cast<SystemUi::WidgetPartText*>(v)->RichText()->text(); };
    using Make = std::function<Core::Client::Ui::WidgetBase*(Pivot*)>;
    using Check = std::function<void(Core::Client::Ui::WidgetBase*)>;
    // One widget call with its expected template key and a check of what reached the view. Most
    // rows expect the view under the pivot; the window row turns that off.
    struct Row {
        std::string row;
        Make make;
        std::string key;
        Check built;
        bool underPivot = true;
    };
    std::vector<Row> rows = {
        {"CreateTimer with a config",
         [&](Pivot* p) {
             return SystemUi::CreateTimer(*builder, host, p, SystemUi::WidgetTimerConfig::Create(times->DateTime() + std::chrono::seconds(65),
                                                                                      Ui::Tools::TimeFormatMode::Colon_MinutesSeconds, {}));
         },
         "WidgetTimer",
         [&](auto* v) {
             // The device clock stands still while this frame runs, so exactly 65 s remain and the
             // label reads 1:05.
             Frames(1); // the label follows at the next tick
             EXPECT_EQ(static_cast<SystemUi::WidgetTimer*>(v)->Label()->text(), "1:05");
         }},
        {"CreateTimer", [&](Pivot* p) { return SystemUi::CreateTimer(*builder, host, p); }, "WidgetTimer", [](auto*) {}},
        {"CreatePartImage", [&](Pivot* p) { return SystemUi::CreatePartImage(*builder, host, p, "Coin"); }, "WidgetPartImage",
         [](auto* v) { EXPECT_EQ(static_cast<SystemUi::WidgetPartImage*>(v)->Image()->spriteName(), "Coin"); }},
        {"CreateButton", [&](Pivot* p) { return SystemUi::CreateButton(*builder, host, p, ButtonConfig::CreateYellow().SetText("Go")); }, "WidgetButton",
         [](auto* v) {
             auto* button = static_cast<SystemUi::WidgetButton*>(v);
             EXPECT_EQ(button->Config().Style, SystemUi::WidgetButtonStyle::Yellow);
             EXPECT_EQ(button->Background()->spriteName(), "Button_Yellow");
         }},
        {"CreateWindowModal",
         [&](Pivot* p) { return SystemUi::CreateWindowModal(*builder, host, p, Content(), host->GetNotCloseableConfig().SetText("Framed")); },
         "WidgetWindowModal",
         [&](auto* v) {
             EXPECT_EQ(content->transform().parent(), &static_cast<SystemUi::WidgetWindow*>(v)->ContainerInner()->transform());
             // The pivot passed in is not used as the parent. The window moves in where the
             // content was, under the host, and the content moves into the window.
             EXPECT_EQ(v->transform().parent(), &host->transform()); // takes the place of what it frames
         },
         false},
        {"CreateThrobber", [&](Pivot* p) { return SystemUi::CreateThrobber(*builder, host, p); }, "WidgetThrobber", [](auto*) {}},
        {"CreateDropdown", [&](Pivot* p) { return SystemUi::CreateDropdown(*builder, host, p, {"a"}, {"Shown"}, {}); }, "WidgetDropdown",
         [](auto* v) { EXPECT_EQ(static_cast<SystemUi::WidgetDropdown*>(v)->Control()->options().at(0).text, "Shown"); }},
        {"CreateEmpty", [&](Pivot* p) { return Ui::CreateEmpty(*builder, host, p); }, "WidgetEmpty", [](auto*) {}},
        {"CreateGroupHeader", [&](Pivot* p) { return Ui::CreateGroupHeader(*builder, host, p, "Group"); }, "WidgetGroupHeader",
         [](auto* v) { EXPECT_EQ(static_cast<::Ui::WidgetGroupHeader*>(v)->_label->text(), "Group"); }},
        {"CreateWarning", [&](Pivot* p) { return Ui::CreateWarning(*builder, host, p, "Careful"); }, "WidgetWarning",
         [](auto* v) { EXPECT_EQ(static_cast<::Ui::WidgetWarning*>(v)->_labelText->text(), "Careful"); }},
        {"CreateTabButton", [&](Pivot* p) { return Ui::CreateTabButton(*builder, host, p, [] {}); }, "WidgetTabButton", [](auto*) {}},
        {"CreateSliderWithLabel", [&](Pivot* p) { return Ui::CreateSliderWithLabel(*builder, host, p, "On", "Off", 1.0f, {}); },
         "WidgetSliderWithLabel", [](auto* v) { EXPECT_EQ(static_cast<::Ui::WidgetSliderWithLabel*>(v)->_labelTitle->text(), "On"); }},
        {"CreateProgressBar", [&](Pivot* p) { return Ui::CreateProgressBar(*builder, host, p); }, "WidgetProgressBar", [](auto*) {}},
        {"CreateProgressBarSlicedImage", [&](Pivot* p) { return Ui::CreateProgressBarSlicedImage(*builder, host, p); },
         "WidgetProgressBarSlicedImage", [](auto* v) { EXPECT_NE(dynamic_cast<::Ui::WidgetProgressBarSlicedImage*>(v), nullptr); }},
    };
    using ColouredText = SystemUi::WidgetPartText* (*)(ViewBuilderManager&, ViewBuilderManager::Parent*, Pivot*, const std::string&,
                                                       const glm::vec4&, platform::ui::FontStyles);
    using PlainTexts = SystemUi::WidgetPartText* (*)(ViewBuilderManager&, ViewBuilderManager::Parent*, Pivot*, const std::string&,
                                                     platform::ui::FontStyles);
    // The text functions are overloaded with and without a colour, so a plain address would be
    // ambiguous. The two pointer types pick the overload, and one table covers both forms for each
    // size.
    const struct {
        const char* size;
        ColouredText coloured;
        PlainTexts plain;
    } texts[] = {{"30", &SystemUi::CreatePartText30, &SystemUi::CreatePartText30},
                 {"42", &SystemUi::CreatePartText42, &SystemUi::CreatePartText42},
                 {"48", &SystemUi::CreatePartText48, &SystemUi::CreatePartText48},
                 {"60", &SystemUi::CreatePartText60, &SystemUi::CreatePartText60},
                 {"72", &SystemUi::CreatePartText72, &SystemUi::CreatePartText72},
                 {"100", &SystemUi::CreatePartText100, &SystemUi::CreatePartText100},
                 {"Header", &SystemUi::CreatePartTextHeader, &SystemUi::CreatePartTextHeader}};
    for (const auto& t : texts) {
        const std::string key = std::string("WidgetPartText") + t.size;
        // The function pointer is copied into the lambda because t changes with the loop, while
        // the row runs after it. What is captured by reference lives to the end of the test.
        rows.push_back({"CreatePartText" + std::string(t.size) + " coloured",
                        [&, f = t.coloured](Pivot* p) { return f(*builder, host, p, "Red", red, platform::ui::FontStyles::Bold); }, key,
                        [&](auto* v) {
                            EXPECT_EQ(text(v), "Red");
                            EXPECT_EQ(static_cast<SystemUi::WidgetPartText*>(v)->RichText()->color(), red);
                        }});
        rows.push_back({"CreatePartText" + std::string(t.size),
                        [&, f = t.plain](Pivot* p) { return f(*builder, host, p, "Plain", platform::ui::FontStyles::Normal); }, key,
                        [&](auto* v) { EXPECT_EQ(text(v), "Plain"); }});
    }
    for (const auto& row : rows) {
        SCOPED_TRACE(row.row);
        // A fresh parent for each row, so a view from an earlier row cannot be mistaken for the
        // one under test.
        auto place = platform::GameObject::Create("Place");
        place->AddComponent<platform::ui::RectTransform>();
        Core::Client::Ui::WidgetBase* view = row.make(&place->transform());
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(KeyOf(view), row.key);
        if (row.underPivot) {
            EXPECT_EQ(view->transform().parent(), &place->transform());
        }
        EXPECT_EQ(view->Parent(), host);
        EXPECT_EQ(view->Layer(), Core::Client::Ui::WidgetBase::WidgetLayer);
        EXPECT_TRUE(view->IsDynamicCreated());
        // Widgets are tied to their parent view and have no history entry of their own; that
        // record is for dialogs and screens.
        EXPECT_EQ(history.GetHistoryElement(view), nullptr);
        EXPECT_FALSE(animator->IsOnScreen(dynamic_cast<::Ui::DialogBase*>(view)));
        row.built(view);
        host->RemoveInnerView(view);
        // The view has gone back to its pool but the object still exists, so it can be asked
        // whether its teardown ran.
        EXPECT_FALSE(view->IsInited());
    }
}

// The generic forms the rows go through: a dialog is built before the animator takes it and
// focused after; a screen is never queued and has no fade.
TEST_F(ViewBuilderTest, GenericFormsBuildThenAnimateThenFocus) {
    auto* popup = ShowPopup();
    // The log shows the sequence: BuildView ran while the animator did not know the dialog, and
    // focus came after it had taken it. Content is thus complete before the start state of the
    // animation is applied.
    EXPECT_EQ(popup->calls, (std::vector<std::string>{"build free", "focus held"}));
    auto* instant = builder->ShowDialog<TestPopup>("TestPopup", Options::Tutorial, DialogFadeBackgroundType::None, DialogAnimationType::None);
    // The same order holds without an animation: an immediate show also passes through the
    // animator, so the dialog is held when it receives focus.
    EXPECT_EQ(instant->calls, (std::vector<std::string>{"build free", "focus held"}));
    EXPECT_EQ(history.GetHistoryElement(instant)->WidgetBackgroundFade(), nullptr);
    EXPECT_EQ(instant->Layer(), Options::Tutorial.Layer);
    // The dialog type is reused as a screen because it keeps the log. Focus arrives here too, but
    // \"free\" shows that the animator was not involved.
    auto* screen = builder->ShowScreen<TestPopup>("TestPopup", Options::Screen);
    EXPECT_EQ(screen->calls, (std::vector<std::string>{"build free", "focus free"}));
    EXPECT_EQ(history.GetHistoryElement(screen)->WidgetBackgroundFade(), nullptr);
    auto* inner = builder->CreateWidget<TestPopup>(popup, &popup->transform(), "TestPopup");
    // A view created as an inner widget is built and nothing more: it gets no focus call, since
    // that belongs to views shown on a layer.
    EXPECT_EQ(inner->calls, std::vector<std::string>{"build free"});
    EXPECT_EQ(inner->Parent(), popup);
}

} // namespace
} // namespace AppSystems
