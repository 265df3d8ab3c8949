/*
 * Checks how a press of the back key travels through the open views. BackButtonManager goes
 * through the layers in a fixed order, newest view first, and stops at the first view that takes
 * the press. The key comes from a headless backend and the open views from a fake layer table;
 * each view asked adds its name to one shared list, so a case can compare the exact sequence of
 * questions.
 */
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Backend/ProcessState.h"
#include "Backend/FrameLoop.h"
#include "Backend/HeadlessBackend.h"
#include "AppSystems/BackButton/BackButtonManager.h"
#include "AppSystems/BackButton/IBackPressedProcessor.h"
#include "AppSystems/Loader/SystemViews.h"
#include "AppSystems/SystemState/ApplicationStateHandler.h"
#include "Scene/GameObject.h"

namespace {

using namespace AppSystems;

// Notes that it was asked, then gives its fixed answer: true ends the search, false passes the
// press on. It holds only a reference to the list, which must be alive at each press.
class View : public platform::Component, public IBackPressedProcessor {
public:
    View(std::string name, bool takes, std::vector<std::string>& asked) : _name(std::move(name)), _takes(takes), _asked(asked) {}
    bool NotifyBackPressed() override {
        _asked.push_back(_name);
        return _takes;
    }

private:
    std::string _name;
    bool _takes;
    std::vector<std::string>& _asked;
};

// A component without IBackPressedProcessor, for checking that the manager tests for the interface
// and does not assume it.
class PlainView : public platform::Component {};

class FakeLayers : public IViewLayers {
public:
    // A layer that was not filled gives an empty list, so the manager can ask for its full set of
    // layers in every case.
    std::vector<platform::Component*> GetAllViews(const std::string& layer) const override {
        auto it = Open.find(layer);
        return it == Open.end() ? std::vector<platform::Component*>{} : it->second;
    }
    std::map<std::string, std::vector<platform::Component*>> Open;
};

class BackButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes first, so that the handler and the object holding the views are created after the
        // reset and not caught by it.
        platform::ProcessState::Reset();
        Handler = ApplicationStateHandler::Create();
        Holder = platform::GameObject::Create("Views");
        Manager = std::make_unique<BackButtonManager>(Handler, &Layers);
        Manager->InitManager();
    }
    void TearDown() override {
        Manager->UninitManager();
        platform::ProcessState::Reset();
    }
    // Opens a view on a layer (newest last); name "-" is a view that takes no part.
    void Open(const std::string& layer, const std::string& name, bool takes) {
        // The cast gives both branches a common type, as pointers to the sibling classes PlainView
        // and View do not convert to each other.
        platform::Component* view = name == "-" ? static_cast<platform::Component*>(Holder->AddComponent<PlainView>())
                                                : Holder->AddComponent<View>(name, takes, Asked);
        Layers.Open[layer].push_back(view);
    }
    void PressBack() {
        // The press is handled in the frame that Step runs, so the two calls belong together.
        Backend.PressKey(platform::KeyCode::Escape);
        Backend.Step(1.0 / 60);
    }
    platform::HeadlessBackend Backend;
    ApplicationStateHandler* Handler = nullptr;
    platform::GameObjectPtr Holder;
    FakeLayers Layers;
    std::unique_ptr<BackButtonManager> Manager;
    std::vector<std::string> Asked;
};

TEST_F(BackButtonTest, PressGoesThroughLayersInOrderNewestFirstUntilTaken) {
    struct Opened {
        const char* layer;
        const char* name;
        bool takes;
    };
    struct Case {
        const char* title;
        std::vector<Opened> views;
        std::vector<std::string> asked;
    };
    // Read together, the cases give the order Error, Loader, Dialog, DialogOverScreen2, Screen. In
    // the third case the screen is listed first and still asked last; age matters only within a
    // layer. DialogOverScreen1, Tutorial and Login take no part, even with views that would take
    // the press.
    const std::vector<Case> cases = {
        {"dialog over a screen", {{"Screen", "lobby", true}, {"Dialog", "stock", true}}, {"stock"}},
        {"error dialog over the loader", {{"Loader", "loader", true}, {"Error", "error", true}}, {"error"}},
        {"screen only when nothing above took it",
         {{"Screen", "lobby", true}, {"Error", "e", false}, {"Loader", "l", false}, {"Dialog", "d", false},
          {"DialogOverScreen2", "o", false}},
         {"e", "l", "d", "o", "lobby"}},
        {"newer dialog first", {{"Dialog", "older", true}, {"Dialog", "newer", true}}, {"newer"}},
        {"declining newer dialog passes to the older", {{"Dialog", "older", true}, {"Dialog", "newer", false}},
         {"newer", "older"}},
        {"views without the interface are skipped", {{"Dialog", "d", true}, {"Dialog", "-", false}}, {"d"}},
        {"other layers are never asked",
         {{"DialogOverScreen1", "x", true}, {"Tutorial", "t", true}, {"Login", "g", true}, {"Screen", "s", false}},
         {"s"}},
        {"nobody open", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // The manager keeps its pointer to this table, so it is emptied in place. Views of earlier
        // cases remain on Holder, but are no longer listed and so are not asked.
        Layers.Open.clear();
        Asked.clear();
        for (const auto& v : c.views) Open(v.layer, v.name, v.takes);
        PressBack();
        EXPECT_EQ(Asked, c.asked);
    }
}

TEST_F(BackButtonTest, NoPressNoQuestionsAndShutDownStopsListening) {
    Open("Dialog", "d", true);
    Backend.Step(1.0 / 60);
    EXPECT_TRUE(Asked.empty());
    PressBack();
    EXPECT_EQ(Asked.size(), 1u);
    // The view is still open and would take the press, so an unchanged count shows that the
    // manager has stopped listening.
    Manager->UninitManager();
    PressBack();
    EXPECT_EQ(Asked.size(), 1u);
    // TearDown shuts the manager down once more, so it is brought back to the initialised state
    // first.
    Manager->InitManager();
}

} // namespace
