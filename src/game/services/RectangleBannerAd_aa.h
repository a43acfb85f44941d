#pragma once
// A scene's medium-rectangle banner in the top-left corner. Loaded 0.15 s
// after the scene starts (unless adverts are off on this device), hidden as
// soon as it has loaded, then shown and hidden on request; shown only on a
// screen of at least 1280 x 720 pixels with the advert gate open.
#include <string>

#include "engine/core/Component.h"
#include "game/menu/MenuServices.h"

namespace game {

class RectangleBannerAd_aa : public engine::Component, public MenuRectangleBanner {
public:
    RectangleBannerAd_aa();

    int bannerView = 0;
    std::string appId, bannerId;
    std::string AndroidAppId = "house-app-android", AndroidBannerId = "house-rectangle-android";
    std::string IosAppId = "house-app-ios", IosBannerId = "house-rectangle-ios";
    static int BannerAdCounter;

    void OnCreate() override;
    void OnFirstActive() override;
    void OnFrame() override;
    void OnDestroyed() override;

    void ShowBanner();
    void HideBanner();
    void ShowRectBanner() override { ShowBanner(); }

    // Delayed-call target.
    void DelaySetAdsInit();
    void RequestBanner();

    static bool ScreenLargeEnough();
};

}  // namespace game
