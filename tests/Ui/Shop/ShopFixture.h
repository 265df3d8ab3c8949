#pragma once
// The whole client headless on a fresh profile with the tutorials done, at a chosen rank, and
// the shop's parts as the player sees them.
#include <string>
#include <vector>

#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "Backend/HeadlessBackend.h"
#include "Definitions/DefinitionsHolder.h"
#include "Game/Features/Ranks/RanksLogicManager.h"
#include "Game/GameView/GameScreen/GameScreensController.h"
#include "Game/GameView/LobbyDialogs/LobbyDialogsController.h"
#include "Gui/Controls.h"
#include "Support/HeadlessClientFixture.h"
#include "Support/PlayerInput.h"
#include "SystemUi/WidgetButton.h"
#include "SystemUi/WidgetWindow.h"
#include "Ui/Lobby/LobbyOverlays.h"
#include "Ui/Shop/DialogShop.h"
#include "Ui/Shop/ShopBlocks.h"

namespace ShopTesting {

template <class T>
T& Get() {
    return *AppSystems::DependencyScope::Game()->Resolve<T>();
}

// Every tutorial line done, so no step takes the screen.
inline void FinishTutorials() {
    auto& context = Get<AppSystems::GameContext>();
    for (const auto& [id, line] : context.Defs->HardTutorials->Lines) context.GameData->HardTutorial.LineSavePoints[id] = "Finish";
}

inline void SetRank(int rank) {
    auto& ranks = Get<Game::RanksLogicManager>();
    ranks.Data().Rank = rank;
    ranks.OnRankChanged.Invoke();
}

inline glm::vec2 Centre(const platform::Transform& t) { return TestSupport::PlayerInput::CentreOf(t); }

inline Ui::DialogShop* OpenShop() {
    return dynamic_cast<Ui::DialogShop*>(Get<Game::LobbyDialogsController>().CurrentDialog());
}

// The blocks shown, top to bottom: a block's id, or an offer block's offer id.
inline std::vector<std::string> Blocks(const Ui::DialogShop& shop) {
    std::vector<std::string> out;
    for (platform::Transform* child : shop._containerShopBlocks->children()) {
        if (!child->gameObject().activeSelf()) continue;
        if (auto* block = child->gameObject().GetComponent<Ui::WidgetShopBlockBase>()) out.push_back(block->ShopBlockId());
        else if (auto* offer = child->gameObject().GetComponent<Ui::WidgetOfferShopBlockBase>()) out.push_back(offer->OfferId());
    }
    return out;
}

inline glm::vec2 ClosePoint(const Ui::DialogBase& dialog) {
    const auto* cross = dialog.Window()->PivotButtonClose()->gameObject().GetComponentInChildren<SystemUi::WidgetButton>();
    return Centre(cross->transform());
}

class ShopClientFixture : public TestSupport::HeadlessClientFixture {
protected:
    ShopClientFixture() : HeadlessClientFixture("dravolt_shop_") {}

    void StartAt(int rank) {
        Start();
        RunUntilLoaded(Backend, 900);
        FinishTutorials();
        SetRank(rank);
        Player.Frames(60);
    }
    void Settle() { Player.Frames(90); }
    // The shop by its footer button.
    Ui::DialogShop* TapShop() {
        const auto* button = Get<Game::GameScreensController>().GetLobbyButton(AppSystems::LobbyMenuButtonType::Shop);
        Player.Tap(Centre(button->ButtonUiRect()->transform()));
        Settle();
        return OpenShop();
    }
    // Drags the shop's list until the part is inside its viewport, then taps it.
    void TapInShop(Ui::DialogShop& shop, const platform::Transform& part) {
        glm::vec3 c[4];
        platform::ui::RectTransform::Of(shop._scrollRectShopBlocks->viewport()->transform())->GetWorldCorners(c);
        const float bottom = c[0].y + 70.0f, top = c[2].y - 70.0f, x = (c[0].x + c[2].x) * 0.5f;
        for (int i = 0; i < 30; ++i) {
            const float y = Centre(part).y;
            if (y > bottom && y < top) break;
            const float mid = (bottom + top) * 0.5f;
            // Content below the view comes up by a drag upwards (y grows upwards).
            const float step = y < bottom ? 160.0f : -160.0f;
            Player.Drag({x, mid - step / 2}, {x, mid + step / 2}, 10, 30);
        }
        Player.Tap(Centre(part));
        Settle();
    }

    platform::HeadlessBackend Backend;
    TestSupport::PlayerInput Player{Backend};
};

} // namespace ShopTesting
