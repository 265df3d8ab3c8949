/*
 * Registers the world components that a scene file may name: markers, colliders, navigation
 * obstacles, animators, particle effects and models. Apart from the marker, each has an adder that
 * wraps the settings in a SettingsReader, takes the members it knows and calls Done to refuse the
 * rest. Colliders are added to the object before their settings are checked; the other adders
 * check first, so a refused entry adds nothing. Errors are FormatExceptions that name the place
 * and the member.
 */
#include "SceneComponents/WorldSceneComponents.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "Animation/Animator.h"
#include "Base/Exceptions.h"
#include "Models/ModelLibrary.h"
#include "Navigation/NavMesh.h"
#include "Particles/ParticleSystem.h"
#include "Physics/Physics.h"
#include "Scene/SceneFile.h"
#include "Scene/SceneMarker.h"

namespace platform {
namespace {

using Settings = SceneComponents::Settings;

// Reads the settings one member at a time, refusing what the component does not know.
class SettingsReader {
public:
    // Keeps references to both arguments, so the reader must not outlive them; the adders use it
    // as a local.
    SettingsReader(const Settings& settings, const std::string& place) : _settings(settings), _place(place) {}
    ~SettingsReader() = default;

    // A missing member gives the fallback, while one of the wrong type throws. Nothing is
    // converted: 2 and 2.5 pass, "2" in quotes does not.
    float Number(const char* key, float fallback) {
        const Settings* v = Take(key);
        if (!v) return fallback;
        if (!v->is_number()) Fail(key, "expected a number");
        return v->get<float>();
    }
    glm::vec3 Vector(const char* key, glm::vec3 fallback) {
        const Settings* v = Take(key);
        if (!v) return fallback;
        // The size is tested before the elements are indexed. [1, 2] is refused, not filled up
        // with a zero.
        if (!v->is_array() || v->size() != 3 || !(*v)[0].is_number() || !(*v)[1].is_number() || !(*v)[2].is_number())
            Fail(key, "expected three numbers");
        return {(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>()};
    }
    bool Bool(const char* key, bool fallback) {
        const Settings* v = Take(key);
        if (!v) return fallback;
        if (!v->is_boolean()) Fail(key, "expected true or false");
        return v->get<bool>();
    }
    std::string Text(const char* key, const std::string& fallback) {
        const Settings* v = Take(key);
        if (!v) return fallback;
        if (!v->is_string()) Fail(key, "expected a text");
        return v->get<std::string>();
    }
    int Layer() {
        const Settings* v = Take("Layer");
        if (!v) return 0;
        // Whole numbers only: 3.5, -1 and 32 fail this test, then the name test, and end in Fail.
        // Since Fail never returns, no return is needed after it.
        if (v->is_number_integer() && v->get<int>() >= 0 && v->get<int>() < 32) return v->get<int>();
        if (v->is_string() && LayerMask::NameToLayer(v->get<std::string>()) >= 0) return LayerMask::NameToLayer(v->get<std::string>());
        Fail("Layer", "expected a layer name or a number from 0 to 31");
    }
    // Everything read: anything left over is unknown.
    void Done() const {
        // Compares against the keys asked for so far, so Done must come after the last read; a
        // member read later would be reported as unknown.
        for (auto it = _settings.begin(); it != _settings.end(); ++it)
            if (std::find(_taken.begin(), _taken.end(), it.key()) == _taken.end()) Fail(it.key().c_str(), "unknown member");
    }
    // Place "Ground" and key "Radius" give a message starting "Ground.Radius: ".
    [[noreturn]] void Fail(const char* key, const std::string& what) const {
        throw FormatException(_place + "." + key + ": " + what);
    }

private:
    const Settings* Take(const char* key) {
        // Noted even when the member is missing, which does no harm because Done walks only the
        // keys present.
        _taken.emplace_back(key);
        auto it = _settings.find(key);
        return it == _settings.end() ? nullptr : &*it;
    }
    const Settings& _settings;
    const std::string& _place;
    std::vector<std::string> _taken;
};

template <class T>
void ReadCollider(SettingsReader& r, T& c) {
    // The layer belongs to the whole object. With several colliders on one object the last one
    // read decides, and one without Layer sets 0. Done is left to the caller, which still has
    // shape members to read.
    c.gameObject().SetLayer(r.Layer());
    c.SetIsTrigger(r.Bool("IsTrigger", false));
    c.SetCenter(r.Vector("Center", glm::vec3(0.0f)));
}

} // namespace

void RegisterWorldSceneComponents() {
    SceneComponents::Register<SceneMarker>("SceneMarker");
    SceneComponents::Add("BoxCollider", [](GameObject& go, const Settings& s, const std::string& place) {
        SettingsReader r(s, place);
        auto* c = go.AddComponent<BoxCollider>();
        ReadCollider(r, *c);
        c->SetSize(r.Vector("Size", glm::vec3(1.0f)));
        r.Done();
    });
    SceneComponents::Add("SphereCollider", [](GameObject& go, const Settings& s, const std::string& place) {
        SettingsReader r(s, place);
        auto* c = go.AddComponent<SphereCollider>();
        ReadCollider(r, *c);
        c->SetRadius(r.Number("Radius", 0.5f));
        r.Done();
    });
    SceneComponents::Add("CapsuleCollider", [](GameObject& go, const Settings& s, const std::string& place) {
        SettingsReader r(s, place);
        auto* c = go.AddComponent<CapsuleCollider>();
        ReadCollider(r, *c);
        c->SetRadius(r.Number("Radius", 0.5f));
        c->SetHeight(r.Number("Height", 2.0f));
        const float axis = r.Number("Direction", 1.0f);
        // Compared before the cast, so 1.5 is refused, not cut to 1.
        if (axis != 0.0f && axis != 1.0f && axis != 2.0f) r.Fail("Direction", "expected 0 (x), 1 (y) or 2 (z)");
        c->SetDirection(static_cast<int>(axis));
        r.Done();
    });
    SceneComponents::Add("NavMeshObstacle", [](GameObject& go, const Settings& s, const std::string& place) {
        SettingsReader r(s, place);
        const float radius = r.Number("Radius", 1.0f);
        // Written as a negation so that a value for which every comparison is false, such as NaN,
        // is refused too.
        if (!(radius > 0.0f)) r.Fail("Radius", "expected a positive number");
        r.Done();
        go.AddComponent<NavMeshObstacle>()->SetRadius(radius);
    });
    SceneComponents::Add("Animator", [](GameObject& go, const Settings& s, const std::string& place) {
        SettingsReader r(s, place);
        const std::string name = r.Text("Controller", "");
        const float speed = r.Number("Speed", 1.0f);
        r.Done();
        std::shared_ptr<const AnimatorControllerDef> controller;
        try {
            // Done has already run, so an unknown member is reported ahead of a load error. A
            // missing Controller reaches Load as an empty name.
            controller = AnimatorControllerDef::Load(name);
        } catch (const Exception& e) {
            r.Fail("Controller", e.what());
        }
        // The parts are the object's children, made after its components: the animator binds again as it starts.
        auto* animator = go.AddComponent<Animator>();
        animator->SetSpeed(speed);
        animator->SetController(controller);
    });
    SceneComponents::Add("ParticleSystem", [](GameObject& go, const Settings& s, const std::string& place) {
        SettingsReader r(s, place);
        const std::string name = r.Text("Effect", "");
        const bool play = r.Bool("PlayOnAwake", true);
        r.Done();
        std::shared_ptr<const ParticleSystemDef> def;
        try {
            def = ParticleEffects::Load(name);
        } catch (const Exception& e) {
            r.Fail("Effect", e.what());
        }
        // The loaded definition is shared and const, so the play flag is changed on a copy and
        // other users of the effect are unaffected.
        ParticleSystemDef copy = *def;
        // A lambda can't name itself, so it is passed to itself to reach children at every depth;
        // the recursion needs the stated return type. Without PlayOnAwake the whole tree is set to
        // true, whatever the effect says.
        const auto setPlay = [play](ParticleSystemDef& d, const auto& self) -> void {
            d.playOnAwake = play;
            for (ParticleSystemDef& c : d.children) self(c, self);
        };
        setPlay(copy, setPlay);
        ParticleSystem::Build(go, copy);
    });
    SceneComponents::Add("Model", [](GameObject& go, const Settings& s, const std::string& place) {
        SettingsReader r(s, place);
        const std::string name = r.Text("Name", "");
        r.Done();
        // Checked before building, so an unknown or missing name is reported with its place in the
        // file.
        if (!ModelLibrary::Shared().Has(name)) r.Fail("Name", "no model description '" + name + "'");
        ModelLibrary::Shared().BuildInto(name, go);
    });
}

} // namespace platform
