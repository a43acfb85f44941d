#include "game/ai/TrafficAlert.h"

#include "game/ai/WaterAITraffic.h"

namespace game {

void TrafficAlert::OnFrame() {
    WaterAITraffic* traffic = GetComponent<WaterAITraffic>();
    if (!traffic) return;
    if (traffic->PlayerAhead && !playerWasAhead_) {
        traffic->Invoke("HeadlightOn", 0.f);
        traffic->Invoke("HornPlay", hornDelay);
    }
    playerWasAhead_ = traffic->PlayerAhead;
}

}  // namespace game
