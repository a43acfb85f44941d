#pragma once
// Named object templates, registered in code and found by resource path
// ("PlayerVehicles/Boat1"). Instantiating builds a fresh copy whose name gets
// "(Clone)" appended; its callbacks run once the whole copy is built.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

class Templates {
public:
    // The builder fills in the root object (already named after the last
    // part of the path) with components and children.
    using Builder = std::function<void(GameObject& root)>;

    static void Register(const std::string& path, Builder builder);
    static bool Has(const std::string& path);
    static void Clear();
    static std::vector<std::string> List(const std::string& folderPrefix = "");

    static GameObject* Instantiate(const std::string& path, const Vector3& position = Vec3::zero,
                                   const Quaternion& rotation = Quaternion(1, 0, 0, 0), GameObject* parent = nullptr);
    // Builds the template into the scene under its plain name (scene builders).
    static GameObject* Place(const std::string& path, GameObject* parent = nullptr);
};

}  // namespace engine
