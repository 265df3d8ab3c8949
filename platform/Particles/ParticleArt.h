#pragma once
// The art particles draw with, made by code from data in "assets/Effects/Art/":
// Textures.json describes the five soft textures (soft dot, sparkle, ring, coin, smoke puff)
// as layers of discs, rings and stars, rasterised with soft edges into one atlas (a cell per
// texture plus a white cell that mesh particles use); Meshes.json gives the small flat-shaded
// meshes of mesh-mode particles as coloured triangles. Both are read once and kept.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "Particles/ParticleEffect.h"

namespace platform {

struct ParticleAtlas {
    int cellSize = 64;
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // rows bottom up, straight alpha
    // Per texture (ParticleTexture order): u0, v0, u1, v1.
    std::array<glm::vec4, 6> uv{};
};

struct ParticleMeshTriangle {
    std::array<glm::vec3, 3> points;
    glm::vec3 color{1.0f};
};

struct ParticleMesh {
    std::string name;
    std::vector<ParticleMeshTriangle> triangles;
    bool flap = false;  // wings: x is folded up and down over time
};

class ParticleArt {
public:
    // FormatException naming the place for a bad file; IOException when missing.
    static const ParticleAtlas& Atlas();
    // Parsed from text (tests).
    static ParticleAtlas BuildAtlas(const std::string& texturesJson);
    // A mesh by name, or null.
    static const ParticleMesh* FindMesh(const std::string& name);
    // Adds or replaces a mesh (the game hands over meshes of its own models).
    static void RegisterMesh(ParticleMesh mesh);
};

} // namespace platform
