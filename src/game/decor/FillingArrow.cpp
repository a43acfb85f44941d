/*
 * Loops an image's fill from empty to full, doing nothing without an image.
 */
#include "game/decor/FillingArrow.h"

#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace game {

using namespace engine;

void FillingArrow::OnFrame() {
    Image* image = fillingImage.get();
    if (!image) return;
    image->SetFillAmount(image->fillAmount() + 0.5f * Time::deltaTime());  // the image caps it at 1
    // Exact equality is enough because the cap stops the fill at 1.
    if (image->fillAmount() == 1.f) image->SetFillAmount(0.f);
}

}  // namespace game
