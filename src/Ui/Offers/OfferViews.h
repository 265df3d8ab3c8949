#pragma once
// The offers' views outside the shop: the two lobby slots fed by the showcase, the offer
// dialog in its five layouts, the composite (starter pack) dialog and its reward slot.
// Every take goes through the claim button, which charges through the offer; a real-money
// price is shown and never sold.
#include <functional>
#include <string>
#include <vector>

#include "AppSystems/LocalProfile/GameContext.h"
#include "Definitions/Shop/ShopDef.h"
#include "Game/Features/Offers/OffersLogicManager.h"
#include "Game/Features/OffersShowcase/OffersShowcaseLogic.h"
#include "SystemUi/WidgetButton.h"
#include "SystemUi/WidgetTimer.h"
#include "Ui/Base/WidgetGameBase.h"

namespace Ui {

class WidgetOfferButton;

// Labels whose template text is their label key (an offer layout's title and description):
// the keys are read once from the template, the texts put in on each build.
class TemplateLabels {
public:
    void Capture(const platform::Transform& root, std::initializer_list<const char*> paths);
    void Apply(const AppSystems::LocalizationManager& localization) const;

private:
    std::vector<std::pair<platform::ui::Text*, std::string>> _labels;
};

// One reward of a composite offer: the slot's colour and icon, the reward's label.
class WidgetInnerShopOfferView : public WidgetGameBase {
public:
    void CustomCreate() override;
    void BuildView(const std::string& offerId, int rewardIndex, const Definitions::Shop::CompositeShopOfferSlotDef& slotDef);

    platform::ui::Image* _imageBgr = nullptr;
    platform::ui::Image* _imageIcon = nullptr;
    platform::ui::Text* _label = nullptr;

    DRAVOLT_VIEW_INJECT(WidgetGameBase, _gameContext)

private:
    AppSystems::GameContext* _gameContext = nullptr;
};

// The template slot views of a composite offer, each built from its slot definition; a view
// without a definition (or without a reward) is hidden rather than read past the lists.
void BuildInnerOfferViews(AppSystems::ViewBuilderManager& builder, WidgetGameBase* parent, const std::vector<WidgetInnerShopOfferView*>& views,
                          const Definitions::Shop::CompositeShopOfferDef& def, const Game::OfferLogic& offer);
std::vector<WidgetInnerShopOfferView*> FindInnerOfferViews(const platform::Transform& root, const std::string& containerPath);

class DialogBaseOffer : public DialogBase {
public:
    void CustomCreate() override;
    void BuildView(const std::string& offerId, std::function<void()> onClaim, std::function<void()> onClose);
    void OnCloseButtonClick();
    void OnPurchaseSucceed();
    const std::string& OfferId() const { return _offerId; }

    WidgetOfferButton* _widgetClaimButton = nullptr;
    SystemUi::WidgetButton* _widgetCloseButton = nullptr;

    DRAVOLT_VIEW_INJECT(DialogBase, _offersLogicManager)

protected:
    void BuildOfferDialog(const std::string& offerId, std::function<void()> onClaim, std::function<void()> onClose);

    Game::OffersLogicManager* _offersLogicManager = nullptr;
    TemplateLabels _texts;
    std::function<void()> _onClose, _onClaim;
    std::string _offerId;
};

class DialogOfferStarterPack : public DialogBaseOffer {
public:
    void CustomCreate() override;
    void BuildView(const Definitions::Shop::CompositeShopOfferDef& def, const std::string& offerId, std::function<void()> onClaim,
                   std::function<void()> onClose);
    const Definitions::Offers::OfferDef& Def() const;

    std::vector<WidgetInnerShopOfferView*> _widgetsInnerShopOfferView;
};

// One lobby slot of the showcase: the offer's carousel icon and, for an offer with a
// lifetime, its countdown; without an offer it collapses to no height. A tap opens the
// offer's dialog.
class WidgetOfferOnScreen : public WidgetGameBase {
public:
    static constexpr float AnimationTime = 0.3f;

    void CustomCreate() override;
    void CustomUninit() override;
    void BuildView();
    void SetOffer(Game::OfferLogic* offer);
    void OpenOfferDialog();
    Game::OfferLogic* Logic() const { return _logic; }
    // The height the slot takes in the header's layout now.
    float Height() const;

    SystemUi::WidgetTimer* _widgetTimer = nullptr;
    platform::ui::Image* _imageIcon = nullptr;
    SystemUi::WidgetButton* _widgetButton = nullptr;

    DRAVOLT_VIEW_INJECT(WidgetGameBase, _gameContext, _offersLogicManager)

private:
    Core::Client::Routine Swap(Game::OfferLogic* offer);
    void SetHeight(float height);

    AppSystems::GameContext* _gameContext = nullptr;
    Game::OffersLogicManager* _offersLogicManager = nullptr;
    Game::OfferLogic* _logic = nullptr;
    float _sizeVertical = 0.0f;
    platform::ui::RectTransform* _rectTransform = nullptr;
};

// The lobby header's two slots: the permanent, then the temporary offer of the showcase.
class WidgetOffersContainer : public WidgetGameBase {
public:
    void CustomCreate() override;
    void BuildView();
    void UpdateTemporary(Game::OfferLogic* offer);
    void UpdatePermanent(Game::OfferLogic* offer);

    platform::Transform* _containerOffers = nullptr;
    WidgetOfferOnScreen* Permanent() const { return _widgetOfferPermanent; }
    WidgetOfferOnScreen* Temporary() const { return _widgetOfferTemporary; }

    DRAVOLT_VIEW_INJECT(WidgetGameBase, _offersShowcase)

private:
    Game::OffersShowcaseLogic* _offersShowcase = nullptr;
    WidgetOfferOnScreen* _widgetOfferPermanent = nullptr;
    WidgetOfferOnScreen* _widgetOfferTemporary = nullptr;
};

// The layout of an offer's dialog: a DialogBaseOffer template key, or null for the
// composite dialog (the starter pack and every offer outside the named ones).
const char* OfferDialogLayout(const std::string& offerId);
// The composite definition of that offer in the first composite offers block, or null.
const Definitions::Shop::CompositeShopOfferDef* FindCompositeOfferDef(const Definitions::DefinitionsHolder& defs, const std::string& offerId);
// Opens the offer's dialog by the table above, without callbacks.
void OpenOfferDialog(AppSystems::ViewBuilderManager& builder, const Definitions::DefinitionsHolder& defs, const std::string& offerId);

} // namespace Ui
