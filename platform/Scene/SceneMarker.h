#pragma once
// A place in a scene file that the game's views look up: what it is (Kind), which one
// (Id, Index, Variant), its footprint on the ground (Radius), its tap priority and any
// further settings the view reads itself (Settings, kept as written). The marker does
// nothing at run time; the game reads the kinds it knows and checks them.
//   { "Type": "SceneMarker", "Kind": "MiningPoint", "Id": "Mine_01", "Variant": 1, "Radius": 4 }
#include <string>

#include "Json/Json.h"
#include "Scene/GameObject.h"

namespace platform {

class SceneMarker : public Component {
public:
    std::string Kind;
    std::string Id;
    int Index = 0;
    int Variant = 0;
    float Radius = 0.0f;
    int Priority = 0;
    json::Json Settings = json::Json::object();
    DRAVOLT_FIELDS(SceneMarker, Kind, Id, Index, Variant, Radius, Priority, Settings)
};

} // namespace platform
