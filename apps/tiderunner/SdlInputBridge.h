#pragma once
// Feeds the window's SDL events (keys, text, mouse, touch, game pad) to the
// engine's input state.
union SDL_Event;

namespace tiderunner {

void FeedSdlEvent(const SDL_Event& event);

}  // namespace tiderunner
