#include "scenes/MenuSceneBuilder.h"

#include "engine/core/World.h"
#include "engine/device/ActivityIndicator.h"
#include "engine/ui/Text.h"
#include "game/state/GmeObjNotDesScriptt.h"

namespace scenes {

using namespace engine;

namespace {
// Until the menu controller exists the menu only stops the activity
// indicator that the boot scene left spinning.
class MenuPlaceholder : public Component {
public:
    void OnFirstActive() override { ActivityIndicator::Stop(); }
};
}  // namespace

void BuildMenuScene(Scene&) {
    World& w = World::Get();
    GameObject* canvas = w.CreateObject("Canvas");
    GameObject* title = w.CreateObject("Title", canvas);
    title->AddComponent<Text>()->SetText("TIDERUNNER");
    GameObject* menu = w.CreateObject("MenuPanel", canvas);
    menu->AddComponent<Text>()->SetText("Main menu");
    w.CreateObject("MainMenu")->AddComponent<MenuPlaceholder>();
    // The persistent object lives in the menu, where the device class is known;
    // coming back to the menu makes a second copy, which removes itself.
    w.CreateObject("GameServices")->AddComponent<game::GmeObjNotDesScriptt>();
}

}  // namespace scenes
