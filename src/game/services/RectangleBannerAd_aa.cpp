/*
 * Runs one rectangle advert from loading to destruction. A delayed call set up at the first
 * activation initialises the provider and requests the banner; the provider's events then move the
 * static BannerAdCounter, and OnFrame hides the banner once it has loaded. ShowBanner and
 * HideBanner act on the view handle in bannerView, where 0 means there is none, so they do nothing
 * before a request.
 */
#include "game/services/RectangleBannerAd_aa.h"

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "engine/prefs/PrefStore.h"
#include "game/services/AdsCallerManager.h"
#include "game/state/PrefKeys.h"
#include "platform/services/AdProvider.h"

namespace game {

using namespace engine;
using platform::AdEvent;
using platform::AdEventType;
using platform::Ads;

// 0 means nothing has loaded, 1 that a load has just been reported, 2 that the loaded banner has
// been hidden. Being static, it is shared by all instances, and each first activation resets it.
int RectangleBannerAd_aa::BannerAdCounter = 0;

// Invoke finds the method by this string, so the name here and the one in OnFirstActive must
// match.
RectangleBannerAd_aa::RectangleBannerAd_aa() { Bind("DelaySetAdsInit", &RectangleBannerAd_aa::DelaySetAdsInit); }

void RectangleBannerAd_aa::OnCreate() {
    if (Device::platform() == Platform::Android) {
        appId = AndroidAppId;
        bannerId = AndroidBannerId;
    } else if (Device::platform() == Platform::IPhone) {
        appId = IosAppId;
        bannerId = IosBannerId;
    }
}

void RectangleBannerAd_aa::OnFirstActive() {
    BannerAdCounter = 0;
    Invoke("DelaySetAdsInit", 0.15f);
}

void RectangleBannerAd_aa::OnDestroyed() {
    if (bannerView != 0) Ads::Get().Destroy(bannerView);
    bannerView = 0;
}

void RectangleBannerAd_aa::DelaySetAdsInit() {
    // Either flag stops the component before the provider is touched. bannerView then stays 0,
    // which turns later show and hide calls into no-ops.
    if (PrefStore::GetInt(keys::PServicesDB) != 0 || PrefStore::GetInt(keys::ADSafeDB) != 0) return;
    Ads::Get().Initialize(appId);
    RequestBanner();
}

void RectangleBannerAd_aa::RequestBanner() {
    platform::AdProvider& ads = Ads::Get();
    // The old view must go first, because its handle is overwritten by the new load and could no
    // longer be destroyed.
    if (bannerView != 0) ads.Destroy(bannerView);
    Ref<RectangleBannerAd_aa> self(this);
    bannerView = ads.Load(platform::AdFormat::Rectangle, bannerId, AdsCallerManager::CreateAdRequest(),
                          platform::AdPosition::TopLeft, [self](const AdEvent& e) {
                              // An event can arrive after the component is gone, so the reference
                              // is tested before anything else.
                              if (!self) return;
                              switch (e.type) {
                                  case AdEventType::Loaded:
                                      Log::Info("HandleAdLoaded event received");
                                      BannerAdCounter = 1;
                                      break;
                                  case AdEventType::FailedToLoad:
                                      Log::Info("HandleFailedToReceiveAd event received with message: {}", e.message);
                                      BannerAdCounter = 0;
                                      break;
                                  case AdEventType::Opened:
                                      Log::Info("HandleAdOpened event received");
                                      break;
                                  case AdEventType::Closed:
                                      Log::Info("HandleAdClosed event received");
                                      break;
                                  case AdEventType::LeftApplication:
                                      Log::Info("HandleAdLeftApplication event received");
                                      break;
                                  default:
                                      break;
                              }
                          });
}

void RectangleBannerAd_aa::OnFrame() {
    // The event handler only sets the counter and the hiding waits for a frame, by which time
    // bannerView holds the handle returned by Load. Moving on to 2 makes this happen once per
    // load.
    if (BannerAdCounter == 1) {
        if (bannerView != 0) Ads::Get().Hide(bannerView);
        BannerAdCounter = 2;
    }
}

bool RectangleBannerAd_aa::ScreenLargeEnough() {
    // Both limits are inclusive and tied to their axis: 1280 x 720 passes, while 720 x 1280 fails
    // on its width.
    return Device::screenWidth() >= 1280 && Device::screenHeight() >= 720;
}

void RectangleBannerAd_aa::ShowBanner() {
    if (AdsCallerManager::GateOpen() && ScreenLargeEnough() && bannerView != 0) Ads::Get().Show(bannerView);
}

void RectangleBannerAd_aa::HideBanner() {
    if (AdsCallerManager::GateOpen() && ScreenLargeEnough() && bannerView != 0) Ads::Get().Hide(bannerView);
}

}  // namespace game
