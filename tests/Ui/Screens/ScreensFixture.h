#pragma once
// The view layer over the real scheduler, tweens and injection, with the shipped templates of
// the screens and dialogs under test; the views are shown through the view builder.
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Backend/FrameLoop.h"
#include "App/Time.h"
#include "AppSystems/AppTime/TimeManager.h"
#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "AppSystems/Ui/ViewTemplates.h"
#include "AppSystems/ViewBuilder/ViewBuilderManager.h"
#include "Assets/AssetFolders.h"
#include "Assets/TextResources.h"
#include "Core/Client/Coroutines/CoroutineManager.h"
#include "Core/Client/FrameTime/FrameTimeProvider.h"
#include "Core/Client/Ui/CanvasVisualizer.h"
#include "Core/Client/Ui/FakeViews.h"
#include "Scene/SceneFile.h"
#include "Tween/Tween.h"
#include "platform/Storage/MemoryPreferencesStore.h"

namespace TestSupport {

// Keeps the numbers too: the sound volumes are floats.
class VolumeStore : public MemoryPreferencesStore {
public:
    std::map<std::string, float> Floats;
    float GetFloat(const std::string& key, float fallback) const override {
        auto it = Floats.find(key);
        return it == Floats.end() ? fallback : it->second;
    }
    void SetFloat(const std::string& key, float value) override { Floats[key] = value; }
};

// The view layer: the templates in use, the factory and its history, the layer canvases and
// their visualizer, the dialog animator, localization and the view builder. Its owner
// registers it in a scope, starts it after the scope is set and stops it before the scope goes.
class ViewLayer {
public:
    // Once per program: the source assets and the view components.
    static void RegisterTemplatesOnce() {
        static const bool registered = [] {
            platform::TextResources::AddRoot(platform::SourceAssetsFolder());
            AppSystems::ViewTemplates::RegisterComponents();
            return true;
        }();
        (void)registered;
    }
    // Before the scope is built: the language read from the store.
    void InitLocalization() {
        languageStore.SetString("Language", "English");
        localization->InitManager(); // the shipped settings and default dictionary
    }
    void RegisterViewLayer(AppSystems::ContainerBuilder& b) {
        b.RegisterInstance(localization);
        b.RegisterInstance(std::make_shared<AppSystems::HardTutorialAggregator>());
        b.RegisterInstance(builder);
    }
    void StartViewLayer() {
        animator->InitManager();
        root = platform::GameObject::Create("Ui");
        layers = root->AddComponent<Core::Client::Ui::CanvasLayerCollection>();
        layers->Init(Core::Client::Ui::UiLayers::AllLayers);
        visualizer = std::make_unique<Core::Client::Ui::CanvasVisualizer>(layers, &history);
        for (const char* name : {"FadeDefault", "WidgetButton", "WidgetPartText48", "WidgetPartText30", "WidgetPartImage",
                                 "WidgetPartTextHeader", "WidgetWindowModal"})
            UseShipped(name);
    }
    void StopViewLayer() {
        visualizer.reset();
        platform::tween::Tweens::Reset();
        animator->UninitManager();
    }

    // The template as shipped under assets/Ui/Templates.
    void UseShipped(const std::string& name) {
        const auto text = platform::TextResources::Load(std::string(AppSystems::ViewTemplates::Folder) + "/" + name);
        ASSERT_TRUE(text.has_value()) << name;
        auto node = nlohmann::ordered_json::parse(*text);
        views.recipes[name] = [node, name](platform::GameObject& go) { platform::SceneFile::BuildInto(go, node, name); };
    }

    Core::Client::Ui::Testing::FakeViews views;
    Core::Client::Ui::LayersHistory history;
    Core::Client::Ui::UiFactory factory{&views, &views, &history};
    MemoryPreferencesStore languageStore;
    std::shared_ptr<AppSystems::LocalizationManager> localization = std::make_shared<AppSystems::LocalizationManager>(&languageStore);
    std::shared_ptr<AppSystems::DialogQueueAnimator> animator = std::make_shared<AppSystems::DialogQueueAnimator>();
    std::shared_ptr<AppSystems::ViewBuilderManager> builder =
        std::make_shared<AppSystems::ViewBuilderManager>(&factory, animator.get(), localization.get());
    platform::GameObjectPtr root;
    Core::Client::Ui::CanvasLayerCollection* layers = nullptr;
    std::unique_ptr<Core::Client::Ui::CanvasVisualizer> visualizer;
};

class ScreensFixture : public ::testing::Test, public ViewLayer {
protected:
    void SetUp() override {
        platform::FrameLoop::Reset();
        RegisterTemplatesOnce();
        coroutines->SetTimeProvider(&Core::Client::FrameTimeProvider::Instance());
        InitLocalization();
        context->TimeManager = times.get();
        AppSystems::ContainerBuilder b;
        b.RegisterInstance(coroutines);
        b.RegisterInstance(context);
        b.RegisterInstance(times);
        b.RegisterType<Core::Client::ProcessAggregator>([](const AppSystems::LifetimeScope& s) {
            return std::make_shared<Core::Client::ProcessAggregator>(s.Resolve<Core::Client::CoroutineManager>().get());
        });
        b.RegisterType<AppSystems::GameSubscribeAggregator>();
        RegisterViewLayer(b);
        Register(b);
        AppSystems::DependencyScope::SetApplicationBuilder(std::move(b));
        coroutines->InitManager();
        times->InitManager();
        StartViewLayer();
    }
    void TearDown() override {
        StopViewLayer();
        times->UninitManager();
        coroutines->UninitManager();
        platform::FrameLoop::Reset();
        AppSystems::DependencyScope::Reset();
        localization->UninitManager();
        platform::Time::SetTimeScale(1.0f);
    }
    // Further registrations of a test's fixture.
    virtual void Register(AppSystems::ContainerBuilder&) {}

    void Frames(int count, double dt = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i) platform::FrameLoop::RunFrame(dt);
    }

    std::shared_ptr<Core::Client::CoroutineManager> coroutines = std::make_shared<Core::Client::CoroutineManager>();
    std::int64_t deviceClockMs = 1'800'000'000'000;
    std::shared_ptr<AppSystems::GameContext> context = std::make_shared<AppSystems::GameContext>();
    std::shared_ptr<AppSystems::TimeManager> times =
        std::make_shared<AppSystems::TimeManager>(nullptr, [this] { return deviceClockMs; });
};

} // namespace TestSupport
