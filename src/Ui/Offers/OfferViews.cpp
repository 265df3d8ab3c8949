/*
 * Shows offers as on-screen buttons and as the dialogs in which they are bought. The container
 * listens to the showcase's temporary and permanent events and hands each offer to its own widget,
 * which shrinks, swaps its content and grows back. A tap opens a dialog with a layout picked by
 * offer id or, for other ids, the starter pack dialog filled from the shop's composite block.
 * CustomCreate finds the child nodes by path and BuildView fills them, so it has to run first.
 */
#include "Ui/Offers/OfferViews.h"

#include "AppSystems/ViewBuilder/ViewBuilderManager.h"
#include "Base/Exceptions.h"
#include "Core/Client/Ui/ShowDialogOptions.h"
#include "Definitions/DefinitionsHolder.h"
#include "Gui/Graphic.h"
#include "Gui/Layout.h"
#include "Tween/Tween.h"
#include "Helpers/ColorHelper.h"
#include "Scene/SceneFile.h"
#include "Ui/Helpers/RewardsHelper.h"
#include "Ui/Offers/OffersViewBuilder.h"
#include "Ui/Screens/ScreenParts.h"
#include "Ui/Widgets/WidgetOfferButton.h"

namespace Ui {

using Definitions::Offers::OffersConstants;
using SystemUi::ButtonConfig;
namespace Sb = Definitions::Shop::ShopBlocks;

// The text a label carries in the layout is its localization key. Capture must therefore run
// before Apply overwrites that text; capturing afterwards would store a translation as the key.
// Paths without a text are skipped.
void TemplateLabels::Capture(const platform::Transform& root, std::initializer_list<const char*> paths) {
    _labels.clear();
    for (const char* path : paths)
        if (auto* text = ScreenParts::Find<platform::ui::Text>(root, path)) _labels.emplace_back(text, text->text());
}

// Works from the stored keys, not from what the labels show now, so it can run again on every
// build.
void TemplateLabels::Apply(const AppSystems::LocalizationManager& localization) const {
    for (const auto& [text, key] : _labels) text->SetText(localization.GetLabel(key));
}

void WidgetInnerShopOfferView::CustomCreate() {
    _imageBgr = ScreenParts::Find<platform::ui::Image>(transform(), "Background");
    _imageIcon = ScreenParts::Find<platform::ui::Image>(transform(), "Icon");
    _label = ScreenParts::Find<platform::ui::Text>(transform(), "Label");
}

// The slot definition gives the colour and icon, the offer's reward gives the label. An unknown
// offer id or an index past the rewards makes at() throw; a negative index becomes a huge size_t
// and fails the same way.
void WidgetInnerShopOfferView::BuildView(const std::string& offerId, int rewardIndex, const Definitions::Shop::CompositeShopOfferSlotDef& slotDef) {
    const auto& rewards = _gameContext->Defs->Offers->Offers.at(offerId).Rewards;
    if (_imageBgr) _imageBgr->SetColor(Helpers::ColorHelper::ToColor(slotDef.ColorBgr.ColorHex));
    if (_imageIcon) _imageIcon->SetSpriteName(slotDef.OverrideIconSprite);
    if (_label)
        _label->SetText(RewardsHelper::GetDefaultRewardLabel(*_gameContext->Defs, *Localization, rewards.at(static_cast<size_t>(rewardIndex)).get()));
}

// Looks at direct children only and keeps their order, which becomes the slot index in
// BuildInnerOfferViews. A missing container gives an empty list.
std::vector<WidgetInnerShopOfferView*> FindInnerOfferViews(const platform::Transform& root, const std::string& containerPath) {
    std::vector<WidgetInnerShopOfferView*> views;
    if (const platform::Transform* container = root.Find(containerPath))
        for (platform::Transform* child : container->children())
            if (auto* view = child->gameObject().GetComponent<WidgetInnerShopOfferView>()) views.push_back(view);
    return views;
}

void BuildInnerOfferViews(AppSystems::ViewBuilderManager& builder, WidgetGameBase* parent, const std::vector<WidgetInnerShopOfferView*>& views,
                          const Definitions::Shop::CompositeShopOfferDef& def, const Game::OfferLogic& offer) {
    // A view needs both a slot definition and a reward. With 4 views, 3 slots and 2 rewards, shown
    // is 2: views 0 and 1 are built, 2 and 3 are hidden. Slots beyond the last view are not shown.
    const size_t shown = std::min(def.SlotDefs.size(), offer.Def().Rewards.size());
    for (size_t i = 0; i < views.size(); ++i) {
        views[i]->gameObject().SetActive(i < shown);
        if (i < shown) builder.AddInnerView(parent, views[i], offer.Id(), static_cast<int>(i), def.SlotDefs[i]);
    }
}

void DialogBaseOffer::CustomCreate() {
    DialogBase::CustomCreate();
    _widgetClaimButton = ScreenParts::Find<WidgetOfferButton>(transform(), "Content/ClaimButton");
    _widgetCloseButton = ScreenParts::Find<SystemUi::WidgetButton>(transform(), "Content/PivotClose/CloseButton");
    _texts.Capture(transform(), {"Content/Title", "Content/Description"});
}

void DialogBaseOffer::BuildView(const std::string& offerId, std::function<void()> onClaim, std::function<void()> onClose) {
    BuildOfferDialog(offerId, std::move(onClaim), std::move(onClose));
}

// The build steps common to the offer dialogs, kept apart from BuildView because the starter
// pack's BuildView takes other parameters. Either callback may be empty, as when OpenOfferDialog
// passes nullptr; the handlers test them before the call.
void DialogBaseOffer::BuildOfferDialog(const std::string& offerId, std::function<void()> onClaim, std::function<void()> onClose) {
    _offerId = offerId;
    _onClaim = std::move(onClaim);
    _onClose = std::move(onClose);
    _texts.Apply(*Localization);
    _viewBuilder->AddInnerView(this, _widgetCloseButton, ButtonConfig::CreateNoSpriteChange().SetActiveClick([this] { OnCloseButtonClick(); }));
    _viewBuilder->AddInnerView(this, _widgetClaimButton, offerId, true, [this] { OnPurchaseSucceed(); });
    // The click is tracked when the dialog is built, not when the claim button is tapped.
    _offersLogicManager->TrackOfferClicked(offerId);
}

// The caller's callback runs first, before the dialog is asked to close.
void DialogBaseOffer::OnCloseButtonClick() {
    if (_onClose) _onClose();
    HandleCloseClicked();
}

// Goes to HandleCloseClicked directly rather than through OnCloseButtonClick, so a purchase calls
// onClaim but not onClose.
void DialogBaseOffer::OnPurchaseSucceed() {
    if (_onClaim) _onClaim();
    HandleCloseClicked();
}

void DialogOfferStarterPack::CustomCreate() {
    DialogBaseOffer::CustomCreate();
    _widgetsInnerShopOfferView = FindInnerOfferViews(transform(), "Content/Slots");
}

// The slots come from def and the rewards from the offer's logic; the two are paired by index, so
// their order must agree.
void DialogOfferStarterPack::BuildView(const Definitions::Shop::CompositeShopOfferDef& def, const std::string& offerId,
                                       std::function<void()> onClaim, std::function<void()> onClose) {
    BuildOfferDialog(offerId, std::move(onClaim), std::move(onClose));
    BuildInnerOfferViews(*_viewBuilder, this, _widgetsInnerShopOfferView, def, _offersLogicManager->GetOffer(offerId));
}

// Looks the offer up by _offerId, so it is meaningful only after BuildView has set the id.
const Definitions::Offers::OfferDef& DialogOfferStarterPack::Def() const { return _offersLogicManager->GetOffer(_offerId).Def(); }

void WidgetOfferOnScreen::CustomCreate() {
    _widgetTimer = ScreenParts::Find<SystemUi::WidgetTimer>(transform(), "Timer");
    _widgetButton = ScreenParts::Find<SystemUi::WidgetButton>(transform(), "PivotButton/Button");
    _imageIcon = ScreenParts::Find<platform::ui::Image>(transform(), "PivotButton/Button/ButtonStandard/AnimationRoot/Icon");
    _rectTransform = platform::ui::RectTransform::Of(transform());
    auto* element = _rectTransform ? _rectTransform->layoutElement() : nullptr;
    // The full height, read here before SetHeight can collapse it to 0. A positive preferred
    // height wins; with a preferred height of 0 and a rect 180 high, the result is 180.
    _sizeVertical = element && element->preferredHeight() > 0.0f ? element->preferredHeight() : (_rectTransform ? _rectTransform->sizeDelta().y : 0.0f);
}

// Swap can leave the widget at height 0 or partly scaled, so both are put back for the next use.
// The tweens are killed first, or a running one could overwrite the restored scale.
void WidgetOfferOnScreen::CustomUninit() {
    platform::tween::Tweens::Kill(this);
    _logic = nullptr;
    SetHeight(_sizeVertical);
    transform().SetLocalScale(glm::vec3(1.0f));
    WidgetGameBase::CustomUninit();
}

void WidgetOfferOnScreen::BuildView() {
    _viewBuilder->AddInnerView(this, _widgetButton, ButtonConfig::CreateNoSpriteChange().SetActiveClick([this] { OpenOfferDialog(); }));
    _viewBuilder->AddInnerView(this, _widgetTimer, SystemUi::WidgetTimerConfig::CreateDefault());
    // No offer is set yet; Swap shows the timer once an offer with an expiration arrives.
    _widgetTimer->gameObject().SetActive(false);
}

float WidgetOfferOnScreen::Height() const {
    auto* element = _rectTransform ? _rectTransform->layoutElement() : nullptr;
    return element ? element->preferredHeight() : 0.0f;
}

// Sets the rect and the layout element alike, so that Height() and the parent's layout agree with
// the drawn size. The width is kept, and the rebuild lets the neighbours move.
void WidgetOfferOnScreen::SetHeight(float height) {
    if (!_rectTransform) return;
    _rectTransform->SetSizeDelta({_rectTransform->sizeDelta().x, height});
    if (auto* element = _rectTransform->layoutElement()) element->SetPreferredHeight(height);
    platform::ui::LayoutRebuilder::MarkLayoutForRebuild(*_rectTransform);
}

// Null means there is nothing to show. _logic changes at once, while the visible content follows
// only after the shrink in Swap. The widget does not own the offer.
void WidgetOfferOnScreen::SetOffer(Game::OfferLogic* offer) {
    _logic = offer;
    _processAggregator->RegisterCoroutine(Swap(offer), 0);
}

// Shrinks, changes the content while the widget is tiny, then grows back. Tweens carry this widget
// as their id, so the kill at the start stops those of an earlier swap from fighting over the
// scale. The button goes off first and comes back only for a non-null offer.
Core::Client::Routine WidgetOfferOnScreen::Swap(Game::OfferLogic* offer) {
    platform::tween::Tweens::Kill(this);
    _widgetButton->gameObject().SetActive(false);
    platform::tween::DOScale(transform(), 0.01f, AnimationTime)->SetId(this);
    co_yield Core::Client::CoroutineSystemWaitForSeconds(AnimationTime);
    if (offer) {
        _widgetButton->gameObject().SetActive(true);
        // An earlier null offer may have collapsed the height to 0.
        SetHeight(_sizeVertical);
        if (_imageIcon) _imageIcon->SetSpriteName(offer->Def().IconMainScreenCarousel);
        _offersLogicManager->TrackOfferShowed(offer->Id());
        // A one-time permanent offer has no countdown, so its timer is hidden and stopped; any
        // other offer counts down to its expiration time.
        _widgetTimer->gameObject().SetActive(!offer->IsOneTimePermanent());
        if (offer->IsOneTimePermanent()) _widgetTimer->StopTimer();
        else _widgetTimer->SetTimer(SystemUi::WidgetTimerConfig::Create(offer->GetExpirationTime(), Tools::TimeFormatMode::Text_Auto));
    } else {
        // Takes the widget's space out of the layout, so no gap stays where the offer stood.
        SetHeight(0.0f);
        _widgetTimer->StopTimer();
        _widgetTimer->gameObject().SetActive(false);
    }
    // Runs for an empty widget too; at height 0 the restored scale leaves it collapsed.
    platform::tween::DOScale(transform(), 1.0f, AnimationTime)->SetId(this);
    co_yield Core::Client::CoroutineSystemWaitForSeconds(AnimationTime);
}

void WidgetOfferOnScreen::OpenOfferDialog() {
    // The Ui:: is needed: this method has the same name and hides the free function. Without an
    // offer a tap does nothing.
    if (_logic) Ui::OpenOfferDialog(*_viewBuilder, *_gameContext->Defs, _logic->Id());
}

void WidgetOffersContainer::CustomCreate() {
    _containerOffers = transform().Find("ContainerOffers");
    // A layout without the inner node puts the offers directly under this widget.
    if (!_containerOffers) _containerOffers = &transform();
}

// The order matters: the handlers use both widgets, so these are created before the subscriptions,
// and the showcase is asked to change last so that the updates it raises find their listeners.
void WidgetOffersContainer::BuildView() {
    _widgetOfferPermanent = CreateOfferOnScreen(*_viewBuilder, this, _containerOffers);
    _widgetOfferTemporary = CreateOfferOnScreen(*_viewBuilder, this, _containerOffers);
    _subscribeAggregator->ListenGameEvent(_offersShowcase->UpdateTemporaryShowcase, this, &WidgetOffersContainer::UpdateTemporary);
    _subscribeAggregator->ListenGameEvent(_offersShowcase->UpdatePermanentShowcase, this, &WidgetOffersContainer::UpdatePermanent);
    _offersShowcase->ChangeShowcaseTemporary();
    _offersShowcase->ChangeShowcasePermanent();
}

void WidgetOffersContainer::UpdateTemporary(Game::OfferLogic* offer) { _widgetOfferTemporary->SetOffer(offer); }

void WidgetOffersContainer::UpdatePermanent(Game::OfferLogic* offer) { _widgetOfferPermanent->SetOffer(offer); }

WidgetOffersContainer* CreateOffersContainer(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot) {
    return builder.CreateWidget<WidgetOffersContainer>(parent, pivot, "WidgetOffersContainer");
}

WidgetOfferOnScreen* CreateOfferOnScreen(ViewBuilder& builder, ViewBuilder::Parent* parent, ViewBuilder::Pivot* pivot) {
    return builder.CreateWidget<WidgetOfferOnScreen>(parent, pivot, "WidgetOfferOnScreen");
}

// Null means the offer has no layout of its own, and OpenOfferDialog then takes the composite
// path. A new offer with its own layout needs a line here.
const char* OfferDialogLayout(const std::string& offerId) {
    if (offerId == OffersConstants::DoubleMining) return "DialogOfferDoubleMining";
    if (offerId == OffersConstants::NoAds) return "DialogOfferNoAds";
    if (offerId == OffersConstants::OfflineIncome) return "DialogOfferOfflineIncome";
    if (offerId == OffersConstants::AdditionalCleaningBots) return "DialogOfferAdditionalCleaningBots";
    if (offerId == OffersConstants::SpeedUpProduction) return "DialogOfferSpeedUpProduction";
    return nullptr;
}

// The result points into the definitions and is valid only as long as they are. Blocks of other
// kinds are skipped. If the first composite block holds A and a second holds B, asking for B gives
// null.
const Definitions::Shop::CompositeShopOfferDef* FindCompositeOfferDef(const Definitions::DefinitionsHolder& defs, const std::string& offerId) {
    if (!defs.Shop) return nullptr;
    for (const auto& block : defs.Shop->ShopBlocks) {
        const auto* composite = dynamic_cast<const Sb::CompositeOffersShopBlockDef*>(block.get());
        if (!composite) continue;
        for (const auto& offer : composite->Offers)
            if (offer.OfferId == offerId) return &offer;
        return nullptr; // the first composite block only
    }
    return nullptr;
}

// An own layout is tried before the shop definitions, so an offer that has both opens its own
// dialog.
void OpenOfferDialog(AppSystems::ViewBuilderManager& builder, const Definitions::DefinitionsHolder& defs, const std::string& offerId) {
    if (const char* layout = OfferDialogLayout(offerId)) {
        ShowOfferDialog(builder, layout, offerId, nullptr, nullptr);
        return;
    }
    const auto* composite = FindCompositeOfferDef(defs, offerId);
    // Refused with the design data; a lookup here would fail in the player's hands.
    if (!composite) throw platform::KeyNotFoundException("Offer " + offerId + " has no composite definition in the first composite offers block");
    ShowOfferStarterPack(builder, *composite, offerId, nullptr, nullptr);
}

// The layouts named in OfferDialogLayout share this one class, which finds its nodes by path; a
// new layout must keep the paths used in DialogBaseOffer::CustomCreate.
DialogBaseOffer* ShowOfferDialog(ViewBuilder& builder, std::string_view layoutKey, const std::string& offerId, std::function<void()> onClaim,
                                 std::function<void()> onClose) {
    return builder.ShowDialog<DialogBaseOffer>(layoutKey, Core::Client::Ui::Options::Popup, AppSystems::DialogFadeBackgroundType::FadeDefault,
                                               AppSystems::DialogAnimationType::ScaleFromZero, offerId, std::move(onClaim), std::move(onClose));
}

// def comes before the offer id here because the arguments follow
// DialogOfferStarterPack::BuildView.
DialogOfferStarterPack* ShowOfferStarterPack(ViewBuilder& builder, const Definitions::Shop::CompositeShopOfferDef& def,
                                             const std::string& offerId, std::function<void()> onClaim, std::function<void()> onClose) {
    return builder.ShowDialog<DialogOfferStarterPack>("DialogOfferStarterPack", Core::Client::Ui::Options::Popup,
                                                      AppSystems::DialogFadeBackgroundType::FadeDefault,
                                                      AppSystems::DialogAnimationType::ScaleFromZero, def, offerId, std::move(onClaim),
                                                      std::move(onClose));
}

// The strings are the component names scene files refer to, so renaming one means changing the
// scenes as well.
void RegisterOffersComponents() {
    using platform::SceneComponents;
    SceneComponents::Register<WidgetInnerShopOfferView>("WidgetInnerShopOfferView");
    SceneComponents::Register<DialogBaseOffer>("DialogBaseOffer");
    SceneComponents::Register<DialogOfferStarterPack>("DialogOfferStarterPack");
    SceneComponents::Register<WidgetOfferOnScreen>("WidgetOfferOnScreen");
    SceneComponents::Register<WidgetOffersContainer>("WidgetOffersContainer");
}

} // namespace Ui
