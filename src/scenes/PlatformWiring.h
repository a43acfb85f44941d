#pragma once
// Connects the platform's drive components to the engine's services: the
// keyboard and game pad through Input, the crash vibration, and the wheel
// feeding the rider's shared state.
namespace scenes {

void WirePlatformServices();

}  // namespace scenes
