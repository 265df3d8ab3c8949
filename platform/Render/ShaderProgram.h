#pragma once
// A shader program from GLSL 330 source, with its uniforms by name. The uniform table
// is read from the source itself (`uniform <type> <name>[<n>];`), so the recording
// renderer knows the same names as the GL one. Values live here and are sent to GL
// when a draw uses the program and they changed.
//   auto program = renderer.CreateProgram("Sprite", vertexSource, fragmentSource);
//   int viewProjection = program->UniformIndex("u_viewProjection");  // once
//   program->Set(viewProjection, matrix);                            // every frame
// Sampler uniforms take texture units in the order they are declared (the first
// sampler reads DrawCall::textures[0]).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "Render/RenderTypes.h"

namespace platform::render {

enum class UniformType { Float, Vec2, Vec3, Vec4, Int, Mat3, Mat4, Sampler };

struct Uniform {
    std::string name;
    UniformType type = UniformType::Float;
    int count = 1;         // array length
    int location = -1;     // GL location; -1 when the compiler dropped it (or recording)
    int samplerUnit = -1;  // for samplers
    std::vector<float> value;  // components x count (ints are stored as floats)
    bool dirty = true;
};

class ShaderProgram : public RenderResource {
public:
    const std::string& name() const { return _name; }
    const std::vector<Uniform>& uniforms() const { return _uniforms; }
    // -1 when the source declares no such uniform.
    int UniformIndex(std::string_view name) const;

    // Setting an index of -1 does nothing, so a uniform a shader variant lacks is harmless.
    void Set(int index, float v);
    void Set(int index, int v);
    void Set(int index, const glm::vec2& v);
    void Set(int index, const glm::vec3& v);
    void Set(int index, const glm::vec4& v);
    void Set(int index, const glm::mat4& v);
    // `count` elements of the uniform's type from `data` (arrays).
    void SetArray(int index, const float* data, int count);
    // By name (looks the name up each time: for set-up code, not per-frame paths).
    template <typename T>
    void Set(std::string_view uniformName, const T& v) {
        Set(UniformIndex(uniformName), v);
    }

    // The uniforms declared in `source` (both stages' sources may be passed in turn).
    static void ParseUniforms(std::string_view source, std::vector<Uniform>& into);
    static int Components(UniformType type);

private:
    friend class RenderDevice;
    void Store(int index, const float* data, int floats);

    std::string _name;
    std::vector<Uniform> _uniforms;
    std::string _vertexSource;
    std::string _fragmentSource;

public:
    // Sources as given (the recording renderer keeps them for tests to read).
    const std::string& vertexSource() const { return _vertexSource; }
    const std::string& fragmentSource() const { return _fragmentSource; }
};

} // namespace platform::render
