/*
 * Owns a scene's objects and keeps a separate ordered list of those without a parent. Creating,
 * taking and adopting objects must keep the two lists in step, as the root list holds plain
 * pointers into the owned ones.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Scene::~Scene() {
    // Emptied first, so no root pointer outlives its object while the objects are destroyed.
    roots_.clear();
    objects_.clear();
}

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
    auto owned = std::make_unique<GameObject>(std::move(name), this);
    GameObject* g = owned.get();
    objects_.push_back(std::move(owned));
    if (parent) {
        g->transform_.parent_ = &parent->transform();
        parent->transform().children_.push_back(&g->transform());
        // The parent's scene wins over the one the call was made on.
        if (parent->scene() != this) g->MoveToScene(parent->scene());
    } else {
        roots_.push_back(g);
    }
    return g;
}

void Scene::AddRoot(GameObject* g) {
    if (std::find(roots_.begin(), roots_.end(), g) == roots_.end()) roots_.push_back(g);
}

void Scene::RemoveRoot(GameObject* g) { roots_.erase(std::remove(roots_.begin(), roots_.end(), g), roots_.end()); }

void Scene::SetRootIndex(GameObject* g, int index) {
    // Removed before clamping, so the index counts places among the other roots: moving A to 2 in
    // [A, B, C] gives [B, C, A].
    RemoveRoot(g);
    index = std::clamp(index, 0, static_cast<int>(roots_.size()));
    roots_.insert(roots_.begin() + index, g);
}

// Hands ownership to the caller, or returns null and changes nothing when the object is not in
// this scene.
std::unique_ptr<GameObject> Scene::Take(GameObject* g) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [g](const auto& p) { return p.get() == g; });
    if (it == objects_.end()) return nullptr;
    auto owned = std::move(*it);
    objects_.erase(it);
    RemoveRoot(g);
    return owned;
}

void Scene::Adopt(std::unique_ptr<GameObject> g) {
    GameObject* raw = g.get();
    objects_.push_back(std::move(g));
    if (!raw->transform().parent()) roots_.push_back(raw);
}

}  // namespace engine
