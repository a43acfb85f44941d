/*
 * Ties a boat's body and four contact points to the shared hull model. Creation fills the empty
 * contact slots and reports a missing body; after that, a derived controller calls StepHull from
 * its own physics step with its input and drive figures. The handling row sets where the created
 * points sit, and a later change of row moves those points again.
 */
#include "platform/vehicle/HullVehicle.h"

#include "engine/core/GameObject.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "platform/vehicle/HullLand.h"

namespace platform {

using namespace engine;

Rigidbody* HullVehicle::body() const { return GetComponent<Rigidbody>(); }

bool HullVehicle::IsGrounded(int i) const {
    if (i < 0 || i > 3) return false;
    const HullContactPoint* p = contactPoints[static_cast<size_t>(i)].get();
    // A missing point counts as not grounded, which keeps groundedCount within 0..4.
    return p && p->isGrounded;
}

int HullVehicle::groundedCount() const {
    int n = 0;
    for (int i = 0; i < 4; ++i) n += IsGrounded(i) ? 1 : 0;
    return n;
}

void HullVehicle::OnCreate() {
    static const char* kNames[4] = {"FrontLeftContact", "FrontRightContact", "RearLeftContact", "RearRightContact"};
    const auto layout = HullModel::PointLayout(handling_->length, handling_->width);
    for (size_t i = 0; i < 4; ++i) {
        // A point assigned beforehand keeps its place: created_ stays false for it, so SetHandling
        // never moves it.
        if (contactPoints[i]) continue;
        Transform* existing = transform()->Find(kNames[i]);
        GameObject* g = existing ? existing->gameObject() : World::Get().CreateObject(kNames[i], gameObject());
        if (!existing) g->transform().SetLocalPosition(layout[i]);
        // A child already carrying the name is adopted where it stands. Only an object made here
        // is laid out now and moved by a later SetHandling.
        created_[i] = !existing;
        HullContactPoint* p = g->GetComponent<HullContactPoint>();
        contactPoints[i] = p ? p : g->AddComponent<HullContactPoint>();
    }
    if (!body()) ReportMissingReference(*this, "HullVehicle", "Rigidbody", "the hull is not simulated");
}

void HullVehicle::SetHandling(const BoatHandling& h) {
    handling_ = &h;
    const auto layout = HullModel::PointLayout(h.length, h.width);
    for (size_t i = 0; i < 4; ++i)
        if (created_[i])
            if (HullContactPoint* p = contactPoints[i].get()) p->transform()->SetLocalPosition(layout[i]);
}

bool HullVehicle::StepHull(const HullInput& input, const HullDrive& drive) {
    Rigidbody* rb = body();
    if (!rb) return false;
    std::array<HullContactPoint*, 4> points{};
    // A missing point leaves a null in its slot, so the other indices still match ContactIndex.
    for (size_t i = 0; i < 4; ++i) points[i] = contactPoints[i].get();
    // Land: the drive from what the points touched last step, the drag from this step's contacts.
    hull_.Step(*rb, points, HullLand::Drive(input, HullLand::Share(points)), drive, Time::fixedDeltaTime());
    HullLand::Drag(*rb, points, Time::fixedDeltaTime());
    return true;
}

}  // namespace platform
