/*
 * Stores shader values as short lists keyed by integer ids and keeps the process-wide tables
 * behind them: names to ids, registered shaders and global values. Materials, property blocks and
 * the globals hold the same kind of list, so a value set by name goes through PropertyToID and
 * then into a slot of that list. The name-based getters take the same path and fall back to a
 * default when the slot is missing. Ids are handed out in order of first use, so they hold within
 * one run only.
 */
#include "Render/World/Material.h"

#include <map>
#include <unordered_map>

#include "Display/RenderTexture.h"

namespace platform {
namespace {

// The two members mirror each other: names[i] is the name whose entry in ids is i. Both must grow
// together.
struct Names {
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names;
};

// A local static is built on the first call, so static initialisers in other files can ask for ids
// before main.
Names& NameTable() {
    static Names table;
    return table;
}

ShaderPropertySet& GlobalValues() {
    static ShaderPropertySet globals;
    return globals;
}

std::map<std::string, ShaderPtr>& ShaderTable() {
    static std::map<std::string, ShaderPtr> shaders;
    return shaders;
}

} // namespace

// --- property lists -----------------------------------------------------------------

ShaderProperty& ShaderPropertySet::Slot(int id, ShaderPropertyKind kind) {
    for (auto& v : _values)
        if (v.id == id) {
            // An existing slot is reused, which keeps ids unique in the list. Only the kind
            // changes here; payload fields of another kind keep their old contents.
            v.kind = kind;
            return v;
        }
    // The returned reference points into the vector and lasts until the next slot is added or
    // removed, so the setters write through it at once.
    ShaderProperty& p = _values.emplace_back();
    p.id = id;
    p.kind = kind;
    return p;
}

// The float goes in x and the other components become zero, so reading the slot as a vector gives
// (value, 0, 0, 0).
void ShaderPropertySet::SetFloat(int id, float value) { Slot(id, ShaderPropertyKind::Float).vector = glm::vec4(value, 0, 0, 0); }
void ShaderPropertySet::SetVector(int id, const glm::vec4& value) { Slot(id, ShaderPropertyKind::Vector).vector = value; }
void ShaderPropertySet::SetMatrix(int id, const glm::mat4& value) { Slot(id, ShaderPropertyKind::Matrix).matrix = value; }
void ShaderPropertySet::SetTexture(int id, std::shared_ptr<RenderTexture> texture) {
    Slot(id, ShaderPropertyKind::Texture).texture = std::move(texture);
}

// The pointer goes into the list itself; adding, removing or clearing values can invalidate it.
const ShaderProperty* ShaderPropertySet::Find(int id) const {
    for (const auto& v : _values)
        if (v.id == id) return &v;
    return nullptr;
}

void ShaderPropertySet::Remove(int id) {
    for (size_t i = 0; i < _values.size(); ++i)
        if (_values[i].id == id) {
            // Slot keeps one entry per id, so the search can stop here; the remaining values keep
            // their order.
            _values.erase(_values.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

// --- shaders ------------------------------------------------------------------------

Shader::Shader(std::string name, std::vector<std::string> passes, int renderQueue)
    : _name(std::move(name)), _passes(std::move(passes)), _renderQueue(renderQueue) {
    // Ids are stored at the same index as their tags, so an index found in _passIds is also valid
    // in _passes.
    for (const auto& p : _passes) _passIds.push_back(PropertyToID(p));
}

int Shader::FindPass(const std::string& tag) const { return FindPass(PropertyToID(tag)); }

int Shader::FindPass(int tagId) const {
    // With a repeated tag the first pass wins.
    for (size_t i = 0; i < _passIds.size(); ++i)
        if (_passIds[i] == tagId) return static_cast<int>(i);
    return -1;
}

ShaderPtr Shader::Find(const std::string& name) {
    auto it = ShaderTable().find(name);
    return it == ShaderTable().end() ? nullptr : it->second;
}

void Shader::Register(ShaderPtr shader) {
    // std::move is only a cast here, so the name is read before the pointer is taken. A second
    // shader of the same name replaces the first in the table, while holders of the old one keep
    // it alive.
    if (shader) ShaderTable()[shader->name()] = std::move(shader);
}

int Shader::PropertyToID(const std::string& name) {
    Names& table = NameTable();
    auto it = table.ids.find(name);
    if (it != table.ids.end()) return it->second;
    // The new id is the index the name is about to take: with three names stored (0 to 2), the
    // next gets 3. Entries are not removed, so ids stay valid.
    int id = static_cast<int>(table.names.size());
    table.names.push_back(name);
    table.ids.emplace(name, id);
    return id;
}

const std::string& Shader::IdToName(int id) {
    static const std::string none;
    const Names& table = NameTable();
    // Negative and too large ids give the static empty string, which is safe to return by
    // reference. A reference to a stored name may be invalidated when a new name is added.
    return id >= 0 && static_cast<size_t>(id) < table.names.size() ? table.names[static_cast<size_t>(id)] : none;
}

void Shader::SetGlobalFloat(int id, float value) { GlobalValues().SetFloat(id, value); }
void Shader::SetGlobalVector(int id, const glm::vec4& value) { GlobalValues().SetVector(id, value); }
void Shader::SetGlobalMatrix(int id, const glm::mat4& value) { GlobalValues().SetMatrix(id, value); }
void Shader::SetGlobalTexture(int id, std::shared_ptr<RenderTexture> texture) {
    GlobalValues().SetTexture(id, std::move(texture));
}

float Shader::GetGlobalFloat(const std::string& name) {
    // Looking up an unknown name still gives it an id, so even a read can grow the name table.
    const ShaderProperty* p = GlobalValues().Find(PropertyToID(name));
    return p ? p->vector.x : 0.0f;
}

glm::vec4 Shader::GetGlobalVector(const std::string& name) {
    const ShaderProperty* p = GlobalValues().Find(PropertyToID(name));
    return p ? p->vector : glm::vec4(0.0f);
}

glm::mat4 Shader::GetGlobalMatrix(const std::string& name) {
    const ShaderProperty* p = GlobalValues().Find(PropertyToID(name));
    // A missing matrix reads as identity, not zero, so multiplying by it changes nothing.
    return p ? p->matrix : glm::mat4(1.0f);
}

std::shared_ptr<RenderTexture> Shader::GetGlobalTexture(const std::string& name) {
    const ShaderProperty* p = GlobalValues().Find(PropertyToID(name));
    return p ? p->texture : nullptr;
}

bool Shader::HasGlobal(const std::string& name) { return GlobalValues().Has(PropertyToID(name)); }
const ShaderPropertySet& Shader::Globals() { return GlobalValues(); }
void Shader::ClearGlobals() { GlobalValues().Clear(); }

// --- materials ----------------------------------------------------------------------

Material::Material(std::string name, ShaderPtr shader) : Asset(std::move(name)), _shader(std::move(shader)) {
    static std::uint32_t next = 0;
    // Serials start at 1 and follow construction order.
    _serial = ++next;
}

int Material::passCount() const { return _shader ? static_cast<int>(_shader->passes().size()) : 0; }

float Material::GetFloat(const std::string& name) const {
    const ShaderProperty* p = _values.Find(Shader::PropertyToID(name));
    return p ? p->vector.x : 0.0f;
}

glm::vec4 Material::GetVector(const std::string& name) const {
    const ShaderProperty* p = _values.Find(Shader::PropertyToID(name));
    return p ? p->vector : glm::vec4(0.0f);
}

std::shared_ptr<Material> Material::Clone() const {
    // The copy goes through the constructor and so gets its own serial. The shader and any
    // textures stay shared through their pointers; the value list itself is separate.
    auto copy = std::make_shared<Material>(name(), _shader);
    copy->_values = _values;
    copy->_renderQueue = _renderQueue;
    copy->_instancing = _instancing;
    return copy;
}

glm::vec4 MaterialPropertyBlock::GetVector(const std::string& name) const {
    const ShaderProperty* p = _values.Find(Shader::PropertyToID(name));
    return p ? p->vector : glm::vec4(0.0f);
}

namespace ShaderIds {
int Color() {
    // The name is looked up on the first call only; later calls return the cached id.
    static const int id = Shader::PropertyToID("_Color");
    return id;
}
int MainTex() {
    static const int id = Shader::PropertyToID("_MainTex");
    return id;
}
int Forward() {
    static const int id = Shader::PropertyToID("Forward");
    return id;
}
} // namespace ShaderIds

} // namespace platform
