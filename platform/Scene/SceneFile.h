#pragma once
// Scenes described by a data file, "assets/Scenes/<name>.json", for scenes that no
// code registers:
//   { "Objects": [ { "Name": "Sun", "Active": true, "Position": [0, 10, 0],
//                    "Rotation": [50, -30, 0], "Scale": [1, 1, 1], "KeepAlive": false,
//                    "Components": ["SetRightNamesAndBake"], "Children": [ ... ] } ] }
// Every member but "Name" may be left out; "Rotation" is Euler angles in degrees.
// Components are named from a closed list that the game registers: a file can
// only ever add components somebody registered by that name.
#include <functional>
#include <string>

#include "Scene/GameObject.h"

namespace platform {

class SceneComponents {
public:
    using Adder = std::function<void(GameObject&)>;

    template <class T>
    static void Register(const std::string& name) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from platform::Component");
        Add(name, [](GameObject& go) { go.AddComponent<T>(); });
    }
    static void Add(const std::string& name, Adder adder);
    static bool IsRegistered(const std::string& name);
    static void Reset();
    // The adder registered under the name, or null.
    static const Adder* Find(const std::string& name);
};

class SceneFile {
public:
    // The text resource a scene's file is read from.
    static std::string ResourceName(const std::string& sceneName) { return "Scenes/" + sceneName; }
    static bool Exists(const std::string& sceneName);
    // Builds the objects the text describes. A malformed document, an object
    // without a name or an unregistered component raises FormatException naming
    // the place ("Objects[0].Children[1].Components[0]"); objects made before it stay.
    static void Build(const std::string& text);
    // Reads the scene's file and builds it; IOException when there is none.
    static void Load(const std::string& sceneName);
};

} // namespace platform
