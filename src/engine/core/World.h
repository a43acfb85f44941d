#pragma once
// The running world: the active scene and the persistent one, the component
// lifecycle, delayed calls, timed sequences, deferred destruction and the
// frame order. One world exists per process; tests reset it between cases.
//
// Frame order (Frame):
//   pending scene switch -> systems' begin of frame (input) -> fixed steps (first-active callbacks, physics-step
//   callbacks, systems' physics) -> first-active callbacks -> frame callbacks ->
//   timed sequences -> due delayed calls -> after-frame callbacks -> deferred
//   destruction -> systems' end of frame (the save-data commit).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;
class GameObject;
class Scene;

// Engine subsystems (physics, save data, audio...) hook into the frame here.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    // Start of a frame, after the time step and any pending scene switch and
    // before the fixed steps: input is rolled and pointer events dispatched here.
    virtual void OnBeginFrame() {}
    virtual void OnPhysicsSimulate(float /*step*/) {}
    virtual void OnEndFrame() {}
    virtual void OnSceneUnloading(Scene& /*scene*/) {}
    virtual void OnSceneLoaded(Scene& /*scene*/) {}
    virtual void OnObjectDestroying(GameObject& /*object*/) {}
    virtual void OnAppPause(bool /*paused*/) {}
};

struct AsyncOperation {
    bool isDone = false;
    float progress = 0.f;
};

class World {
public:
    static World& Get();
    // Destroys every object and scene and clears all state (tests, shutdown).
    void Reset();

    Scene& activeScene();
    Scene& persistentScene();
    bool hasActiveScene() const { return active_ != nullptr; }

    // Objects created between BeginBuild and EndBuild get their callbacks
    // when the outermost build ends, in hierarchy order.
    void BeginBuild();
    void EndBuild();
    bool building() const { return buildDepth_ > 0; }

    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    void Destroy(GameObject* object, float delay = 0.f);
    void Destroy(Component* component, float delay = 0.f);
    void DontDestroyOnLoad(GameObject* object);

    // Scene switching (used by SceneManager).
    using SceneBuilder = std::function<void(Scene&)>;
    void RequestSceneLoad(int buildIndex, std::string name, SceneBuilder builder, std::shared_ptr<AsyncOperation> op);
    bool sceneLoadPending() const { return pendingLoad_ != nullptr; }
    // Switches now (outside a frame); used at start-up and by tests.
    void SwitchSceneNow();

    // One frame of the loop.
    void Frame(float unscaledDelta);
    void NotifyAppPause(bool paused);

    void AddSystem(WorldSystem* system);
    void RemoveSystem(WorldSystem* system);
    const std::vector<WorldSystem*>& systems() const { return systems_; }

    // Every loaded scene, persistent first.
    std::vector<Scene*> loadedScenes();

    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false);
    template <class T>
    T* FindObjectOfType(bool includeInactive = false);

    // Lifecycle plumbing (used by GameObject and Component).
    void RegisterComponent(Component* c);
    void RefreshActivity(GameObject& root);
    void RefreshComponent(Component& c);

    // Delayed calls.
    void Schedule(Component* owner, const std::string& name, float delay, float period, bool repeating);
    void Cancel(const Component* owner, const std::string* nameOrAll);
    bool IsScheduled(const Component* owner, const std::string* nameOrAll) const;
    size_t scheduledCount() const { return calls_.size(); }

    // Timed sequences.
    RoutineId StartRoutine(Component* owner, Routine routine);
    void StopRoutine(RoutineId id);
    void StopRoutines(const Component* owner);
    size_t routineCount() const { return routines_.size(); }

    // Phases, public so a test harness can drive pieces of a frame.
    void RunPendingStarts();
    void RunPhysicsSteps();
    void RunDestruction();

private:
    World();
    struct PendingLoad {
        int buildIndex;
        std::string name;
        SceneBuilder builder;
        std::shared_ptr<AsyncOperation> op;
    };
    struct Call {
        Component* owner;
        std::shared_ptr<bool> alive;
        std::string name;
        float period;
        bool repeating;
    };
    struct RoutineEntry {
        RoutineId id;
        Component* owner;
        std::shared_ptr<bool> alive;
        Routine::Handle handle;
        bool stopped = false;
    };

    void RunCallbacks(unsigned phase);
    void RunRoutines();
    void RunDelayedCalls();
    void RunDelayedDestroys();
    void DestroyObjectTree(GameObject& g);
    void DeactivateTree(GameObject& g);
    void UnloadScene(Scene& s);
    void FinishBuild();

    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    std::vector<Component*> components_;
    // Per phase, the active and started components that still take its
    // callback, in the order of components_; rebuilt when components come,
    // go, start, change activity or stop wanting it.
    std::vector<Component*> phaseLists_[3];
    bool phaseListStale_[3] = {true, true, true};
    void MarkPhaseListsStale() { phaseListStale_[0] = phaseListStale_[1] = phaseListStale_[2] = true; }
    std::vector<Component*> pendingStarts_;
    std::vector<GameObject*> buildRoots_;
    std::vector<GameObject*> destroyObjects_;
    std::vector<Component*> destroyComponents_;
    struct DelayedDestroy {
        double due;
        Ref<Object> target;
        bool isObject;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    std::multimap<std::pair<double, uint64_t>, Call> calls_;
    uint64_t callSeq_ = 0;
    std::vector<RoutineEntry> routines_;
    RoutineId routineSeq_ = 0;
    bool runningRoutines_ = false;
    std::unique_ptr<PendingLoad> pendingLoad_;
    std::vector<WorldSystem*> systems_;
    int buildDepth_ = 0;
    std::vector<std::unique_ptr<GameObject>> graveObjects_;
    std::vector<std::unique_ptr<Component>> graveComponents_;
    double fixedAccumulator_ = 0;
};

}  // namespace engine

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {
template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (Scene* s : loadedScenes())
        for (GameObject* r : s->roots()) {
            auto found = r->GetComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), found.begin(), found.end());
        }
    return out;
}
template <class T>
T* World::FindObjectOfType(bool includeInactive) {
    for (Scene* s : loadedScenes())
        for (GameObject* r : s->roots())
            if (T* t = r->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

// Shorthands used throughout the game code.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return World::Get().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return World::Get().FindObjectsOfType<T>(includeInactive);
}
inline void Destroy(GameObject* g, float delay = 0.f) { World::Get().Destroy(g, delay); }
inline void Destroy(Component* c, float delay = 0.f) { World::Get().Destroy(c, delay); }
inline void DontDestroyOnLoad(GameObject* g) { World::Get().DontDestroyOnLoad(g); }
}  // namespace engine
