#pragma once
// The looping fill of a loading bar: fills in 100 ticks of 0.1 s, stays full
// for 1.2 s, empties and fills again. An animation only.
#include "engine/core/Component.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"

namespace game {

class levelLoadingMenuStart : public engine::Component {
public:
    levelLoadingMenuStart();

    engine::Ref<engine::Scrollbar> slider;
    engine::Ref<engine::Text> loadingTxt;
    int n = 0;
    bool enableSlider = false;
    bool LoadStartbool = false;
    bool Loadinit = true;

    void OnActivate() override;
    void OnFirstActive() override;
    void a();
    void LoadAgain();
};

}  // namespace game
