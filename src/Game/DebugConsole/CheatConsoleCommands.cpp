/*
 * Binds the debug console's command names to methods that act on the running game or on the
 * application. Awake hands the registry a table pairing each command with its method and, for some
 * arguments, a function listing suggested values; OnDestroy takes the table back. A typed command
 * usually goes through a parser for its number, then a lookup by FromGame or FromApp, then one
 * call on the manager found. A few commands write straight into the profile through Data()
 * instead, and LoadSave replaces the whole profile and restarts the game. Text that fails to parse
 * is logged and changes nothing, while a missing game raises an exception.
 */
#include "Game/DebugConsole/CheatConsoleCommands.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <memory>

#include "App/Time.h"
#include "AppSystems/Analytics/AnalyticsEventManager.h"
#include "AppSystems/DependencyInjection/DependencyScope.h"
#include "AppSystems/LocalProfile/GameContext.h"
#include "AppSystems/LocalProfile/ILocalProfileManager.h"
#include "AppSystems/LocalProfile/ServerlessLocalProfileManager.h"
#include "AppSystems/Notifications/LocalNotificationsService.h"
#include "AppSystems/Services/TutorialServices.h"
#include "AppSystems/Settings/ApplicationSettings.h"
#include "AppSystems/SystemState/GameRestarter.h"
#include "Ui/Dialogs/DialogsViewBuilder.h"
#include "Base/Exceptions.h"
#include "Console/CommandRegistry.h"
#include "Console/DebugLog.h"
#include "Console/FpsCounter.h"
#include "Core/Client/Coroutines/ProcessAggregator.h"
#include "Core/Client/ErrorsHandling/ErrorHandler.h"
#include "Core/Client/Serialization/SharedSerializer.h"
#include "Definitions/DefinitionsHolder.h"
#include "Game/Ads/GameAdManager.h"
#include "Game/Features/Boosters/BoostersLogicManager.h"
#include "Game/Features/Currencies/CurrencyLogicManager.h"
#include "Game/Features/LootBoxes/LootBoxesViewController.h"
#include "Game/Features/Managers/ManagersLogicManager.h"
#include "Game/Features/MiningPoints/MiningPointsLogicManager.h"
#include "Game/Features/ProductionResources/ProductionResourcesLogicManager.h"
#include "Game/Features/Ranks/RanksLogicManager.h"
#include "Game/Features/Upgrades/UpgradesLogicManager.h"
#include "Sdk/SdkServices.h"
#include "Storage/DevicePreferences.h"

