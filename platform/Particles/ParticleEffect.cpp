/*
 * Reads effect JSON into a tree of ParticleSystemDef and evaluates the curves and gradients the
 * tree holds. Load hands a file's text to Parse, which walks the document with ReadSystem; that
 * calls itself for child systems and uses small typed readers for single members. An absent member
 * keeps the default already in the definition, while one of the wrong kind throws a
 * FormatException naming its place, which is why a path string travels through the readers.
 * Evaluation divides by the gap between two keys and relies on the reading code having refused
 * keys that do not rise.
 */
#include "Particles/ParticleEffect.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <mutex>

#include <nlohmann/json.hpp>

#include "Assets/DataFiles.h"
#include "Scene/Templates.h"
#include "Assets/TextResources.h"
#include "Base/Exceptions.h"
#include "Particles/ParticleSystem.h"

namespace platform {
namespace {

using Json = nlohmann::ordered_json;

// Marked noreturn so that readers such as RangeOf and Choice can end in this call without
// returning a value.
[[noreturn]] void Fail(const std::string& place, const std::string& what) { throw FormatException(place + ": " + what); }

// Joins a member to its parent's place: "Shape" and "Type" give "Shape.Type". The root system has
// an empty path, which gives the bare key without a leading dot.
std::string At(const std::string& path, const char* key) { return path.empty() ? key : path + "." + key; }

// The values must be full "#RRGGBB" texts, because ParseColor swaps a name for its text here and
// then checks and decodes it like a colour written in the file.
const std::map<std::string, const char*>& Palette() {
    static const std::map<std::string, const char*> names = {
        {"white", "#FFFFFF"}, {"gold", "#F7C531"},  {"gold_rim", "#C8901A"}, {"gem", "#3FC3E8"},
        {"token", "#9B6BE0"}, {"blue", "#4A90E2"},  {"green", "#5BBF4A"},    {"yellow", "#FFC53D"},
        {"red", "#E5533D"},   {"water", "#5CC3E0"}, {"dirt", "#9C8A6E"},     {"dirt_dark", "#7A6B55"},
        {"sand", "#E3CF9A"},  {"grass", "#7CC35B"}, {"leaf", "#4FAE4A"},     {"stone", "#A7ADB5"},
        {"fog", "#A9C8E6"},   {"sky", "#CFE3F2"},   {"paper", "#FFF8EC"},    {"roof", "#E56B4E"},
        {"rare", "#2BA9A4"},  {"epic", "#E89522"},  {"legendary", "#D94730"}, {"metal", "#C9CFD6"},
    };
    return names;
}

// Where the caller passes a field's current value as fallback, a missing key leaves that default
// standing. Whole numbers are accepted too, but null or a quoted number is an error and does not
// count as missing.
float Number(const Json& node, const char* key, float fallback, const std::string& path) {
    auto it = node.find(key);
    if (it == node.end()) return fallback;
    if (!it->is_number()) Fail(At(path, key), "expected a number");
    return it->get<float>();
}

int Integer(const Json& node, const char* key, int fallback, const std::string& path) {
    auto it = node.find(key);
    if (it == node.end()) return fallback;
    // A number written with a fraction part is parsed as floating point, so 3.0 is refused here
    // just as 3.5 is.
    if (!it->is_number_integer()) Fail(At(path, key), "expected a whole number");
    return it->get<int>();
}

bool Bool(const Json& node, const char* key, bool fallback, const std::string& path) {
    auto it = node.find(key);
    if (it == node.end()) return fallback;
    if (!it->is_boolean()) Fail(At(path, key), "expected true or false");
    return it->get<bool>();
}

// A single 4 becomes {4, 4}, so At gives 4 whatever the random draw. The two ends of a list keep
// their written order and need not rise, since At blends from the first to the second.
ParticleRange RangeOf(const Json& v, const std::string& place) {
    if (v.is_number()) return {v.get<float>(), v.get<float>()};
    if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) return {v[0].get<float>(), v[1].get<float>()};
    Fail(place, "expected a number or [min, max]");
}

ParticleRange Range(const Json& node, const char* key, ParticleRange fallback, const std::string& path) {
    auto it = node.find(key);
    return it == node.end() ? fallback : RangeOf(*it, At(path, key));
}

glm::vec3 Vector(const Json& node, const char* key, glm::vec3 fallback, const std::string& path) {
    auto it = node.find(key);
    if (it == node.end()) return fallback;
    // The array type and size are tested before any element is indexed; indexing a const JSON
    // array past its end would be undefined.
    if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() || !(*it)[2].is_number())
        Fail(At(path, key), "expected three numbers");
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

// Matching is exact, including case. A text that matches no name and a value that is no text both
// fall through to the error, which lists the allowed names, such as "Local, World".
template <class E, size_t N>
E Choice(const Json& node, const char* key, E fallback, const std::string& path, const std::array<std::pair<const char*, E>, N>& names) {
    auto it = node.find(key);
    if (it == node.end()) return fallback;
    if (it->is_string())
        for (const auto& [n, e] : names)
            if (it->get<std::string>() == n) return e;
    std::string list;
    for (const auto& [n, e] : names) list += (list.empty() ? "" : ", ") + std::string(n);
    Fail(At(path, key), "expected one of " + list);
}

// Key times must lie in 0 to 1 and strictly rise: two keys at 0.5 would make
// ParticleCurve::Evaluate and Piecewise divide by zero. An empty list is refused because a curve
// without keys means a constant.
std::vector<glm::vec2> Keys(const Json& v, const std::string& place) {
    if (!v.is_array() || v.empty()) Fail(place, "expected a list of [time, value]");
    std::vector<glm::vec2> keys;
    for (size_t i = 0; i < v.size(); ++i) {
        const Json& k = v[i];
        const std::string at = place + "[" + std::to_string(i) + "]";
        if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_number()) Fail(at, "expected [time, value]");
        const glm::vec2 key(k[0].get<float>(), k[1].get<float>());
        if (key.x < 0.0f || key.x > 1.0f) Fail(at, "times run from 0 to 1");
        if (!keys.empty() && key.x <= keys.back().x) Fail(at, "key times must rise");
        keys.push_back(key);
    }
    return keys;
}

