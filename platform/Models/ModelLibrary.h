#pragma once
// The game's models as readable descriptions (assets/Models/**/*.json), built from the
// art kit's primitives. A description composes named parts, each a list of shapes with
// a size, place, turn and colour; parts become child objects (so animators can move
// them by name), shapes inside one part merge into one mesh. Colours are "#RRGGBB",
// a palette name of the art direction ("metal", "roof", ...: assets/ModelPalette.json) or a slot of the model's
// own "palette". "extends" starts from another description: its palette entries are
// replaced, its shapes and parts kept, parts of the same name gain the new shapes.
//
//   {
//     "extends": "Base/Manager",
//     "palette": { "shirt": "#4F9BD9" },
//     "collider": { "center": [0, 0.9, 0], "size": [0.8, 1.8, 0.8] },
//     "shapes": [ { "shape": "box", "size": [1, 0.2, 1], "position": [0, 0.1, 0], "color": "sand" } ],
//     "parts": [ { "name": "Head", "position": [0, 1.6, 0],
//                  "shapes": [ { "shape": "icosphere", "size": [0.5, 0.5, 0.5], "color": "skin" } ] } ]
//   }
//
// Shapes: box, bevelbox (bevel), cylinder (sides), cone (sides), frustum (sides, top),
// prism (sides), icosphere (subdivisions), capsule (sides), torus (sides, thickness),
// disc (sides), quad. Descriptions under "Base/" are only extended, never templates.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "Render/World/Material.h"
#include "Render/World/Mesh.h"
#include "Scene/GameObject.h"

namespace platform {

struct ModelShape {
    std::string shape;
    glm::vec3 size{1.0f};
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};  // Euler degrees
    std::string color = "white";
    int sides = 0;             // 0: the shape's default
    float bevel = 0.05f;
    float top = 0.0f;          // frustum top radius (of 0.5 at the bottom)
    int subdivisions = 1;
    float thickness = 0.2f;
};

struct ModelPart {
    std::string name;
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};
    glm::vec3 scale{1.0f};
    std::vector<ModelShape> shapes;
    std::vector<ModelPart> parts;
};

struct ModelDescription {
    std::string name;
    std::string extends;
    std::map<std::string, std::string> palette;
    bool hasCollider = false;
    glm::vec3 colliderCenter{0.0f};
    glm::vec3 colliderSize{1.0f};
    int layer = 0;
    ModelPart root;
};

// What a built model carries: its name and the box a collider covers.
class ModelInfo : public Component {
public:
    ModelInfo(std::string model, bool hasCollider, glm::vec3 center, glm::vec3 size)
        : Model(std::move(model)), HasCollider(hasCollider), ColliderCenter(center), ColliderSize(size) {}
    std::string Model;
    bool HasCollider;
    glm::vec3 ColliderCenter;
    glm::vec3 ColliderSize;
};

class ModelLibrary {
public:
    // The library over the shipped descriptions (read on first use).
    static ModelLibrary& Shared();

    // Reads every description below the folder (names are paths without ".json");
    // raises JsonException naming the file for a malformed one.
    void LoadFolder(const std::string& folder);
    // A description from text (tests, tools); replaces one of the same name.
    void Add(const std::string& name, const std::string& json);

    bool Has(const std::string& name) const { return _descriptions.count(name) != 0; }
    // Every description that is a template (not under "Base/"), sorted.
    std::vector<std::string> TemplateNames() const;
    // The description with "extends" applied; KeyNotFoundException for an unknown name,
    // InvalidOperationException for a loop of extends.
    ModelDescription Resolve(const std::string& name) const;

    // Builds the model on `root`: its mesh renderer, named child parts, ModelInfo.
    // Meshes are built once per model and shared by every copy.
    void BuildInto(const std::string& name, GameObject& root);
    // Registers every template as a scene-object template (Assets/Templates.h).
    void RegisterTemplates();

    // The material every model draws with (lit flat vertex colours, instanced).
    static const MaterialPtr& SharedMaterial();
    // A colour by "#RRGGBB" or palette name; unknown names are magenta (easy to spot).
    static glm::vec4 ParseColor(const std::string& text, const std::map<std::string, std::string>& palette = {});

private:
    struct BuiltPart {
        std::string name;
        glm::vec3 position, rotation, scale;
        MeshPtr mesh;
        std::vector<BuiltPart> children;
    };
    struct Built {
        ModelDescription description;
        BuiltPart root;
        int triangles = 0;
    };
    const Built& Build(const std::string& name);
    BuiltPart BuildPart(const ModelPart& part, const ModelDescription& d, const std::string& meshName, int& triangles);
    static void Place(const BuiltPart& part, GameObject& object, int layer, bool isRoot);

    std::map<std::string, std::string> _descriptions;  // name -> JSON text
    std::map<std::string, Built> _built;
    bool _loadedShipped = false;

public:
    // Triangles of a built model (for tests and the art budget).
    int TriangleCount(const std::string& name) { return Build(name).triangles; }
};

} // namespace platform
