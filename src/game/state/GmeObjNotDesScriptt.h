#pragma once
// Keeps its scene object alive across scene loads: the first copy survives,
// later copies (from reloading a scene that holds one) remove themselves.
// On devices of class 1 the object does not exist.
#include "engine/core/Component.h"

namespace game {

class GmeObjNotDesScriptt : public engine::Component {
public:
    static engine::Ref<GmeObjNotDesScriptt> _instance;
    static GmeObjNotDesScriptt* Instance();

    void OnCreate() override;
    void OnDestroyed() override;
};

}  // namespace game
