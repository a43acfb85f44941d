#pragma once
// The handling of every boat, in one table. Boats 1 to 8 are the powerboats
// of the garage (cheapest first), boat 9 the jet ski; the last row is the AI
// racers' hull (their top speed is drawn per race by the AI driver).
// Better boats are faster, quicker off the line, turn harder and grip more.
#include <string_view>

namespace platform {

struct BoatHandling {
    std::string_view name;
    int price;           // cash
    float maxSpeed;      // km/h at full throttle on flat water
    float acceleration;  // m/s^2 off the line at the rated engine torque
    float engineTorque;  // rated torque (the controller's default)
    float minEngineRpm;  // rated idle rpm
    float maxEngineRpm;  // rated rev limit
    float yawRate;       // degrees per second at full steer, once above turnSpeed
    float turnSpeed;     // m/s from which steering has full authority
    float grip;          // share of sideways speed removed per second
    float mass;          // kg
    float length;        // m between the front and rear contact points
    float width;         // m between the left and right contact points
};

inline constexpr int kPlayerBoatCount = 9;
inline constexpr int kJetSkiBoat = 9;

// Boat n (1..9), or the AI hull for 0 or any other value.
const BoatHandling& HandlingOf(int boat);
const BoatHandling& AiHandling();

}  // namespace platform
