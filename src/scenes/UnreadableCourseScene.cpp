/*
 * Stands in for a level whose course fails to load. BuildIfUnreadable runs the same load the level
 * would use; on failure it builds a small scene of its own, whose last object carries a timer that
 * loads the menu.
 */
#include "scenes/UnreadableCourseScene.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/SceneList.h"
#include "scenes/course/CourseFile.h"

namespace scenes {

using namespace engine;

namespace {

// Loads the menu once the message has been shown.
class ReturnToMenu : public Component {
public:
    // Ties the name to the method, so that Invoke can find it by the same text later.
    ReturnToMenu() { Bind("Return", &ReturnToMenu::Return); }
    void OnFirstActive() override { Invoke("Return", UnreadableCourseScene::kSecondsShown); }
    void Return() { SceneManager::LoadScene(kMenuScene); }
};

}  // namespace

bool UnreadableCourseScene::BuildIfUnreadable(int level) {
    // The course itself is not passed on. CourseFile::Load keeps its last result, so loading the
    // level again costs no second parse.
    const CourseLoadResult r = CourseFile::Load(CourseFile::LevelPath(level));
    if (r) return false;
    Log::Error("{}; back to the menu", r.error);

    World& w = World::Get();
    w.CreateObject("Main Camera")->AddComponent<Camera>();
    GameObject* canvas = w.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    RectTransform::Of(canvas);
    GameObject* panel = w.CreateObject("CourseErrorPanel", canvas);
    // Anchors in opposite corners with no extra size stretch the panel over the whole canvas.
    RectTransform::Of(panel)->SetAnchors({0.f, 0.f}, {1.f, 1.f});
    RectTransform::Of(panel)->sizeDelta = {0.f, 0.f};
    panel->AddComponent<Image>()->color = Color(0.f, 0.f, 0.f, 0.85f);
    GameObject* label = w.CreateObject("Message", panel);
    RectTransform::Of(label)->Place({0.5f, 0.5f}, {0.f, 0.f}, {1100.f, 80.f});
    auto* text = label->AddComponent<Text>();
    text->SetText(kMessage);
    text->fontSize = 34.f;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = Color::White();
    text->raycastTarget = false;
    w.CreateObject("ReturnToMenu")->AddComponent<ReturnToMenu>();
    return true;
}

}  // namespace scenes
