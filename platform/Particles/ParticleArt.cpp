/*
 * Paints the particle textures from JSON shape descriptions into one RGBA strip, and keeps a table
 * of named meshes read from JSON. BuildAtlas gives each texture a fixed cell by its name, and Cell
 * composites the layers there pixel by pixel from the signed distances Distance returns. Atlas
 * builds the strip once, on first use; the mesh table is filled by the first FindMesh or
 * RegisterMesh, under its lock. Fail puts the place of a bad value into the exception, so callers
 * pass a growing path down in "at".
 */
#include "Particles/ParticleArt.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>

#include <nlohmann/json.hpp>

#include "Assets/TextResources.h"
#include "Base/Exceptions.h"

namespace platform {
namespace {

using Json = nlohmann::ordered_json;

[[noreturn]] void Fail(const std::string& place, const std::string& what) { throw FormatException(place + ": " + what); }

// A missing key yields the fallback, but a key with a value of another type, null included, is an
// error.
float Num(const Json& n, const char* key, float fallback, const std::string& at) {
    auto it = n.find(key);
    if (it == n.end()) return fallback;
    if (!it->is_number()) Fail(at + "." + key, "expected a number");
    return it->get<float>();
}

glm::vec2 Vec2(const Json& n, const char* key, const std::string& at) {
    auto it = n.find(key);
    if (it == n.end()) return glm::vec2(0.0f);
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
        Fail(at + "." + key, "expected two numbers");
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

// Has no fallback, unlike Num and Vec2: a missing key is an error too.
std::string Text(const Json& n, const char* key, const std::string& at) {
    auto it = n.find(key);
    if (it == n.end() || !it->is_string()) Fail(at + "." + key, "expected a text");
    return it->get<std::string>();
}

// Signed distance (in cell units, 1 = the cell's side) to a shape's edge: negative inside.
float Distance(const Json& layer, const std::string& shape, glm::vec2 p, const std::string& at) {
    const glm::vec2 c = Vec2(layer, "Center", at);
    const glm::vec2 d = p - c;
    const float radius = Num(layer, "Radius", 0.5f, at);
    if (shape == "Disc") return glm::length(d) - radius;
    // Radius is the middle of the band and Width its full thickness. With Radius 0.4 and Width
    // 0.1, a point 0.38 from the centre gives 0.02 - 0.05 = -0.03, so it is inside.
    if (shape == "Ring") return std::abs(glm::length(d) - radius) - 0.5f * Num(layer, "Width", 0.05f, at);
    if (shape == "Star") {
        // A star of n points: the edge runs straight from each tip to the inner corners.
        const int points = static_cast<int>(Num(layer, "Points", 4, at));
        const float inner = Num(layer, "Inner", 0.1f, at);
        const float turn = glm::radians(Num(layer, "Rotation", 0.0f, at));
        // Half the angle between two tips: 45 degrees for 4 points. Fewer than 2 points count as
        // 2, which also keeps the divisor above zero.
        const float sector = 3.14159265f / static_cast<float>(std::max(points, 2));
        // The quarter turn puts the first tip straight up at Rotation 0; positive rotations turn
        // it counterclockwise.
        float a = std::atan2(d.y, d.x) - turn - 1.5707963f;
        // Folds the angle into one half sector, as the star is mirrored about each tip. With 4
        // points, 80 degrees from a tip exceeds 45 and becomes 90 - 80 = 10, so a single edge
        // stands for the whole outline.
        a = std::fmod(std::abs(a), 2.0f * sector);
        if (a > sector) a = 2.0f * sector - a;
        const glm::vec2 q = glm::length(d) * glm::vec2(std::cos(a), std::sin(a));
        const glm::vec2 tip(radius, 0.0f), corner(inner * std::cos(sector), inner * std::sin(sector));
        const glm::vec2 edge = corner - tip;
        // The clamp keeps the nearest point on the edge between tip and corner, not on the endless
        // line through them.
        const float s = std::clamp(glm::dot(q - tip, edge) / glm::dot(edge, edge), 0.0f, 1.0f);
        const float dist = glm::length(q - (tip + edge * s));
        // The cross product tells the side of the edge. At the centre q is zero and it comes to
        // -radius * corner.y, so negative means inside for positive radii.
        const float side = (q.x - tip.x) * edge.y - (q.y - tip.y) * edge.x;
        return side < 0.0f ? -dist : dist;
    }
    Fail(at + ".Shape", "expected Disc, Ring or Star");
}

void Cell(ParticleAtlas& atlas, int cell, const Json& texture, const std::string& at) {
    const int n = atlas.cellSize;
    if (!texture.contains("Layers") || !texture["Layers"].is_array()) Fail(at + ".Layers", "expected a list");
    const Json& layers = texture["Layers"];
    std::vector<glm::vec4> colors;
    // Colours are parsed and shapes checked ahead of the pixel loop, so an unknown shape is
    // reported before a pixel of this cell is written.
    for (size_t i = 0; i < layers.size(); ++i) {
        const std::string lat = at + ".Layers[" + std::to_string(i) + "]";
        colors.push_back(ParticleEffects::ParseColor(Text(layers[i], "Color", lat), lat + ".Color"));
        Distance(layers[i], Text(layers[i], "Shape", lat), glm::vec2(0.0f), lat);  // checks the shape once
    }
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Cell units with the origin at the centre; +y up.
            const glm::vec2 p((static_cast<float>(x) + 0.5f) / static_cast<float>(n) - 0.5f,
                              (static_cast<float>(y) + 0.5f) / static_cast<float>(n) - 0.5f);
            glm::vec4 out(0.0f);  // premultiplied while compositing
            for (size_t i = 0; i < layers.size(); ++i) {
                const std::string lat = at + ".Layers[" + std::to_string(i) + "]";
                const float dist = Distance(layers[i], layers[i]["Shape"].get<std::string>(), p, lat);
                // Softness fades over that share of the shape's reach inside the edge (a ring's half
                // width, else its radius); at least one pixel of antialiasing.
                const float reach = layers[i]["Shape"] == "Ring" ? 0.5f * Num(layers[i], "Width", 0.05f, lat)
                                                                 : Num(layers[i], "Radius", 0.5f, lat);
                const float soft = std::max(Num(layers[i], "Softness", 0.0f, lat) * reach, 1.0f / static_cast<float>(n));
                // The second term moves the fade out by half a pixel. With n = 64 and soft = 1/64,
                // a point on the edge gets 0.5, half a pixel inside gets 1 and half a pixel
                // outside gets 0.
                const float cover = std::clamp(-dist / soft + 0.5f / (soft * static_cast<float>(n)), 0.0f, 1.0f);
                // Smoothstep eases both ends of the fade: a cover of 0.25 becomes 0.0625 * 2.5,
                // about 0.16.
                const float a = colors[i].a * cover * cover * (3.0f - 2.0f * cover);
                // Each layer goes over the ones before it, so the last in the list ends up on top.
                out = glm::vec4(glm::vec3(colors[i]) * a, a) + out * (1.0f - a);
            }
            // Cells lie side by side, so a row spans the whole strip. With 64-pixel cells, cell 2,
            // x 3, y 1 starts at byte (384 + 131) * 4 = 2060.
            const size_t at0 = (static_cast<size_t>(y) * static_cast<size_t>(atlas.width) +
                                static_cast<size_t>(cell * n + x)) * 4;
            // The atlas stores straight alpha, so the premultiplication is divided out again. A
            // fully transparent pixel has nothing to divide by and becomes white, which keeps
            // linear filtering from drawing black into soft edges.
            const glm::vec3 rgb = out.a > 0.0f ? glm::vec3(out) / out.a : glm::vec3(1.0f);
            for (int k = 0; k < 3; ++k) atlas.rgba[at0 + static_cast<size_t>(k)] = static_cast<uint8_t>(std::lround(std::clamp(rgb[k], 0.0f, 1.0f) * 255.0f));
            atlas.rgba[at0 + 3] = static_cast<uint8_t>(std::lround(std::clamp(out.a, 0.0f, 1.0f) * 255.0f));
        }
}

struct MeshTable {
    std::mutex lock;
    // Meshes are held by pointer so that one can move to the replaced list without changing its
    // address.
    std::map<std::string, std::unique_ptr<ParticleMesh>> meshes;
    std::vector<std::unique_ptr<ParticleMesh>> replaced;  // systems may still point at them
    bool loaded = false;
};

MeshTable& Meshes() {
    static MeshTable t;
    return t;
}

// The caller must hold the table's lock.
void LoadMeshes(MeshTable& t) {
    // Set before reading, so a load that throws is not attempted again; meshes entered up to that
    // point stay.
    t.loaded = true;
    auto text = TextResources::Load("Effects/Art/Meshes");
    if (!text) throw IOException("Effects/Art/Meshes is missing");
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // check reports as a FormatException.
    Json doc = Json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("Meshes") || !doc["Meshes"].is_array())
        throw FormatException("Effects/Art/Meshes: expected {\"Meshes\": [...]}");
    for (size_t i = 0; i < doc["Meshes"].size(); ++i) {
        const Json& m = doc["Meshes"][i];
        const std::string at = "Effects/Art/Meshes: Meshes[" + std::to_string(i) + "]";
        auto mesh = std::make_unique<ParticleMesh>();
        mesh->name = Text(m, "Name", at);
        mesh->flap = m.value("Flap", false);
        if (!m.contains("Triangles") || !m["Triangles"].is_array()) Fail(at + ".Triangles", "expected a list");
        for (size_t k = 0; k < m["Triangles"].size(); ++k) {
            const Json& tri = m["Triangles"][k];
            const std::string tat = at + ".Triangles[" + std::to_string(k) + "]";
            if (!tri.contains("Points") || !tri["Points"].is_array() || tri["Points"].size() != 3) Fail(tat + ".Points", "expected three points");
            ParticleMeshTriangle out;
            for (size_t j = 0; j < 3; ++j) {
                const Json& p = tri["Points"][j];
                if (!p.is_array() || p.size() != 3) Fail(tat + ".Points", "expected three points of three numbers");
                out.points[j] = {p[0].get<float>(), p[1].get<float>(), p[2].get<float>()};
            }
            // Triangles carry no alpha; the conversion drops it.
            out.color = glm::vec3(ParticleEffects::ParseColor(Text(tri, "Color", tat), tat + ".Color"));
            mesh->triangles.push_back(out);
        }
        // For a name listed twice, emplace keeps the first mesh and the later one is dropped.
        t.meshes.emplace(mesh->name, std::move(mesh));
    }
}

} // namespace

