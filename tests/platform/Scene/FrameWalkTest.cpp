// The order of the scene's frame passes (fixed update, start, update) and what a change
// made during a pass means for the rest of it: objects or components added, destroyed,
// disabled, deactivated or moved under another parent, before or after the one running.
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Backend/ProcessState.h"
#include "Scene/GameObject.h"
#include "Scene/SceneRegistry.h"

namespace {

using platform::GameObject;

std::vector<std::string> calls;

// Logs its callbacks; a hook gets the callback's call number (1 on the first call).
struct Probe : platform::Component {
    explicit Probe(std::string name) : tag(std::move(name)) {}
    std::string tag;
    std::function<void(int)> onStart, onUpdate, onFixed;
    int starts = 0, updates = 0, fixes = 0;

    void Start() override { Run("Start", onStart, starts); }
    void Update() override { Run("Update", onUpdate, updates); }
    void FixedUpdate() override { Run("Fixed", onFixed, fixes); }
    void OnDestroy() override { calls.push_back("Destroy " + tag); }

private:
    void Run(const char* what, const std::function<void(int)>& hook, int& count) {
        calls.push_back(std::string(what) + " " + tag);
        ++count;
        if (hook) hook(count);
    }
};

// Starts, never updates: the passes skip what does not take part without changing the order.
struct StartOnly : platform::Component {
    explicit StartOnly(std::string name) : tag(std::move(name)) {}
    std::string tag;
    void Start() override { calls.push_back("Start " + tag); }
};

// The objects and probes of one case, by name.
struct World {
    std::map<std::string, platform::GameObjectPtr> objects;
    std::map<std::string, Probe*> probes;

    GameObject& Obj(const std::string& name, const std::string& parent = "", bool active = true) {
        auto object = GameObject::Create(name, parent.empty() ? nullptr : &objects.at(parent)->transform());
        object->SetActive(active);
        objects[name] = object;
        return *object;
    }
    Probe& Add(const std::string& object, const std::string& tag, bool enabled = true) {
        Probe* probe = objects.at(object)->AddComponent<Probe>(tag);
        probe->SetEnabled(enabled);
        probes[tag] = probe;
        return *probe;
    }
    GameObject& operator[](const std::string& name) { return *objects.at(name); }
    Probe& P(const std::string& tag) { return *probes.at(tag); }
    void Destroy(const std::string& name) { GameObject::Destroy(objects.at(name).get()); }
};

struct Case {
    const char* name;
    std::function<void(World&)> build;
    // 'F' a fixed-update pass, 'U' the start and update passes, '|' a mark in the log.
    const char* passes;
    const char* expected;
};

std::string Joined() {
    std::string out;
    bool comma = false;
    for (const auto& c : calls) {
        if (c == "|") {
            out += " | ";
            comma = false;
            continue;
        }
        if (comma) out += ", ";
        out += c;
        comma = true;
    }
    return out;
}

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {"creation order, then component order; hierarchy and sibling order do not count",
         [](World& w) {
             w.Obj("A");
             w.Obj("B");
             w.Obj("C", "A");
             w.Add("A", "a1");
             w.Add("B", "b");
             w.Add("C", "c");
             w["A"].AddComponent<StartOnly>("s");
             w.Add("A", "a2");
             w["B"].transform().SetParent(&w["C"].transform());
             w["C"].transform().SetAsFirstSibling();
         },
         "FU|FU",
         "Start a1, Start s, Start a2, Start b, Start c, Update a1, Update a2, Update b, Update c | "
         "Fixed a1, Fixed a2, Fixed b, Fixed c, Update a1, Update a2, Update b, Update c"},

        {"added in Start to its own object: starts in the same pass",
         [](World& w) {
             w.Obj("A");
             w.Obj("B");
             w.Add("A", "a").onStart = [&w](int) { w.Add("A", "a2"); };
             w.Add("B", "b");
         },
         "U", "Start a, Start a2, Start b, Update a, Update a2, Update b"},

        {"added in Start to a later object: starts in the same pass; to an earlier one: next frame",
         [](World& w) {
             w.Obj("A");
             w.Obj("B");
             w.Obj("C");
             w.Add("A", "a");
             w.Add("B", "b").onStart = [&w](int) {
                 w.Add("A", "a2");
                 w.Add("C", "c2");
             };
             w.Add("C", "c");
         },
         "U|U",
         "Start a, Start b, Start c, Start c2, Update a, Update b, Update c, Update c2 | "
         "Start a2, Update a, Update a2, Update b, Update c, Update c2"},

        {"an object created in Start starts next frame",
         [](World& w) {
             w.Obj("A");
             w.Obj("B");
             w.Add("A", "a").onStart = [&w](int) {
                 w.Obj("N");
                 w.Add("N", "n");
             };
             w.Add("B", "b");
         },
         "U|U", "Start a, Start b, Update a, Update b | Start n, Update a, Update b, Update n"},

