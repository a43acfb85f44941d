#pragma once
// The platform's activity indicator drawn as a ring of fading dots in the
// middle of the screen while engine::ActivityIndicator spins.
namespace engine {

void DrawActivitySpinner(int width, int height);

}  // namespace engine
