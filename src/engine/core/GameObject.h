#pragma once
// A scene object: name, tag, layer, activity, a transform and components.
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class Component;
class Scene;

class GameObject : public Object {
public:
    GameObject(std::string name, Scene* scene);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    // Set by a scene builder on scenery that never moves nor changes shape
    // once built (islands, rocks, buoys, ramps, the course's volumes): the
    // physics then looks at its colliders for changes once a second of
    // steps instead of every step (and logs one that did change).
    bool isStatic = false;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    bool CompareTag(std::string_view t) const { return tag == t; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool destroyRequested() const { return destroyRequested_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        // Racers look up each other's parts every frame: remember the answer
        // per type until the list of components changes.
        const std::type_info* type = &typeid(T);
        if (!destroyRequested_)
            for (const Lookup& l : lookups_)
                if (l.type == type && (!l.component || !IsComponentDying(l.component))) return static_cast<T*>(l.found);
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsComponentDying(c.get())) {
                Remember(type, t, c.get());
                return t;
            }
        Remember(type, nullptr, nullptr);
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsComponentDying(c.get())) out.push_back(t);
        return out;
    }
    // Searches this object and its descendants in hierarchy order. Inactive
    // objects are skipped unless includeInactive is set.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) {
        T* found = nullptr;
        Visit(includeInactive, [&](GameObject& g) {
            if (!found) found = g.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        Visit(includeInactive, [&](GameObject& g) {
            for (T* t : g.GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Visits this object and its descendants in hierarchy order; the visitor
    // returns false to stop.
    template <class F>
    bool Visit(bool includeInactive, F&& visitor) {
        if (destroyRequested_ || (!includeInactive && !activeSelf_)) return true;
        if (!visitor(*this)) return false;
        for (Transform* c : transform_.children())
            if (!c->gameObject()->Visit(includeInactive, visitor)) return false;
        return true;
    }

    // --- Lookups across every loaded scene (the persistent one included).
    // Find accepts a name or a path "A/B/C" from a root; only active objects.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class World;
    friend class Transform;
    friend class Scene;
    friend class Component;
    void Attach(std::unique_ptr<Component> c);
    void MoveToScene(Scene* s);
    void OnHierarchyChanged();
    static bool IsComponentDying(const Component* c);
    // What GetComponent found, per type (null: none); emptied whenever
    // components come or go.
    struct Lookup {
        const std::type_info* type;
        void* found;
        const Component* component;
    };
    void Remember(const std::type_info* type, void* found, const Component* component) const {
        if (destroyRequested_) return;
        for (Lookup& l : lookups_)
            if (l.type == type) {
                l = {type, found, component};
                return;
            }
        lookups_.push_back({type, found, component});
    }
    void ComponentsChanged() { lookups_.clear(); }
    mutable std::vector<Lookup> lookups_;

    Scene* scene_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool destroyRequested_ = false;
};

// Switches a referenced object on or off. An empty reference (never wired, or
// its object already destroyed) is left alone.
void SetActive(const Ref<GameObject>& object, bool active);

}  // namespace engine