// A plain number is stored as the constant with no keys, and Evaluate then ignores the multiplier.
// With keys it is the other way round: the multiplier scales them and the constant goes unused.
ParticleCurve Curve(const Json& node, const char* key, ParticleCurve fallback, const std::string& path) {
    auto it = node.find(key);
    if (it == node.end()) return fallback;
    const std::string at = At(path, key);
    if (it->is_number()) return {it->get<float>(), {}, 1.0f};
    if (!it->is_object() || !it->contains("Keys")) Fail(at, "expected a number or {\"Keys\": [...]}");
    ParticleCurve c;
    c.keys = Keys((*it)["Keys"], at + ".Keys");
    c.multiplier = Number(*it, "Multiplier", 1.0f, at);
    return c;
}

glm::vec4 Color(const Json& v, const std::string& place) {
    if (!v.is_string()) Fail(place, "expected a colour");
    return ParticleEffects::ParseColor(v.get<std::string>(), place);
}

// Either list may be left out, and Evaluate then uses white for the colour or 1 for the alpha.
ParticleGradient Gradient(const Json& v, const std::string& place) {
    if (!v.is_object()) Fail(place, "expected {\"Colors\": [...], \"Alphas\": [...]}");
    ParticleGradient g;
    if (auto c = v.find("Colors"); c != v.end()) {
        if (!c->is_array()) Fail(place + ".Colors", "expected a list of [time, colour]");
        for (size_t i = 0; i < c->size(); ++i) {
            const Json& k = (*c)[i];
            const std::string at = place + ".Colors[" + std::to_string(i) + "]";
            if (!k.is_array() || k.size() != 2 || !k[0].is_number()) Fail(at, "expected [time, colour]");
            // The conversion to vec3 drops the alpha, so "gold@50" gives the same key as "gold".
            // Opacity over the lifetime comes from "Alphas" alone.
            g.colors.emplace_back(k[0].get<float>(), glm::vec3(Color(k[1], at)));
            // The new key is already stored, so i is its own index and i - 1 the one before. Equal
            // times are refused to keep the divisor in Piecewise above zero.
            if (i > 0 && g.colors[i].first <= g.colors[i - 1].first) Fail(at, "key times must rise");
        }
    }
    if (auto a = v.find("Alphas"); a != v.end())
        for (const glm::vec2& k : Keys(*a, place + ".Alphas")) g.alphas.emplace_back(k.x, k.y);
    return g;
}

