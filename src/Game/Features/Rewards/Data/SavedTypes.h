#pragma once
// The concrete types that polymorphic members of the profile may hold (running
// boosters, saved rewards), registered for the JSON reader under the assembly "Game".
// Every file that includes a saved section holding one registers them on start, so a
// profile is never read before they are known.
namespace Game {

// Idempotent.
void RegisterSavedTypes();

namespace Detail {
inline const bool SavedTypesRegistered = (RegisterSavedTypes(), true);
} // namespace Detail

} // namespace Game
