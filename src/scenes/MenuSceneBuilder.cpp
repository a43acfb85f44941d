// The menu scene (build index 1): the controller and its panels laid out for
// a 1280 x 720 reference screen. Each screen is built, and its references
// wired, by its own function in scenes/menu/ (see MenuScene.h); this file
// holds the order they are built in, which is also the drawing order. Object
// paths of the buttons are listed in assets/menu/README.md.
#include "scenes/MenuSceneBuilder.h"

#include <string>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/render/Content.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/menu/MainMenuTiderunnerz.h"
#include "game/state/GmeObjNotDesScriptt.h"
#include "scenes/CourseLifeBuilder.h"
#include "scenes/LegacyMenuButton.h"
#include "scenes/ServicesWiring.h"
#include "scenes/menu/MenuScene.h"

namespace scenes {

using namespace engine;
using namespace menu_scene;

namespace menu_scene {

void WireAudio(MenuScene& s, GameObject* menuObject) {
    AudioLibrary::Build();
    auto* source = menuObject->AddComponent<AudioSource>();
    auto* click = menuObject->AddComponent<game::ClickSoundSource>();
    AudioSource* sourceRaw = source;
    click->player = [sourceRaw](const std::string& clip, float volume) {
        if (AudioClipPtr c = AudioLibrary::Clip(clip)) sourceRaw->PlayOneShot(c, volume);
    };
    s.m->BtnClickSounds = click;
    s.m->btn_click = "ButtonClick";
    GameObject* music = World::Get().CreateObject("BackgroundMusic");
    auto* player = music->AddComponent<AudioSource>();
    player->clip = AudioLibrary::Clip("Music1");
    player->loop = true;
    player->playOnAwake = true;
    player->volume = 0.6f;
    s.m->BackgroundMusic = music;
}

}  // namespace menu_scene

void BuildMenuScene(Scene&) {
    World& w = World::Get();
    Content::Build();
    menu_ui::Strings strings;
    strings.Load();
    MenuScene s(strings);

    GameObject* menuObject = w.CreateObject("MainMenu");
    s.m = menuObject->AddComponent<MainMenuTiderunnerz>();
    WireAudio(s, menuObject);

    GameObject* showcase = w.CreateObject("Showcase");
    BuildWorld(s, showcase);
    BuildBoats(s, showcase);

    s.canvas = w.CreateObject("Canvas");
    auto* canvas = s.canvas->AddComponent<Canvas>();
    canvas->referenceResolution = {1280.f, 720.f};
    RectTransform::Of(s.canvas);

    // Drawing order, bottom first: the screens, the cash panel, then the dialogs.
    // A new screen or dialog is one more call here, at its place in that order.
    BuildMainPanel(s);
    AddLegacyMenuButton(s.m->MenuPanel.get());
    BuildRaceFlow(s);
    BuildLevelPanels(s);
    BuildGarage(s);
    BuildOptions(s);
    BuildAchievements(s);
    BuildCashPanel(s);
    BuildSocial(s);
    BuildNotices(s);
    BuildDailyReward(s);
    BuildNamePrompt(s);
    BuildConsent(s);
    BuildQuit(s);
    BuildLoading(s);

    // The persistent object lives in the menu, where the device class is known;
    // coming back to the menu makes a second copy, which removes itself.
    w.CreateObject("GameServices")->AddComponent<game::GmeObjNotDesScriptt>();
    AddMenuServices(s.canvas, *s.m);
    BuildDialogQueue(s);
    BuildMenuLife();
}

}  // namespace scenes