// Overwrites just the members found in node, so d must arrive holding its defaults. The order of
// the sections matters at the end: "Trigger" overrides values read before it, and "Children" needs
// the final layer.
void ReadSystem(const Json& node, const std::string& path, ParticleSystemDef& d, bool isChild) {
    if (!node.is_object()) Fail(path.empty() ? "Effect" : path, "expected an object");
    static const std::array<const char*, 24> known = {
        "Name", "Position", "Rotation", "Duration", "Looping", "PlayOnAwake", "StartDelay", "StartLifetime",
        "StartSpeed", "StartSize", "StartRotation", "StartColor", "GravityModifier", "SimulationSpace",
        "SimulationSpeed", "MaxParticles", "Emission", "Shape", "Motion", "SizeOverLifetime", "ColorOverLifetime",
        "Renderer", "Children", "Trigger"};
    // Refuses unknown members, so a misspelt "Durration" is reported by its place and does not
    // leave the default silently in force. "EmitCount" is accepted beside the table.
    for (auto it = node.begin(); it != node.end(); ++it)
        if (it.key() != "EmitCount" && std::find_if(known.begin(), known.end(), [&](const char* k) { return it.key() == k; }) == known.end())
            Fail(At(path, it.key().c_str()), "unknown member");

    if (auto n = node.find("Name"); n != node.end()) {
        if (!n->is_string()) Fail(At(path, "Name"), "expected a text");
        d.name = n->get<std::string>();
    }
    d.position = Vector(node, "Position", d.position, path);
    d.rotation = Vector(node, "Rotation", d.rotation, path);
    d.duration = Number(node, "Duration", d.duration, path);
    // StepSelf divides by the duration and cuts its time slices by it. With a duration of zero a
    // looping system would get slices of zero length and never use up its step.
    if (!(d.duration > 0.0f)) Fail(At(path, "Duration"), "expected a positive number of seconds");
    d.looping = Bool(node, "Looping", d.looping, path);
    d.playOnAwake = Bool(node, "PlayOnAwake", d.playOnAwake, path);
    d.startDelay = Range(node, "StartDelay", d.startDelay, path);
    d.startLifetime = Range(node, "StartLifetime", d.startLifetime, path);
    // Checking both ends is enough, whichever is larger, because At with a draw from 0 to 1 stays
    // between them.
    if (!(d.startLifetime.min > 0.0f) || !(d.startLifetime.max > 0.0f)) Fail(At(path, "StartLifetime"), "expected positive seconds");
    d.startSpeed = Range(node, "StartSpeed", d.startSpeed, path);
    d.startSize = Range(node, "StartSize", d.startSize, path);
    d.startRotation = Range(node, "StartRotation", d.startRotation, path);
    // A list of two colours gives the ends of a random blend for each particle. A single colour
    // goes into both ends, so the blend returns that colour for every draw.
    if (auto c = node.find("StartColor"); c != node.end()) {
        if (c->is_array() && c->size() == 2) {
            d.startColorA = Color((*c)[0], At(path, "StartColor") + "[0]");
            d.startColorB = Color((*c)[1], At(path, "StartColor") + "[1]");
        } else {
            d.startColorA = d.startColorB = Color(*c, At(path, "StartColor"));
        }
    }
    d.gravityModifier = Number(node, "GravityModifier", d.gravityModifier, path);
    d.simulationSpace = Choice(node, "SimulationSpace", d.simulationSpace, path,
                               std::array{std::pair{"Local", ParticleSpace::Local}, std::pair{"World", ParticleSpace::World}});
    d.simulationSpeed = Number(node, "SimulationSpeed", d.simulationSpeed, path);
    // StepSelf returns at once for a step of zero or less, so a speed of zero would freeze the
    // system with its particles in place.
    if (!(d.simulationSpeed > 0.0f)) Fail(At(path, "SimulationSpeed"), "expected a positive number");
    d.maxParticles = Integer(node, "MaxParticles", d.maxParticles, path);
    // Setup allocates a slot for each possible particle up front, so the upper bound also limits
    // the memory one system takes.
    if (d.maxParticles < 1 || d.maxParticles > 10000) Fail(At(path, "MaxParticles"), "expected 1 to 10000");

    if (auto e = node.find("Emission"); e != node.end()) {
        const std::string at = At(path, "Emission");
        if (!e->is_object()) Fail(at, "expected an object");
        d.emissionEnabled = Bool(*e, "Enabled", d.emissionEnabled, at);
        d.rateOverTime = Curve(*e, "RateOverTime", d.rateOverTime, at);
        if (auto b = e->find("Bursts"); b != e->end()) {
            if (!b->is_array()) Fail(at + ".Bursts", "expected a list");
            for (size_t i = 0; i < b->size(); ++i) {
                const std::string bat = at + ".Bursts[" + std::to_string(i) + "]";
                const Json& bn = (*b)[i];
                if (!bn.is_object()) Fail(bat, "expected an object");
                // A burst repeats "Cycles" times, "Interval" seconds apart: Time 0.2, Cycles 3 and
                // Interval 0.1 fire at 0.2, 0.3 and 0.4 seconds of the system's clock. The
                // interval must be positive even for a single cycle.
                ParticleBurst burst;
                burst.time = Number(bn, "Time", 0.0f, bat);
                burst.count = Range(bn, "Count", burst.count, bat);
                burst.cycles = Integer(bn, "Cycles", 1, bat);
                burst.interval = Number(bn, "Interval", 0.1f, bat);
                if (burst.cycles < 1 || !(burst.interval > 0.0f)) Fail(bat, "cycles and interval must be positive");
                d.bursts.push_back(burst);
            }
        }
    }
    if (auto s = node.find("Shape"); s != node.end()) {
        const std::string at = At(path, "Shape");
        if (!s->is_object()) Fail(at, "expected an object");
        d.shape = Choice(*s, "Type", d.shape, at,
                         std::array{std::pair{"Point", ParticleShape::Point}, std::pair{"Sphere", ParticleShape::Sphere},
                                    std::pair{"Hemisphere", ParticleShape::Hemisphere}, std::pair{"Cone", ParticleShape::Cone},
                                    std::pair{"Circle", ParticleShape::Circle}});
        d.shapeRadius = Number(*s, "Radius", d.shapeRadius, at);
        d.shapeAngle = Number(*s, "Angle", d.shapeAngle, at);
        d.shapeArc = Number(*s, "Arc", d.shapeArc, at);
    }
    if (auto m = node.find("Motion"); m != node.end()) {
        const std::string at = At(path, "Motion");
        if (!m->is_object()) Fail(at, "expected an object");
        d.velocity = Vector(*m, "Velocity", d.velocity, at);
        d.drag = Number(*m, "Drag", d.drag, at);
        d.noiseStrength = Number(*m, "NoiseStrength", d.noiseStrength, at);
        d.noiseFrequency = Number(*m, "NoiseFrequency", d.noiseFrequency, at);
        d.rotationSpeed = Range(*m, "RotationSpeed", d.rotationSpeed, at);
    }
    d.sizeOverLifetime = Curve(node, "SizeOverLifetime", d.sizeOverLifetime, path);
    if (auto c = node.find("ColorOverLifetime"); c != node.end()) d.colorOverLifetime = Gradient(*c, At(path, "ColorOverLifetime"));
    if (auto r = node.find("Renderer"); r != node.end()) {
        const std::string at = At(path, "Renderer");
        if (!r->is_object()) Fail(at, "expected an object");
        d.renderMode = Choice(*r, "Mode", d.renderMode, at,
                              std::array{std::pair{"Billboard", ParticleRenderMode::Billboard}, std::pair{"Mesh", ParticleRenderMode::Mesh}});
        // ParticleTexture::White is not among the choices, so an effect that names it gets the
        // error listing the other five.
        d.texture = Choice(*r, "Texture", d.texture, at,
                           std::array{std::pair{"SoftDot", ParticleTexture::SoftDot}, std::pair{"Sparkle", ParticleTexture::Sparkle},
                                      std::pair{"Ring", ParticleTexture::Ring}, std::pair{"Coin", ParticleTexture::Coin},
                                      std::pair{"SmokePuff", ParticleTexture::SmokePuff}});
        d.blend = Choice(*r, "Blend", d.blend, at,
                         std::array{std::pair{"Alpha", ParticleBlend::Alpha}, std::pair{"Additive", ParticleBlend::Additive}});
        d.layer = Choice(*r, "Layer", d.layer, at,
                         std::array{std::pair{"World", ParticleLayer::World}, std::pair{"Interface", ParticleLayer::Interface}});
        d.sortingOrder = Integer(*r, "SortingOrder", d.sortingOrder, at);
        if (auto ms = r->find("Meshes"); ms != r->end()) {
            // SetMeshes keeps to the same limit of four, but cuts a longer list short where this
            // throws.
            if (!ms->is_array() || ms->size() > 4) Fail(at + ".Meshes", "expected a list of up to four mesh names");
            for (size_t i = 0; i < ms->size(); ++i) {
                if (!(*ms)[i].is_string()) Fail(at + ".Meshes[" + std::to_string(i) + "]", "expected a mesh name");
                d.meshes.push_back((*ms)[i].get<std::string>());
            }
        }
    }
    if (auto t = node.find("Trigger"); t != node.end()) {
        // A root system has no parent whose dying particles could feed it, so the member is
        // refused there.
        if (!isChild) Fail(At(path, "Trigger"), "only a child system can be fed by its parent");
        if (!t->is_string() || t->get<std::string>() != "Death") Fail(At(path, "Trigger"), "expected \"Death\"");
        d.deathTrigger = true;
        d.emitCount = Integer(node, "EmitCount", 1, path);
        // These two lines override whatever "SimulationSpace" and "Emission" set above, so this
        // block must stay below them. The particles stay in the world where the parent's particle
        // died, and the system emits nothing by its own clock.
        d.simulationSpace = ParticleSpace::World;
        d.emissionEnabled = false;
    }
    if (auto c = node.find("Children"); c != node.end()) {
        if (!c->is_array()) Fail(At(path, "Children"), "expected a list");
        for (size_t i = 0; i < c->size(); ++i) {
            ParticleSystemDef child;
            // Children start from their parent's layer, so an interface effect stays on the interface.
            child.layer = d.layer;
            // The place grows with the depth, as in "Children[0].Children[1]", and the last
            // argument lets the child use "Trigger". The child is read completely before it is
            // moved into the list.
            ReadSystem((*c)[i], At(path, "Children") + "[" + std::to_string(i) + "]", child, true);
            d.children.push_back(std::move(child));
        }
    }
}

} // namespace

