/*
 * Owns the scenes and drives their objects through the frame. Components register here, and
 * RefreshComponent compares what their object's state calls for with what they have been told,
 * sending the callbacks that are due. Frame then runs scene switching, physics steps, frame
 * callbacks, sequences, delayed calls and destruction in a fixed order. Destroy sets flags and
 * queues the target; RunDestruction later sends the final callbacks and frees the memory, so plain
 * pointers in the lists stay readable until they have been purged.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Seconds of physics that one frame may make up: with a step of 0.02 that is at most 16 steps, so
// a long stall does not lead to ever longer frames.
constexpr double kMaxCatchUp = 0.333;
// A repeating call is put back at its due time plus its period; with a period of 0 it would stay
// due and RunDelayedCalls would not end.
constexpr float kMinPeriod = 0.0001f;
}  // namespace

World& World::Get() {
    static World w;
    return w;
}

World::World() : persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {}

// Scenes are unloaded while the lists and systems are still in place, so components get their
// usual closing callbacks; what is left is cleared afterwards. Attached systems stay attached, and
// the clock in Time is not touched.
void World::Reset() {
    pendingLoad_.reset();
    if (active_) {
        UnloadScene(*active_);
        active_.reset();
    }
    UnloadScene(*persistent_);
    RunDestruction();
    for (auto& r : routines_) Routine::DestroyChain(r.handle);
    routines_.clear();
    calls_.clear();
    delayedDestroys_.clear();
    pendingStarts_.clear();
    components_.clear();
    MarkPhaseListsStale();
    buildRoots_.clear();
    buildDepth_ = 0;
    fixedAccumulator_ = 0;
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
}

Scene& World::activeScene() {
    // Made on first use, so objects can be created before a scene has been loaded.
    if (!active_) active_ = std::make_unique<Scene>("Untitled", -1);
    return *active_;
}

Scene& World::persistentScene() { return *persistent_; }

std::vector<Scene*> World::loadedScenes() {
    std::vector<Scene*> out{persistent_.get()};
    if (active_) out.push_back(active_.get());
    return out;
}

// ---------------------------------------------------------------- building

void World::BeginBuild() { buildDepth_++; }

// Scopes nest, and only the outermost end sends the callbacks. An end without a matching begin is
// ignored.
void World::EndBuild() {
    if (buildDepth_ == 0) return;
    if (--buildDepth_ == 0) FinishBuild();
}

void World::FinishBuild() {
    // Objects built in this scope get their callbacks now, in creation order.
    while (!buildRoots_.empty()) {
        // Taken out first because a callback may open a build scope of its own, as
        // Templates::Instantiate does, and that adds to buildRoots_ and finishes it while this
        // loop is running.
        auto list = std::move(buildRoots_);
        buildRoots_.clear();
        // Components are walked by index because a callback may add another one to the same
        // object.
        for (GameObject* g : list)
            if (g->IsAlive())
                for (size_t i = 0; i < g->components_.size(); ++i) RefreshComponent(*g->components_[i]);
    }
}

GameObject* World::CreateObject(std::string name, GameObject* parent) {
    Scene& s = parent && parent->scene() ? *parent->scene() : activeScene();
    GameObject* g = s.CreateObject(std::move(name), parent);
    // Despite its name, the list takes each object created in the scope, children included.
    if (building()) buildRoots_.push_back(g);
    return g;
}

void World::RegisterComponent(Component* c) {
    components_.push_back(c);
    MarkPhaseListsStale();
    if (building()) {
        GameObject* g = c->gameObject();
        // Components mostly come right after their object: look at the end first.
        const bool listed = (!buildRoots_.empty() && buildRoots_.back() == g) ||
                            std::find(buildRoots_.rbegin(), buildRoots_.rend(), g) != buildRoots_.rend();
        // Reached when an object from before the scope gains a component inside it; FinishBuild
        // would not visit it otherwise.
        if (!listed) buildRoots_.push_back(g);
    } else {
        // Outside a build scope the callbacks run right here, before registration returns.
        RefreshComponent(*c);
    }
}

// ---------------------------------------------------------------- lifecycle

void World::RefreshComponent(Component& c) {
    if (c.destroyRequested_ || !c.owner_) return;
    GameObject& g = *c.owner_;
    bool objectActive = !g.destroyRequested_ && g.activeInHierarchy();
    if (objectActive && !c.created_) {
        // Set before the call, so that a refresh triggered from inside OnCreate does not run it
        // again.
        c.created_ = true;
        c.OnCreate();
        if (c.destroyRequested_) return;
        // OnCreate may have switched the object off or asked for its destruction, so the state is
        // worked out again.
        objectActive = !g.destroyRequested_ && g.activeInHierarchy();
    }
    const bool want = objectActive && c.enabled_ && c.created_;
    if (want && !c.activeNotified_) {
        c.activeNotified_ = true;
        MarkPhaseListsStale();
        c.OnActivate();
        if (!c.started_) pendingStarts_.push_back(&c);
    } else if (!want && c.activeNotified_) {
        c.activeNotified_ = false;
        MarkPhaseListsStale();
        c.OnDeactivate();
    }
    // Sequences stop when the object goes inactive; disabling just the component leaves them
    // running.
    if (!objectActive) StopRoutines(&c);
}

void World::RefreshActivity(GameObject& root) {
    root.Visit(true, [this](GameObject& g) {
        for (size_t i = 0; i < g.components_.size(); ++i) RefreshComponent(*g.components_[i]);
        return true;
    });
}

void World::RunPendingStarts() {
    int rounds = 0;
    // OnFirstActive may activate more components, which the next round picks up. The cap ends a
    // chain that keeps adding more, and the rest wait for the next call.
    while (!pendingStarts_.empty() && rounds++ < 64) {
        auto list = std::move(pendingStarts_);
        pendingStarts_.clear();
        for (Component* c : list) {
            // A component switched off and on before its start is listed twice, and started_ lets
            // one entry through. One that is inactive now is dropped and listed again when it is
            // next activated.
            if (c->destroyRequested_ || c->started_ || !c->activeNotified_) continue;
            c->started_ = true;
            MarkPhaseListsStale();
            c->OnFirstActive();
        }
    }
}

void World::RunCallbacks(unsigned phase) {
    const size_t slot = phase == Component::kWantsPhysicsStep ? 0 : phase == Component::kWantsFrame ? 1 : 2;
    std::vector<Component*>& list = phaseLists_[slot];
    // The list is filtered again only when flagged stale, so code that activates or starts a
    // component has to flag it, or the component would miss its callbacks.
    if (phaseListStale_[slot]) {
        list.clear();
        for (Component* c : components_)
            if ((c->wants_ & phase) && c->activeNotified_ && c->started_ && !c->destroyRequested_) list.push_back(c);
        phaseListStale_[slot] = false;
    }
    // The list holds the active, started components that take the phase.
    // Components registered, started or activated by a callback wait for the
    // next pass; none leaves the list during the pass.
    const size_t n = list.size();
    bool dropped = false;
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        // A component may have given up this phase since the list was built; it is skipped here
        // and left out by the rebuild before the next pass.
        if (!(c->wants_ & phase)) {
            dropped = true;
            continue;
        }
        // Checked again because an earlier callback in this pass may have deactivated or destroyed
        // it.
        if (!c->activeNotified_ || !c->started_ || c->destroyRequested_) continue;
        switch (phase) {
            case Component::kWantsPhysicsStep:
                c->OnPhysicsStep();
                break;
            case Component::kWantsFrame:
                c->OnFrame();
                break;
            default:
                c->OnAfterFrame();
                break;
        }
    }
    if (dropped) phaseListStale_[slot] = true;
}

void World::NotifyAppPause(bool paused) {
    // The count is fixed first, so components added by a handler are not called in this round.
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c->activeNotified_ && !c->destroyRequested_) c->OnAppPause(paused);
    }
    for (WorldSystem* s : systems_) s->OnAppPause(paused);
}

// ---------------------------------------------------------------- destruction

namespace {
// Only collects, parent before children; setting flags is left to the callers.
void MarkTree(GameObject& g, std::vector<GameObject*>& out) {
    out.push_back(&g);
    for (Transform* c : g.transform().children()) MarkTree(*c->gameObject(), out);
}
}  // namespace

void World::Destroy(GameObject* g, float delay) {
    if (!g || g->destroyRequested_) return;
    if (delay > 0.f) {
        // Held by reference rather than plain pointer, so a target that dies sooner reads as null
        // when the delay runs out.
        delayedDestroys_.push_back({Time::timeExact() + delay, Ref<Object>(g), true});
        return;
    }
    std::vector<GameObject*> tree;
    MarkTree(*g, tree);
    // The whole subtree is flagged at once, which stops its callbacks for the rest of the frame.
    // Only the top object is queued, since DestroyObjectTree takes the children along.
    for (GameObject* o : tree) {
        o->destroyRequested_ = true;
        for (auto& c : o->components_) c->destroyRequested_ = true;
    }
    destroyObjects_.push_back(g);
}

void World::Destroy(Component* c, float delay) {
    if (!c || c->destroyRequested_) return;
    if (delay > 0.f) {
        delayedDestroys_.push_back({Time::timeExact() + delay, Ref<Object>(c), false});
        return;
    }
    c->destroyRequested_ = true;
    destroyComponents_.push_back(c);
}

void World::RunDelayedDestroys() {
    if (delayedDestroys_.empty()) return;
    const double now = Time::timeExact();
    std::vector<DelayedDestroy> due;
    for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
        // The small tolerance keeps rounding in the summed time from pushing a destroy to the next
        // frame.
        if (it->due <= now + 1e-9) {
            due.push_back(std::move(*it));
            it = delayedDestroys_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& d : due) {
        Object* o = d.target.get();
        if (!o) continue;
        if (d.isObject)
            Destroy(static_cast<GameObject*>(o));
        else
            Destroy(static_cast<Component*>(o));
    }
}

// Works in two passes, so the active components of the tree have all had OnDeactivate before the
// first OnDestroyed runs. OnDestroyed goes only to components that had OnCreate.
void World::DeactivateTree(GameObject& g) {
    std::vector<GameObject*> tree;
    MarkTree(g, tree);
    for (GameObject* o : tree)
        for (auto& c : o->components_)
            if (c->activeNotified_) {
                c->activeNotified_ = false;
                c->OnDeactivate();
            }
    for (GameObject* o : tree) {
        for (auto& c : o->components_) {
            StopRoutines(c.get());
            if (c->created_) c->OnDestroyed();
        }
        for (WorldSystem* s : systems_) s->OnObjectDestroying(*o);
    }
}

// The callbacks run first, while the hierarchy is still whole; after that the tree is detached and
// marked dead.
void World::DestroyObjectTree(GameObject& g) {
    DeactivateTree(g);
    g.transform().DetachFromParent();
    std::vector<GameObject*> tree;
    // Collected again because the callbacks may have changed the children.
    MarkTree(g, tree);
    for (GameObject* o : tree) {
        for (auto& c : o->components_) c->MarkDead();
        o->MarkDead();
    }
    Scene* s = g.scene();
    std::unordered_set<GameObject*> dying(tree.begin(), tree.end());
    if (s) {
        // Ownership moves to the graveyard instead of ending here, as other lists still hold plain
        // pointers to these objects and their components.
        for (auto& p : s->objects_)
            if (dying.count(p.get())) graveObjects_.push_back(std::move(p));
        std::erase_if(s->objects_, [](const std::unique_ptr<GameObject>& p) { return !p; });
    }
}

void World::RunDestruction() {
    int rounds = 0;
    // Closing callbacks may queue further destroys, which the next round handles; after 16 rounds
    // the remainder stays queued for a later call.
    while ((!destroyObjects_.empty() || !destroyComponents_.empty()) && rounds++ < 16) {
        auto comps = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (Component* c : comps) {
            if (!c->IsAlive()) continue;
            GameObject* g = c->owner_;
            if (g && g->destroyRequested_) continue;  // goes with its object
            if (c->activeNotified_) {
                c->activeNotified_ = false;
                c->OnDeactivate();
            }
            StopRoutines(c);
            if (c->created_) c->OnDestroyed();
            c->MarkDead();
            if (g) {
                g->ComponentsChanged();
                for (auto& p : g->components_)
                    if (p.get() == c) graveComponents_.push_back(std::move(p));
                std::erase_if(g->components_, [](const std::unique_ptr<Component>& p) { return !p; });
            }
        }
        auto objs = std::move(destroyObjects_);
        destroyObjects_.clear();
        // An object may have died with an ancestor earlier in this list. Its memory is still held
        // by the graveyard, so asking IsAlive is valid.
        for (GameObject* g : objs)
            if (g->IsAlive()) DestroyObjectTree(*g);
    }
    // Checked apart from the queues, because UnloadScene buries trees without queueing them.
    if (graveObjects_.empty() && graveComponents_.empty()) return;
    // Every pointer to a dead component leaves the lists before it is freed.
    std::unordered_set<const Component*> dead;
    for (auto& c : graveComponents_) dead.insert(c.get());
    for (auto& o : graveObjects_)
        for (auto& c : o->components_) dead.insert(c.get());
    std::erase_if(components_, [&](Component* c) { return dead.count(c) != 0; });
    // The phase lists hold plain pointers too; being stale, they are cleared and refilled before
    // they are next read.
    MarkPhaseListsStale();
    std::erase_if(pendingStarts_, [&](Component* c) { return dead.count(c) != 0; });
    std::erase_if(buildRoots_, [&](GameObject* g) { return !g->IsAlive(); });
    graveComponents_.clear();
    graveObjects_.clear();
}

void World::DontDestroyOnLoad(GameObject* g) {
    if (!g) return;
    // The whole tree under the topmost ancestor moves, not just g. SwitchSceneNow unloads only the
    // active scene, so the tree outlives scene changes.
    GameObject* root = g->transform().root()->gameObject();
    root->MoveToScene(persistent_.get());
}

// ---------------------------------------------------------------- delayed calls

void World::Schedule(Component* owner, const std::string& name, float delay, float period, bool repeating) {
    if (!owner) return;
    if (repeating) period = std::max(period, kMinPeriod);
    // Keyed by due time and then by a running number, so calls due at the same moment run in the
    // order they were scheduled. A negative delay counts as 0.
    calls_.emplace(std::make_pair(Time::timeExact() + std::max(0.f, delay), ++callSeq_),
                   Call{owner, owner->AliveToken(), name, period, repeating});
}

void World::Cancel(const Component* owner, const std::string* name) {
    // A null name matches all calls of the owner.
    std::erase_if(calls_,
                  [&](const auto& kv) { return kv.second.owner == owner && (!name || kv.second.name == *name); });
}

bool World::IsScheduled(const Component* owner, const std::string* name) const {
    for (const auto& kv : calls_)
        if (kv.second.owner == owner && *kv.second.alive && (!name || kv.second.name == *name)) return true;
    return false;
}

void World::RunDelayedCalls() {
    const double now = Time::timeExact();
    const uint64_t lastSeq = callSeq_;
    while (!calls_.empty()) {
        auto it = calls_.begin();
        // Calls scheduled during this phase wait for the next frame; a
        // repeating call keeps its place and may catch up.
        while (it != calls_.end() && it->first.first <= now + 1e-9 && it->first.second > lastSeq) ++it;
        if (it == calls_.end() || it->first.first > now + 1e-9) break;
        const auto key = it->first;
        // Taken out of the map before it runs, so the function can schedule or cancel calls
        // without touching the entry in use.
        Call call = std::move(it->second);
        calls_.erase(it);
        if (!*call.alive || call.owner->destroyRequested_) continue;
        // Put back before the call, so the function can cancel its own repetition. Counting from
        // the due time avoids drift: due at 1.0 with period 0.1 and now at 1.25, it runs for 1.0,
        // 1.1 and 1.2 and is next due at 1.3.
        if (call.repeating) calls_.emplace(std::make_pair(key.first + call.period, key.second), call);
        auto b = call.owner->bindings_.find(call.name);
        if (b == call.owner->bindings_.end()) {
            Log::Warning("delayed call '{}' on '{}' has no method of that name", call.name, call.owner->objectName());
            // Removes the repetition, so the warning does not come back each period.
            if (call.repeating) Cancel(call.owner, &call.name);
            continue;
        }
        auto fn = b->second;  // the call may rebind or destroy its component
        fn();
    }
}

// ---------------------------------------------------------------- sequences

RoutineId World::StartRoutine(Component* owner, Routine routine) {
    if (!owner || !routine.valid()) return 0;
    if (owner->destroyRequested_ || !owner->owner_ || !owner->owner_->activeInHierarchy()) {
        Log::Warning("timed sequence not started: '{}' is not active", owner->objectName());
        return 0;
    }
    const RoutineId id = ++routineSeq_;
    Routine::Handle h = routine.Release();
    // Listed before it begins, because the sequence runs its first part inside Begin and may start
    // others there.
    routines_.push_back({id, owner, owner->AliveToken(), h});
    const bool done = Routine::Begin(h);
    if (done) {
        // Looked up again by id, since sequences started or stopped inside Begin may have moved
        // the entries.
        auto it = std::find_if(routines_.begin(), routines_.end(), [id](auto& r) { return r.id == id; });
        if (it != routines_.end()) {
            if (runningRoutines_) {
                // RunRoutines is walking the list by index, so the entry is only flagged and its
                // sweep at the end removes it.
                it->stopped = true;
            } else {
                Routine::DestroyChain(it->handle);
                routines_.erase(it);
            }
        }
        // 0 also stands for a sequence that finished at once, as nothing is left to stop.
        return 0;
    }
    return id;
}

void World::StopRoutine(RoutineId id) {
    for (auto it = routines_.begin(); it != routines_.end(); ++it)
        if (it->id == id) {
            if (runningRoutines_) {
                it->stopped = true;
            } else {
                Routine::DestroyChain(it->handle);
                routines_.erase(it);
            }
            return;
        }
}

void World::StopRoutines(const Component* owner) {
    if (runningRoutines_) {
        for (auto& r : routines_)
            if (r.owner == owner) r.stopped = true;
        return;
    }
    std::erase_if(routines_, [owner](RoutineEntry& r) {
        if (r.owner != owner) return false;
        Routine::DestroyChain(r.handle);
        return true;
    });
}

void World::RunRoutines() {
    runningRoutines_ = true;
    // Sequences started during the pass already ran their first part in StartRoutine and are next
    // stepped in the following frame.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n && i < routines_.size(); ++i) {
        if (routines_[i].stopped) continue;
        // The token is read first, because the owner may be touched only while it is alive.
        if (!*routines_[i].alive || routines_[i].owner->destroyRequested_) {
            routines_[i].stopped = true;
            continue;
        }
        // Copied out because Step may start another sequence, and the growing list would
        // invalidate a reference to the entry.
        Routine::Handle h = routines_[i].handle;
        if (Routine::Step(h)) routines_[i].stopped = true;  // finished
    }
    runningRoutines_ = false;
    std::erase_if(routines_, [](RoutineEntry& r) {
        if (!r.stopped) return false;
        Routine::DestroyChain(r.handle);
        return true;
    });
}

// ---------------------------------------------------------------- scenes

void World::RequestSceneLoad(int buildIndex, std::string name, SceneBuilder builder,
                             std::shared_ptr<AsyncOperation> op) {
    // Only one load can be pending: a newer request replaces the older one, whose progress goes
    // back to 0. The switch waits for SwitchSceneNow, which Frame calls near its start.
    if (pendingLoad_ && pendingLoad_->op) pendingLoad_->op->progress = 0.f;
    pendingLoad_ =
        std::make_unique<PendingLoad>(PendingLoad{buildIndex, std::move(name), std::move(builder), std::move(op)});
}

void World::UnloadScene(Scene& s) {
    // Systems hear of the unload while the scene's objects still exist.
    for (WorldSystem* sys : systems_) sys->OnSceneUnloading(s);
    // Deactivate and destroy every root in hierarchy order.
    auto roots = s.roots();
    for (GameObject* r : roots) {
        if (!r->IsAlive()) continue;
        std::vector<GameObject*> tree;
        MarkTree(*r, tree);
        // Flagged directly rather than through Destroy, since the tree is taken down here and not
        // queued.
        for (GameObject* o : tree) {
            o->destroyRequested_ = true;
            for (auto& c : o->components_) c->destroyRequested_ = true;
        }
        DestroyObjectTree(*r);
    }
    RunDestruction();
}

void World::SwitchSceneNow() {
    if (!pendingLoad_) return;
    // Moved out first, so a load requested while this one is being built stays pending for a later
    // frame.
    auto load = std::move(pendingLoad_);
    if (active_) {
        UnloadScene(*active_);
        active_.reset();
    }
    // Calls and sequences of destroyed components are dropped with them.
    std::erase_if(calls_, [](const auto& kv) { return !*kv.second.alive; });
    active_ = std::make_unique<Scene>(load->name, load->buildIndex);
    // The scope holds back component callbacks until the builder has finished the whole scene.
    BeginBuild();
    if (load->builder) load->builder(*active_);
    EndBuild();
    // Reported as done only after EndBuild, when the new objects have had their first callbacks.
    if (load->op) {
        load->op->progress = 1.f;
        load->op->isDone = true;
    }
    Log::Info("scene loaded: {} {}", active_->buildIndex(), active_->name());
    for (WorldSystem* sys : systems_) sys->OnSceneLoaded(*active_);
}

// ---------------------------------------------------------------- the frame

void World::RunPhysicsSteps() {
    const double step = Time::fixedDeltaTime();
    // Leftover time carries over: 0.05 s with a step of 0.02 gives two steps and keeps 0.01. The
    // scaled delta is used, so a time scale of 0 adds nothing.
    fixedAccumulator_ = std::min(fixedAccumulator_ + Time::deltaTime(), kMaxCatchUp);
    while (fixedAccumulator_ >= step - 1e-7) {
        fixedAccumulator_ -= step;
        // Moves before the callbacks, so they see the time at the end of their step.
        Time::AdvanceFixedTime();
        Time::BeginFixedStep();
        // Repeated in each step, so components activated by the previous step get OnFirstActive
        // before their first physics callback.
        RunPendingStarts();
        RunCallbacks(Component::kWantsPhysicsStep);
        for (WorldSystem* s : systems_) s->OnPhysicsSimulate(static_cast<float>(step));
        Time::EndFixedStep();
    }
}

void World::Frame(float unscaledDelta) {
    Time::BeginFrame(unscaledDelta);
    // Done before any callbacks of this frame, so the old scene's objects are not in the middle of
    // one when they go.
    if (pendingLoad_) SwitchSceneNow();
    // By index: a pointer handler may attach another system while this runs.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnBeginFrame();
    RunPhysicsSteps();
    RunPendingStarts();
    RunCallbacks(Component::kWantsFrame);
    RunRoutines();
    RunDelayedCalls();
    // Comes after sequences and delayed calls, so OnAfterFrame sees what they moved this frame.
    RunCallbacks(Component::kWantsAfterFrame);
    RunDelayedDestroys();
    // Follows the delayed destroys, so targets that just came due are gone before OnEndFrame.
    RunDestruction();
    for (WorldSystem* s : systems_) s->OnEndFrame();
}

void World::AddSystem(WorldSystem* s) {
    // Adding a system twice has no effect, so it gets each event once.
    if (std::find(systems_.begin(), systems_.end(), s) == systems_.end()) systems_.push_back(s);
}

void World::RemoveSystem(WorldSystem* s) { std::erase(systems_, s); }

}  // namespace engine
