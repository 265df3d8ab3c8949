/*
 * Brings the whole client up for a test and holds the test back until the game can be used. SetUp
 * starts the client, then steps frames until Loaded() is true or 900 frames have gone by, and
 * asserts the result. Get resolves from the game scope without checking it, so it may be called
 * only once that scope exists.
 */
#pragma once
// The whole client headless on a fresh profile, loaded into the game, for the tutorial tests.
#include <memory>
#include <string>

#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/Scenes/ScenesManager.h"
#include "AppSystems/SystemState/GameRestarter.h"
#include "Backend/HeadlessBackend.h"
#include "Support/HeadlessClientFixture.h"
#include "Support/PlayerInput.h"

namespace Game::Testing {

class TutorialClientFixture : public TestSupport::HeadlessClientFixture {
protected:
    explicit TutorialClientFixture(std::string folderPrefix) : HeadlessClientFixture(std::move(folderPrefix)) {}
    void SetUp() override {
        HeadlessClientFixture::SetUp();
        Start();
        for (int i = 0; i < 900 && !Loaded(); ++i) Player.Frames();
        ASSERT_TRUE(Loaded());
        Player.Frames(30);
    }
    static bool Loaded() {
        using AppSystems::DependencyScope;
        // SetUp polls this while the scope may still be missing or disposed, so both count as not
        // loaded.
        if (AppSystems::GameRestarter::IsRestarting() || !DependencyScope::Game() || DependencyScope::Game()->IsDisposed()) return false;
        auto scenes = DependencyScope::Game()->TryResolve<AppSystems::ScenesManager>();
        return scenes && scenes->LoadingDone() && !scenes->LoadingFailed();
    }
    template <class T>
    static std::shared_ptr<T> Get() { return AppSystems::DependencyScope::Game()->Resolve<T>(); }

    platform::HeadlessBackend Backend;
    // Built from Backend, which must stay declared above it.
    TestSupport::PlayerInput Player{Backend};
};

} // namespace Game::Testing
