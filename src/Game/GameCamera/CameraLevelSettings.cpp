/*
 * Finds the level's camera marker, makes sure its object carries a settings provider, and copies
 * the marker's JSON settings into that provider and the manual camera controller.
 * SetUpLevelProvider drives this and hands the blocks to ReadLevelArea and ReadController, which
 * check them through BlockReader. An absent member leaves its target untouched, which is how
 * defaults survive, while a malformed one inside a block throws with its full place in the scene.
 */
#include "Game/GameCamera/CameraLevelSettings.h"

#include <algorithm>
#include <initializer_list>

#include "Base/Exceptions.h"
#include "Helpers/TransformExtensions.h"
#include "Scene/Layers.h"
#include "Scene/SceneMarker.h"

namespace Game {

using platform::json::Json;

namespace {

// Checked access to one JSON object. It keeps a reference to the block, so the JSON must outlive
// the reader; the place is copied and serves only for error texts.
class BlockReader {
public:
    // All member names are checked here, before any value is read, so a misspelled member throws
    // before the block has changed anything. A new setting must be added to the caller's list of
    // known names as well as read.
    BlockReader(const Json& block, std::string place, std::initializer_list<const char*> known) : _block(block), _place(std::move(place)) {
        if (!block.is_object()) Fail("", "expected an object");
        for (auto it = block.begin(); it != block.end(); ++it)
            if (std::none_of(known.begin(), known.end(), [&](const char* k) { return it.key() == k; }))
                Fail(it.key(), "unknown member");
    }
    // Joins place, key and reason, as in "Level.Controller.SpringLength: expected a positive
    // number"; an empty key blames the block itself. Since it never returns, callers may go on as
    // if their check had passed.
    [[noreturn]] void Fail(const std::string& key, const char* what) const {
        throw platform::FormatException(_place + (key.empty() ? "" : "." + key) + ": " + what);
    }
    const Json* Find(const char* key) const {
        auto it = _block.find(key);
        return it == _block.end() ? nullptr : &*it;
    }
    void Number(const char* key, float& out, bool positive = false) const {
        const Json* v = Find(key);
        if (!v) return;
        if (!v->is_number()) Fail(key, "expected a number");
        const float value = v->get<float>();
        // Written as a negated comparison so that NaN is refused along with zero and negative
        // numbers.
        if (positive && !(value > 0.0f)) Fail(key, "expected a positive number");
        out = value;
    }
    void Bool(const char* key, bool& out) const {
        const Json* v = Find(key);
        if (!v) return;
        if (!v->is_boolean()) Fail(key, "expected true or false");
        out = v->get<bool>();
    }
    // The caller must pass a pointer to at least N consecutive floats. The error texts cover only
    // N of 2 and 3, so another size needs its own wording.
    template <int N>
    void Numbers(const char* key, float* out) const {
        const Json* v = Find(key);
        if (!v) return;
        if (!v->is_array() || v->size() != N) Fail(key, N == 2 ? "expected two numbers" : "expected three numbers");
        for (int i = 0; i < N; ++i) {
            if (!(*v)[static_cast<size_t>(i)].is_number()) Fail(key, N == 2 ? "expected two numbers" : "expected three numbers");
            out[i] = (*v)[static_cast<size_t>(i)].get<float>();
        }
    }
    const std::string& Place() const { return _place; }

private:
    const Json& _block;
    std::string _place;
};

} // namespace

void CameraLevelSettings::ReadController(const Json& block, const std::string& place, CameraController& controller) {
    BlockReader r(block, place, {"InertiaFade", "InertiaVelocityLimit", "UseSpring", "SpringLength", "MovementLerpSpeed",
                                 "MultitouchSpeed", "InteractiveLayers", "ScrollCurve"});
    r.Number("InertiaFade", controller._inertiaFade, true);
    r.Number("InertiaVelocityLimit", controller._inertiaVelocityLimit, true);
    r.Bool("UseSpring", controller._useSpring);
    r.Number("SpringLength", controller._springLength, true);
    r.Number("MovementLerpSpeed", controller._movementLerpSpeed, true);
    r.Number("MultitouchSpeed", controller._multitouchSpeed, true);
    if (const Json* layers = r.Find("InteractiveLayers")) {
        if (!layers->is_array()) r.Fail("InteractiveLayers", "expected a list of layer names");
        std::uint32_t mask = 0;
        for (const auto& name : *layers) {
            // An entry that is not a string becomes -1, the same as an unknown layer name, so both
            // end in the one failure below.
            const int layer = name.is_string() ? platform::LayerMask::NameToLayer(name.get<std::string>()) : -1;
            if (layer < 0) r.Fail("InteractiveLayers", "expected a list of layer names");
            mask |= platform::LayerMask::Bit(layer);
        }
        // Stored only after the whole list has been accepted. An empty list is valid and gives a
        // mask of 0, which differs from leaving the member out and keeping the default.
        controller._layerMaskWorldSpaceInteractive = mask;
    }
    if (const Json* curve = r.Find("ScrollCurve")) {
        std::vector<glm::vec2> keys;
        if (!curve->is_array() || curve->size() < 2) r.Fail("ScrollCurve", "expected at least two [time, value] keys");
        for (const auto& key : *curve) {
            if (!key.is_array() || key.size() != 2 || !key[0].is_number() || !key[1].is_number())
                r.Fail("ScrollCurve", "expected at least two [time, value] keys");
            keys.emplace_back(key[0].get<float>(), key[1].get<float>());
        }
        controller._scrollCurve = CameraScrollCurve(std::move(keys));
    }
}

// Pitch and Yaw lie beside the LevelArea block and are read first, so they apply even when the
// level has no such block. The surrounding settings are not checked for unknown names because they
// hold other members too, such as Controller.
void CameraLevelSettings::ReadLevelArea(const Json& settings, const std::string& place,
                                        LevelCameraSettingsProvider& provider) {
    if (auto pitch = settings.find("Pitch"); pitch != settings.end() && pitch->is_number())
        provider._startRotation.x = pitch->get<float>();
    if (auto yaw = settings.find("Yaw"); yaw != settings.end() && yaw->is_number()) provider._startRotation.y = yaw->get<float>();
    auto block = settings.find("LevelArea");
    if (block == settings.end()) return;
    BlockReader r(*block, place + ".LevelArea", {"StartPosition", "CenterOffset", "BottomOffset", "SizeExtraTop", "SizeExtraBottom"});
    // The address of x stands for the whole vector: its components lie next to each other, so
    // Numbers fills them in order.
    r.Numbers<3>("StartPosition", &provider._startPosition.x);
    r.Numbers<2>("CenterOffset", &provider._centerOffset.x);
    r.Number("BottomOffset", provider._bottomOffset);
    r.Number("SizeExtraTop", provider._sizeExtraTop);
    r.Number("SizeExtraBottom", provider._sizeExtraBottom);
}

LevelCameraSettingsProvider* CameraLevelSettings::SetUpLevelProvider(platform::GameObject& fallbackHost,
                                                                     CameraController* controller) {
    platform::SceneMarker* marker = nullptr;
    for (auto* m : platform::GameObject::FindObjectsOfType<platform::SceneMarker>())
        if (m->Kind == "Camera" && !m->gameObject().IsDestroyed()) {
            marker = m;
            break;
        }
    platform::GameObject& host = marker ? marker->gameObject() : fallbackHost;
    // An existing provider is returned as it is: the marker's settings are not read again, and the
    // controller passed in this time receives nothing.
    if (auto* existing = host.GetComponent<LevelCameraSettingsProvider>()) return existing;
    auto* provider = host.AddComponent<LevelCameraSettingsProvider>();
    if (marker) {
        const std::string place = Helpers::SceneObjectExtensions::HeirarchyPath(host) + " (SceneMarker).Settings";
        ReadLevelArea(marker->Settings, place, *provider);
        // Controller settings are read only on the call that creates the provider, so the
        // controller has to be given on that first call to receive them.
        if (auto block = marker->Settings.find("Controller"); block != marker->Settings.end() && controller)
            ReadController(*block, place + ".Controller", *controller);
    }
    return provider;
}

} // namespace Game
