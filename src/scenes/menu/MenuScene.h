#pragma once
// What the menu scene's builders share: the controller being wired, the
// canvas, the widget helpers, and one builder function per screen. Each
// screen's function lays out its objects and fills that screen's references
// of the controller (and of the screen's own components).
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "game/menu/MainMenuTiderunnerz.h"
#include "scenes/MenuUi.h"

namespace scenes::menu_scene {

using engine::Button;
using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector4;
using game::MainMenuTiderunnerz;
using menu_ui::Builder;
using menu_ui::Style;

constexpr Vector2 kCenter = Builder::kCenter;

inline Color ToColor(const Vector4& v) { return {v.r, v.g, v.b, v.a}; }

struct MenuScene {
    explicit MenuScene(const menu_ui::Strings& s) : ui(s) {}
    Builder ui;
    MainMenuTiderunnerz* m = nullptr;
    GameObject* canvas = nullptr;

    // Captures the controller for a handler.
    template <class F>
    std::function<void()> Call(F f) {
        MainMenuTiderunnerz* menu = m;
        return [menu, f] { f(*menu); };
    }
    Button* Btn(const std::string& name, GameObject* parent, const std::string& label, Vector2 anchor, Vector2 pos,
                Vector2 size, std::function<void()> fn, const std::string& sprite = "button",
                Color color = Style::kButton, float fontSize = 26.f) {
        return ui.MakeButton(name, parent, label, anchor, pos, size, m, std::move(fn), sprite, color, fontSize);
    }
    GameObject* Title(GameObject* panel, const std::string& id) {
        return ui.Label("Title", panel, id, Builder::kTop, {0.f, -70.f}, {1000.f, 70.f}, 44.f, Style::kAccent)
            ->gameObject();
    }
    // A full-screen panel of the canvas with its title: the race flow's and
    // the screens' panels.
    GameObject* TitledPanel(const std::string& name, const std::string& titleId) {
        GameObject* p = ui.Panel(name, canvas, Style::kPanel, false);
        Title(p, titleId);
        return p;
    }
    Button* Back(GameObject* panel, std::function<void()> fn) {
        return Btn("BackButton", panel, "back", Builder::kBottomLeft, {150.f, 70.f}, {220.f, 70.f}, std::move(fn),
                   "panel", Color::White());
    }
};

// A centred dialog box over a dimmed screen that catches every click.
GameObject* Dialog(MenuScene& s, const std::string& name, Vector2 size, GameObject*& box);

// The controller's sounds: the click source and the menu music.
void WireAudio(MenuScene& s, GameObject* menuObject);

// The 3D world (MenuShowcase.cpp): light, sea, island, the two cameras, and
// the nine showcase boats with their paints. Decor of the menu scene belongs
// in BuildWorld.
void BuildWorld(MenuScene& s, GameObject* showcase);
void BuildBoats(MenuScene& s, GameObject* showcase);

// The race flow (MenuFlowPanels.cpp): the main panel's buttons, the race type,
// rules and difficulty panels, and the three level panels with their locks.
void BuildMainPanel(MenuScene& s);
void BuildRaceFlow(MenuScene& s);
void BuildLevelPanels(MenuScene& s);

// The garage (MenuGaragePanel.cpp): showcase buttons, price labels, swatch
// previews and the paint panel.
void BuildGarage(MenuScene& s);

// The settings (MenuOptionsPanel.cpp): sound, vibration, controls, languages.
void BuildOptions(MenuScene& s);

// The smaller screens and dialogs (MenuDialogs.cpp).
void BuildAchievements(MenuScene& s);
void BuildCashPanel(MenuScene& s);
void BuildSocial(MenuScene& s);
void BuildNotices(MenuScene& s);
void BuildDailyReward(MenuScene& s);
void BuildNamePrompt(MenuScene& s);
void BuildConsent(MenuScene& s);
void BuildQuit(MenuScene& s);
void BuildLoading(MenuScene& s);
// One dialog at a time over the menu, after every dialog is built (the
// services add theirs): see game/menu/DialogQueue.h.
void BuildDialogQueue(MenuScene& s);

}  // namespace scenes::menu_scene