ParticleAtlas ParticleArt::BuildAtlas(const std::string& texturesJson) {
    Json doc = Json::parse(texturesJson, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) throw FormatException("Textures: expected an object");
    ParticleAtlas atlas;
    atlas.cellSize = static_cast<int>(Num(doc, "CellSize", 64, "Textures"));
    if (atlas.cellSize < 8 || atlas.cellSize > 512) Fail("CellSize", "expected 8 to 512");
    // The position in this list is the cell number, and so the index into uv as well. Changing the
    // order moves the textures for whoever uses those indices.
    static const std::array<const char*, 5> names = {"SoftDot", "Sparkle", "Ring", "Coin", "SmokePuff"};
    // Five named textures and the white cell: a cell size of 64 gives a strip of 384 by 64.
    atlas.width = atlas.cellSize * 6;
    atlas.height = atlas.cellSize;
    atlas.rgba.assign(static_cast<size_t>(atlas.width) * static_cast<size_t>(atlas.height) * 4, 0);
    if (!doc.contains("Textures") || !doc["Textures"].is_array()) Fail("Textures", "expected a list");
    std::array<bool, 5> made{};
    for (size_t i = 0; i < doc["Textures"].size(); ++i) {
        const std::string at = "Textures[" + std::to_string(i) + "]";
        const std::string name = Text(doc["Textures"][i], "Name", at);
        auto it = std::find(names.begin(), names.end(), name);
        if (it == names.end()) Fail(at + ".Name", "unknown texture '" + name + "'");
        const int cell = static_cast<int>(it - names.begin());
        // Cell writes every pixel of its square, so a name listed twice shows the later texture
        // alone.
        Cell(atlas, cell, doc["Textures"][i], at);
        made[static_cast<size_t>(cell)] = true;
    }
    for (size_t k = 0; k < names.size(); ++k)
        if (!made[k]) Fail("Textures", std::string("no texture '") + names[k] + "'");
    // The white cell, for mesh particles.
    for (int y = 0; y < atlas.height; ++y)
        for (int x = 5 * atlas.cellSize; x < atlas.width; ++x)
            std::fill_n(atlas.rgba.begin() + static_cast<std::ptrdiff_t>((y * atlas.width + x) * 4), 4, uint8_t{255});
    // The uv rectangles are drawn in by half a pixel so linear filtering does not reach into the
    // neighbouring cell. With 64-pixel cells, cell 1 runs from 64.5/384 to 127.5/384.
    const float w = static_cast<float>(atlas.width), half = 0.5f / w;
    for (int k = 0; k < 6; ++k)
        atlas.uv[static_cast<size_t>(k)] = {static_cast<float>(k * atlas.cellSize) / w + half, 0.5f / static_cast<float>(atlas.height),
                                            static_cast<float>((k + 1) * atlas.cellSize) / w - half, 1.0f - 0.5f / static_cast<float>(atlas.height)};
    return atlas;
}

