/*
 * Maps build indices to scene names and builder functions, and turns load calls into requests to
 * the World. Loads by name are first resolved to an index, and every load then goes through
 * Request, which pairs the registered builder with a new operation. Scenes must therefore be
 * registered before they are asked for.
 */
#include "engine/core/SceneManager.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
struct Entry {
    std::string name;
    SceneManager::Builder builder;
};
// Created on first use, so scenes can be registered at any point of start-up.
std::map<int, Entry>& Registry() {
    static std::map<int, Entry> r;
    return r;
}

std::shared_ptr<AsyncOperation> Request(int index) {
    auto it = Registry().find(index);
    if (it == Registry().end()) {
        Log::Error("scene {} is not in the scene list", index);
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    // The World and the caller get the same operation, which is how an asynchronous caller can
    // follow the load.
    World::Get().RequestSceneLoad(index, it->second.name, it->second.builder, op);
    return op;
}
}  // namespace

void SceneManager::Register(int buildIndex, const std::string& name, Builder builder) {
    // Registering an index again replaces its earlier entry.
    Registry()[buildIndex] = Entry{name, std::move(builder)};
}

void SceneManager::ClearRegistry() { Registry().clear(); }

int SceneManager::sceneCountInBuildSettings() {
    int n = 0;
    // Negative indices stay out of the count: entries at -1, 0 and 1 give 2.
    for (auto& [i, e] : Registry())
        if (i >= 0) n++;
    return n;
}

int SceneManager::BuildIndexOf(const std::string& name) {
    // The map is walked in ascending order, so the lowest index wins when two scenes share a name.
    for (auto& [i, e] : Registry())
        if (e.name == name) return i;
    return -1;
}

std::string SceneManager::NameOf(int buildIndex) {
    auto it = Registry().find(buildIndex);
    return it == Registry().end() ? std::string() : it->second.name;
}

// True means the load was requested, not that the scene is in place.
bool SceneManager::LoadScene(int buildIndex) { return Request(buildIndex) != nullptr; }

bool SceneManager::LoadScene(const std::string& name) {
    const int i = BuildIndexOf(name);
    if (i < 0) {
        Log::Error("scene '{}' is not in the scene list", name);
        return false;
    }
    return LoadScene(i);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) { return Request(buildIndex); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    const int i = BuildIndexOf(name);
    // Checked here so that the log names the scene asked for instead of reporting index -1.
    if (i < 0) {
        Log::Error("scene '{}' is not in the scene list", name);
        return nullptr;
    }
    return Request(i);
}

Scene& SceneManager::GetActiveScene() { return World::Get().activeScene(); }
int SceneManager::activeBuildIndex() { return World::Get().activeScene().buildIndex(); }
const std::string& SceneManager::activeName() { return World::Get().activeScene().name(); }

}  // namespace engine