        {"added in Update, anywhere, or on an object created there: starts next frame",
         [](World& w) {
             w.Obj("A");
             w.Obj("B");
             w.Add("A", "a").onUpdate = [&w](int n) {
                 if (n != 1) return;
                 w.Add("A", "a2");
                 w.Add("B", "b2");
                 w.Obj("N");
                 w.Add("N", "n");
             };
             w.Add("B", "b");
         },
         "U|U",
         "Start a, Start b, Update a, Update b | "
         "Start a2, Start b2, Start n, Update a, Update a2, Update b, Update b2, Update n"},

        {"destroyed in Update: a later object (and its children) stops at once, an earlier one has run",
         [](World& w) {
             w.Obj("A");
             w.Obj("B");
             w.Obj("C");
             w.Obj("D", "C");
             w.Add("A", "a");
             w.Add("B", "b").onUpdate = [&w](int n) {
                 if (n != 1) return;
                 w.Destroy("A");
                 w.Destroy("C");
             };
             w.Add("C", "c");
             w.Add("D", "d");
         },
         "U|U",
         "Start a, Start b, Start c, Start d, Update a, Update b, Destroy a, Destroy d, Destroy c | Update b"},

        {"destroying its own object in Update skips the object's later components",
         [](World& w) {
             w.Obj("A");
             w.Obj("B");
             w.Add("A", "a1").onUpdate = [&w](int) { w.Destroy("A"); };
             w.Add("A", "a2");
             w.Add("B", "b");
         },
         "U|U", "Start a1, Start a2, Start b, Update a1, Destroy a1, Destroy a2, Update b | Update b"},

        {"destroyed in Start, or an object destroyed in its own Start: never updates",
         [](World& w) {
             w.Obj("A");
             w.Obj("B");
             w.Obj("C");
             w.Add("A", "a").onStart = [&w](int) { w.Destroy("B"); };
             w.Add("B", "b");
             w.Add("C", "c1").onStart = [&w](int) { w.Destroy("C"); };
             w.Add("C", "c2");
         },
         "U|U", "Start a, Destroy b, Start c1, Destroy c1, Destroy c2, Update a | Update a"},

        {"disabled in Update: a later component is skipped at once, an earlier one from the next frame",
         [](World& w) {
             w.Obj("A");
             w.Obj("B");
             w.Obj("C");
             w.Add("A", "a");
             w.Add("B", "b").onUpdate = [&w](int n) {
                 if (n != 1) return;
                 w.P("a").SetEnabled(false);
                 w.P("c").SetEnabled(false);
             };
             w.Add("C", "c");
         },
         "U|U", "Start a, Start b, Start c, Update a, Update b | Update b"},

        {"enabled in Update: a started component runs in the same pass, a never started one starts next frame",
         [](World& w) {
             w.Obj("A");
             w.Obj("B");
             w.Obj("C");
             w.Obj("D");
             w.Add("A", "a");
             w.Add("B", "b").onUpdate = [&w](int n) {
                 if (n == 1) w.P("c").SetEnabled(false);
                 if (n == 2) {
                     w.P("c").SetEnabled(true);
                     w.P("d").SetEnabled(true);
                     w.P("a").SetEnabled(false);
                     w.P("a").SetEnabled(true);
                 }
             };
             w.Add("C", "c");
             w.Add("D", "d", false);
         },
         "U|U|U",
         "Start a, Start b, Start c, Update a, Update b | Update a, Update b, Update c | "
         "Start d, Update a, Update b, Update c, Update d"},

        {"enabled in Start: a later component starts in the same pass, an earlier one next frame",
         [](World& w) {
             w.Obj("A");
             w.Obj("B");
             w.Add("A", "a0", false);
             w.Add("A", "a").onStart = [&w](int) { w.P("b").SetEnabled(true); };
             w.Add("B", "b", false).onStart = [&w](int) { w.P("a0").SetEnabled(true); };
         },
         "U|U", "Start a, Start b, Update a, Update b | Start a0, Update a0, Update a, Update b"},

        {"a component that disables and enables itself, or a later one, runs once",
         [](World& w) {
             w.Obj("A");
             w.Obj("B");
             w.Add("A", "a").onUpdate = [&w](int n) {
                 if (n != 1) return;
                 for (const char* tag : {"a", "b"}) {
                     w.P(tag).SetEnabled(false);
                     w.P(tag).SetEnabled(true);
                 }
             };
             w.Add("B", "b");
         },
         "U", "Start a, Start b, Update a, Update b"},

        {"a parent deactivated in Update: its later children stop at once and come back with it; "
         "an inactive child stays out",
         [](World& w) {
             w.Obj("A");
             w.Obj("P");
             w.Obj("Q", "P");
             w.Obj("R", "P", false);
             w.Add("A", "a").onUpdate = [&w](int n) { w["P"].SetActive(n != 1); };
             w.Add("P", "p");
             w.Add("Q", "q");
             w.Add("R", "r");
         },
         "U|U", "Start a, Start p, Start q, Update a | Update a, Update p, Update q"},

