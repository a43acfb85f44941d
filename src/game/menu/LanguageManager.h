#pragma once
// The flag buttons of the settings: the chosen language is stored and framed.
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"

namespace game {

class LanguageManager : public engine::Component {
public:
    std::vector<engine::Ref<engine::Image>> countryflag;  // by language value
    engine::Ref<engine::Image> selectorSprite;
    int counter = 0;

    void OnFirstActive() override;
    void SelectLanguage(int index);

private:
    // A language without a flag leaves the frame where it is.
    void MoveSelector(int index);
};

}  // namespace game
