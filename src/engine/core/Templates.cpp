/*
 * Maps resource paths to builder functions in one shared table and turns an entry into a live
 * object tree. Instantiate and Place both go through Build and differ in the name suffix and in
 * whether a pose is given. Build wraps the builder in the world's BeginBuild and EndBuild, so
 * component callbacks wait until the name and pose are set. An unknown path is logged and gives
 * null.
 */
#include "engine/core/Templates.h"

#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {
std::map<std::string, Templates::Builder>& Registry() {
    static std::map<std::string, Templates::Builder> r;
    return r;
}
std::string LeafName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

GameObject* Build(const std::string& path, GameObject* parent, const std::string& suffix, const Vector3* pos,
                  const Quaternion* rot) {
    auto it = Registry().find(path);
    if (it == Registry().end()) {
        Log::Error("no template at '{}'", path);
        return nullptr;
    }
    World& w = World::Get();
    w.BeginBuild();
    GameObject* root = w.CreateObject(LeafName(path), parent);
    it->second(*root);
    // The suffix and pose go on after the builder has run, so a given pose replaces the builder's
    // own; it is a world pose, even under a parent.
    root->name += suffix;
    if (pos) root->transform().SetPosition(*pos);
    if (rot) root->transform().SetRotation(*rot);
    w.EndBuild();
    return root;
}
}  // namespace

void Templates::Register(const std::string& path, Builder builder) { Registry()[path] = std::move(builder); }
bool Templates::Has(const std::string& path) { return Registry().count(path) != 0; }
void Templates::Clear() { Registry().clear(); }

std::vector<std::string> Templates::List(const std::string& prefix) {
    std::vector<std::string> out;
    // rfind starting at 0 can match only at the front, so an empty prefix lists all paths.
    for (auto& [k, v] : Registry())
        if (k.rfind(prefix, 0) == 0) out.push_back(k);
    return out;
}

GameObject* Templates::Instantiate(const std::string& path, const Vector3& position, const Quaternion& rotation,
                                   GameObject* parent) {
    return Build(path, parent, "(Clone)", &position, &rotation);
}

GameObject* Templates::Place(const std::string& path, GameObject* parent) {
    return Build(path, parent, "", nullptr, nullptr);
}

}  // namespace engine
