/*
 * Gives the UI factory both its templates and its view pool from one set of recipes. A name has to
 * be added first: the prototype and each pooled instance are built by running its recipe on a new
 * object. Closed views come back through DisposeItem and are handed out again before a new one is
 * built.
 */
#pragma once
// View templates made in code for the view layer's tests; the pools are plain free lists.
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "Core/Client/Ui/UiFactory.h"
#include "Gui/RectTransform.h"

namespace Core::Client::Ui::Testing {

// Templates are made in code here; the pools are plain free lists per name.
class FakeViews : public IUiResourcesLoader, public IViewCreator {
public:
    std::map<std::string, std::function<void(platform::GameObject&)>> recipes;
    std::map<std::string, std::vector<WidgetBase*>> free;
    std::map<std::string, platform::GameObjectPtr> prototypes;
    std::vector<std::string> disposed;

    template <class T>
    void Add(const std::string& name) {
        recipes[name] = [](platform::GameObject& go) {
            go.AddComponent<platform::ui::RectTransform>();
            go.AddComponent<T>();
        };
    }
    platform::GameObject* GetResourceObject(const std::string& name) override {
        auto it = recipes.find(name);
        if (it == recipes.end()) throw std::out_of_range("no template " + name);
        auto& proto = prototypes[name];
        if (!proto) {
            proto = platform::GameObject::Create(name);
            it->second(*proto);
        }
        return proto.get();
    }
    bool ExistScenePool(const std::string& id) override { return free.count(id) != 0; }
    // Indexing creates an empty list, which is what makes ExistScenePool true. A list that already
    // exists keeps its views.
    void RegisterViewCreator(const std::string& name, WidgetBase*) override { free[name]; }
    WidgetBase* GetItemFromScenePool(const std::string& id) override {
        // Throws for a name that was neither registered nor disposed before.
        auto& list = free.at(id);
        if (!list.empty()) {
            // The view disposed last is reused first and in the state it was left in; nothing is
            // reset here.
            WidgetBase* v = list.back();
            list.pop_back();
            return v;
        }
        auto go = platform::GameObject::Create(id + "(Clone)");
        recipes.at(id)(*go);
        return go->GetComponent<WidgetBase>();
    }
    void DisposeItem(WidgetBase* view) override {
        std::string name = view->gameObject().name();
        // "Popup(Clone)" becomes "Popup", the key of its free list. Without the suffix, find
        // returns npos and substr keeps the whole name.
        name = name.substr(0, name.find("(Clone)"));
        disposed.push_back(name);
        free[name].push_back(view);
    }
};

} // namespace Core::Client::Ui::Testing
