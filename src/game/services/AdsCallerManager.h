#pragma once
// The advert manager: one instance for the whole run (it survives scene
// loads; later copies remove themselves). It owns the bottom banner, the
// interstitial and the rewarded video, serves the request flags other
// screens post in the save data ("LoadAdCallDB", "PauseAdCallDB",
// "LvlCompleteAdCallDB", "RewardAdCallDB") once a frame, and reports a
// rewarded video's outcome: in the menu it pays 500 cash (or shows the
// menu's no-video message), elsewhere it writes "RewardWacthed" (1 earned,
// 2 no video). Nothing is loaded or shown while the advert gate is closed
// ("PServicesDB" or "ADSafeDB" set, or no network).
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "game/menu/MenuServices.h"
#include "platform/services/AdProvider.h"

namespace game {

class AdsCallerManager : public engine::Component, public MenuBannerAds {
public:
    AdsCallerManager();

    // Where the menu keeps its cash label and its no-video message.
    static constexpr const char* kMenuCashText = "Canvas/CoinsPanel/CashText";
    static constexpr const char* kMenuNoVideo = "VideoNotAvailable";  // a child of "Canvas"

    static AdsCallerManager* instance;
    // The live instance; when none is recorded, the scene's, which then survives scene loads.
    static AdsCallerManager* Instance();

    // Handles of the provider's adverts (0 = none).
    int bannerView = 0, interstitial = 0, rewardedInterstitialAd = 0;
    static std::string outputMessage;
    std::string appId, bannerId, interstitialId, rewardedId, secondNetworkId;
    static int BannerAdCounter;
    std::string AndroidAppId = "house-app-android", AndroidBannerId = "house-banner-android",
                AndroidInterstitialId = "house-interstitial-android", AndroidRewardedId = "house-rewarded-android",
                AndroidSecondNetworkId = "house-second-android";
    std::string IosAppId = "house-app-ios", IosBannerId = "house-banner-ios",
                IosInterstitialId = "house-interstitial-ios", IosRewardedId = "house-rewarded-ios",
                IosSecondNetworkId = "house-second-ios";
    int RammmSize = 512;
    engine::Ref<engine::Text> CashText;
    engine::Ref<engine::GameObject> VideoNotAvaiableObj;

    void OnCreate() override;
    void OnFirstActive() override;
    void OnFrame() override;
    void OnDestroyed() override;

    // The gate: "PServicesDB" 0, a network, "ADSafeDB" 0.
    static bool GateOpen();

    void ShowBanner() override;
    void HideBanner() override;
    void ShowInterstitial();
    void LoadAdCall();
    void PauseAdCall();
    void LevelCompleteAdCall();
    void IntestritialAdCall();
    void LevelFailedAdCall();
    void RewardedAdShowMultiple();
    static platform::AdRequest CreateAdRequest();

    // Delayed-call target.
    void DelaySetAdsInit();
    void InitBanner();
    void RequestInterstitial();
    void RequestAndLoadRewardedInterstitialAd();

private:
    // The save store's change count when the advert flags were last all
    // clear: until it moves they stay clear.
    uint64_t adFlagsClearAt_ = ~uint64_t{0};
    void InterstitialRequest();
    void OnRewardEarned();
    void OnRewardedClosed(int id);
    void ClearMenuOffers();
    engine::Text* MenuCashText();
    engine::GameObject* MenuNoVideoMessage();

    // The scene a rewarded video was opened in: its reward goes there.
    int rewardOriginScene_ = -1;
    int rewardedLoading_ = 0;  // a rewarded load in flight
};

}  // namespace game
