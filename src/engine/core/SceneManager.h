#pragma once
// The scene list (by build index and by name) and scene loading. A load
// takes effect at the start of the next frame; an asynchronous load reports
// done through its operation once the new scene is in place.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/World.h"

namespace engine {

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static void Register(int buildIndex, const std::string& name, Builder builder);
    static void ClearRegistry();
    static int sceneCountInBuildSettings();
    static int BuildIndexOf(const std::string& name);  // -1 when unknown
    static std::string NameOf(int buildIndex);         // "" when unknown

    static bool LoadScene(int buildIndex);
    static bool LoadScene(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);

    static Scene& GetActiveScene();
    static int activeBuildIndex();
    static const std::string& activeName();
};

}  // namespace engine
