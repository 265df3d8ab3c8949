/*
 * Turns the SceneMarkers of the loaded scene into a checked LevelDescription and throws a
 * FormatException at the first marker that breaks a rule. Read makes two passes: the first files
 * the markers that stand on their own and notes where each mine and part group was stored, the
 * second attaches child markers to their nearest marked ancestor. It then orders the indexed lists
 * and checks what can only be judged once all markers are known. Setting values are checked here
 * but not copied; a Place carries only the marker that has them. The result holds raw pointers
 * into the scene and is valid only while those objects live.
 */
#include "Game/GameLevel/LevelDescription.h"

#include <algorithm>
#include <map>

#include "Base/Exceptions.h"
#include "Scene/SceneFile.h"
#include "SceneComponents/WorldSceneComponents.h"

namespace Game {
namespace {

using platform::FormatException;
using platform::GameObject;
using platform::SceneMarker;
using platform::Transform;
namespace json = platform::json;


// Walks up from the object and puts each parent's name in front: Mine_02 under Mines under Level
// gives "Level/Mines/Mine_02", and a root object gives just its own name.
std::string PathOf(const GameObject& go) {
    std::string path = go.name();
    for (const Transform* t = go.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
    return path;
}

// p.object must not be null, since the message starts with its path. An empty member leaves out
// the dot and the name, for errors about the object as a whole.
[[noreturn]] void Fail(const LevelDescription::Place& p, const std::string& member, const std::string& what) {
    throw FormatException(PathOf(*p.object) + " (SceneMarker)" + (member.empty() ? "" : "." + member) + ": " + what);
}

// The nearest marked ancestor's marker, or null.
const SceneMarker* Owner(const GameObject& go) {
    // The search starts at the parent, so a marker on the object itself is not its owner, and
    // unmarked objects in between are skipped. For each ancestor only the one marker that
    // GetComponent returns is considered.
    for (const Transform* t = go.transform().parent(); t; t = t->parent())
        if (const SceneMarker* m = t->gameObject().GetComponent<SceneMarker>()) return m;
    return nullptr;
}

// Null means the key is absent. Otherwise the pointer leads into the marker's own Settings and
// lives no longer than they do.
const json::Json* Setting(const LevelDescription::Place& p, const char* key) {
    auto it = p.marker->Settings.find(key);
    return it == p.marker->Settings.end() ? nullptr : &*it;
}

// An absent key fails or gives the fallback, depending on required, but a present key of another
// type fails in both cases. Read often drops the returned value and calls this only for that
// check.
float NumberSetting(const LevelDescription::Place& p, const char* key, bool required, float fallback = 0.0f) {
    const json::Json* v = Setting(p, key);
    if (!v) {
        if (required) Fail(p, std::string("Settings.") + key, "missing");
        return fallback;
    }
    if (!v->is_number()) Fail(p, std::string("Settings.") + key, "expected a number");
    return v->get<float>();
}

// The key is always required and the array must hold exactly count numbers: with count 2, both [1]
// and [1, "a"] fail with "expected 2 numbers". Callers can therefore index the result without
// checking its size.
std::vector<float> NumbersSetting(const LevelDescription::Place& p, const char* key, size_t count) {
    const json::Json* v = Setting(p, key);
    if (!v) Fail(p, std::string("Settings.") + key, "missing");
    if (!v->is_array() || v->size() != count) Fail(p, std::string("Settings.") + key, "expected " + std::to_string(count) + " numbers");
    std::vector<float> out;
    for (const auto& n : *v) {
        if (!n.is_number()) Fail(p, std::string("Settings.") + key, "expected " + std::to_string(count) + " numbers");
        out.push_back(n.get<float>());
    }
    return out;
}

// An absent key reads as false, while a present value that is not a boolean, such as the string
// "true", fails.
bool BoolSetting(const LevelDescription::Place& p, const char* key) {
    const json::Json* v = Setting(p, key);
    if (!v) return false;
    if (!v->is_boolean()) Fail(p, std::string("Settings.") + key, "expected true or false");
    return v->get<bool>();
}

// Rejects keys outside the list, so a misspelt optional setting stops the load instead of quietly
// falling back to its default. An empty list means that the kind takes no settings.
void OnlyKeys(const LevelDescription::Place& p, std::initializer_list<const char*> keys) {
    for (auto it = p.marker->Settings.begin(); it != p.marker->Settings.end(); ++it)
        if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return it.key() == k; }))
            Fail(p, "Settings." + it.key(), "unknown member");
}

void Positive(const LevelDescription::Place& p) {
    // The negated comparison rejects NaN along with zero and negative values, because every
    // ordering comparison with NaN is false.
    if (!(p.marker->Radius > 0.0f)) Fail(p, "Radius", "a footprint needs a positive radius");
}

