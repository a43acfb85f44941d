/*
 * Holds the boats' figures as constants and looks them up by boat number. Both functions return
 * references into the one table, so they stay valid for the whole run and callers share the same
 * rows.
 */
#include "platform/vehicle/BoatHandling.h"

#include <array>

namespace platform {

namespace {
// clang-format off
constexpr std::array<BoatHandling, 10> kTable{{
    //  name          price  km/h  accel torque  min   max   yaw  turn  grip  mass  len  width
    {"Speeder",          0, 200.f,  9.f, 400.f, 800.f, 6000.f, 55.f, 14.f, 3.0f, 1100.f, 5.0f, 2.0f},
    {"Rocket",       15000, 225.f, 10.f, 450.f, 800.f, 6200.f, 58.f, 14.f, 3.3f, 1100.f, 5.0f, 2.0f},
    {"Racer",        30000, 250.f, 11.f, 500.f, 900.f, 6400.f, 61.f, 15.f, 3.6f, 1150.f, 5.2f, 2.1f},
    {"NewBoat1",     40000, 270.f, 12.f, 550.f, 900.f, 6600.f, 63.f, 15.f, 3.9f, 1150.f, 5.2f, 2.1f},
    {"NewBoat2",     50000, 290.f, 13.f, 600.f, 1000.f, 6800.f, 66.f, 16.f, 4.2f, 1200.f, 5.4f, 2.2f},
    {"NewBoat3",     60000, 310.f, 14.f, 650.f, 1000.f, 7000.f, 68.f, 16.f, 4.5f, 1200.f, 5.4f, 2.2f},
    {"NewBoat4",     70000, 335.f, 15.f, 700.f, 1100.f, 7200.f, 71.f, 17.f, 4.8f, 1250.f, 5.6f, 2.2f},
    {"NewBoat5",     80000, 360.f, 16.f, 750.f, 1100.f, 7400.f, 74.f, 17.f, 5.1f, 1250.f, 5.6f, 2.3f},
    {"JetskiBoat9",  90000, 400.f, 18.f, 800.f, 1200.f, 8000.f, 80.f, 12.f, 5.5f,  450.f, 3.0f, 1.2f},
    {"AiRacer",          0, 250.f, 12.f, 550.f, 900.f, 6600.f, 64.f, 15.f, 4.0f, 1150.f, 5.2f, 2.1f},
}};
// clang-format on
}  // namespace

// Boat numbers start at 1 and rows at 0, so boat 9 reads row 8, the jet ski. Numbers outside 1 to
// 9, such as 0 or 10, get the last row. A new player boat therefore needs its row before the AI
// one, and the array size and kPlayerBoatCount raised with it.
const BoatHandling& HandlingOf(int boat) {
    if (boat >= 1 && boat <= kPlayerBoatCount) return kTable[static_cast<size_t>(boat - 1)];
    return kTable.back();
}

// Relies on the AI hull staying the last row.
const BoatHandling& AiHandling() { return kTable.back(); }

}  // namespace platform
