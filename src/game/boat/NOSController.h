#pragma once
// The player's nitro: the gauge is the fill amount of the HUD's nitro image.
// It refills by itself (0.2 a second); when full, the nitro button (or the
// "Button X" input, held) fires it once the race has started: one forward
// kick of 25 m/s, flames and the speed blur shown, and the gauge burns down
// (0.15 a second). Only an empty gauge refills again. The button works from
// 4 s after the scene starts.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
class GameObject;
class Image;
}  // namespace engine

namespace game {

class RaceManager;

class NOSController : public engine::Component {
public:
    static constexpr float kRefillRate = 0.2f;    // fill amount a second while filling
    static constexpr float kBurnRate = 0.15f;     // fill amount a second while burning
    static constexpr float kKick = 25.f;          // m/s along the boat's forward, once a firing
    static constexpr float kFullThreshold = 1.f;  // firing needs the gauge at least this full
    static constexpr const char* kButtonPath = "WavoCanvas/Controller Buttons/NOSBoat/NOSimage";

    engine::Ref<engine::GameObject> SpeedBlurr;            // set in the scene
    engine::Ref<engine::GameObject> carFlames;             // tagged "nos"
    engine::Ref<engine::GameObject> CurrentPlayerVehicle;  // tagged "Player"
    engine::Ref<engine::GameObject> NOSBtn;                // the nitro image's object
    engine::Ref<engine::Image> NosImage;                   // its fill is the gauge
    bool NosBool = false;                                  // a kick is due at the next update
    bool FillBool = false;                                 // burning
    engine::Ref<RaceManager> RaceManagerScript;
    // The boost sound's player (optional, set in the scene).
    engine::Ref<engine::AudioSource> boostSound;

    NOSController();

    // The nitro button's click, and "Button X" held, every frame.
    void NOSbtnPressed();
    // Delayed calls.
    void Initialise();
    void InitialiseNos();

    // The object the pointer lands on for the nitro button: the image's own
    // object when it takes hits, otherwise its nearest parent that does.
    engine::GameObject* ClickTarget() const;

    void OnCreate() override;
    void OnFirstActive() override;
    void OnAfterFrame() override;

private:
    bool clickWired_ = false;
};

}  // namespace game
