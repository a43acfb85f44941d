#pragma once
// A loaded scene: its name, build index and root objects (it owns every
// object in it).
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }

    // Root objects in hierarchy order.
    const std::vector<GameObject*>& roots() const { return roots_; }
    size_t objectCount() const { return objects_.size(); }

    // Creates an object in this scene (under parent when given).
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);

private:
    friend class World;
    friend class Transform;
    friend class GameObject;
    void AddRoot(GameObject* g);
    void RemoveRoot(GameObject* g);
    void SetRootIndex(GameObject* g, int index);
    std::unique_ptr<GameObject> Take(GameObject* g);
    void Adopt(std::unique_ptr<GameObject> g);

    std::string name_;
    int buildIndex_;
    std::vector<GameObject*> roots_;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

}  // namespace engine