// Times before the first key or after the last hold that key's value. Keys (0, 1) and (1, 0) with
// multiplier 2 give, at t = 0.25, s = 0.25, a blend of 0.75 and a result of 1.5.
float ParticleCurve::Evaluate(float t) const {
    if (keys.empty()) return constant;
    if (t <= keys.front().x) return keys.front().y * multiplier;
    for (size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].x) {
            // The loop stops at the first key not before t, so t lies between keys i - 1 and i and
            // s runs from 0 to 1.
            const float s = (t - keys[i - 1].x) / (keys[i].x - keys[i - 1].x);
            return (keys[i - 1].y + (keys[i].y - keys[i - 1].y) * s) * multiplier;
        }
    return keys.back().y * multiplier;
}

namespace {

// Straight lines between keys (time, value), held before the first and after the last.
template <class V>
V Piecewise(const std::vector<std::pair<float, V>>& keys, float t, V fallback) {
    // An empty track means the effect did not set it, so the caller's neutral value is returned
    // for every time.
    if (keys.empty()) return fallback;
    if (t <= keys.front().first) return keys.front().second;
    for (size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].first) {
            const float s = (t - keys[i - 1].first) / (keys[i].first - keys[i - 1].first);
            return keys[i - 1].second + (keys[i].second - keys[i - 1].second) * s;
        }
    return keys.back().second;
}

} // namespace

