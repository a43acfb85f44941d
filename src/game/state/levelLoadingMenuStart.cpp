/*
 * Animates a bar on a repeating tick: a() grows it and at full size schedules LoadAgain, which
 * empties it and re-arms the cycle through Loadinit.
 */
#include "game/state/levelLoadingMenuStart.h"

#include "game/state/Wiring.h"

namespace game {

levelLoadingMenuStart::levelLoadingMenuStart() {
    Bind("a", &levelLoadingMenuStart::a);
    Bind("LoadAgain", &levelLoadingMenuStart::LoadAgain);
}

void levelLoadingMenuStart::OnFirstActive() {
    ReportUnwired(*this, "levelLoadingMenuStart", {Wire::Of("slider", slider)});
}

void levelLoadingMenuStart::OnActivate() {
    Loadinit = true;
    enableSlider = true;
    LoadStartbool = false;
    InvokeRepeating("a", 0.f, 0.1f);
}

void levelLoadingMenuStart::a() {
    if (slider) {
        slider->SetSize(slider->size() + 0.01f);
        // Ticks go on while the full bar waits, so Loadinit lets only the first of them schedule
        // LoadAgain.
        if (slider->size() == 1.f && Loadinit) {
            LoadStartbool = true;
            Invoke("LoadAgain", 1.2f);
            Loadinit = false;
        }
    }
    n++;
}

void levelLoadingMenuStart::LoadAgain() {
    LoadStartbool = false;
    if (slider) slider->SetSize(0.f);
    Loadinit = true;
}

}  // namespace game
