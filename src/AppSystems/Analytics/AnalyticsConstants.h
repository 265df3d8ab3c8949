/*
 * Holds fixed strings for analytics events: the first struct supplies the event names
 * AnalyticsEventManager sends, the other two supply texts for the status of quests and offers.
 * They are compile-time constants with no state, and a changed text changes what the backend
 * receives.
 */
#pragma once
// Event names and status texts as the analytics service receives them.
namespace AppSystems {

struct AnalyticsConstants {
    static constexpr const char* Test = "test";
    static constexpr const char* Offer = "offer";
    static constexpr const char* RvFinish = "rv_finish";
    static constexpr const char* RvStart = "rv_start";
    static constexpr const char* RvShow = "rv_show";
    static constexpr const char* RvClick = "rv_click";
    static constexpr const char* RvError = "rv_error";
    // Sent by TrackRewardedAdSuccessNoAds. Its text lacks the rv_ prefix of the other ad events,
    // so a filter on that prefix misses it.
    static constexpr const char* RvGet = "rewarded_get";
    static constexpr const char* Level = "level";
    static constexpr const char* LevelStep = "level_step";
    static constexpr const char* Quest = "quest";
    static constexpr const char* TutorialProcess = "tutorial";
    static constexpr const char* TutorialFinish = "tutorial_finish";
    static constexpr const char* SoftTutorial = "soft_tutorial";
    static constexpr const char* CurrencyGet = "currencyget";
    static constexpr const char* CurrencySpend = "currencyspend";
    static constexpr const char* SessionStart = "session_start";
    static constexpr const char* CardGet = "card_get";
    static constexpr const char* CharacterUpgrade = "character_upgrade";
    static constexpr const char* TalentGet = "talent_get";
};

// TrackQuest takes its status as a plain string and forwards it as given, without checking it
// against these texts.
struct QuestStatusConstants {
    static constexpr const char* Start = "start";
    static constexpr const char* Available = "available";
    static constexpr const char* Complete = "complete";
    static constexpr const char* Finish = "finish";
};

struct OfferStatusConstants {
    static constexpr const char* Show = "show";
    static constexpr const char* Click = "click";
};

} // namespace AppSystems
