// CPU cost of the UI per frame for a race-HUD-sized canvas (~150 widgets):
// the layout pass, hit tests, and a whole frame of pointer handling with a
// hovering mouse and a finger dragging.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

// 10 panels of 7 buttons (image + label) and a title: 1 + 10 * (1 + 1 + 14) = 161 objects,
// plus a full-screen drag area under them and a second, popup canvas.
struct Hud {
    Canvas* canvas = nullptr;
    int objects = 0;

    Hud() {
        World& w = World::Get();
        w.Reset();
        Time::Reset();
        Input::Reset();
        EventSystem::Get().Reset();
        Device::SetScreenSize(1920, 1080);
        w.BeginBuild();
        GameObject* root = w.CreateObject("WavoCanvas");
        canvas = root->AddComponent<Canvas>();
        GameObject* drag = w.CreateObject("DragArea", root);
        RectTransform::Of(drag)->Stretch();
        drag->AddComponent<Image>()->color = Color::Clear();
        drag->AddComponent<EventTrigger>()->AddListener(PointerEventType::Drag, [](const PointerEventData&) {});
        objects = 2;
        for (int p = 0; p < 10; ++p) {
            GameObject* panel = w.CreateObject("Panel" + std::to_string(p), root);
            RectTransform::Of(panel)->Place({(p % 5) * 0.2f, p < 5 ? 0.f : 0.5f}, {10, 10}, {230, 330}, {0, 0});
            panel->AddComponent<Image>();
            GameObject* title = w.CreateObject("Title", panel);
            RectTransform* tr = RectTransform::Of(title);
            tr->SetAnchors({0, 1}, {1, 1});
            tr->sizeDelta = {0, 30};
            tr->pivot = {0.5f, 1};
            title->AddComponent<Text>()->SetText("Pos 1/5");
            objects += 2;
            for (int b = 0; b < 7; ++b) {
                GameObject* button = w.CreateObject("Button" + std::to_string(b), panel);
                RectTransform::Of(button)->Place({0.5f, 0}, {0, 10.f + 42.f * b}, {200, 36}, {0.5f, 0});
                button->AddComponent<Image>();
                button->AddComponent<Button>()->AddListener([] {});
                GameObject* label = w.CreateObject("Label", button);
                RectTransform::Of(label)->Stretch();
                label->AddComponent<Text>()->SetText("Button");
                objects += 2;
            }
        }
        GameObject* popup = w.CreateObject("Popup");
        popup->AddComponent<Canvas>()->sortOrder = 1;
        GameObject* window = w.CreateObject("Window", popup);
        RectTransform::Of(window)->Place({0.5f, 0.5f}, {0, 0}, {300, 200});
        window->AddComponent<Image>();
        objects += 2;
        w.EndBuild();
    }
    ~Hud() { World::Get().Reset(); }
};

void BM_Layout(benchmark::State& state) {
    Hud hud;
    size_t n = 0;
    for (auto _ : state) {
        n = hud.canvas->Layout().size();
        benchmark::DoNotOptimize(n);
    }
    state.counters["widgets"] = static_cast<double>(n);
}
BENCHMARK(BM_Layout);

void BM_HitTest(benchmark::State& state) {
    Hud hud;
    int i = 0;
    for (auto _ : state) {
        const Vector2 p{static_cast<float>((i * 97) % 1920), static_cast<float>((i * 53) % 1080)};
        benchmark::DoNotOptimize(EventSystem::Get().Raycast(p));
        ++i;
    }
}
BENCHMARK(BM_HitTest);

// One frame of the event system: a mouse moving over the panels and a
// finger dragging on the background (two pointers, so two hit tests).
void BM_PointerFrame(benchmark::State& state) {
    Hud hud;
    Input::FeedTouchDown(0, {1900, 540});
    Input::BeginFrame(1.f / 60.f);
    EventSystem::Get().Update();
    int i = 0;
    for (auto _ : state) {
        Input::FeedMouseMove({static_cast<float>((i * 37) % 1920), static_cast<float>((i * 11) % 1080)});
        Input::FeedTouchMove(0, {1900.f - static_cast<float>(i % 50), 540});
        Input::BeginFrame(1.f / 60.f);
        EventSystem::Get().Update();
        ++i;
    }
}
BENCHMARK(BM_PointerFrame);

}  // namespace

BENCHMARK_MAIN();
