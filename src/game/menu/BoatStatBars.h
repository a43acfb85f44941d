#pragma once
// The garage's three bars for a boat, read from the handling table: top
// speed, acceleration off the line and handling (how hard it turns and how
// well it grips), each as a share of the best of the nine player boats, so
// the best boat fills every bar.
namespace game {

struct BoatStatBars {
    float speed = 0.f;
    float acceleration = 0.f;
    float handling = 0.f;
};

// Boat 1..9; all zero for any other number.
BoatStatBars StatBarsOf(int boat);

}  // namespace game
