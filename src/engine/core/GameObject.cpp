/*
 * Implements ownership, activity and lookup for scene objects. Components are owned here and
 * announced to the world on attachment; changes of activity or parent ask the world for a refresh,
 * except while it is building. The static searches walk the roots of each loaded scene in order
 * and return the first active match.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(std::string n, Scene* s) : name(std::move(n)), scene_(s), transform_(this) {}

GameObject::~GameObject() {
    // Components go first; they may still look at their object while dying.
    destroyRequested_ = true;
    // Drops the cached lookups before the components die. With destroyRequested_ set, GetComponent
    // neither reads nor refills that cache, so a dying component cannot be handed a stale pointer
    // from it.
    ComponentsChanged();
    components_.clear();
}

bool GameObject::activeInHierarchy() const {
    // One inactive ancestor is enough to make the object inactive, so the walk goes up to the
    // root.
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject()->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    World& w = World::Get();
    if (!w.building()) w.RefreshActivity(*this);
}

void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* g = object.get()) g->SetActive(active);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The owner must be set before registration, since the world may reach the object through it.
    raw->owner_ = this;
    components_.push_back(std::move(c));
    ComponentsChanged();
    World::Get().RegisterComponent(raw);
}

void GameObject::MoveToScene(Scene* s) {
    if (s == scene_) return;
    if (scene_ && s) {
        // Ownership passes between scenes only if Take hands the object over; otherwise just the
        // scene pointer changes, here and in the descendants below.
        auto owned = scene_->Take(this);
        if (owned) s->Adopt(std::move(owned));
    }
    scene_ = s;
    for (Transform* c : transform_.children()) c->gameObject()->MoveToScene(s);
}

void GameObject::OnHierarchyChanged() {
    World& w = World::Get();
    if (!w.building()) w.RefreshActivity(*this);
}

bool GameObject::IsComponentDying(const Component* c) { return c->destroyRequested(); }

namespace {
GameObject* FindRootPath(Scene* s, std::string_view first, std::string_view rest) {
    for (GameObject* r : s->roots()) {
        if (r->destroyRequested() || r->name != first) continue;
        if (rest.empty()) {
            // An inactive root does not end the search: a later root of the same name may still
            // match.
            if (r->activeInHierarchy()) return r;
            continue;
        }
        Transform* t = r->transform().Find(rest);
        if (t && t->gameObject()->activeInHierarchy() && !t->gameObject()->destroyRequested()) return t->gameObject();
    }
    return nullptr;
}
}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
    World& w = World::Get();
    std::string_view path = nameOrPath;
    // A leading slash is optional, so "/A/B" and "A/B" search alike.
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    const size_t slash = path.find('/');
    // "A/B/C" splits into the root name "A" and the rest "B/C", which is looked up below that
    // root.
    if (slash != std::string_view::npos) {
        for (Scene* s : w.loadedScenes())
            if (GameObject* g = FindRootPath(s, path.substr(0, slash), path.substr(slash + 1))) return g;
        return nullptr;
    }
    GameObject* found = nullptr;
    for (Scene* s : w.loadedScenes()) {
        for (GameObject* r : s->roots()) {
            r->Visit(false, [&](GameObject& g) {
                if (g.name == path) found = &g;
                // Returning false ends the walk at the first match.
                return found == nullptr;
            });
            if (found) return found;
        }
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    auto all = FindGameObjectsWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (Scene* s : World::Get().loadedScenes())
        for (GameObject* r : s->roots())
            r->Visit(false, [&](GameObject& g) {
                if (g.tag == tag) out.push_back(&g);
                return true;
            });
    return out;
}

}  // namespace engine
