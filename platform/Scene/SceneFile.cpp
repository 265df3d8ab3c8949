/*
 * Builds scene objects from JSON by recursion: BuildObject creates a named object, and FillObject
 * sets it up and calls BuildObject for its children. Component names are resolved through one
 * shared table of adders, which has to be filled before a build. The path text grows on the way
 * down so that an error can name its place. Work that depends on children is queued per object and
 * run once they exist.
 */
#include "Scene/SceneFile.h"

#include <map>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "Assets/TextResources.h"
#include "Base/Exceptions.h"

namespace platform {
namespace {

using Json = nlohmann::ordered_json;

// Created on first use, so registrations made during static initialization work in whatever order
// they run.
std::map<std::string, SceneComponents::Adder>& Adders() {
    static std::map<std::string, SceneComponents::Adder> adders;
    return adders;
}

// Only a missing key gives the fallback; an explicit null is refused like any other wrong shape.
glm::vec3 ReadVector(const Json& node, const char* key, glm::vec3 fallback, const std::string& path) {
    auto it = node.find(key);
    if (it == node.end()) return fallback;
    if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() || !(*it)[2].is_number())
        throw FormatException(path + "." + key + ": expected three numbers");
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

bool ReadBool(const Json& node, const char* key, bool fallback, const std::string& path) {
    auto it = node.find(key);
    if (it == node.end()) return fallback;
    if (!it->is_boolean()) throw FormatException(path + "." + key + ": expected true or false");
    return it->get<bool>();
}

void FillObject(GameObject& object, const Json& node, const std::string& path);

// What the adders of the object being built asked to run once its children exist.
using Pending = std::vector<std::function<void()>>;
// Returns a reference to the pointer so that PendingScope can swap it. It is null while no adder
// is being run by FillObject.
Pending*& CurrentPending() {
    static Pending* pending = nullptr;
    return pending;
}

// Makes `list` the current one for the adders of one object, and puts the outer one back.
class PendingScope {
public:
    explicit PendingScope(Pending& list) : _outer(CurrentPending()) { CurrentPending() = &list; }
    // Also runs when an adder throws, so the pointer never outlives the list it points to. Putting
    // the outer list back lets an adder build another object without mixing the two queues.
    ~PendingScope() { CurrentPending() = _outer; }
    PendingScope(const PendingScope&) = delete;
    PendingScope& operator=(const PendingScope&) = delete;

private:
    Pending* _outer;
};

void BuildObject(const Json& node, Transform* parent, const std::string& path) {
    if (!node.is_object()) throw FormatException(path + ": expected an object");
    auto name = node.find("Name");
    if (name == node.end() || !name->is_string()) throw FormatException(path + ".Name: expected a text");
    GameObjectPtr go = GameObject::Create(name->get<std::string>(), parent);
    // KeepAlive is read for root objects only; on a child the member is ignored, whatever its
    // value.
    if (parent == nullptr && ReadBool(node, "KeepAlive", false, path)) GameObject::DontDestroyOnLoad(go.get());
    FillObject(*go, node, path);
}

// Everything of an object's description but its name: transform, flag, components, children.
void FillObject(GameObject& object, const Json& node, const std::string& path) {
    GameObject* go = &object;
    Transform& t = go->transform();
    t.SetLocalPosition(ReadVector(node, "Position", glm::vec3(0.0f), path));
    // Degrees become radians before glm makes the quaternion: [50, -30, 0] turns into about
    // (0.873, -0.524, 0).
    t.SetLocalRotation(glm::quat(glm::radians(ReadVector(node, "Rotation", glm::vec3(0.0f), path))));
    t.SetLocalScale(ReadVector(node, "Scale", glm::vec3(1.0f), path));
    // Set before the components are added, so an object described as inactive is already inactive
    // when they wake.
    go->SetActive(ReadBool(node, "Active", true, path));

    Pending afterChildren;
    if (auto components = node.find("Components"); components != node.end()) {
        // Ends with this block, before the children are built and the queue runs, so a queued call
        // cannot append to the list while it is being walked.
        PendingScope scope(afterChildren);
        if (!components->is_array()) throw FormatException(path + ".Components: expected a list");
        for (size_t i = 0; i < components->size(); ++i) {
            const std::string at = path + ".Components[" + std::to_string(i) + "]";
            const Json& entry = (*components)[i];
            // Stands in for entries given as a plain name: their settings stay null, and adders
            // expect an object.
            static const Json noSettings = Json::object();
            std::string type;
            Json settings;
            if (entry.is_string()) {
                type = entry.get<std::string>();
            } else if (entry.is_object() && entry.contains("Type") && entry["Type"].is_string()) {
                type = entry["Type"].get<std::string>();
                settings = entry;
                // Removed from the copy because adders refuse unknown members: {"Type":
                // "SphereCollider", "Radius": 2} passes on only {"Radius": 2}.
                settings.erase("Type");
            } else {
                throw FormatException(at + ": expected a component name or {\"Type\": name, ...}");
            }
            const SceneComponents::Adder* add = SceneComponents::Find(type);
            if (add == nullptr) throw FormatException(at + ": unknown component '" + type + "'");
            (*add)(*go, settings.is_object() ? settings : noSettings, at);
        }
    }
    // Each child is completed, its own queued calls included, before the next one starts.
    if (auto children = node.find("Children"); children != node.end()) {
        if (!children->is_array()) throw FormatException(path + ".Children: expected a list");
        for (size_t i = 0; i < children->size(); ++i)
            BuildObject((*children)[i], &t, path + ".Children[" + std::to_string(i) + "]");
    }
    // Runs in the order queued, with the whole subtree in place, so a path such as "a/b" can be
    // found.
    for (const auto& resolve : afterChildren) resolve();
}

} // namespace

// Members left out still write their defaults, so the root's transform and active flag are
// overwritten. Components and children are added to those it already has, and "Name" and
// "KeepAlive" are not read.
void SceneFile::BuildInto(GameObject& root, const nlohmann::ordered_json& node, const std::string& place) {
    if (!node.is_object()) throw FormatException(place + ": expected an object");
    FillObject(root, node, place);
}

// A queued call runs after its adder has returned, when the settings and place passed to that
// adder are gone, so it must capture copies of what it needs.
void SceneComponents::WhenChildrenBuilt(std::function<void()> resolve) {
    if (Pending* pending = CurrentPending())
        pending->push_back(std::move(resolve));
    else
        resolve();
}

// Succeeds only once the child exists, so an adder that names children from the file calls this
// inside WhenChildrenBuilt.
Transform& RequireChild(GameObject& go, const std::string& path, const std::string& place, const char* key) {
    Transform* child = go.transform().Find(path);
    if (!child) throw FormatException(place + "." + key + ": no child '" + path + "'");
    return *child;
}

// Adding a name again replaces its earlier adder.
void SceneComponents::Add(const std::string& name, Adder adder) { Adders()[name] = std::move(adder); }

void SceneComponents::RefuseSettings(const std::string& name, const Settings& settings, const std::string& place) {
    if (!settings.empty()) throw FormatException(place + "." + settings.begin().key() + ": " + name + " takes no settings");
}
bool SceneComponents::IsRegistered(const std::string& name) { return Adders().count(name) != 0; }
void SceneComponents::Reset() { Adders().clear(); }

// The pointer refers into the map: adding other names leaves it valid, Reset does not.
const SceneComponents::Adder* SceneComponents::Find(const std::string& name) {
    auto it = Adders().find(name);
    return it == Adders().end() ? nullptr : &it->second;
}

bool SceneFile::Exists(const std::string& sceneName) { return !TextResources::Resolve(ResourceName(sceneName)).empty(); }

void SceneFile::Load(const std::string& sceneName) {
    auto text = TextResources::Load(ResourceName(sceneName));
    if (!text) throw IOException("Scene file " + ResourceName(sceneName) + " is missing");
    Build(*text);
}

namespace {

// The last document parsed, with its text: a level built again (a new game, a restart) is
// not parsed again. The text is compared whole, so a changed file is always read anew.
const Json& Parsed(const std::string& text) {
    static std::string lastText;
    static Json last;
    static bool have = false;
    // A text that failed to parse is kept too, as a discarded value, so building it again fails
    // without another parse.
    if (!have || text != lastText) {
        // Cleared first, so an exception during the next steps cannot leave text and document
        // mismatched but marked as usable.
        have = false;
        last = Json::parse(text, nullptr, false);
        lastText = text;
        have = true;
    }
    return last;
}

} // namespace

void SceneFile::Build(const std::string& text) {
    // The reference is to the cached document, which the next Build with a different text
    // overwrites.
    const Json& document = Parsed(text);
    if (document.is_discarded()) throw FormatException("Scene file is not valid JSON");
    if (!document.is_object()) throw FormatException("Scene file: expected an object");
    auto objects = document.find("Objects");
    // A document without "Objects" is valid and builds nothing.
    if (objects == document.end()) return;
    if (!objects->is_array()) throw FormatException("Objects: expected a list");
    for (size_t i = 0; i < objects->size(); ++i) BuildObject((*objects)[i], nullptr, "Objects[" + std::to_string(i) + "]");
}

} // namespace platform