// Colours and alphas are separate tracks with their own key times, so one can hold two keys while
// the other holds five.
glm::vec4 ParticleGradient::Evaluate(float t) const {
    return {Piecewise(colors, t, glm::vec3(1.0f)), Piecewise(alphas, t, 1.0f)};
}

// For "gold@50" the suffix gives a scale of 0.5, "gold" becomes "#F7C531", and the result is about
// (0.969, 0.773, 0.192, 0.5). An alpha inside the hex text is multiplied by the scale:
// "#FF000080@50" ends near 0.25.
glm::vec4 ParticleEffects::ParseColor(const std::string& text, const std::string& place) {
    std::string hex = text;
    float alphaScale = 1.0f;
    // "gold@50" is the palette colour at 50 % alpha.
    if (auto at = hex.find('@'); at != std::string::npos) {
        // std::stof throws its own exceptions for text without a number or out of range; they are
        // turned into a FormatException so that the message names the place.
        try {
            alphaScale = std::stof(hex.substr(at + 1)) / 100.0f;
        } catch (const std::exception&) {
            Fail(place, "bad alpha in colour '" + text + "'");
        }
        hex = hex.substr(0, at);
    }
    // The lookup comes after the suffix is cut off, since the palette knows "gold" but not
    // "gold@50".
    if (auto it = Palette().find(hex); it != Palette().end()) hex = it->second;
    if (hex.size() != 7 && hex.size() != 9) Fail(place, "unknown colour '" + text + "'");
    // Checking the digits here means std::stoi below gets two hex digits each time and cannot
    // throw.
    if (hex[0] != '#' || hex.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        Fail(place, "unknown colour '" + text + "'");
    // The index counts from the "#", so red, green, blue and alpha start at 1, 3, 5 and 7.
    const auto byte = [&](size_t i) { return static_cast<float>(std::stoi(hex.substr(i, 2), nullptr, 16)) / 255.0f; };
    return {byte(1), byte(3), byte(5), (hex.size() == 9 ? byte(7) : 1.0f) * alphaScale};
}

std::shared_ptr<const ParticleSystemDef> ParticleEffects::Parse(const std::string& text, const std::string& name) {
    // With exceptions switched off the parser returns a discarded value for bad text, which is
    // then reported as a FormatException like other errors in an effect.
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) throw FormatException("Effect is not valid JSON");
    auto def = std::make_shared<ParticleSystemDef>();
    // Set before reading, so a "Name" in the document replaces it.
    def->name = name;
    ReadSystem(doc, "", *def, false);
    return def;
}

