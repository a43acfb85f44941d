/*
 * Runs a clock through passes of equal length and writes the blended value to one local transform
 * property. OnActivate sets up the play and shows the start pose, OnFrame counts finished passes
 * and finds the share of the current one, and Apply eases that share and writes it.
 */
#include "platform/tween/Tween.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PrefStore.h"

namespace platform {

using namespace engine;

void Tween::OnActivate() {
    // The clock starts below zero, so the delay is over when it reaches 0. Each activation plays
    // from the beginning again.
    clock_ = -delay;
    done_ = 0;
    planned_ = loops;
    // The weakest devices keep their decor still after one pass.
    if (planned_ < 0 && PrefStore::GetInt("LowerDvc") == 1) planned_ = 1;
    Apply(0.f);
}

void Tween::OnFrame() {
    if (!playing()) return;
    clock_ += Time::deltaTime();
    if (clock_ < 0.f) return;
    // The floor keeps the loop below from running for ever, and the division after it from
    // failing, when duration is 0.
    const float length = std::max(duration, 1e-4f);
    // A long frame can finish several passes: with a duration of 1, a clock of 2.3 counts two and
    // leaves 0.3. Stopping with playing() keeps done_ from passing planned_.
    while (clock_ >= length && playing()) {
        clock_ -= length;
        ++done_;
    }
    if (!playing()) {
        // Ends where its last pass ends.
        const bool back = loop == TweenLoop::PingPong && done_ % 2 == 0;
        // An even number of back and forth passes ends at `from`, an odd number at `to`; Restart
        // ends at `to`.
        Apply(back ? 0.f : 1.f);
        return;
    }
    const float share = clock_ / length;
    // Passes 0, 2, 4 run forward and 1, 3, 5 backward, so a share of 0.25 in pass 1 is applied as
    // 0.75.
    Apply(loop == TweenLoop::PingPong && done_ % 2 == 1 ? 1.f - share : share);
}

void Tween::Apply(float share) {
    const float s = easeInOut ? Mathf::SmoothStep(0.f, 1.f, share) : share;
    // Euler angles are blended as plain numbers, so 0 to 360 makes a full turn instead of none.
    const Vector3 v = from + (to - from) * s;
    Transform* t = transform();
    switch (property) {
        case TweenProperty::Position:
            t->SetLocalPosition(v);
            break;
        case TweenProperty::Rotation:
            t->SetLocalEulerAngles(v);
            break;
        case TweenProperty::Scale:
            t->SetLocalScale(v);
            break;
    }
}

}  // namespace platform
