/*
 * Shows falling confetti when this object is activated after a win. Activation checks the player's
 * Statistics, builds the pieces if there are none yet and puts them at their start; each frame
 * then advances one clock and recomputes every piece from it. confetti_ and motion_ are filled
 * together and share an index, so they must stay in step.
 */
#include "game/race/WinCelebration.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/race/Statistics.h"

namespace game {

using namespace engine;

namespace {
const Color kColours[] = {
    {1.f, 0.84f, 0.2f}, {0.2f, 0.8f, 1.f}, {1.f, 0.35f, 0.45f}, {0.4f, 1.f, 0.5f}, {1.f, 1.f, 1.f}};
// The screen the pieces cross, in canvas units of the reference screen.
constexpr float kWidth = 1280.f, kHeight = 720.f;

// A missing player or Statistics counts as no win.
bool PlayerWon() {
    GameObject* p = GameObject::FindWithTag("Player");
    const Statistics* s = p ? p->GetComponent<Statistics>() : nullptr;
    return s && s->rank == 1 && s->finishedRace && !s->knockedOut;
}
}  // namespace

void WinCelebration::Build() {
    // The braced lists below evaluate left to right, so the draws come in a fixed order; adding or
    // moving a next() call changes the pieces after it.
    uint32_t seed = 0x7e11u;  // the pieces' own numbers
    auto next = [&seed](float a, float b) { return a + (b - a) * XorShift32Unit(seed); };
    for (int k = 0; k < pieces; ++k) {
        GameObject* g = World::Get().CreateObject("Confetti" + std::to_string(k + 1), gameObject());
        RectTransform::Of(g)->Place({0.f, 1.f}, {0.f, 0.f}, {next(10.f, 16.f), next(18.f, 26.f)});
        auto* img = g->AddComponent<Image>();
        img->sprite = "white";
        img->color = kColours[static_cast<size_t>(k) % std::size(kColours)];
        img->raycastTarget = false;
        confetti_.push_back(img);
        motion_.push_back({next(0.f, kWidth), next(-kHeight * 0.9f, 0.f), next(220.f, 360.f), next(20.f, 60.f),
                           next(0.f, 6.28f), next(-400.f, 400.f)});
    }
}

// Needs only t, with nothing carried between frames. A piece starting near y = -648 and falling at
// 220 has only reached about 122 of 720 after 3.5 seconds, hence the fade: alpha is 0.5 at t =
// 3.25.
void WinCelebration::Place(float t) {
    for (size_t k = 0; k < confetti_.size(); ++k) {
        Image* img = confetti_[k].get();
        if (!img) continue;
        const Piece& p = motion_[k];
        const float y = p.y + p.fall * t;  // down from above the top edge
        const float x = p.x + p.sway * std::sin(p.phase + 3.f * t);
        RectTransform::Of(img->gameObject())->anchoredPosition = {x, -y};
        img->transform()->SetLocalEulerAngles({0.f, 0.f, p.spin * t});
        // The last half second fades them out.
        img->color.a = std::clamp((duration - t) * 2.f, 0.f, 1.f);
    }
}

void WinCelebration::OnActivate() {
    playing_ = PlayerWon();
    elapsed_ = 0.f;
    if (playing_ && confetti_.empty()) Build();
    for (const Ref<Image>& img : confetti_)
        if (img) img->gameObject()->SetActive(playing_);
    // Also brings back full alpha after an earlier fade: (3.5 - 0) * 2 clamps to 1.
    if (playing_) Place(0.f);
}

void WinCelebration::OnFrame() {
    if (!playing_) return;
    elapsed_ += Time::unscaledDeltaTime();
    if (elapsed_ >= duration) {
        playing_ = false;
        for (const Ref<Image>& img : confetti_)
            if (img) img->gameObject()->SetActive(false);
        return;
    }
    Place(elapsed_);
}

}  // namespace game
