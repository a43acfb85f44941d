/*
 * Connects a component to its owner and to the world. Transform and name come from the owner, with
 * a fallback when there is none, while delayed calls and routines are handed to World with this
 * component as their key. Only the bindings and the enabled flag are kept here.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const { return owner_ ? &owner_->transform() : nullptr; }

const std::string& Component::objectName() const {
    // Static, so the returned reference stays valid after the call.
    static const std::string empty;
    return owner_ ? owner_->name : empty;
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    World& w = World::Get();
    // While the world is building, only the flag is stored and no refresh is asked for.
    if (owner_ && !w.building()) w.RefreshComponent(*this);
}

void Component::Bind(const std::string& name, std::function<void()> fn) { bindings_[name] = std::move(fn); }

// A single call is a schedule with period zero and the repeat flag off.
void Component::Invoke(const std::string& name, float delay) { World::Get().Schedule(this, name, delay, 0.f, false); }

void Component::InvokeRepeating(const std::string& name, float firstDelay, float period) {
    World::Get().Schedule(this, name, firstDelay, period, true);
}

void Component::CancelInvoke() { World::Get().Cancel(this, nullptr); }
void Component::CancelInvoke(const std::string& name) { World::Get().Cancel(this, &name); }
bool Component::IsInvoking() const { return World::Get().IsScheduled(this, nullptr); }
bool Component::IsInvoking(const std::string& name) const { return World::Get().IsScheduled(this, &name); }

RoutineId Component::StartRoutine(Routine routine) { return World::Get().StartRoutine(this, std::move(routine)); }
void Component::StopRoutine(RoutineId id) { World::Get().StopRoutine(id); }
void Component::StopAllRoutines() { World::Get().StopRoutines(this); }

}  // namespace engine
