#pragma once
// The game's scene list: 0 boot, 1 "Menu", 2 to 13 the twelve levels, then the
// classic races: 14 "LegacyMenu" and 15 to 20 "LegacyA1".."LegacyB3".
namespace scenes {

inline constexpr int kBootScene = 0;
inline constexpr int kMenuScene = 1;
inline constexpr int kFirstLevelScene = 2;
inline constexpr int kLastLevelScene = 13;

// Registers every scene builder and template with the engine.
void RegisterAll();

}  // namespace scenes
