/*
 * Turns JSON descriptions into objects with meshes, in stages that feed one another. Add checks a
 * text by parsing it and keeps the text itself; Resolve parses it again, follows the chain of
 * "extends" and folds it into one description; Build makes a tree of meshes from that and caches
 * it by name; BuildInto copies the tree onto an object. Copies of a model share its meshes and one
 * material, so changing either for one object changes the others. Adding a description empties the
 * whole cache, and meshes are rebuilt when next requested.
 */
#include "Models/ModelLibrary.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "Assets/AssetFolders.h"
#include "Scene/Templates.h"
#include "Base/Exceptions.h"
#include "Models/Primitives.h"
#include "Render/World/Renderer.h"
#include "Render/World/WorldShaders.h"

namespace platform {
namespace {

using nlohmann::json;

// The art direction's world and accent colours, read once from the assets.
const std::map<std::string, std::string>& ArtPalette() {
    // A missing or malformed file raises out of the initialiser and leaves the static unset, so
    // the next call tries to read the file again.
    static const std::map<std::string, std::string> palette = [] {
        const std::string path = std::string(SourceAssetsFolder()) + "/ModelPalette.json";
        std::ifstream in(path);
        if (!in) throw IOException(path + " is missing");
        std::map<std::string, std::string> colours;
        try {
            const json file = json::parse(in);
            for (const auto& [name, value] : file.items()) {
                if (!value.is_string()) throw JsonException(path + ": " + name + ": expected a colour");
                colours[name] = value.get<std::string>();
            }
        } catch (const json::exception& e) {
            throw JsonException(path + ": " + e.what());
        }
        return colours;
    }();
    return palette;
}

// A missing key keeps the fallback, and a single number fills all three axes, so "size": 2 gives
// (2, 2, 2). An array of another length is refused, not padded.
glm::vec3 Vec3(const json& j, const char* key, glm::vec3 fallback) {
    auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (it->is_number()) return glm::vec3(it->get<float>());
    if (!it->is_array() || it->size() != 3) throw JsonException(std::string(key) + ": expected three numbers");
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

// Only "shape" is required; the other fields keep the defaults of ModelShape when left out. The
// shape's name is not checked until AddShape, so a misspelt one passes Add and raises when the
// model is built.
ModelShape ReadShape(const json& j) {
    ModelShape s;
    s.shape = j.at("shape").get<std::string>();
    s.size = Vec3(j, "size", s.size);
    s.position = Vec3(j, "position", s.position);
    s.rotation = Vec3(j, "rotation", s.rotation);
    s.color = j.value("color", s.color);
    s.sides = j.value("sides", s.sides);
    s.bevel = j.value("bevel", s.bevel);
    s.top = j.value("top", s.top);
    s.subdivisions = j.value("subdivisions", s.subdivisions);
    s.thickness = j.value("thickness", s.thickness);
    return s;
}

// Recurses through nested "parts". ReadDescription passes it the whole document, so the top-level
// shapes and parts become those of the root part.
ModelPart ReadPart(const json& j) {
    ModelPart p;
    p.name = j.value("name", std::string());
    p.position = Vec3(j, "position", p.position);
    p.rotation = Vec3(j, "rotation", p.rotation);
    p.scale = Vec3(j, "scale", p.scale);
    if (auto it = j.find("shapes"); it != j.end())
        for (const auto& s : *it) p.shapes.push_back(ReadShape(s));
    if (auto it = j.find("parts"); it != j.end())
        for (const auto& c : *it) p.parts.push_back(ReadPart(c));
    return p;
}

ModelDescription ReadDescription(const std::string& name, const std::string& text) {
    json j;
    try {
        j = json::parse(text);
    } catch (const json::exception& e) {
        throw JsonException("Model " + name + ": " + e.what());
    }
    // Text can be valid JSON and still hold a value of the wrong type or a shape without its name;
    // this second block puts the model's name on those errors too.
    try {
        ModelDescription d;
        d.name = name;
        d.extends = j.value("extends", std::string());
        if (auto it = j.find("palette"); it != j.end())
            for (const auto& [k, v] : it->items()) d.palette[k] = v.get<std::string>();
        if (auto it = j.find("collider"); it != j.end()) {
            // The key alone switches the collider on: an empty object gives a box of size 1 around
            // the origin, from the defaults.
            d.hasCollider = true;
            d.colliderCenter = Vec3(*it, "center", d.colliderCenter);
            d.colliderSize = Vec3(*it, "size", d.colliderSize);
        }
        d.layer = j.value("layer", 0);
        d.root = ReadPart(j);
        d.root.name.clear();
        return d;
    } catch (const json::exception& e) {
        throw JsonException("Model " + name + ": " + e.what());
    }
}

// Adds `extra`'s shapes and parts to `into`; parts of the same name merge.
void MergePart(ModelPart& into, const ModelPart& extra) {
    // Only shapes and child parts are taken over; position, rotation and scale stay those of
    // `into`. A Head with one shape, extended by a Head with two, ends up with three shapes at the
    // old place.
    into.shapes.insert(into.shapes.end(), extra.shapes.begin(), extra.shapes.end());
    for (const ModelPart& p : extra.parts) {
        // The search covers parts appended earlier in this loop, so two new parts of one name in
        // `extra` merge as well. Nameless parts are appended even if another nameless one is
        // found.
        auto same = std::find_if(into.parts.begin(), into.parts.end(), [&](const ModelPart& q) { return q.name == p.name; });
        if (same != into.parts.end() && !p.name.empty()) MergePart(*same, p);
        else into.parts.push_back(p);
    }
}

// The product applies from right to left: scale, turn, move. With size (2, 1, 1), no turn and
// position (3, 0, 0), the point (0.5, 0, 0) goes to (1, 0, 0) and then to (4, 0, 0).
glm::mat4 Trs(const glm::vec3& position, const glm::vec3& euler, const glm::vec3& scale) {
    glm::quat q = glm::quat(glm::radians(euler));
    return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(q) * glm::scale(glm::mat4(1.0f), scale);
}

// `placed` stretches a shape modelled at unit size. A bevelbox gets its size as an argument
// instead, because stretching would make the bevel uneven. A disc is modelled with radius 1, so
// half the size makes "size" its diameter. A side count of 0 or less picks the shape's default.
void AddShape(MeshBuilder& b, const ModelShape& s, const glm::vec4& color) {
    glm::mat4 placed = Trs(s.position, s.rotation, s.size);
    const std::string& k = s.shape;
    if (k == "box") primitives::Box(b, placed, color);
    else if (k == "bevelbox") primitives::BevelBox(b, Trs(s.position, s.rotation, glm::vec3(1.0f)), s.size, s.bevel, color);
    else if (k == "cylinder") primitives::Cylinder(b, placed, color, s.sides > 0 ? s.sides : 10);
    else if (k == "cone") primitives::Cone(b, placed, color, s.sides > 0 ? s.sides : 10);
    else if (k == "frustum") primitives::Frustum(b, placed, s.sides > 0 ? s.sides : 10, s.top, color);
    else if (k == "prism") primitives::Prism(b, placed, color, s.sides > 0 ? s.sides : 3);
    else if (k == "icosphere") primitives::Icosphere(b, placed, color, s.subdivisions);
    else if (k == "capsule") primitives::Capsule(b, placed, color, s.sides > 0 ? s.sides : 8);
    else if (k == "torus") primitives::Torus(b, placed, color, s.sides > 0 ? s.sides : 12, 6, s.thickness);
    else if (k == "disc") primitives::Disc(b, Trs(s.position, s.rotation, s.size * 0.5f), color, s.sides > 0 ? s.sides : 16);
    else if (k == "quad") primitives::Quad(b, placed, color);
    else throw JsonException("unknown shape '" + k + "'");
}

} // namespace

ModelLibrary& ModelLibrary::Shared() {
    static ModelLibrary library;
    // The flag goes up before the load, so the folder is read during the first call only.
    if (!library._loadedShipped) {
        library._loadedShipped = true;
        library.LoadFolder(std::string(SourceAssetsFolder()) + "/Models");
    }
    return library;
}

void ModelLibrary::LoadFolder(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return;
    for (const auto& entry : fs::recursive_directory_iterator(folder, ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        // generic_string writes forward slashes on every platform, so Base/Manager.json below the
        // folder becomes "Base/Manager", the form that "extends" and the prefix test in
        // TemplateNames rely on.
        std::string name = fs::relative(entry.path(), folder).replace_extension().generic_string();
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        Add(name, text.str());
    }
}

// The name in "extends" is not looked up yet, so files may be added in any order. References
// returned by Build end here, together with the cache.
void ModelLibrary::Add(const std::string& name, const std::string& text) {
    ReadDescription(name, text);  // a malformed description fails here, naming itself
    _descriptions[name] = text;
    _built.clear();  // an extended description may have changed
}

std::vector<std::string> ModelLibrary::TemplateNames() const {
    std::vector<std::string> out;
    for (const auto& [name, text] : _descriptions)
        if (name.rfind("Base/", 0) != 0) out.push_back(name);
    return out;
}

ModelDescription ModelLibrary::Resolve(const std::string& name) const {
    std::vector<ModelDescription> chain;
    std::set<std::string> seen;
    std::string next = name;
    while (!next.empty()) {
        // A name met twice means a loop, as when A extends B and B extends A; without this check
        // the walk would not end.
        if (!seen.insert(next).second) throw InvalidOperationException("Model " + name + " extends itself through " + next);
        auto it = _descriptions.find(next);
        if (it == _descriptions.end()) throw KeyNotFoundException("The given key '" + next + "' was not present in the dictionary.");
        chain.push_back(ReadDescription(next, it->second));
        next = chain.back().extends;
    }
    ModelDescription d = chain.back();
    // The chain runs from the requested model down to its base, and `d` already holds the base, so
    // the fold starts one step above it. The requested model comes last, and its palette entries
    // win.
    for (auto it = chain.rbegin() + 1; it != chain.rend(); ++it) {
        for (const auto& [k, v] : it->palette) d.palette[k] = v;
        if (it->hasCollider) {
            d.hasCollider = true;
            d.colliderCenter = it->colliderCenter;
            d.colliderSize = it->colliderSize;
        }
        // Layer 0 counts as not given, so an extension that writes 0 keeps the inherited layer.
        if (it->layer != 0) d.layer = it->layer;
        MergePart(d.root, it->root);
    }
    d.name = name;
    d.extends.clear();
    return d;
}

glm::vec4 ModelLibrary::ParseColor(const std::string& text, const std::map<std::string, std::string>& palette) {
    std::string value = text;
    // The model's own palette is asked before the art colours. Four lookups at most let a slot
    // name another slot, yet end a circle such as a to b to a, which then comes out magenta.
    for (int depth = 0; depth < 4 && !value.empty() && value[0] != '#'; ++depth) {
        // A slot may name an art colour of the same name ("skin": "skin").
        if (auto it = palette.find(value); it != palette.end() && it->second != value) value = it->second;
        else if (auto art = ArtPalette().find(value); art != ArtPalette().end()) value = art->second;
        else break;
    }
    if (value.size() == 7 && value[0] == '#') {
        try {
            // "#4F9BD9" splits into 0x4F, 0x9B and 0xD9, that is 79, 155 and 217, or about 0.31,
            // 0.61 and 0.85. Text without a leading hex number makes stoul throw and falls through
            // to magenta.
            unsigned long rgb = std::stoul(value.substr(1), nullptr, 16);
            return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                    static_cast<float>(rgb & 0xFF) / 255.0f, 1.0f};
        } catch (const std::exception&) {
        }
    }
    return {1.0f, 0.0f, 1.0f, 1.0f};
}

const MaterialPtr& ModelLibrary::SharedMaterial() {
    static const MaterialPtr material = [] {
        RegisterWorldShaders();
        return std::make_shared<Material>("Models", Shader::Find("Dravolt/WorldLit"));
    }();
    return material;
}

ModelLibrary::BuiltPart ModelLibrary::BuildPart(const ModelPart& part, const ModelDescription& d,
                                                const std::string& meshName, int& triangles) {
    BuiltPart out{part.name, part.position, part.rotation, part.scale, nullptr, {}};
    MeshBuilder b;
    for (const ModelShape& s : part.shapes) {
        try {
            AddShape(b, s, ParseColor(s.color, d.palette));
        } catch (const JsonException& e) {
            throw JsonException("Model " + d.name + ": " + e.what());
        }
    }
    // A part without visible shapes keeps a null mesh. Place then adds no renderer, but still
    // creates the object, so the part can serve as a pivot for its children.
    if (!b.empty()) {
        out.mesh = b.Build(meshName);
        triangles += static_cast<int>(b.triangleCount());
    }
    for (const ModelPart& child : part.parts) out.children.push_back(BuildPart(child, d, meshName + "/" + child.name, triangles));
    return out;
}

// The reference points into the cache. Building other models leaves it valid, since a std::map
// does not move its entries. If resolving or building throws, nothing is stored.
const ModelLibrary::Built& ModelLibrary::Build(const std::string& name) {
    auto it = _built.find(name);
    if (it != _built.end()) return it->second;
    Built built;
    built.description = Resolve(name);
    built.root = BuildPart(built.description.root, built.description, name, built.triangles);
    return _built.emplace(name, std::move(built)).first->second;
}

void ModelLibrary::Place(const BuiltPart& part, GameObject& object, int layer, bool isRoot) {
    object.SetLayer(layer);
    // The root keeps the transform its caller gave it; position, rotation and scale written at the
    // top level of a description have no effect.
    if (!isRoot) {
        object.transform().SetLocalPosition(part.position);
        object.transform().SetLocalRotation(glm::quat(glm::radians(part.rotation)));
        object.transform().SetLocalScale(part.scale);
    }
    if (part.mesh) object.AddComponent<MeshRenderer>(part.mesh, SharedMaterial());
    for (const BuiltPart& child : part.children) {
        GameObjectPtr go = GameObject::Create(child.name.empty() ? "Part" : child.name, &object.transform());
        Place(child, *go, layer, false);
    }
}

void ModelLibrary::BuildInto(const std::string& name, GameObject& root) {
    const Built& built = Build(name);
    Place(built.root, root, built.description.layer, true);
    const ModelDescription& d = built.description;
    root.AddComponent<ModelInfo>(name, d.hasCollider, d.colliderCenter, d.colliderSize);
}

void ModelLibrary::RegisterTemplates() {
    for (const std::string& name : TemplateNames()) {
        std::string model = name;
        // The model is looked up when the template runs, not when it is registered, so a
        // description replaced in between is used in its new form. The callback holds `this`, so
        // the library must outlive the registration.
        Templates::Register(name, [this, model](GameObject& root) { BuildInto(model, root); });
    }
}

} // namespace platform
