#pragma once
// An older two-language label: Chinese for language 1, English otherwise.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace game {

class LanguageText : public engine::Component {
public:
    engine::Ref<engine::Text> BtnText;
    std::string Englishtext, Chinesetext;

    void OnActivate() override;
    void OnFirstActive() override;
};

}  // namespace game
