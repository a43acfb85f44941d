#pragma once
// The local advert provider: the game's own promotions, drawn by our UI, no
// network and no account. Banners are a strip along the bottom edge and a
// card in the top-left corner; an interstitial is a full-screen promotion
// (a boat of the garage) with a close button; a rewarded video is a short
// clip with a countdown, after which the reward is earned and the clip
// closes by itself (its close button ends it early, without the reward).
// Full-screen adverts lie over every canvas and catch every click, so the
// game underneath cannot be used (nor left) while one is open.
//
// The outcome (fill, no fill, fail, skip) decides every load and show.
// Events arrive at the start of a later frame; every event and every show
// and hide is appended to ads.jsonl in the application's data folder (one
// JSON object a line: "event", "format", "unit", "id", "scene", "time" in
// milliseconds since the epoch, "gameTime" in seconds of the run) while that
// folder is set.
//
// Objects, all under the persistent "HouseAds" canvas: "Banner",
// "Rectangle", "Interstitial" (with "Card/CloseButton") and "RewardedClip"
// (with "Countdown" and "CloseButton").
#include <map>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Color.h"
#include "platform/services/AdProvider.h"

namespace engine {
class GameObject;
}

namespace platform {

// One promotion the house shows; the game supplies them.
struct HouseCreative {
    std::string title;  // "Boat 4 is waiting in the garage"
    std::string body;   // "40000 cash"
    engine::Color hull{0.9f, 0.2f, 0.2f, 1.f};
    engine::Color accent{1.f, 0.8f, 0.2f, 1.f};
};

class HouseAdProvider : public AdProvider {
public:
    explicit HouseAdProvider(AdOutcome outcome = AdOutcome::Fill);
    ~HouseAdProvider() override;

    // Seconds of unscaled time until a load answers, a rewarded clip's
    // countdown, the clip's stay after its reward, and the skip moment.
    static constexpr float kLoadSeconds = 0.5f;
    static constexpr float kClipSeconds = 5.f;
    static constexpr float kAfterRewardSeconds = 1.f;
    static constexpr float kSkipSeconds = 2.f;

    void SetCreatives(std::vector<HouseCreative> creatives) { creatives_ = std::move(creatives); }
    AdOutcome outcome() const { return outcome_; }

    void Initialize(const std::string& appId) override;
    int Load(AdFormat format, const std::string& unitId, const AdRequest& request, AdPosition position,
             AdListener listener) override;
    bool Show(int id) override;
    void Hide(int id) override;
    void Destroy(int id) override;
    bool IsLoaded(int id) const override;
    bool IsVisible(int id) const override;
    bool fullScreenOpen() const override { return open_ != 0; }

    // Once a frame (the pump calls it): delivers due events, runs the clip.
    void Tick();
    // Drops every advert and event (the world they belonged to is gone).
    void Forget();
    // The player's close button of the open full-screen advert.
    void CloseFullScreen();
    // The file of the event log ("" while the data folder is unset).
    static std::string LogPath();

private:
    struct Advert {
        AdFormat format = AdFormat::Banner;
        std::string unit;
        AdPosition position = AdPosition::Bottom;
        AdListener listener;
        bool loaded = false, visible = false, rewarded = false;
        double openedAt = 0;
    };
    struct Pending {
        double due;
        AdEvent event;
    };
    void Post(int id, AdEventType type, double delay, std::string message = {});
    void Record(int id, const char* what, const std::string& message = {}) const;
    void Close(int id);
    void Refresh();
    void Build();
    engine::GameObject* Part(const char* name) const;
    void FillInterstitial();

    AdOutcome outcome_;
    std::map<int, Advert> adverts_;
    std::vector<Pending> pending_;
    std::vector<HouseCreative> creatives_;
    int nextId_ = 1;
    int open_ = 0;  // the open full-screen advert
    int shownPromotions_ = 0;
    engine::Ref<engine::GameObject> root_;
};

}  // namespace platform
