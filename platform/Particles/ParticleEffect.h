#pragma once
// What a particle effect is, as data: "assets/Effects/<Name>.json" holds one system and
// its child systems ("Children", each placed by "Position"/"Rotation" under its parent):
//   { "Duration": 1, "Looping": false, "StartLifetime": [0.6, 1.0], "StartSpeed": 4,
//     "StartSize": [0.2, 0.4], "StartColor": ["gold", "white"], "GravityModifier": 0.5,
//     "SimulationSpace": "World", "MaxParticles": 60,
//     "Emission": { "RateOverTime": 0, "Bursts": [ { "Time": 0, "Count": 30 } ] },
//     "Shape": { "Type": "Sphere", "Radius": 0.5 },
//     "SizeOverLifetime": { "Keys": [[0, 1], [1, 0]] },
//     "ColorOverLifetime": { "Colors": [[0, "white"], [1, "gold"]], "Alphas": [[0, 1], [1, 0]] },
//     "Renderer": { "Texture": "Sparkle", "Blend": "Additive" } }
// A number where a range is read means that number; [a, b] is a random value between.
// A curve is a number or { "Keys": [[t, v], ...], "Multiplier": m } over 0..1 (of a
// particle's life, or of the system's duration for emission). Colours are "#RRGGBB",
// "#RRGGBBAA" or a palette name of the art direction ("gold", "white", "blue", ...).
// Shapes emit from the system's position: Point, Sphere, Hemisphere (upper half),
// Cone (opening along local +y by Angle degrees from a disc of Radius), Circle (a disc
// of Radius in the local x-z plane, moving outward; Arc degrees of it). A child with
// "Trigger": "Death" is fed by its parent: EmitCount of its particles where each parent
// particle dies.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace platform {

struct ParticleRange {
    float min = 0.0f, max = 0.0f;
    float At(float t01) const { return min + (max - min) * t01; }
};

struct ParticleCurve {
    float constant = 1.0f;
    std::vector<glm::vec2> keys;  // (t, value), t rising in 0..1
    float multiplier = 1.0f;
    float Evaluate(float t01) const;
};

struct ParticleGradient {
    std::vector<std::pair<float, glm::vec3>> colors;
    std::vector<std::pair<float, float>> alphas;
    glm::vec4 Evaluate(float t01) const;
    bool empty() const { return colors.empty() && alphas.empty(); }
};

enum class ParticleShape { Point, Sphere, Hemisphere, Cone, Circle };
enum class ParticleSpace { Local, World };
enum class ParticleRenderMode { Billboard, Mesh };
enum class ParticleBlend { Alpha, Additive };
enum class ParticleLayer { World, Interface };
enum class ParticleTexture { SoftDot, Sparkle, Ring, Coin, SmokePuff, White };

struct ParticleBurst {
    float time = 0.0f;
    ParticleRange count{10.0f, 10.0f};
    int cycles = 1;
    float interval = 0.1f;
};

struct ParticleSystemDef {
    std::string name;
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};  // Euler degrees

    float duration = 1.0f;
    bool looping = true;
    bool playOnAwake = true;
    ParticleRange startDelay{0.0f, 0.0f};
    ParticleRange startLifetime{1.0f, 1.0f};
    ParticleRange startSpeed{1.0f, 1.0f};
    ParticleRange startSize{1.0f, 1.0f};
    ParticleRange startRotation{0.0f, 0.0f};  // degrees
    glm::vec4 startColorA{1.0f}, startColorB{1.0f};
    float gravityModifier = 0.0f;
    ParticleSpace simulationSpace = ParticleSpace::Local;
    float simulationSpeed = 1.0f;
    int maxParticles = 100;

    bool emissionEnabled = true;
    ParticleCurve rateOverTime{0.0f, {}, 1.0f};
    std::vector<ParticleBurst> bursts;

    ParticleShape shape = ParticleShape::Point;
    float shapeRadius = 1.0f;
    float shapeAngle = 25.0f;
    float shapeArc = 360.0f;

    glm::vec3 velocity{0.0f};  // added each frame, in the simulation space
    float drag = 0.0f;         // share of speed lost per second
    float noiseStrength = 0.0f;
    float noiseFrequency = 1.0f;
    ParticleRange rotationSpeed{0.0f, 0.0f};  // degrees per second
    ParticleCurve sizeOverLifetime;
    ParticleGradient colorOverLifetime;

    ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
    ParticleTexture texture = ParticleTexture::SoftDot;
    ParticleBlend blend = ParticleBlend::Alpha;
    ParticleLayer layer = ParticleLayer::World;
    std::vector<std::string> meshes;  // mesh mode: up to four names
    int sortingOrder = 0;

    bool deathTrigger = false;  // fed by the parent's dying particles
    int emitCount = 1;

    std::vector<ParticleSystemDef> children;
};

class ParticleEffects {
public:
    // From text; FormatException naming the place ("Children[0].Shape.Type: ...").
    static std::shared_ptr<const ParticleSystemDef> Parse(const std::string& text, const std::string& name = "");
    // "Effects/<name>", read once and kept; IOException when missing, FormatException when bad.
    static std::shared_ptr<const ParticleSystemDef> Load(const std::string& name);
    // Every effect file below the asset roots' "Effects" folder, by name (textures excluded).
    static std::vector<std::string> Names();
    // Each effect becomes a template of its name, so it loads and clones like any other.
    static void RegisterTemplates();
    static glm::vec4 ParseColor(const std::string& text, const std::string& place);
};

} // namespace platform