std::shared_ptr<const ParticleSystemDef> ParticleEffects::Load(const std::string& name) {
    // The name is passed on to Parse so that an effect without its own "Name" is called after its
    // file.
    return LoadDataFile<ParticleSystemDef>("Effects/" + name, [&](const std::string& text) { return Parse(text, name); });
}

std::vector<std::string> ParticleEffects::Names() {
    std::vector<std::string> names;
    for (const std::string& root : TextResources::Roots()) {
        std::error_code ec;
        // The error code makes a root without an "Effects" folder give an empty listing where the
        // other constructor would throw. The listing does not descend into subfolders such as
        // "Art".
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(root) / "Effects", ec))
            if (entry.path().extension() == ".json" && entry.path().stem() != "Textures")
                names.push_back(entry.path().stem().string());
    }
    // Two roots may hold an effect of the same name. Sorting puts the copies side by side, which
    // std::unique needs to drop the repeats.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

void ParticleEffects::RegisterTemplates() {
    // The lambda copies the name because the loop's reference does not outlive the loop. The
    // effect is loaded when the lambda runs, so a bad file shows up then; Setup copies the
    // definition, so the system does not depend on the loaded one.
    for (const std::string& name : Names())
        Templates::Register(name, [name](GameObject& root) { ParticleSystem::Build(root, *Load(name)); });
}

} // namespace platform
