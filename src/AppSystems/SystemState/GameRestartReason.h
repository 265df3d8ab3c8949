/*
 * Gives each cause of a restart an explicit number, and a name that the restarter logs.
 */
#pragma once
namespace AppSystems {

enum class GameRestartReason : int {
    Undefined = 0,
    ServerException = 1,
    UnknownException = 2,
    Cheat = 3,
    ChangeLanguage = 4,
    LongTimeInMinimizedState = 5,
    DeauthorizeFromSocialSystem = 6,
    LoginInDifferentAccount = 7,
};

const char* GameRestartReasonName(GameRestartReason reason);

} // namespace AppSystems
