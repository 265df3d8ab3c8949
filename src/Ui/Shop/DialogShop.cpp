/*
 * Fills the shop dialog from the design data: BuildView walks the block definitions, and
 * BuildBlock picks the widget to create by each definition's dynamic type. The pointers to the two
 * booster blocks are set during that walk and serve GetUseBoosterButtonAndScrollToBooster until
 * CustomUninit clears them. CustomCreate has to run first, since it finds the scroll rect and the
 * container the blocks are placed in.
 */
#include "Ui/Shop/DialogShop.h"

#include "AppSystems/ViewBuilder/ViewBuilderManager.h"
#include "Base/Exceptions.h"
#include "Definitions/DefinitionsHolder.h"
#include "Gui/Controls.h"
#include "Gui/Layout.h"
#include "Tween/Tween.h"
#include "Ui/Boosters/WidgetBooster.h"
#include "Ui/Helpers/UiHelper.h"
#include "Ui/Offers/OfferViews.h"
#include "Ui/Offers/OffersViewBuilder.h"
#include "Ui/Screens/ScreenParts.h"
#include "Ui/Shop/ShopBlocks.h"
#include "Ui/Shop/ShopViewBuilder.h"

namespace Ui {

namespace Sb = Definitions::Shop::ShopBlocks;
using Definitions::Offers::OffersConstants;

namespace {
// A pointer cast gives null on a mismatch, where a reference cast would throw, so BuildBlock can
// try one type after another.
template <class T>
const T* As(const Sb::ShopBlockBaseDef& def) {
    return dynamic_cast<const T*>(&def);
}
} // namespace

void DialogShop::CustomCreate() {
    DialogLobbyBase::CustomCreate();
    if (auto* content = transform().Find("Content")) SetContainer(platform::ui::RectTransform::Of(*content));
    _scrollRectShopBlocks = ScreenParts::Find<platform::ui::ScrollRect>(transform(), "Content/ScrollShopBlocks");
    _containerShopBlocks = transform().Find("Content/ScrollShopBlocks/Viewport/Content");
}

void DialogShop::CustomUninit() {
    // Stops the scroll started by GetUseBoosterButtonAndScrollToBooster, which is tagged with this
    // dialog; otherwise it could go on moving the list after the dialog has closed.
    platform::tween::Tweens::Kill(this);
    _widgetBoostersShopBlock = nullptr;
    _widgetTimeSkipBoostersShopBlock = nullptr;
    DialogLobbyBase::CustomUninit();
}

void DialogShop::BuildView() {
    WrapWindow(GetCloseableConfig().SetText(Localization->GetLabel("LobbyButton_Shop")));
    // Cleared before the walk because a booster block may be missing or above the player's rank; a
    // lookup must then find null, not the block of an earlier build.
    _widgetBoostersShopBlock = nullptr;
    _widgetTimeSkipBoostersShopBlock = nullptr;
    const int rank = _ranksLogic->GetRank();
    // The rank bound is inclusive: at rank 3 a block with MinRank 3 is built and one with MinRank
    // 4 is left out. Null entries are skipped.
    for (const auto& def : _gameContext->Defs->Shop->ShopBlocks)
        if (def && def->MinRank <= rank) BuildBlock(*def);
    // The layout is rebuilt before the scroll position is set, because a normalized position is
    // relative to the content's size, which the new blocks have just changed.
    if (auto* content = _containerShopBlocks ? platform::ui::RectTransform::Of(*_containerShopBlocks) : nullptr)
        platform::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    if (_scrollRectShopBlocks) _scrollRectShopBlocks->SetVerticalNormalizedPosition(1.0f);
}

void DialogShop::BuildBlock(const Sb::ShopBlockBaseDef& def) {
    auto& builder = *_viewBuilder;
    if (const auto* boosters = As<Sb::BoostersShopBlockDef>(def)) {
        _widgetBoostersShopBlock = CreateBoostersShopBlock(builder, this, _containerShopBlocks, *boosters);
    } else if (const auto* composite = As<Sb::CompositeOffersShopBlockDef>(def)) {
        for (const auto& offer : composite->Offers) {
            // Of the composite offers only the starter pack has a block, and only while it is
            // ready; the others are passed over without an error.
            if (offer.OfferId != OffersConstants::StarterPack || !_offersLogic->IsOneTimeOfferReady(offer.OfferId)) continue;
            // The click handler holds the offer by reference, so the design data must outlive the
            // block.
            CreateOfferStarterPackShopBlock(builder, this, _containerShopBlocks, offer, offer.OfferId, [this, &offer] {
                ShowOfferStarterPack(*_viewBuilder, offer, offer.OfferId, nullptr, nullptr);
            });
        }
    } else if (const auto* grid = As<Sb::GridShopBlockDef>(def)) {
        CreateGridShopBlock(builder, this, _containerShopBlocks, *grid);
    } else if (const auto* timeSkip = As<Sb::TimeSkipBoostersShopBlockDef>(def)) {
        _widgetTimeSkipBoostersShopBlock = CreateTimeSkipBoostersShopBlock(builder, this, _containerShopBlocks, *timeSkip);
    } else if (const auto* dynamic = As<Sb::DynamicItemsShopBlockDef>(def)) {
        // A locked feature leaves the block out quietly; it does not fall through to the exception
        // below.
        if (_dynamicShopItemsLogic->FeatureUnlocked()) CreateDynamicItemsShopBlock(builder, this, _containerShopBlocks, *dynamic);
    } else if (const auto* individual = As<Sb::IndividualOffersShopBlockDef>(def)) {
        for (const auto& offerId : individual->OfferIds) {
            // Null means the offer has no single-offer layout, and it is skipped like one that is
            // not ready. The click handler below copies the id, so it does not depend on the loop
            // variable.
            const char* layout = OfferShopBlockLayout(offerId);
            if (!layout || !_offersLogic->IsOneTimeOfferReady(offerId)) continue;
            CreateOfferShopBlock(builder, this, _containerShopBlocks, layout, offerId,
                                 [this, offerId] { OpenOfferDialog(*_viewBuilder, *_gameContext->Defs, offerId); });
        }
    } else {
        // The design data's check refuses such a block at load.
        throw platform::ArgumentOutOfRangeException("shopBlock");
    }
}

SystemUi::WidgetButton* DialogShop::GetUseBoosterButtonAndScrollToBooster(const std::string& boosterId) {
    WidgetGameBase* block = nullptr;
    SystemUi::WidgetButton* button = nullptr;
    WidgetBooster* row = nullptr;
    WidgetTimeSkipBooster* card = nullptr;
    // The booster block is asked first and wins if both hold the id. The two lookups need separate
    // variables because their row types differ.
    if (_widgetBoostersShopBlock && _widgetBoostersShopBlock->TryGetBoosterWidget(boosterId, row)) {
        block = _widgetBoostersShopBlock;
        button = row->_widgetButtonActivate;
    } else if (_widgetTimeSkipBoostersShopBlock && _widgetTimeSkipBoostersShopBlock->TryGetBoosterWidget(boosterId, card)) {
        block = _widgetTimeSkipBoostersShopBlock;
        button = card->_widgetButtonActivate;
    }
    if (!block) return nullptr;
    if (_scrollRectShopBlocks) {
        // The tween runs for ScrollToBoosterSeconds while the button is returned at once, so the
        // caller gets it before the scroll has ended. SetId(this) is what lets CustomUninit stop
        // it.
        const float to = UiHelper::GetVerticalNormalizedPositionInParent(*platform::ui::RectTransform::Of(block->transform()));
        platform::tween::DOVerticalNormalizedPos(*_scrollRectShopBlocks, to, ScrollToBoosterSeconds)->SetId(this);
    }
    return button;
}

} // namespace Ui
