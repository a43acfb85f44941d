/*
 * Builds the two start-up splashes as full-screen panels on one canvas and hands both to
 * SplashScript. The company panel starts visible and the game panel hidden; this code does no
 * timing or switching itself.
 */
#include "scenes/BootSceneBuilder.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/state/SplashScript.h"

namespace scenes {

using namespace engine;

namespace {
GameObject* FullScreenPanel(const char* name, GameObject* parent, Color color) {
    GameObject* g = World::Get().CreateObject(name, parent);
    RectTransform::Of(g)->Stretch();
    g->AddComponent<Image>()->color = color;
    return g;
}

// The position is an offset from the middle of the parent, with positive y upwards. The box grows
// with the font, so 120 gives a height of 192, while its width stays at 1200.
void Label(const char* name, GameObject* parent, const char* text, float size, Vector2 position, Color color) {
    GameObject* g = World::Get().CreateObject(name, parent);
    RectTransform::Of(g)->Place({0.5f, 0.5f}, position, {1200.f, size * 1.6f});
    auto* t = g->AddComponent<Text>();
    t->SetText(text);
    t->fontSize = size;
    t->alignment = TextAnchor::MiddleCenter;
    t->color = color;
    t->raycastTarget = false;
}
}  // namespace

void BuildBootScene(Scene& scene) {
    World& w = World::Get();
    GameObject* canvas = w.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    RectTransform::Of(canvas);

    GameObject* company = FullScreenPanel("CompanySplash", canvas, Color(0.06f, 0.09f, 0.16f, 1.f));
    Label("Logo", company, "Harbourlight Games", 64.f, {0.f, 20.f}, Color(0.95f, 0.85f, 0.55f, 1.f));
    Label("Presents", company, "presents", 28.f, {0.f, -50.f}, Color(0.8f, 0.82f, 0.88f, 1.f));

    GameObject* title = FullScreenPanel("GameSplash", canvas, Color(0.03f, 0.35f, 0.55f, 1.f));
    Label("Title", title, "TIDERUNNER", 120.f, {0.f, 60.f}, Color(1.f, 1.f, 1.f, 1.f));
    Label("Tagline", title, "arcade boat racing", 36.f, {0.f, -40.f}, Color(0.75f, 0.92f, 1.f, 1.f));
    Label("Loading", title, "Loading...", 28.f, {0.f, -250.f}, Color(0.9f, 0.95f, 1.f, 1.f));
    title->SetActive(false);

    // The script's object stands apart from both panels, so hiding either one leaves the script
    // running.
    GameObject* splash = w.CreateObject("Splash");
    auto* s = splash->AddComponent<game::SplashScript>();
    s->CompnaySplash = company;
    s->GameSplash = title;
    (void)scene;
}

}  // namespace scenes
