#pragma once
// A marker that scene objects may carry: it did its work when the scene was made
// and does nothing while the game runs.
#include "Scene/GameObject.h"

namespace Helpers {

class SetRightNamesAndBake : public platform::Component {};

} // namespace Helpers
