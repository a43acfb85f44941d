#include "scenes/BootSceneBuilder.h"

#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/state/SplashScript.h"

namespace scenes {

using namespace engine;

void BuildBootScene(Scene& scene) {
    World& w = World::Get();
    GameObject* canvas = w.CreateObject("Canvas");
    GameObject* company = w.CreateObject("CompanySplash", canvas);
    company->AddComponent<Text>()->SetText("Harbourlight Games");
    GameObject* title = w.CreateObject("GameSplash", canvas);
    title->AddComponent<Text>()->SetText("TIDERUNNER");
    title->SetActive(false);

    GameObject* splash = w.CreateObject("Splash");
    auto* s = splash->AddComponent<game::SplashScript>();
    s->CompnaySplash = company;
    s->GameSplash = title;
    (void)scene;
}

}  // namespace scenes
