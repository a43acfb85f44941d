/*
 * Waits startDelay in a routine, then sets started_ before calling onStart, so the callback
 * already sees started() as true.
 */
#include "platform/presentation/TimeTrialComponent.h"

namespace platform {

using namespace engine;

void TimeTrialComponent::OnFirstActive() { StartRoutine(StartSequence()); }

Routine TimeTrialComponent::StartSequence() {
    co_await Wait::Seconds(startDelay);
    started_ = true;
    if (onStart) onStart();
}

}  // namespace platform
