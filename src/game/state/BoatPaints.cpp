/*
 * Turns a boat and paint number into a named colour and applies such colours to renderers. Player
 * and Ai only look up constant tables and touch no scene object; PaintObjects does the applying
 * and uses just the colour, not the name.
 */
#include "game/state/BoatPaints.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace game {

using engine::Vector4;

PaintMaterial BoatPaints::Player(int boat, int paint, const Vector4& own) {
    static const Vector4 extra[9][3] = {{{0.12f, 0.35f, 0.85f, 1}, {0.98f, 0.78f, 0.10f, 1}, {0.10f, 0.70f, 0.65f, 1}},
                                        {{0.95f, 0.45f, 0.05f, 1}, {0.15f, 0.20f, 0.75f, 1}, {0.92f, 0.92f, 0.92f, 1}},
                                        {{0.10f, 0.10f, 0.12f, 1}, {0.85f, 0.10f, 0.45f, 1}, {0.30f, 0.80f, 0.20f, 1}},
                                        {{0.75f, 0.05f, 0.10f, 1}, {0.05f, 0.45f, 0.80f, 1}, {0.95f, 0.85f, 0.40f, 1}},
                                        {{0.55f, 0.20f, 0.75f, 1}, {0.95f, 0.60f, 0.10f, 1}, {0.20f, 0.25f, 0.30f, 1}},
                                        {{0.05f, 0.60f, 0.40f, 1}, {0.90f, 0.20f, 0.20f, 1}, {0.98f, 0.98f, 0.98f, 1}},
                                        {{0.98f, 0.85f, 0.05f, 1}, {0.10f, 0.15f, 0.40f, 1}, {0.80f, 0.35f, 0.10f, 1}},
                                        {{0.20f, 0.75f, 0.95f, 1}, {0.65f, 0.05f, 0.05f, 1}, {0.35f, 0.35f, 0.38f, 1}},
                                        {{0.90f, 0.10f, 0.60f, 1}, {0.10f, 0.85f, 0.30f, 1}, {0.12f, 0.12f, 0.12f, 1}}};
    const std::string name = "Boat" + std::to_string(boat) + "Paint" + std::to_string(paint);
    // The table starts at boat 1 and paint 2, so both indexes are shifted: boat 3 with paint 4
    // reads extra[2][2], the green 0.30, 0.80, 0.20. Paint 1 has no entry and leaves here with the
    // boat's own colour. The name still carries the numbers as they were passed, even when out of
    // range.
    if (boat < 1 || boat > 9 || paint < 2 || paint > 4) return {name, own};
    return {name, extra[boat - 1][paint - 2]};
}

PaintMaterial BoatPaints::Ai(int paint) {
    static const Vector4 ai[4] = {
        {0.59f, 0.20f, 0.78f, 1}, {0.00f, 0.67f, 0.67f, 1}, {0.95f, 0.35f, 0.10f, 1}, {0.15f, 0.45f, 0.15f, 1}};
    // Paint 7, for example, becomes 1 and gives AIPaint1, so unlike in Player the name matches the
    // colour returned.
    const int p = paint >= 1 && paint <= 4 ? paint : 1;
    return {"AIPaint" + std::to_string(p), ai[p - 1]};
}

void PaintObjects(const std::vector<engine::Ref<engine::GameObject>>& objects, const PaintMaterial& paint) {
    // Empty references, objects without a mesh renderer and renderers without materials are
    // skipped, so slot 0 exists whenever it is written.
    for (const engine::Ref<engine::GameObject>& g : objects)
        if (g)
            if (auto* r = g->GetComponent<engine::MeshRenderer>(); r && r->materialCount() > 0)
                r->SetColor(0, paint.color);
}

}  // namespace game
