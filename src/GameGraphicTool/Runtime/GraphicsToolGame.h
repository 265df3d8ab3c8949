#pragma once
// Publishes the environment values every world shader reads (height fog, distance
// grading) as global shader values when the scene starts, and again when the debug
// inspector applies the values edited since.
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "Render/World/Material.h"
#include "Scene/GameObject.h"

namespace Game {

class GraphicsToolGame : public platform::Component {
public:
    // Fields in the authored order; the defaults are the art direction's.
    struct ShaderParams {
        float _fogPower = 1.2f;
        glm::vec4 _HColor{0.663f, 0.784f, 0.902f, 1.0f};  // fog #A9C8E6
        float _HGradient = 0.35f;
        float _Height = 6.0f;
        float _FarDistance = 90.0f;
        float _SaturationNear = 1.05f;
        float _SaturationFar = 0.7f;
        float _BrightnessNear = 1.0f;
        float _BrightnessFar = 1.08f;
        float _ContrastNear = 1.0f;
        float _ContrastFar = 0.9f;
    };
    struct ShaderParamsSet {
        ShaderParams environmentShaderParams;
    };

    static inline GraphicsToolGame* Instance = nullptr;
    ShaderParamsSet _settings;

    void ApplySettings() { ApplyShaderParamsSet(_settings); }
    void ApplyShaderParamsSet(const ShaderParamsSet& set) { SetShaderParams(set.environmentShaderParams, ""); }
    static void SetShaderParams(const ShaderParams& params, const std::string& postfix);
    // The running scene takes the set as it is now: every world shader reads the globals
    // at its next draw.
    void ApplyAll() { ApplySettings(); }
    void SetBuildingsMaterials(const std::vector<platform::MaterialPtr>&) {}

protected:
    void Awake() override { Instance = this; }
    void Start() override { ApplyShaderParamsSet(_settings); }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
};

} // namespace Game
