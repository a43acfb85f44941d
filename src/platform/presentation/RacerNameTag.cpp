/*
 * Keeps a tag object above its racer, setting its position only and leaving its rotation alone.
 */
#include "platform/presentation/RacerNameTag.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/WorldLabel.h"
#include "engine/ui/Text.h"

namespace platform {

using namespace engine;

void RacerNameTag::Follow(GameObject* racer, const std::string& name) {
    target = racer;
    racerName = name;
    if (Text* t = GetComponent<Text>()) t->SetText(name);
    if (WorldLabel* l = GetComponent<WorldLabel>()) l->text = name;
    // Places the tag at once instead of after the next frame; a null racer destroys the tag here.
    OnAfterFrame();
}

void RacerNameTag::OnAfterFrame() {
    if (!target) {
        World::Get().Destroy(gameObject());
        return;
    }
    transform()->SetPosition(target->transform().position() + offset);
}

}  // namespace platform