namespace Game {

using platform::console::MakeCommand;
using AppSystems::DependencyScope;

namespace {

// A collaborator of the game session; raises while no game is loaded.
template <class T>
std::shared_ptr<T> FromGame() {
    // T can't be deduced from the call, so each caller names the collaborator it wants.
    const auto& scope = DependencyScope::Game();
    if (!scope) throw platform::InvalidOperationException("No game is loaded");
    return scope->Resolve<T>();
}

// A collaborator of the application (or of the game, when one is loaded).
template <class T>
std::shared_ptr<T> FromApp() {
    return DependencyScope::Resolve<T>();
}

// The shared_ptr is a temporary, so the reference stays valid only while something else owns the
// context. Use it within one command and don't store it.
AppSystems::GameContext& Context() { return *FromApp<AppSystems::GameContext>(); }

// Throws rather than returning null, so commands can use the result directly and IdsOr can turn
// the failure into an empty list.
const Definitions::DefinitionsHolder& Defs() {
    auto& context = Context();
    if (!context.Defs) throw platform::InvalidOperationException("The definitions are not loaded");
    return *context.Defs;
}

// A profile can be reachable here with no game running, because Context() also resolves from the
// application. Commands that need a live session must therefore call FromGame as well.
AppSystems::GameData& Data() {
    auto& context = Context();
    if (!context.GameData) throw platform::InvalidOperationException("No profile is loaded");
    return *context.GameData;
}

// Copies the keys in the map's own iteration order, so the result stays usable after the map
// changes or goes away.
template <class Map>
std::vector<std::string> Keys(const Map& map) {
    std::vector<std::string> keys;
    for (const auto& entry : map) keys.push_back(entry.first);
    return keys;
}

// Suggestions read the definitions when asked; before they load there are none.
template <class F>
std::vector<std::string> IdsOr(F read) {
    try {
        // The read runs inside the try as well, so an exception thrown while collecting the keys
        // also ends in an empty list and not in an error while the tester is typing.
        return read(Defs());
    } catch (const std::exception&) {
        return {};
    }
}

void CantParse(const std::string& text) { platform::Debug::LogWarning("Can't parse " + text); }

} // namespace

// Checks the shape by hand before converting, because from_chars alone would also take "-5",
// "1.5", "inf" or "nan". "10e+5" passes as the digits "10" and the exponent "+5", and gives
// 1000000.
std::optional<double> CheatConsoleCommands::ParseCount(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    // At least one leading digit is required, which refuses empty text, a sign and a bare "e5".
    if (i == 0) return std::nullopt;
    if (i < text.size()) {
        if (text[i] != 'e' && text[i] != 'E') return std::nullopt;
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        // Remembers where the exponent's digits should begin. If j hasn't moved past this point,
        // as in "10e" or "10e+", there are none and the text is refused; so is anything left after
        // them, as in "10e5x".
        std::size_t digits = j;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9') ++j;
        if (j == digits || j != text.size()) return std::nullopt;
    }
    double value = 0.0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The shape can be right and the number still not fit a double: "1e400" comes back with an
    // out-of-range error and is refused here.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Accepts an exponent as long as the result is whole: "1e3" gives 1000, while "25e-1" is 2.5 and
// is refused. No lower bound is needed because ParseCount never yields a negative number.
std::optional<int> CheatConsoleCommands::ParseWholeCount(const std::string& text) {
    auto value = ParseCount(text);
    // The upper bound must be tested before the cast, since converting a double that doesn't fit
    // an int is undefined behaviour. 2147483647 passes and 2147483648 does not.
    if (!value || *value != std::floor(*value) || *value > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(*value);
}

std::vector<std::string> CheatConsoleCommands::GetBoostersIds() {
    return IdsOr([](const auto& d) { return Keys(d.Boosters->Boosters); });
}
std::vector<std::string> CheatConsoleCommands::GetCurrenciesIds() {
    return IdsOr([](const auto& d) { return Keys(d.Currencies->Currencies); });
}
std::vector<std::string> CheatConsoleCommands::GetLootBoxesIds() {
    return IdsOr([](const auto& d) { return Keys(d.LootBoxes->LootBoxes); });
}
std::vector<std::string> CheatConsoleCommands::GetManagerIds() {
    return IdsOr([](const auto& d) { return Keys(d.Managers->Managers); });
}
std::vector<std::string> CheatConsoleCommands::GetMiningPoints() {
    return IdsOr([](const auto& d) { return Keys(d.MiningPoints->MiningPoints); });
}
std::vector<std::string> CheatConsoleCommands::GetResourcesIds() {
    return IdsOr([](const auto& d) { return Keys(d.Resources->Resources); });
}
std::vector<std::string> CheatConsoleCommands::GetTutorialLines() {
    return IdsOr([](const auto& d) { return Keys(d.HardTutorials->Lines); });
}
std::vector<std::string> CheatConsoleCommands::GetUpgradeIds() {
    return IdsOr([](const auto& d) { return Keys(d.Upgrades->Upgrades); });
}
std::vector<std::string> CheatConsoleCommands::GetRanks() {
    return IdsOr([](const auto& d) {
        std::vector<std::string> ranks;
        // Starts at 1, so entry 0 of the list is not offered. With five entries the suggestions
        // are "1" to "4", the same range SetRank accepts; an empty list gives none.
        for (std::size_t i = 1; i < d.Ranks->Ranks.size(); ++i) ranks.push_back(std::to_string(i));
        return ranks;
    });
}
std::vector<std::string> CheatConsoleCommands::GetTimeScales() { return {"0.25", "0.5", "1", "2", "5", "10"}; }
std::vector<std::string> CheatConsoleCommands::GetManagerCardsCount() { return {"1", "10", "100", "1000"}; }
// The exponent follows a mantissa of 10, so each suggestion is ten times what the power alone
// says: "10e+5" is a million and the last one, "10e+70", is 1e71. ParseCount reads them all.
std::vector<std::string> CheatConsoleCommands::GetCountSequence() {
    std::vector<std::string> values{"10", "100", "1000"};
    for (int power = 5; power <= 70; ++power) values.push_back("10e+" + std::to_string(power));
    return values;
}

// Arguments listed with a name alone get no suggestions. The names and their order must match the
// method's parameters, so change both together when a command's signature changes.
void CheatConsoleCommands::Awake() {
    using C = CheatConsoleCommands;
    // The commands are bound to this object by plain pointer, and the same pointer is the owner
    // key that OnDestroy passes to Unregister.
    auto* self = this;
    platform::console::CommandRegistry::Instance().Register(
        this,
        {
            MakeCommand("ShowAd", self, &C::ShowAd),
            MakeCommand("CanShowAd", self, &C::CanShowAd, {{"can"}}),
            MakeCommand("SetNoAds", self, &C::SetNoAds, {{"has"}}),
            MakeCommand("SendTestAnalytics", self, &C::SendTestAnalytics),
            MakeCommand("ResetAllBoosters", self, &C::ResetAllBoosters),
            MakeCommand("AddBooster", self, &C::AddBooster, {{"boosterId", &C::GetBoostersIds}}),
            MakeCommand("PrintVersion", self, &C::PrintVersion),
            MakeCommand("RestartGame", self, &C::RestartGame),
            MakeCommand("SetTimeScale", self, &C::SetTimeScale, {{"timeScale", &C::GetTimeScales}}),
            MakeCommand("ThrowException", self, &C::ThrowException),
            MakeCommand("FPSCounter", self, &C::FPSCounter, {{"enable"}}),
            MakeCommand("DebugInspector", self, &C::DebugInspector),
            MakeCommand("ShowMediationDebugger", self, &C::ShowMediationDebugger),
            MakeCommand("AddCurrency", self, &C::AddCurrency,
                        {{"currencyId", &C::GetCurrenciesIds}, {"value", &C::GetCountSequence}}),
            MakeCommand("ClearCurrency", self, &C::ClearCurrency, {{"currencyId", &C::GetCurrenciesIds}}),
            MakeCommand("OpenLootBox", self, &C::OpenLootBox, {{"lootBoxId", &C::GetLootBoxesIds}}),
            MakeCommand("AddManagerCards", self, &C::AddManagerCards,
                        {{"managerId", &C::GetManagerIds}, {"value", &C::GetManagerCardsCount}}),
            MakeCommand("UnlockManager", self, &C::UnlockManager, {{"managerId", &C::GetManagerIds}}),
            MakeCommand("UnlockMiningPoint", self, &C::UnlockMiningPoint, {{"miningPointId", &C::GetMiningPoints}}),
            MakeCommand("UnlockAllMiningPoints", self, &C::UnlockAllMiningPoints),
            MakeCommand("ClearAllMiningPointsResources", self, &C::ClearAllMiningPointsResources),
            MakeCommand("ScheduleLocalNotification", self, &C::ScheduleLocalNotification, {{"delaySeconds"}}),
            MakeCommand("SetRank", self, &C::SetRank, {{"value", &C::GetRanks}}),
            MakeCommand("AddResource", self, &C::AddResource,
                        {{"resourceId", &C::GetResourcesIds}, {"value", &C::GetCountSequence}}),
            MakeCommand("AddAllResources", self, &C::AddAllResources, {{"value", &C::GetCountSequence}}),
            MakeCommand("ClearAllResources", self, &C::ClearAllResources),
            MakeCommand("ClearResource", self, &C::ClearResource, {{"resourceId", &C::GetResourcesIds}}),
            MakeCommand("CreateSave", self, &C::CreateSave, {{"saveId"}}),
            MakeCommand("LoadSave", self, &C::LoadSave, {{"saveId"}}),
            MakeCommand("SkipTutorial", self, &C::SkipTutorial),
            MakeCommand("RestoreTutorial", self, &C::RestoreTutorial, {{"tutorialLinesId", &C::GetTutorialLines}}),
            MakeCommand("UnlockUpgrade", self, &C::UnlockUpgrade, {{"upgradeId", &C::GetUpgradeIds}}),
            MakeCommand("UnlockAllUpgrades", self, &C::UnlockAllUpgrades),
        });
}

// Must run before the object goes away, or the registry would keep commands that point at a dead
// component.
void CheatConsoleCommands::OnDestroy() { platform::console::CommandRegistry::Instance().Unregister(this); }

// Only starts the ad; the outcome arrives through one of the two callbacks. They capture nothing,
// so they don't depend on this component still existing when they run.
void CheatConsoleCommands::ShowAd() {
    FromApp<Ads::GameAdManager>()->ShowAd(
        [] { platform::Debug::LogWarning("Ads Show: Success"); },
        [](AppSystems::AdsFailedAction reason, int code, const std::string& description) {
            platform::Debug::LogWarning("Ads Show: Fail. Failed Action: " + AppSystems::AdsFailedActionName(reason) +
                                        ", Code: " + std::to_string(code) + ", Description: " + description);
        },
        Placement);
}

// The manager's switch has the opposite sense, hence the negation: "CanShowAd true" calls
// SetAdsDisabled(false).
void CheatConsoleCommands::CanShowAd(bool can) { FromApp<Ads::GameAdManager>()->SetAdsDisabled(!can); }

void CheatConsoleCommands::SetNoAds(bool has) { FromApp<Ads::GameAdManager>()->SetNoAds(has); }

void CheatConsoleCommands::SendTestAnalytics() { FromApp<AppSystems::AnalyticsEventManager>()->SendTest(); }

void CheatConsoleCommands::ResetAllBoosters() { FromGame<BoostersLogicManager>()->CheatResetBoosters(); }

void CheatConsoleCommands::AddBooster(std::string boosterId) { FromGame<BoostersLogicManager>()->AddBooster(boosterId, 1); }

void CheatConsoleCommands::PrintVersion() {
    platform::Debug::Log("Version\n" + FromApp<AppSystems::BuildInfo>()->ToString());
}

void CheatConsoleCommands::RestartGame() { AppSystems::GameRestarter::Restart(AppSystems::GameRestartReason::Cheat); }

// Unlike the counts, this takes fractions such as "0.25", so it doesn't use ParseCount. The whole
// text must be consumed, which refuses "2x". Zero is accepted.
void CheatConsoleCommands::SetTimeScale(std::string timeScale) {
    float value = 0.0f;
    auto [end, ec] = std::from_chars(timeScale.data(), timeScale.data() + timeScale.size(), value);
    // from_chars reads "inf" and "nan" as valid floats, and NaN would slip past the comparison
    // with zero, so the finite check is needed as well.
    if (ec != std::errc() || end != timeScale.data() + timeScale.size() || !std::isfinite(value) || value < 0.0f)
        return CantParse(timeScale);
    platform::Time::SetTimeScale(value);
}

// The exception is really thrown and caught, because current_exception returns something only
// while one is being handled. It goes directly to the error handler and doesn't escape to the
// console.
void CheatConsoleCommands::ThrowException() {
    try {
        throw platform::NotImplementedException("The method or operation is not implemented.");
    } catch (...) {
        FromApp<Core::Client::ErrorHandler>()->Process(std::current_exception());
    }
}

void CheatConsoleCommands::FPSCounter(bool enable) { platform::console::FpsCounter::Show(enable); }

void CheatConsoleCommands::DebugInspector() { Ui::ShowDebugInspector(*FromApp<AppSystems::ViewBuilderManager>()); }

void CheatConsoleCommands::ShowMediationDebugger() { platform::sdk::SdkServices::Ads().ShowMediationDebugger(); }

// The number is parsed before the game is looked up, so a mistyped value is reported even when no
// game is loaded.
void CheatConsoleCommands::AddCurrency(std::string currencyId, std::string value) {
    auto amount = ParseCount(value);
    if (!amount) return CantParse(value);
    FromGame<CurrencyLogicManager>()->Add(currencyId, *amount, Placement);
}

void CheatConsoleCommands::ClearCurrency(std::string currencyId) { FromGame<CurrencyLogicManager>()->Clear(currencyId); }

void CheatConsoleCommands::OpenLootBox(std::string lootBoxId) {
    FromGame<LootBoxesViewController>()->OpenLootBoxAndShowDialog(lootBoxId, nullptr, Placement);
}

// Cards are counted in whole numbers, so this uses the stricter parser: "5e-1" is refused here
// although AddCurrency would take it.
void CheatConsoleCommands::AddManagerCards(std::string managerId, std::string value) {
    auto count = ParseWholeCount(value);
    if (!count) return CantParse(value);
    FromGame<ManagersLogicManager>()->AddManagerCards(managerId, *count, Placement);
}

void CheatConsoleCommands::UnlockManager(std::string managerId) { FromGame<ManagersLogicManager>()->UnlockManager(managerId); }

void CheatConsoleCommands::UnlockMiningPoint(std::string miningPointId) {
    FromGame<MiningPointsLogicManager>()->UnlockMiningPointNoCharge(miningPointId);
}

// Goes through the definitions, not the saved points, and skips those already open, so running it
// twice does not unlock a point again.
void CheatConsoleCommands::UnlockAllMiningPoints() {
    auto points = FromGame<MiningPointsLogicManager>();
    for (const auto& entry : Defs().MiningPoints->MiningPoints)
        if (!points->CheckIsMiningPointUnlocked(entry.first)) points->UnlockMiningPointNoCharge(entry.first);
}

// Edits the saved data directly instead of calling the manager, whose lookup serves only to raise
// when no game runs.
void CheatConsoleCommands::ClearAllMiningPointsResources() {
    FromGame<MiningPointsLogicManager>(); // only with a game running
    for (auto& entry : Data().MiningPoints.MiningPoints) {
        // Accumulated amounts are set to zero with their keys kept, while the ship's entries are
        // removed altogether.
        for (auto& resource : entry.second.AccumulatedResources) resource.second = 0.0;
        entry.second.ShipResources.clear();
    }
}

// Each call passes the same notification id and fixed texts; only the delay varies.
void CheatConsoleCommands::ScheduleLocalNotification(int delaySeconds) {
    AppSystems::LocalNotificationsService::Schedule(TestNotificationId, "Default", "small", "large", delaySeconds, "Test",
                                                    "Test");
}

// Checks everything before touching the profile, so a refused value leaves the rank and quests as
// they were. With five ranks defined, 1 to 4 are accepted and 0 or 5 is logged as missing.
void CheatConsoleCommands::SetRank(std::string value) {
    auto rank = ParseWholeCount(value);
    if (!rank) return CantParse(value);
    auto ranks = FromGame<RanksLogicManager>();
    // Only an index of the rank list; another number would leave the quests unreadable.
    if (*rank < 1 || static_cast<std::size_t>(*rank) >= Defs().Ranks->Ranks.size()) {
        platform::Debug::LogWarning("No rank " + value);
        return;
    }
    // The order matters: the quest setup takes no rank argument, so the new rank must already be
    // in the data, and listeners are told last, when rank and quests are both in place.
    Data().Ranks.Rank = *rank;
    ranks->CheatInitializeQuests();
    ranks->OnRankChanged.Invoke();
}

void CheatConsoleCommands::AddResource(std::string resourceId, std::string value) {
    auto amount = ParseCount(value);
    if (!amount) return CantParse(value);
    FromGame<ProductionResourcesLogicManager>()->Add(resourceId, *amount);
}

// The same text is parsed for each resource, so a bad value stops at the first one, before
// anything has been added; there is no half-finished result.
void CheatConsoleCommands::AddAllResources(std::string value) {
    auto resources = FromGame<ProductionResourcesLogicManager>();
    for (const auto& entry : Defs().Resources->Resources) {
        auto amount = ParseCount(value);
        if (!amount) return CantParse(value);
        resources->Add(entry.first, *amount);
    }
}

// Walks the defined resources and clears them one by one through the manager, so an id found only
// in the save is not touched.
void CheatConsoleCommands::ClearAllResources() {
    auto resources = FromGame<ProductionResourcesLogicManager>();
    for (const auto& entry : Defs().Resources->Resources) resources->Clear(entry.first);
}

void CheatConsoleCommands::ClearResource(std::string resourceId) { FromGame<ProductionResourcesLogicManager>()->Clear(resourceId); }

namespace {
// A snapshot must never land on the player's profile itself.
bool IsReservedKey(const std::string& key) {
    // The comparison is exact, including case. CreateSave and LoadSave share this test, so a key
    // refused for writing is also refused for reading.
    return key.empty() || key == AppSystems::ServerlessLocalProfileManager::LocalProfileName;
}
} // namespace

// Stores the profile as it stands in memory at this moment, under a key of the tester's choice.
// The player's own save is not written.
void CheatConsoleCommands::CreateSave(std::string saveId) {
    if (IsReservedKey(saveId)) {
        platform::Debug::LogWarning("Can't save under the key \"" + saveId + "\"");
        return;
    }
    // Serialized before the store is touched, so a failure here leaves the stored snapshots
    // unchanged.
    auto text = FromApp<Core::Client::SharedSerializer>()->SerializeString(Data());
    auto& store = platform::DevicePreferences::Store();
    store.SetString(saveId, text);
    store.Save();
}

void CheatConsoleCommands::LoadSave(std::string saveId) {
    auto& store = platform::DevicePreferences::Store();
    // A reserved key, an unknown key and an empty stored text all become an empty string, so they
    // end in the same "No save found" message.
    std::string text = !IsReservedKey(saveId) && store.HasKey(saveId) ? store.GetString(saveId) : std::string();
    if (text.empty()) {
        platform::Debug::Log("No save found with id " + saveId);
        return;
    }
    // Stored only when it reads as a profile: a bad snapshot must not replace the player's.
    try {
        (void)FromApp<Core::Client::SharedSerializer>()->DeserializeString<AppSystems::GameData>(text);
    } catch (const std::exception& e) {
        platform::Debug::LogWarning("Can't load save " + saveId + ": " + e.what());
        return;
    }
    // The original text is handed over; the object read above was only a test and is dropped. The
    // restart must come after this call, so that the game starts again with the new profile
    // already set.
    FromApp<AppSystems::ILocalProfileManager>()->SetSave(text);
    AppSystems::GameRestarter::Restart(AppSystems::GameRestartReason::Cheat);
}

namespace {
// Both parameters are taken by value because the routine runs on after SkipTutorial has returned.
// They are copied into the coroutine's frame, where references to the caller's locals would
// dangle.
Core::Client::Routine SkipAllLines(std::shared_ptr<AppSystems::IHardTutorialService> tutorial, std::vector<std::string> lines) {
    tutorial->CancelCurrentTutorial();
    // Yields after each line, handing over what SkipTutorialLine returned, so the lines are
    // skipped in sequence and not all in one call.
    for (const auto& line : lines) co_yield tutorial->SkipTutorialLine(line);
}
} // namespace

// Uses TryResolve where FromGame would call Resolve, because a loaded game may have no hard
// tutorial; that case is logged as a warning, whereas a missing game still throws.
void CheatConsoleCommands::SkipTutorial() {
    const auto& scope = DependencyScope::Game();
    if (!scope) throw platform::InvalidOperationException("No game is loaded");
    auto tutorial = scope->TryResolve<AppSystems::IHardTutorialService>();
    if (!tutorial) {
        platform::Debug::LogWarning("No hard tutorial runs in this game");
        return;
    }
    auto processes = scope->Resolve<Core::Client::ProcessAggregator>();
    processes->RegisterCoroutine(SkipAllLines(tutorial, Keys(Defs().HardTutorials->Lines)), 0);
    // Keeps a share in the aggregator beyond this call. Running the command again replaces the
    // pointer with that of the current game.
    _skipProcesses = processes;
}

// Removes the saved progress point of one tutorial line from the profile. An id with no save point
// changes nothing.
void CheatConsoleCommands::RestoreTutorial(std::string tutorialLinesId) {
    FromGame<RanksLogicManager>(); // only with a game running
    Data().HardTutorial.LineSavePoints.erase(tutorialLinesId);
}

void CheatConsoleCommands::UnlockUpgrade(std::string upgradeId) { FromGame<UpgradesLogicManager>()->UnlockUpgradeNoCharge(upgradeId); }

// Same pattern as UnlockAllMiningPoints: upgrades already unlocked are skipped, so only the
// remaining ones are changed.
void CheatConsoleCommands::UnlockAllUpgrades() {
    auto upgrades = FromGame<UpgradesLogicManager>();
    for (const auto& entry : Defs().Upgrades->Upgrades)
        if (!upgrades->CheckIsUpgradeUnlocked(entry.first)) upgrades->UnlockUpgradeNoCharge(entry.first);
}

} // namespace Game
