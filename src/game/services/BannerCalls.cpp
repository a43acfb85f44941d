/*
 * Reaches the two banner owners through a fresh lookup on every call and keeps no pointer between
 * calls, so a scene change between a show and a hide leaves nothing stale. An owner that is not
 * found is skipped without affecting the other one.
 */
#include "game/services/BannerCalls.h"

#include "engine/core/World.h"
#include "game/services/AdsCallerManager.h"
#include "game/services/RectangleBannerAd_aa.h"

namespace game {

namespace {
RectangleBannerAd_aa* Rectangle() { return engine::FindObjectOfType<RectangleBannerAd_aa>(true); }
}  // namespace

void BannerCalls::ShowBoth() {
    if (AdsCallerManager* m = AdsCallerManager::Instance()) m->ShowBanner();
    ShowRectangle();
}

void BannerCalls::HideBoth() {
    if (AdsCallerManager* m = AdsCallerManager::Instance()) m->HideBanner();
    HideRectangle();
}

void BannerCalls::ShowRectangle() {
    if (RectangleBannerAd_aa* r = Rectangle()) r->ShowBanner();
}

void BannerCalls::HideRectangle() {
    if (RectangleBannerAd_aa* r = Rectangle()) r->HideBanner();
}

}  // namespace game
