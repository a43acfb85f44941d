/*
 * Writes one log line per call and keeps no state.
 */
#include "game/services/iOSReviewRequest.h"

#include "engine/core/Log.h"

namespace game {

void iOSReviewRequest::Request() { engine::Log::Info("Store review requested"); }

}  // namespace game
