#pragma once
// A behaviour attached to a scene object. Override the callbacks you need:
//   OnCreate       at creation (when the object is first active in the hierarchy)
//   OnActivate     whenever the object is active in the hierarchy and the component enabled
//   OnFirstActive  once, before the first frame or physics-step callback
//   OnPhysicsStep  every fixed step (0.02 s of scaled time)
//   OnFrame        every frame
//   OnAfterFrame   every frame, after all frame callbacks, sequences and delayed calls
//   OnDeactivate   when activity ends (deactivation, disabling, destruction)
//   OnDestroyed    when the component goes away
//   OnAppPause     when the application is paused (true) or resumed (false)
// Delayed calls run methods bound by name; timed sequences are coroutines
// (see Routine.h) that stop when the object is deactivated or destroyed.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return owner_; }
    Transform* transform() const;
    const std::string& objectName() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Active in the hierarchy and enabled: the component receives callbacks.
    bool isActiveAndEnabled() const { return activeNotified_; }

    template <class T>
    T* GetComponent() const;

    // --- Delayed calls, by method name, on scaled time. Every scheduled call runs.
    void Bind(const std::string& name, std::function<void()> fn);
    template <class T>
    void Bind(const std::string& name, void (T::*method)()) {
        T* self = static_cast<T*>(this);
        Bind(name, [self, method] { (self->*method)(); });
    }
    bool HasBinding(const std::string& name) const { return bindings_.count(name) != 0; }
    void Invoke(const std::string& name, float delay);
    void InvokeRepeating(const std::string& name, float firstDelay, float period);
    void CancelInvoke();
    void CancelInvoke(const std::string& name);
    bool IsInvoking() const;
    bool IsInvoking(const std::string& name) const;

    // --- Timed sequences.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // --- Callbacks (public so that subsystems such as physics can deliver them).
    virtual void OnCreate() {}
    virtual void OnActivate() {}
    virtual void OnFirstActive() {}
    virtual void OnPhysicsStep() { wants_ &= ~kWantsPhysicsStep; }
    virtual void OnFrame() { wants_ &= ~kWantsFrame; }
    virtual void OnAfterFrame() { wants_ &= ~kWantsAfterFrame; }
    virtual void OnDeactivate() {}
    virtual void OnDestroyed() {}
    virtual void OnAppPause(bool /*paused*/) {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) { wants_ &= ~kWantsTriggerStay; }
    virtual void OnTriggerExit(Collider* /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

    // Lifecycle state, read by the world.
    bool created() const { return created_; }
    bool started() const { return started_; }
    bool destroyRequested() const { return destroyRequested_; }

    static constexpr unsigned kWantsPhysicsStep = 1, kWantsFrame = 2, kWantsAfterFrame = 4;
    // Cleared the first time the base OnTriggerStay runs: physics stops
    // calling a component that does not listen (a boat stays in a zone for
    // hundreds of steps, and its object holds dozens of components).
    static constexpr unsigned kWantsTriggerStay = 8;
    unsigned wants() const { return wants_; }

private:
    friend class GameObject;
    friend class World;
    friend class Scheduler;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool activeNotified_ = false;
    bool destroyRequested_ = false;
    unsigned wants_ = kWantsPhysicsStep | kWantsFrame | kWantsAfterFrame | kWantsTriggerStay;
    std::unordered_map<std::string, std::function<void()>> bindings_;
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
    return owner_ ? owner_->GetComponent<T>() : nullptr;
}
}  // namespace engine
