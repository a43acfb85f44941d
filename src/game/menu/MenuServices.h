#pragma once
// What the menu needs from services that live elsewhere: paint materials and
// their slots, the click-sound source, the web opener and the advert manager.
// Each piece works on its own when the service behind it is missing: the
// menu skips every advert call when no advert component is in the scene and
// logs a link it cannot open.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/state/BoatPaints.h"

namespace game {

// The material slots of a showcase boat's renderer (paints: BoatPaints).
// The scene mirrors the slots onto the boat's drawn mesh.
class PaintRenderer : public engine::Component {
public:
    std::vector<PaintMaterial>& materials() { return materials_; }
    const std::vector<PaintMaterial>& materials() const { return materials_; }
    void SetMaterials(std::vector<PaintMaterial> m) { materials_ = std::move(m); }
    int materialCount() const { return static_cast<int>(materials_.size()); }

    // Mirrors the slots onto a mesh renderer of the same object, when there is one.
    void OnActivate() override { Mirror(); }
    void OnAfterFrame() override { Mirror(); }
    void Mirror();

private:
    std::vector<PaintMaterial> materials_;
};

// The audio source that plays the menu's button clicks. Disabled on the
// weakest devices. `player` sends a clip to the sound system; every one-shot
// is counted either way.
class ClickSoundSource : public engine::Component {
public:
    std::function<void(const std::string& clip, float volume)> player;
    int oneShots = 0;
    std::string lastClip;
    float lastVolume = 0.f;

    void PlayOneShot(const std::string& clip, float volume) {
        if (!enabled()) return;
        ++oneShots;
        lastClip = clip;
        lastVolume = volume;
        if (player) player(clip, volume);
    }
};

// Implemented by the advert manager: the banner shown with the exit dialog.
class MenuBannerAds {
public:
    virtual ~MenuBannerAds() = default;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
};

// Implemented by the rectangle banner shown over the loading panel.
class MenuRectangleBanner {
public:
    virtual ~MenuRectangleBanner() = default;
    virtual void ShowRectBanner() = 0;
};

// A service found by its interface (the advert manager, the banner). Reads
// empty once the component behind it is destroyed, as engine::Ref does.
template <class Service>
class ServiceRef {
public:
    ServiceRef() = default;
    ServiceRef(Service* service) : service_(service), owner_(dynamic_cast<engine::Component*>(service)) {}
    Service* get() const { return owner_ ? service_ : nullptr; }
    Service* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    Service* service_ = nullptr;
    engine::Ref<engine::Component> owner_;
};

// Opens a web address in the system browser; logs it when no opener exists.
void OpenMenuLink(const std::string& url);

}  // namespace game