// Places sorted by Index, which must run from 0 without gaps or repeats.
template <class T>
std::vector<T> ByIndex(std::vector<std::pair<int, T>> items, const std::vector<LevelDescription::Place>& places) {
    std::vector<T> out;
    // Positions are sorted instead of the items, so order[k] leads to both the item and its entry
    // in places, which must have been filled in step with items. The sort is stable, so of two
    // equal indices the one collected later is reported.
    std::vector<size_t> order(items.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return items[a].first < items[b].first; });
    for (size_t k = 0; k < order.size(); ++k) {
        const auto& [index, value] = items[order[k]];
        // After sorting, position k must hold index k. Indices 0, 1, 1 stop at k = 2 with "index 1
        // is used twice"; indices 0, 2 stop at k = 1 with "index 1 is missing". An empty list
        // passes and gives an empty result, so a caller that needs entries has to check for them
        // itself.
        if (index != static_cast<int>(k))
            Fail(places[order[k]], "Index", index < static_cast<int>(k) ? "index " + std::to_string(index) + " is used twice"
                                                                          : "index " + std::to_string(k) + " is missing");
        out.push_back(value);
    }
    return out;
}

} // namespace

LevelDescription LevelDescription::Read() {
    LevelDescription level;
    // This map and the two below hold positions in level.miningPoints and level.partGroups rather
    // than pointers, because those vectors may move their elements as they grow.
    std::map<std::string, size_t> minesById;
    std::map<const SceneMarker*, size_t> mineOf, groupOf;
    // Entry i of cleaningPlaces is the place of entry i of cleaning, as ByIndex expects. The same
    // pairing holds for spots with spotPlaces and, within each mine, for visuals with
    // visualPlaces.
    std::vector<std::pair<int, Place>> cleaning;
    std::vector<Place> cleaningPlaces;
    std::map<std::string, Place> craftIds;
    std::vector<std::pair<int, Transform*>> spots;
    std::vector<Place> spotPlaces;
    // Keyed by the mine's position in level.miningPoints.
    std::map<size_t, std::vector<std::pair<int, GameObject*>>> visuals;
    std::map<size_t, std::vector<Place>> visualPlaces;
    std::vector<Place> pending;  // markers that belong to another marker, read after their owners

    // A slot that has an object is taken, so a second marker of that kind fails and names the
    // first. When cleaningFactory is passed, only its Place part is filled; the parking spots
    // follow after the second pass.
    const auto single = [](Place& slot, const Place& p) {
        if (slot.object) Fail(p, "Kind", "a second " + p.marker->Kind + " (the first is " + PathOf(*slot.object) + ")");
        slot = p;
    };
    std::vector<GameObject*> all;
    for (SceneMarker* m : GameObject::FindObjectsOfType<SceneMarker>()) all.push_back(&m->gameObject());
    // An object with several markers is listed once per marker, while the loop below already reads
    // all markers of an object. unique drops only neighbouring repeats, so this relies on the
    // markers of one object following one another.
    all.erase(std::unique(all.begin(), all.end()), all.end());

    for (GameObject* go : all) {
        for (SceneMarker* m : go->GetComponents<SceneMarker>()) {
            const Place p{go, m};
            const std::string& kind = m->Kind;
            if (kind == "MiningPoint") {
                OnlyKeys(p, {});
                if (m->Id.empty()) Fail(p, "Id", "a mining point needs an id");
                if (auto it = minesById.find(m->Id); it != minesById.end())
                    Fail(p, "Id", "'" + m->Id + "' is also " + PathOf(*level.miningPoints[it->second].object));
                Positive(p);
                minesById[m->Id] = level.miningPoints.size();
                mineOf[m] = level.miningPoints.size();
                MiningPoint mine;
                // Assigns only the Place part; visuals and walkPoints stay empty until the child
                // markers are read.
                static_cast<Place&>(mine) = p;
                level.miningPoints.push_back(mine);
            } else if (kind == "StockBuilding") {
                OnlyKeys(p, {});
                Positive(p);
                single(level.stockBuilding, p);
            } else if (kind == "CraftBuilding") {
                OnlyKeys(p, {});
                Positive(p);
                if (m->Id.empty()) Fail(p, "Id", "a craft building names its craft unit");
                if (craftIds.count(m->Id)) Fail(p, "Id", "'" + m->Id + "' is also " + PathOf(*craftIds[m->Id].object));
                craftIds[m->Id] = p;
                level.craftBuildings.push_back(p);
            } else if (kind == "PassiveIncomeBuilding") {
                OnlyKeys(p, {});
                Positive(p);
                level.passiveIncomeBuildings.push_back(p);
            } else if (kind == "PartGroup") {
                OnlyKeys(p, {});
                groupOf[m] = level.partGroups.size();
                PartGroup g;
                static_cast<Place&>(g) = p;
                level.partGroups.push_back(g);
            } else if (kind == "CleaningPoint") {
                OnlyKeys(p, {"AlwaysAvailable"});
                // Called only for its type check.
                BoolSetting(p, "AlwaysAvailable");
                cleaning.emplace_back(m->Index, p);
                cleaningPlaces.push_back(p);
            } else if (kind == "CleaningFactory") {
                OnlyKeys(p, {});
                Positive(p);
                single(level.cleaningFactory, p);
            } else if (kind == "Ground") {
                OnlyKeys(p, {});
                single(level.ground, p);
            } else if (kind == "Camera") {
                // Controller and LevelArea are accepted as keys but their content is not checked,
                // as the camera reads them itself.
                OnlyKeys(p, {"Pitch", "Yaw", "OrthographicSize", "SizeRange", "Bounds", "Controller", "LevelArea"});
                NumberSetting(p, "Pitch", true);
                NumberSetting(p, "Yaw", true);
                const float size = NumberSetting(p, "OrthographicSize", true);
                const auto range = NumbersSetting(p, "SizeRange", 2);
                // With OrthographicSize 10, a SizeRange of [5, 20] passes and [5, 8] fails,
                // because 10 lies above the maximum.
                if (!(range[0] > 0.0f && range[0] <= size && size <= range[1]))
                    Fail(p, "Settings.SizeRange", "expected 0 < min <= OrthographicSize <= max");
                const auto bounds = NumbersSetting(p, "Bounds", 4);
                // The order is minX, minZ, maxX, maxZ, so entry 0 is compared with 2 and entry 1
                // with 3. Equal values fail too, which rules out an area without width or depth.
                if (!(bounds[0] < bounds[2] && bounds[1] < bounds[3])) Fail(p, "Settings.Bounds", "expected min below max");
                single(level.camera, p);
            } else if (kind == "Environment") {
                OnlyKeys(p, {"MapSize", "PropsCleanAreaExtraAdd", "CleanMeshesRandomizeFactor"});
                if (!(NumberSetting(p, "MapSize", true) > 0.0f)) Fail(p, "Settings.MapSize", "expected a positive size");
                NumberSetting(p, "PropsCleanAreaExtraAdd", false);
                // An absent factor counts as 0 and passes.
                if (NumberSetting(p, "CleanMeshesRandomizeFactor", false) < 0.0f)
                    Fail(p, "Settings.CleanMeshesRandomizeFactor", "expected 0 or more");
                single(level.environment, p);
            } else if (kind == "PropGroup") {
                OnlyKeys(p, {"Props", "Radius", "PropsDensity", "YOffset", "MinMaxScale", "LookAtCenter", "Clean"});
                const json::Json* props = Setting(p, "Props");
                if (!props || !props->is_array() || props->empty() ||
                    std::any_of(props->begin(), props->end(), [](const json::Json& n) { return !n.is_string(); }))
                    Fail(p, "Settings.Props", "expected a list of prop names");
                // This is the Radius inside Settings, not the marker's own Radius field that
                // Positive checks for other kinds.
                if (!(NumberSetting(p, "Radius", true) > 0.0f)) Fail(p, "Settings.Radius", "expected a positive radius");
                if (!(NumberSetting(p, "PropsDensity", true) > 0.0f)) Fail(p, "Settings.PropsDensity", "expected a positive density");
                NumberSetting(p, "YOffset", false);
                const auto scale = NumbersSetting(p, "MinMaxScale", 2);
                if (!(0.0f < scale[0] && scale[0] <= scale[1])) Fail(p, "Settings.MinMaxScale", "expected 0 < min <= max");
                BoolSetting(p, "LookAtCenter");
                BoolSetting(p, "Clean");
                level.propGroups.push_back(p);
            } else if (kind == "VipOffers") {
                OnlyKeys(p, {});
                single(level.vipOffers, p);
            } else if (kind == "WalkPoint" || kind == "Visual" || kind == "Part" || kind == "ParkingSpot") {
                // The owner may come later in the object list, so these wait until every mine and
                // part group has its position.
                pending.push_back(p);
            } else {
                Fail(p, "Kind", "unknown kind '" + kind + "'");
            }
        }
    }
    for (const Place& p : pending) {
        const std::string& kind = p.marker->Kind;
        const SceneMarker* owner = Owner(*p.object);
        // Must run before mineOf or groupOf is indexed: operator[] would add an unknown owner with
        // position 0 and so hand the child to the first mine or group.
        const auto need = [&](const char* ownerKind) {
            if (!owner || owner->Kind != ownerKind) Fail(p, "Kind", "a " + kind + " stands under a " + ownerKind);
        };
        if (kind == "WalkPoint") {
            OnlyKeys(p, {});
            need("MiningPoint");
            level.miningPoints[mineOf[owner]].walkPoints.push_back(&p.object->transform());
        } else if (kind == "Visual") {
            OnlyKeys(p, {});
            need("MiningPoint");
            visuals[mineOf[owner]].emplace_back(p.marker->Index, p.object);
            visualPlaces[mineOf[owner]].push_back(p);
        } else if (kind == "Part") {
            OnlyKeys(p, {"UpgradeId", "IsDefault"});
            need("PartGroup");
            const json::Json* upgrade = Setting(p, "UpgradeId");
            // An absent IsDefault counts as false, so such a part needs a non-empty string as
            // UpgradeId. For a default part UpgradeId is not checked.
            if (!BoolSetting(p, "IsDefault") && (!upgrade || !upgrade->is_string() || upgrade->get<std::string>().empty()))
                Fail(p, "Settings.UpgradeId", "a part that is not the default names the upgrade that shows it");
            level.partGroups[groupOf[owner]].parts.push_back(p);
        } else {
            // Only ParkingSpot is left here, since the first pass puts just four kinds into
            // pending. No position lookup is needed because a level has a single factory.
            OnlyKeys(p, {});
            need("CleaningFactory");
            spots.emplace_back(p.marker->Index, &p.object->transform());
            spotPlaces.push_back(p);
        }
    }

    for (size_t i = 0; i < level.miningPoints.size(); ++i) {
        MiningPoint& mine = level.miningPoints[i];
        if (mine.walkPoints.empty()) Fail(mine, "", "a mining point needs at least one WalkPoint under it");
        // A mine without Visual children gets an empty list here and then fails the Variant check,
        // since no Variant lies below a size of 0. With 3 visuals, Variant may be 0 to 2.
        mine.visuals = ByIndex(visuals[i], visualPlaces[i]);
        if (mine.marker->Variant < 0 || static_cast<size_t>(mine.marker->Variant) >= mine.visuals.size())
            Fail(mine, "Variant", std::to_string(mine.marker->Variant) + " is not one of its " +
                                      std::to_string(mine.visuals.size()) + " Visual children");
    }
    for (const PartGroup& g : level.partGroups) {
        // Has to come before the default check: none_of is true for an empty list, so a group
        // without parts would be reported as lacking a default.
        if (g.parts.empty()) Fail(g, "", "a part group needs Part children");
        if (std::none_of(g.parts.begin(), g.parts.end(), [](const Place& p) { return BoolSetting(p, "IsDefault"); }))
            Fail(g, "", "a part group needs one part with \"IsDefault\": true");
    }
    level.cleaningPoints = ByIndex(cleaning, cleaningPlaces);
    level.cleaningFactory.parkingSpots = ByIndex(spots, spotPlaces);
    // A missing marker leaves no object to take a path from, so this throws directly instead of
    // going through Fail.
    const auto required = [](const Place& p, const char* kind) {
        if (!p.object) throw FormatException(std::string("Level: no ") + kind + " marker");
    };
    required(level.stockBuilding, "StockBuilding");
    required(level.cleaningFactory, "CleaningFactory");
    required(level.ground, "Ground");
    required(level.camera, "Camera");
    required(level.environment, "Environment");
    if (level.miningPoints.empty()) throw FormatException("Level: no MiningPoint marker");
    // Comes after required has confirmed the factory, because Fail reads the path of its object.
    if (level.cleaningFactory.parkingSpots.empty()) Fail(level.cleaningFactory, "", "the factory needs ParkingSpot children");
    return level;
}

// The order matters: Read looks only at objects that are already loaded. It takes no scene name,
// so markers of other loaded objects would be collected as well.
LevelDescription LevelDescription::Load(const std::string& sceneName) {
    platform::RegisterWorldSceneComponents();
    platform::SceneFile::Load(sceneName);
    return Read();
}

// Read rejects repeated ids, so the first match is the only one. Returns null for an unknown id;
// the pointer leads into miningPoints and becomes invalid when that vector changes or the
// description goes away.
const LevelDescription::MiningPoint* LevelDescription::FindMiningPoint(const std::string& id) const {
    for (const MiningPoint& m : miningPoints)
        if (m.marker->Id == id) return &m;
    return nullptr;
}

} // namespace Game
