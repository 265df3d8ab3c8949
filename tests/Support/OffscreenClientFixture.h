#pragma once
// The running game shot for pictures: the whole client in an offscreen window (540x960) on a
// stepped clock, over a fresh data folder or a given profile, in a chosen language. A test
// opens its view by taps (`Player`) or by a call, waits for its show animation and writes the
// frame as a PNG into the test data folder; `ShootInBothLanguages` makes the English and the
// Russian picture of the same scene and joins them side by side, ready for docs/images.
//   class LobbyPictures : public TestSupport::OffscreenClientFixture {
//   protected: LobbyPictures() : OffscreenClientFixture("dravolt_lobby_pictures_") {}
//   };
//   TEST_F(LobbyPictures, Fresh) {
//       if (!Window) SKIP_WITHOUT_OFFSCREEN_GL("");
//       const auto shots = ShootInBothLanguages("lobby-fresh.png", [&] { Player->Tap({270, 60}); });
//       EXPECT_NE(shots[0].Pixels, shots[1].Pixels);
//   }
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "Backend/SdlBackend.h"
#include "Display/FrameCapture.h"
#include "Game/GameView/WorldDrawing.h"
#include "Support/HeadlessClientFixture.h"
#include "Support/OffscreenWindow.h"
#include "Support/PlayerInput.h"

namespace TestSupport {

class OffscreenClientFixture : public HeadlessClientFixture {
protected:
    static constexpr int Width = 540;
    static constexpr int Height = 960;

    explicit OffscreenClientFixture(std::string folderPrefix) : HeadlessClientFixture(std::move(folderPrefix)) {}

    // Opens the window; `Window` stays null where there is no offscreen OpenGL (the test
    // then skips with SKIP_WITHOUT_OFFSCREEN_GL).
    void SetUp() override;
    void TearDown() override;

    // Before StartClient: the saved profile the client loads (the JSON of "Profile").
    void UseProfile(const std::string& profileJson);
    // Starts the client in `language` ("English" or "Russian") and runs until the game is
    // loaded and its first moves have settled.
    void StartClient(const std::string& language = "English");
    // Changes the language as the settings dialog does: stored, then the client restarts
    // into it; returns once the game is loaded again.
    void SwitchLanguage(const std::string& language);
    // Runs `change` on the loaded game, saves, and restarts so that every view is built
    // from the changed profile.
    void PrepareProfile(const std::function<void()>& change);
    // Frames until no dialog waits for its show animation, then `settleSeconds` more (the
    // last animation and the layouts after it).
    void WaitForShow(float settleSeconds = 0.6f);
    // The frame drawn now; written as `file` into the test data folder when named.
    platform::CapturedFrame Shoot(const std::string& file = "");
    // The same scene in English and in Russian: for each language the client is started (or
    // restarted into it), `open` opens the scene, the show is waited for and the frame taken;
    // the two are written side by side (English left) as `file`. `shot` (when given) runs
    // after each frame is taken, with the scene still open (0 English, 1 Russian), for
    // checks of that language's views. Returns {English, Russian}.
    std::array<platform::CapturedFrame, 2> ShootInBothLanguages(const std::string& file, const std::function<void()>& open,
                                                                const std::function<void(size_t)>& shot = {});
    // Two frames of equal height joined left to right.
    static platform::CapturedFrame SideBySide(const platform::CapturedFrame& left, const platform::CapturedFrame& right);
    // Two frames of equal width, `top` above `below`.
    static platform::CapturedFrame Stacked(const platform::CapturedFrame& top, const platform::CapturedFrame& below);
    // Writes a frame into the test data folder.
    static void Write(const platform::CapturedFrame& frame, const std::string& file);

    template <class T>
    static std::shared_ptr<T> Get() {
        return AppSystems::DependencyScope::Game()->Resolve<T>();
    }
    bool Started() const { return _started; }

    std::unique_ptr<platform::SdlBackend> Window;
    std::unique_ptr<PlayerInput> Player;

private:
    void RunUntilLoaded();

    std::unique_ptr<Game::WorldDrawing> _drawing;
    bool _started = false;
};

} // namespace TestSupport
