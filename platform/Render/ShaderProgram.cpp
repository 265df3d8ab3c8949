/*
 * Builds a program's uniform table by scanning GLSL text, then keeps the current value of each
 * entry on the CPU side. The scan blanks out comments, splits the text into words and single
 * punctuation marks, and appends one entry per newly declared name. A name is resolved to its
 * position in that table, and the setters funnel through one store routine that marks an entry
 * dirty only when its floats really change.
 */
#include "Render/ShaderProgram.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include <glm/gtc/type_ptr.hpp>

namespace platform::render {
namespace {

// Leaves `type` untouched when the word is not in the table. Bools share the Int type, and the
// three sampler kinds collapse into one.
bool TypeOf(std::string_view word, UniformType& type) {
    static const std::pair<std::string_view, UniformType> types[] = {
        {"float", UniformType::Float}, {"vec2", UniformType::Vec2},   {"vec3", UniformType::Vec3},
        {"vec4", UniformType::Vec4},   {"int", UniformType::Int},     {"bool", UniformType::Int},
        {"mat3", UniformType::Mat3},   {"mat4", UniformType::Mat4},   {"sampler2D", UniformType::Sampler},
        {"sampler2DArray", UniformType::Sampler}, {"samplerCube", UniformType::Sampler},
    };
    for (const auto& [name, t] : types)
        if (word == name) {
            type = t;
            return true;
        }
    return false;
}

// The cast matters because isalnum is undefined for negative char values, which non-ASCII bytes
// can be.
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Words and punctuation of one declaration, comments already skipped by the caller.
std::string_view NextToken(std::string_view s, std::size_t& at) {
    while (at < s.size() && std::isspace(static_cast<unsigned char>(s[at]))) ++at;
    // An empty view means the end of the text, which callers use to stop.
    if (at >= s.size()) return {};
    std::size_t start = at;
    if (IsWordChar(s[at])) {
        while (at < s.size() && IsWordChar(s[at])) ++at;
    } else {
        ++at;
    }
    return s.substr(start, at - start);
}

// The source with comments replaced by spaces.
std::string WithoutComments(std::string_view source) {
    std::string out(source);
    for (std::size_t i = 0; i + 1 < out.size(); ++i) {
        if (out[i] == '/' && out[i + 1] == '/') {
            while (i < out.size() && out[i] != '\n') out[i++] = ' ';
        } else if (out[i] == '/' && out[i + 1] == '*') {
            while (i + 1 < out.size() && !(out[i] == '*' && out[i + 1] == '/')) out[i++] = ' ';
            if (i + 1 < out.size()) out[i] = out[i + 1] = ' ';
        }
    }
    return out;
}

} // namespace

int ShaderProgram::Components(UniformType type) {
    switch (type) {
    case UniformType::Float:
    case UniformType::Int:
    case UniformType::Sampler: return 1;
    case UniformType::Vec2: return 2;
    case UniformType::Vec3: return 3;
    case UniformType::Vec4: return 4;
    case UniformType::Mat3: return 9;
    case UniformType::Mat4: return 16;
    }
    return 1;
}

void ShaderProgram::ParseUniforms(std::string_view source, std::vector<Uniform>& into) {
    // The tokens are views into this string, so it has to live until the scan ends.
    const std::string text = WithoutComments(source);
    std::string_view s = text;
    std::size_t at = 0;
    while (true) {
        std::string_view word = NextToken(s, at);
        if (word.empty()) return;
        if (word != "uniform") continue;
        std::string_view typeWord = NextToken(s, at);
        if (typeWord == "lowp" || typeWord == "mediump" || typeWord == "highp") typeWord = NextToken(s, at);
        UniformType type{};
        // An unlisted type, such as the name of a uniform block, adds nothing and the scan resumes
        // after that word.
        if (!TypeOf(typeWord, type)) continue;
        // One or more names: `uniform vec4 a, b[2];`
        while (true) {
            std::string_view name = NextToken(s, at);
            if (name.empty() || !IsWordChar(name[0])) break;
            int count = 1;
            std::string_view next = NextToken(s, at);
            if (next == "[") {
                std::string_view n = NextToken(s, at);
                std::from_chars(n.data(), n.data() + n.size(), count);
                // from_chars leaves count at 1 when it finds no digits, and the clamp keeps room
                // for at least one element.
                count = std::max(count, 1);
                NextToken(s, at);  // ]
                next = NextToken(s, at);
            }
            // The first declaration of a name wins, so a uniform declared in both stages gets one
            // entry and one index.
            bool known = std::any_of(into.begin(), into.end(), [&](const Uniform& u) { return u.name == name; });
            if (!known) {
                Uniform u;
                u.name = std::string(name);
                u.type = type;
                u.count = count;
                // For `vec4 b[2]` this reserves 4 * 2 = 8 zeroed floats; the size also caps later
                // writes.
                u.value.assign(static_cast<std::size_t>(Components(type) * count), 0.0f);
                into.push_back(std::move(u));
            }
            if (next != ",") break;
        }
    }
}

int ShaderProgram::UniformIndex(std::string_view uniformName) const {
    for (std::size_t i = 0; i < _uniforms.size(); ++i)
        if (_uniforms[i].name == uniformName) return static_cast<int>(i);
    return -1;
}

void ShaderProgram::Store(int index, const float* data, int floats) {
    if (index < 0 || index >= static_cast<int>(_uniforms.size())) return;
    Uniform& u = _uniforms[static_cast<std::size_t>(index)];
    // Extra input is cut off and a shorter write leaves the remaining floats as they were.
    std::size_t n = std::min(u.value.size(), static_cast<std::size_t>(std::max(floats, 0)));
    // Equal values return early, leaving the dirty flag as it was.
    if (std::equal(data, data + n, u.value.begin())) return;
    std::copy_n(data, n, u.value.begin());
    u.dirty = true;
}

void ShaderProgram::Set(int index, float v) { Store(index, &v, 1); }
void ShaderProgram::Set(int index, int v) {
    float f = static_cast<float>(v);
    Store(index, &f, 1);
}
void ShaderProgram::Set(int index, const glm::vec2& v) { Store(index, glm::value_ptr(v), 2); }
void ShaderProgram::Set(int index, const glm::vec3& v) { Store(index, glm::value_ptr(v), 3); }
void ShaderProgram::Set(int index, const glm::vec4& v) { Store(index, glm::value_ptr(v), 4); }
void ShaderProgram::Set(int index, const glm::mat4& v) { Store(index, glm::value_ptr(v), 16); }

void ShaderProgram::SetArray(int index, const float* data, int count) {
    // Checked here as well as in Store, because the type is read from the table first.
    if (index < 0 || index >= static_cast<int>(_uniforms.size())) return;
    Store(index, data, Components(_uniforms[static_cast<std::size_t>(index)].type) * count);
}

} // namespace platform::render
