/*
 * Edits and reads the scene hierarchy through the platform's transforms: sibling order, child
 * removal, rounding and object paths. Nothing is cached, so each call works on the hierarchy as it
 * stands.
 */
#include "Helpers/TransformExtensions.h"

#include <cmath>
#include <vector>

namespace Helpers {

void TransformExtensions::SetTransformAfterOrBefore(platform::Transform& current, platform::Transform& target,
                                                    bool isBefore) {
    // An object can't stand beside itself; asking for it would index before the first sibling.
    if (&current == &target) return;
    if (current.parent() != target.parent()) current.SetParent(target.parent());
    // Both indices are read after the parent change, since that can alter them.
    auto ti = static_cast<long>(target.GetSiblingIndex());
    auto ci = static_cast<long>(current.GetSiblingIndex());
    long wanted = isBefore ? ti - 1 : ti + 1;
    if (wanted == ci) return;
    // Taking current out from before the target shifts the target down by one. In A B C D, moving
    // A after C therefore uses C's old index 2 and gives B C A D.
    bool toTarget = (isBefore && ti < ci) || (!isBefore && ci < ti);
    current.SetSiblingIndex(static_cast<size_t>(toTarget ? ti : wanted));
}

void TransformExtensions::DestroyChildren(platform::Transform& parent, bool /*immediate*/) {
    // Copy: each destruction takes the child out of the parent's list.
    std::vector<platform::Transform*> children = parent.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) platform::GameObject::Destroy(&(*it)->gameObject());
}

namespace {

float RoundHalfToEven(float v) {
    float r = std::round(v);  // ties away from zero
    // Halving first sends ties to even: 2.5 becomes 2 * round(1.25) = 2, and 3.5 becomes 2 *
    // round(1.75) = 4.
    if (std::fabs(v - std::trunc(v)) == 0.5f) r = 2.0f * std::round(v * 0.5f);
    return r;
}

} // namespace

void TransformExtensions::RoundPosition(platform::Transform& transform, bool includeChildren) {
    glm::vec3 p = transform.localPosition();
    transform.SetLocalPosition({RoundHalfToEven(p.x), RoundHalfToEven(p.y), RoundHalfToEven(p.z)});
    if (!includeChildren) return;
    for (platform::Transform* child : transform.children()) RoundPosition(*child, true);
}

std::string SceneObjectExtensions::HeirarchyPath(const platform::GameObject& sceneObject) {
    std::vector<const platform::Transform*> chain;
    // Parents are gathered from the object upward, so the chain is walked backwards below to start
    // the path at the root.
    for (const platform::Transform* t = &sceneObject.transform(); t; t = t->parent()) chain.push_back(t);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (it != chain.rbegin()) path += '/';
        path += (*it)->gameObject().name();
    }
    return path;
}

} // namespace Helpers
