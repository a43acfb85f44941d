/*
 * Keeps one process-wide record of the busy spinner: whether it spins, its style number and how
 * many starts were requested. Starting twice logs once but counts twice, while a single stop ends
 * the spin however many starts came before.
 */
#include "engine/device/ActivityIndicator.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
struct State {
    bool spinning = false;
    int style = 0;
    int starts = 0;
};
State& St() {
    static State s;
    return s;
}
}  // namespace

void ActivityIndicator::Start() {
    if (!St().spinning) Log::Debug("activity indicator started (style {})", St().style);
    St().spinning = true;
    St().starts++;
}
void ActivityIndicator::Stop() {
    if (St().spinning) Log::Debug("activity indicator stopped");
    St().spinning = false;
}
void ActivityIndicator::SetStyle(int style) { St().style = style; }
bool ActivityIndicator::spinning() { return St().spinning; }
int ActivityIndicator::style() { return St().style; }
int ActivityIndicator::startCount() { return St().starts; }
void ActivityIndicator::Reset() { St() = State{}; }

}  // namespace engine
