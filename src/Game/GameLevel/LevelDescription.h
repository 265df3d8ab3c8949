#pragma once
// The level as the world views read it: the objects of the level's scene file that carry
// a SceneMarker, collected by kind and checked. Kinds and where they may stand:
//   MiningPoint (Id, Variant of its Visual children, Radius = footprint), under it
//     Visual (Index) and WalkPoint markers;
//   StockBuilding, CraftBuilding (Id: the craft unit), PassiveIncomeBuilding (Radius);
//   PartGroup, under it Part (Settings: "UpgradeId", or "IsDefault": true);
//   CleaningPoint (Index from 0 without gaps; Settings "AlwaysAvailable");
//   CleaningFactory (Radius), under it ParkingSpot (Index from 0 without gaps);
//   Ground (the tap target under everything: Priority); Camera (Settings: "Pitch", "Yaw",
//   "OrthographicSize", "SizeRange" [min, max], "Bounds" [minX, minZ, maxX, maxZ]; the game camera's
//     "Controller" and "LevelArea" blocks, read by the camera);
//   Environment (Settings: "MapSize", "PropsCleanAreaExtraAdd", "CleanMeshesRandomizeFactor");
//   PropGroup (Settings: "Props" [names], "Radius", "PropsDensity", "YOffset",
//     "MinMaxScale" [min, max], "LookAtCenter", "Clean");
//   VipOffers (at most one; the VIP robot's places are its children, read by the game).
// One each of StockBuilding, CleaningFactory, Ground, Camera and Environment.
#include <string>
#include <vector>

#include "Scene/GameObject.h"
#include "Scene/SceneMarker.h"

namespace Game {

struct LevelDescription {
    struct Place {
        platform::GameObject* object = nullptr;
        const platform::SceneMarker* marker = nullptr;
    };
    struct MiningPoint : Place {
        std::vector<platform::GameObject*> visuals;   // by Index
        std::vector<platform::Transform*> walkPoints; // in hierarchy order
    };
    struct PartGroup : Place {
        std::vector<Place> parts;
    };
    struct CleaningFactory : Place {
        std::vector<platform::Transform*> parkingSpots;  // by Index
    };

    std::vector<MiningPoint> miningPoints;
    Place stockBuilding;
    std::vector<Place> craftBuildings;
    std::vector<Place> passiveIncomeBuildings;
    std::vector<PartGroup> partGroups;
    std::vector<Place> cleaningPoints;  // by Index
    CleaningFactory cleaningFactory;
    Place ground;
    Place camera;
    Place environment;
    std::vector<Place> propGroups;
    Place vipOffers;  // none when the level has no VIP robot

    // Collects the markers of every loaded object; FormatException naming the object, its
    // marker and the member ("Level/Mines/Mine_02 (SceneMarker).Variant: ...").
    static LevelDescription Read();
    // Loads the scene file "Scenes/<name>" (the world components registered) and reads it.
    static LevelDescription Load(const std::string& sceneName);
    const MiningPoint* FindMiningPoint(const std::string& id) const;
};

} // namespace Game
