#pragma once
// A tutorial icon: whenever it is shown it stays only while "TutDB" is not
// 1, that is until the first easy level has been won.
#include "engine/core/Component.h"

namespace game {

class TutIconScriptt : public engine::Component {
public:
    void OnActivate() override;
};

}  // namespace game
