#pragma once
// Scenes described by a data file, "assets/Scenes/<name>.json", for scenes that no
// code registers:
//   { "Objects": [ { "Name": "Sun", "Active": true, "Position": [0, 10, 0],
//                    "Rotation": [50, -30, 0], "Scale": [1, 1, 1], "KeepAlive": false,
//                    "Components": ["SetRightNamesAndBake",
//                                   { "Type": "SphereCollider", "Radius": 2 }],
//                    "Children": [ ... ] } ] }
// Every member but "Name" may be left out; "Rotation" is Euler angles in degrees.
// Components are named from a closed list that the game registers: a file can
// only ever add components somebody registered by that name. A component written as
// an object carries its settings beside "Type"; they are read before the component
// wakes, and a member the component does not know is refused.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "Json/Json.h"
#include "Scene/GameObject.h"

namespace platform {

class SceneComponents {
public:
    using Settings = nlohmann::ordered_json;
    // Adds the component to the object from its settings (an empty object when the file
    // gave only the name); raises FormatException naming `place` for bad settings.
    using Adder = std::function<void(GameObject&, const Settings& settings, const std::string& place)>;

    // A component without settings, or one whose settings are its field list
    // (DRAVOLT_FIELDS: member names are the keys).
    template <class T>
    static void Register(const std::string& name) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from platform::Component");
        if constexpr (json::HasFields<T>::value) {
            Add(name, [](GameObject& go, const Settings& settings, const std::string& place) {
                auto component = std::make_unique<T>();
                ReadFields(*component, settings, place);
                go.AttachComponent(std::move(component));
            });
        } else {
            Add(name, [name](GameObject& go, const Settings& settings, const std::string& place) {
                RefuseSettings(name, settings, place);
                go.AddComponent<T>();
            });
        }
    }
    static void Add(const std::string& name, Adder adder);
    static bool IsRegistered(const std::string& name);
    static void Reset();
    // The adder registered under the name, or null.
    static const Adder* Find(const std::string& name);

    // Reads the settings into a record's fields; unknown members and values of the wrong
    // shape raise FormatException ("<place>.Radius: expected a number").
    template <class T>
    static void ReadFields(T& record, const Settings& settings, const std::string& place) {
        for (auto it = settings.begin(); it != settings.end(); ++it) {
            bool known = false;
            json::ForEachField<T>([&](const auto& field) { known = known || it.key() == field.Name; });
            if (!known) throw FormatException(place + "." + it.key() + ": unknown member");
        }
        try {
            json::detail::ReadFields(settings, record);
        } catch (const JsonException& e) {
            throw FormatException(place + "." + e.what());
        }
    }
    static void RefuseSettings(const std::string& name, const Settings& settings, const std::string& place);
    // Runs `resolve` once the object being built has its children, for an adder whose
    // component names child objects by path (a scroll view's content); at once when no
    // object is being built.
    static void WhenChildrenBuilt(std::function<void()> resolve);
};

// The child at `path` below `go` as a rectangle's object; FormatException naming
// `place.key` when there is none.
Transform& RequireChild(GameObject& go, const std::string& path, const std::string& place, const char* key);

class SceneFile {
public:
    // The text resource a scene's file is read from.
    static std::string ResourceName(const std::string& sceneName) { return "Scenes/" + sceneName; }
    static bool Exists(const std::string& sceneName);
    // Builds the objects the text describes. A malformed document, an object
    // without a name or an unregistered component raises FormatException naming
    // the place ("Objects[0].Children[1].Components[0]"); objects made before it stay.
    static void Build(const std::string& text);
    // Builds one object's description (its "Name" aside) into an existing object: how
    // templates described as data are made (see Scene/Prefabs.h).
    static void BuildInto(GameObject& root, const nlohmann::ordered_json& node, const std::string& place);
    // Reads the scene's file and builds it; IOException when there is none.
    static void Load(const std::string& sceneName);
};

} // namespace platform
