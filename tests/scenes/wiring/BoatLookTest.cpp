// The racing boats' looks against their bodies: each model about the size of
// its hull's collider, and its rider sitting on something of the boat, not in
// the air or sunk through the deck.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/Collider.h"
#include "engine/render/ContentRider.h"
#include "engine/render/MeshRenderer.h"
#include "scenes/RaceTemplates.h"
#include "support/SceneHarness.h"

namespace boat_look_test {

using namespace engine;

// The highest face of `m` straight under (x, z) no higher than `ceiling`, or -inf.
float SurfaceUnder(const Mesh& m, float x, float z, float ceiling) {
    float best = -1e9f;
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        const Vector3& a = m.vertices[m.indices[i]].position;
        const Vector3& b = m.vertices[m.indices[i + 1]].position;
        const Vector3& c = m.vertices[m.indices[i + 2]].position;
        const float d = (b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z);
        if (std::fabs(d) < 1e-9f) continue;
        const float u = ((x - a.x) * (c.z - a.z) - (c.x - a.x) * (z - a.z)) / d;
        const float v = ((b.x - a.x) * (z - a.z) - (x - a.x) * (b.z - a.z)) / d;
        if (u < 0.f || v < 0.f || u + v > 1.f) continue;
        const float y = a.y + u * (b.y - a.y) + v * (c.y - a.y);
        if (y <= ceiling) best = std::max(best, y);
    }
    return best;
}

void ExpectLooksLikeItsBody(GameObject& g) {
    auto* model = g.GetComponent<MeshRenderer>();
    ASSERT_TRUE(model && model->mesh());
    const Mesh& m = *model->mesh();
    Transform* hull = g.transform().Find("Hull");
    ASSERT_NE(hull, nullptr);
    auto* box = hull->gameObject()->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    const Vector3 size = m.boundsMax - m.boundsMin;
    // Within the body's footprint, give or take an engine hanging off the transom.
    EXPECT_GT(size.z, 0.85f * box->size.z);
    EXPECT_LT(size.z, 1.1f * box->size.z);
    EXPECT_GT(size.x, 0.85f * box->size.x);
    EXPECT_LT(size.x, 1.1f * box->size.x);
    EXPECT_NEAR(0.5f * (m.boundsMin.z + m.boundsMax.z), 0.f, 0.25f) << "centred on the body";

    Transform* rider = g.transform().Find("Rider");
    ASSERT_NE(rider, nullptr);
    const Vector3 seat = rider->localPosition() + Vector3(0.f, ContentRider::kSitHeight, 0.f);
    const float under = SurfaceUnder(m, seat.x, seat.z, seat.y + 0.02f);
    EXPECT_GT(under, seat.y - 0.15f) << "the rider's hips rest on the boat";
    EXPECT_GT(seat.y, m.boundsMin.y + 0.4f) << "over the hull's bottom";
}

TEST(BoatLook, EveryPlayerBoatIsTheSizeOfItsBodyAndSeatsItsRider) {
    testing_support::SceneHarness harness;
    scenes::RegisterRaceTemplates();
    for (int boat = 1; boat <= 9; ++boat) {
        SCOPED_TRACE(boat);
        GameObject* g = Templates::Instantiate(scenes::PlayerVehiclePath(boat));
        ASSERT_NE(g, nullptr);
        ExpectLooksLikeItsBody(*g);
    }
}

TEST(BoatLook, EveryAiBoatIsTheSizeOfItsBodyAndSeatsItsRider) {
    testing_support::SceneHarness harness;
    scenes::RegisterRaceTemplates();
    for (const std::string& path : scenes::AiVehiclePaths()) {
        SCOPED_TRACE(path);
        GameObject* g = Templates::Instantiate(path);
        ASSERT_NE(g, nullptr);
        ExpectLooksLikeItsBody(*g);
    }
}

}  // namespace boat_look_test
