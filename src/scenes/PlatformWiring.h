#pragma once
// Connects the platform's drive components to the engine's services: the
// keyboard and game pad through Input, and the crash vibration.
namespace scenes {

void WirePlatformServices();

}  // namespace scenes