const ParticleAtlas& ParticleArt::Atlas() {
    // If the lambda throws, the static stays uninitialised and the next call builds again.
    static const ParticleAtlas atlas = [] {
        auto text = TextResources::Load("Effects/Art/Textures");
        if (!text) throw IOException("Effects/Art/Textures is missing");
        try {
            return BuildAtlas(*text);
        } catch (const FormatException& e) {
            throw FormatException(std::string("Effects/Art/Textures: ") + e.what());
        }
    }();
    return atlas;
}

// Returns null for an unknown name. The pointer outlives the lock: meshes are never erased, and a
// replaced one is kept as it was.
const ParticleMesh* ParticleArt::FindMesh(const std::string& name) {
    MeshTable& t = Meshes();
    std::lock_guard guard(t.lock);
    if (!t.loaded) LoadMeshes(t);
    auto it = t.meshes.find(name);
    return it == t.meshes.end() ? nullptr : it->second.get();
}

void ParticleArt::RegisterMesh(ParticleMesh mesh) {
    MeshTable& t = Meshes();
    std::lock_guard guard(t.lock);
    if (!t.loaded) LoadMeshes(t);
    // The name is copied out because the mesh is moved from below.
    std::string name = mesh.name;
    auto& slot = t.meshes[name];
    // The slot is empty for a new name. Otherwise the old mesh is set aside, so earlier pointers
    // still show it while later lookups get the new one.
    if (slot) t.replaced.push_back(std::move(slot));
    slot = std::make_unique<ParticleMesh>(std::move(mesh));
}

} // namespace platform
