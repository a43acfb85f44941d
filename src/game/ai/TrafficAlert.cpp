/*
 * Calls Warn only in the frame PlayerAhead changes from false to true, so a player who stays in
 * front triggers one warning, and a new one needs a clear frame first.
 */
#include "game/ai/TrafficAlert.h"

#include "game/ai/WaterAITraffic.h"

namespace game {

void TrafficAlert::OnFrame() {
    WaterAITraffic* traffic = GetComponent<WaterAITraffic>();
    if (!traffic) return;
    if (traffic->PlayerAhead && !playerWasAhead_) {
        traffic->Warn(0.f, hornDelay);
    }
    playerWasAhead_ = traffic->PlayerAhead;
}

}  // namespace game