        {"deactivating its own object skips its later components; off and on again before its turn, an object runs",
         [](World& w) {
             w.Obj("A");
             w.Obj("B");
             w.Obj("C");
             w.Add("A", "a1").onUpdate = [&w](int n) {
                 if (n == 1) w["A"].SetActive(false);
             };
             w.Add("A", "a2");
             w.Add("B", "b").onUpdate = [&w](int n) {
                 if (n != 1) return;
                 w["C"].SetActive(false);
                 w["C"].SetActive(true);
             };
             w.Add("C", "c");
         },
         "U|U", "Start a1, Start a2, Start b, Start c, Update a1, Update b, Update c | Update b, Update c"},

        {"a grandparent activated in Update: the objects under it start next frame, a self-inactive one stays out",
         [](World& w) {
             w.Obj("A");
             w.Obj("G", "", false);
             w.Obj("P", "G");
             w.Obj("C", "P", false);
             w.Obj("D", "P");
             w.Add("A", "a").onUpdate = [&w](int n) {
                 if (n == 1) w["G"].SetActive(true);
             };
             w.Add("P", "p");
             w.Add("C", "c");
             w.Add("D", "d");
         },
         "U|U", "Start a, Update a | Start p, Start d, Update a, Update p, Update d"},

        {"moved under an inactive parent in Update: out at once; moved out from under it: back next frame",
         [](World& w) {
             w.Obj("H", "", false);
             w.Obj("X", "H");
             w.Obj("A");
             w.Obj("B");
             w.Add("X", "x");
             w.Add("A", "a").onUpdate = [&w](int n) {
                 if (n != 1) return;
                 w["X"].transform().SetParent(nullptr);
                 w["B"].transform().SetParent(&w["H"].transform());
             };
             w.Add("B", "b");
         },
         "U|U", "Start a, Start b, Update a | Start x, Update x, Update a"},

        {"an error in Start or Update is logged, the component counts as started and the next one runs",
         [](World& w) {
             w.Obj("A");
             w.Obj("B");
             w.Add("A", "a").onStart = [](int) { throw std::runtime_error("start failed"); };
             w.P("a").onUpdate = [](int n) {
                 if (n == 1) throw std::runtime_error("update failed");
             };
             w.Add("B", "b");
         },
         "U|U", "Start a, Start b, Update a, Update b | Update a, Update b"},

        {"fixed steps run for started components only; what a fixed step adds starts in that frame's Start",
         [](World& w) {
             w.Obj("A");
             w.Obj("B");
             w.Add("A", "a").onFixed = [&w](int n) {
                 if (n != 1) return;
                 w.Add("B", "b2");
                 w.Obj("N");
                 w.Add("N", "n");
             };
             w.Add("B", "b");
         },
         "FU|FU|F",
         "Start a, Start b, Update a, Update b | "
         "Fixed a, Fixed b, Start b2, Start n, Update a, Update b, Update b2, Update n | "
         "Fixed a, Fixed b, Fixed b2, Fixed n"},

        {"destroyed or disabled in a fixed step: out of that step and of the frame's Update",
         [](World& w) {
             w.Obj("A");
             w.Obj("B");
             w.Obj("C");
             w.Add("A", "a").onFixed = [&w](int n) {
                 if (n != 1) return;
                 w.P("b").SetEnabled(false);
                 w.Destroy("C");
             };
             w.Add("B", "b");
             w.Add("C", "c");
         },
         "U|FF|U", "Start a, Start b, Start c, Update a, Update b, Update c | Fixed a, Destroy c, Fixed a | Update a"},
    };
    return cases;
}

class FrameWalkTest : public ::testing::TestWithParam<size_t> {
protected:
    void SetUp() override {
        platform::ProcessState::Reset();
        calls.clear();
    }
    void TearDown() override {
        platform::ProcessState::Reset();
        calls.clear();
    }
};

TEST_P(FrameWalkTest, CallsFollowTheRules) {
    const Case& c = Cases()[GetParam()];
    World world;
    c.build(world);
    calls.clear();
    auto& registry = platform::SceneRegistry::Get();
    for (const char* p = c.passes; *p; ++p) {
        if (*p == 'F') registry.FixedUpdate();
        if (*p == 'U') registry.Update();
        if (*p == '|') calls.push_back("|");
    }
    EXPECT_EQ(Joined(), c.expected) << c.name;
}

// Code that ran earlier in the pass may still hold plain pointers into an object destroyed
// during it: the object is released when the pass ends, not at once.
TEST_F(FrameWalkTest, ObjectsDestroyedDuringAPassAreReleasedWhenItEnds) {
    World w;
    w.Obj("A");
    w.Obj("B");
    platform::GameObjectRef b = w["B"].Ref();
    bool expiredInPass = true;
    w.Add("A", "a").onUpdate = [&](int) {
        w.Destroy("B");
        w.objects.erase("B");
        expiredInPass = b.expired();
    };
    w.Add("B", "b");
    platform::SceneRegistry::Get().Update();
    EXPECT_FALSE(expiredInPass);
    EXPECT_TRUE(b.expired());
}

INSTANTIATE_TEST_SUITE_P(Cases, FrameWalkTest, ::testing::Range<size_t>(0, Cases().size()));

} // namespace
