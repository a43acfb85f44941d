/*
 * Loads, shows and replaces the game's banner, interstitial and rewarded adverts through the
 * platform's provider. Start-up records the single instance, writes the memory flag that the gate
 * reads, and a moment later initialises the provider and starts the first loads. From then on
 * OnFrame turns flags in the save data into show calls, while provider callbacks swap handles, pay
 * rewards and request the next advert. A rewarded video moves from a loading handle to a ready one
 * and gives that up when shown; the scene it was opened in is remembered until its reward or close
 * arrives.
 */
#include "game/services/AdsCallerManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/prefs/PrefStore.h"
#include "game/state/PrefKeys.h"
#include "game/state/StoredAmount.h"

namespace game {

using namespace engine;
using platform::AdEvent;
using platform::AdEventType;
using platform::AdFormat;
using platform::Ads;

AdsCallerManager* AdsCallerManager::instance = nullptr;
std::string AdsCallerManager::outputMessage;
// 0 means no banner has loaded, 1 that one has just loaded, and 2 that OnFrame has hidden it after
// loading.
int AdsCallerManager::BannerAdCounter = 0;

namespace {
constexpr int kMenuScene = 1;
}

// Invoke finds its target by this string, so it must match the one used in OnFirstActive.
AdsCallerManager::AdsCallerManager() { Bind("DelaySetAdsInit", &AdsCallerManager::DelaySetAdsInit); }

// Can return null when the scene holds no manager; the search is then repeated on the next call.
AdsCallerManager* AdsCallerManager::Instance() {
    if (!instance) {
        instance = FindObjectOfType<AdsCallerManager>();
        if (instance) DontDestroyOnLoad(instance->gameObject());
    }
    return instance;
}

// Reads the save data and the network state afresh on each call, so a change takes effect at the
// next load or banner call.
bool AdsCallerManager::GateOpen() {
    return PrefStore::GetInt(keys::PServicesDB) == 0 &&
           Device::internetReachability() != NetworkReachability::NotReachable &&
           PrefStore::GetInt(keys::ADSafeDB) == 0;
}

void AdsCallerManager::OnCreate() {
    if (Device::platform() == Platform::Android) {
        appId = AndroidAppId, bannerId = AndroidBannerId, interstitialId = AndroidInterstitialId;
        rewardedId = AndroidRewardedId, secondNetworkId = AndroidSecondNetworkId;
    } else if (Device::platform() == Platform::IPhone) {
        appId = IosAppId, bannerId = IosBannerId, interstitialId = IosInterstitialId;
        rewardedId = IosRewardedId, secondNetworkId = IosSecondNetworkId;
    }
    RammmSize = 512;
    // Clears the outcome of an earlier rewarded video, so that an old 1 or 2 is not taken for a
    // new result.
    PrefStore::SetInt(keys::RewardWacthed, 0);
    // Instance() may already have recorded this very object, in which case neither branch runs and
    // it stays alive.
    if (!instance) {
        instance = this;
        DontDestroyOnLoad(gameObject());
    } else if (instance != this) {
        Destroy(gameObject());
    }
}

void AdsCallerManager::OnDestroyed() {
    // A surplus copy must leave the live manager's pointer and adverts alone.
    if (instance != this) return;
    instance = nullptr;
    platform::AdProvider& ads = Ads::Get();
    // Includes a rewarded load still in flight, which has its own handle until it completes.
    for (int id : {bannerView, interstitial, rewardedInterstitialAd, rewardedLoading_})
        if (id != 0) ads.Destroy(id);
}

void AdsCallerManager::OnFirstActive() {
    if (instance != this) return;  // a copy on its way out
    BannerAdCounter = 0;
    // Must be written before the delayed call reads it. With RammmSize at 512, a device reporting
    // 512 or less gets 1, which closes the gate; one reporting 1024 gets 0.
    PrefStore::SetInt(keys::ADSafeDB, RammmSize >= Device::systemMemorySize() ? 1 : 0);
    Invoke("DelaySetAdsInit", 0.1f);
}

void AdsCallerManager::DelaySetAdsInit() {
    if (PrefStore::GetInt(keys::PServicesDB) != 0) return;
    if (PrefStore::GetInt(keys::ADSafeDB) == 0) {
        // Initialisation comes before the loads, which use the same provider.
        Ads::Get().Initialize(appId);
        InitBanner();
        RequestInterstitial();
    }
    // Outside the ADSafeDB test, but the request checks the gate itself, so nothing loads here
    // while that flag is set.
    if (PrefStore::GetInt(keys::LowerDvc) != 1) RequestAndLoadRewardedInterstitialAd();
}

// Used for the banner and the interstitial. The values are constants, the same for every player,
// not read from a profile.
platform::AdRequest AdsCallerManager::CreateAdRequest() {
    platform::AdRequest r;
    r.testDevices = {"SIMULATOR", "0123456789ABCDEF0123456789ABCDEF"};
    r.keywords = {"game"};
    r.gender = "male";
    r.birthday = "1985-01-01";
    r.childDirected = false;
    r.extras = {{"color_bg", "9B30FF"}};
    return r;
}

// ------------------------------------------------------------------ loading

void AdsCallerManager::InitBanner() {
    if (!GateOpen()) return;
    platform::AdProvider& ads = Ads::Get();
    // The old advert goes first, since overwriting its handle would leave nothing to destroy it
    // by.
    if (bannerView != 0) ads.Destroy(bannerView);
    Ref<AdsCallerManager> self(this);
    bannerView =
        ads.Load(AdFormat::Banner, bannerId, CreateAdRequest(), platform::AdPosition::Bottom, [self](const AdEvent& e) {
            // The callback can arrive after the manager is gone; the Ref then tests false.
            if (!self) return;
            if (e.type == AdEventType::Loaded) BannerAdCounter = 1;
            if (e.type == AdEventType::FailedToLoad) BannerAdCounter = 0;
        });
}

void AdsCallerManager::RequestInterstitial() {
    if (!GateOpen()) return;
    platform::AdProvider& ads = Ads::Get();
    if (interstitial != 0) ads.Destroy(interstitial);
    Ref<AdsCallerManager> self(this);
    interstitial = ads.Load(AdFormat::Interstitial, interstitialId, CreateAdRequest(), platform::AdPosition::Bottom,
                            [self](const AdEvent& e) {
                                // Closing one advert loads the next, and the new request destroys
                                // the closed one. A failed load is not retried here: the next
                                // InterstitialRequest finds nothing loaded and asks again.
                                if (self && e.type == AdEventType::Closed) self->RequestInterstitial();
                            });
}

void AdsCallerManager::RequestAndLoadRewardedInterstitialAd() {
    // One rewarded load at a time: a second request would overwrite the handle of the first.
    // Callers can therefore ask freely, as this returns early when a load is running or a video is
    // ready.
    if (!GateOpen() || rewardedLoading_ != 0) return;
    if (rewardedInterstitialAd != 0 && Ads::Get().IsLoaded(rewardedInterstitialAd)) return;  // one is ready
    Ref<AdsCallerManager> self(this);
    // A plain request: no targeting for rewarded videos.
    rewardedLoading_ = Ads::Get().Load(AdFormat::Rewarded, rewardedId, platform::AdRequest{},
                                       platform::AdPosition::Bottom, [self](const AdEvent& e) {
                                           if (!self) return;
                                           AdsCallerManager& m = *self;
                                           switch (e.type) {
                                               case AdEventType::Loaded:
                                                   if (m.rewardedInterstitialAd != 0)
                                                       Ads::Get().Destroy(m.rewardedInterstitialAd);
                                                   // The handle passes from loading to ready. Zeroing
                                                   // rewardedLoading_ is what lets a later request
                                                   // through.
                                                   m.rewardedInterstitialAd = e.id;
                                                   m.rewardedLoading_ = 0;
                                                   break;
                                               case AdEventType::FailedToLoad:
                                                   Ads::Get().Destroy(e.id);  // keep nothing
                                                   m.rewardedLoading_ = 0;
                                                   break;
                                               case AdEventType::Rewarded:
                                                   m.OnRewardEarned();
                                                   break;
                                               case AdEventType::Closed:
                                                   m.OnRewardedClosed(e.id);
                                                   break;
                                               case AdEventType::FailedToShow:
                                                   // The video could not be shown: the player hears the same as
                                                   // when none is loaded, rather than nothing at all.
                                                   Ads::Get().Destroy(e.id);
                                                   // With the ready handle already given up at showing,
                                                   // this takes the no-video path and asks for a new
                                                   // load.
                                                   m.RewardedAdShowMultiple();
                                                   break;
                                               default:
                                                   break;
                                           }
                                       });
}

// ------------------------------------------------------------------ showing

void AdsCallerManager::ShowBanner() {
    // The gate is tested again because it may have closed since the banner was loaded.
    if (GateOpen() && bannerView != 0) Ads::Get().Show(bannerView);
}

void AdsCallerManager::HideBanner() {
    if (GateOpen() && bannerView != 0) Ads::Get().Hide(bannerView);
}

// Only shows what is ready and never starts a load, unlike InterstitialRequest.
void AdsCallerManager::ShowInterstitial() {
    if (interstitial != 0 && Ads::Get().IsLoaded(interstitial))
        Ads::Get().Show(interstitial);
    else
        Log::Info("Interstitial is not ready yet");
}

void AdsCallerManager::InterstitialRequest() {
    // One full-screen advert at a time: a request while one is open is
    // dropped (its close loads the next one anyway).
    if (Ads::Get().fullScreenOpen()) return;
    // When nothing is ready this call shows no advert; it starts a load that a later call can
    // show.
    if (interstitial != 0 && Ads::Get().IsLoaded(interstitial))
        Ads::Get().Show(interstitial);
    else
        RequestInterstitial();
}

// This and the next four are different names for one action, so all of them keep the rule of one
// full-screen advert at a time.
void AdsCallerManager::LoadAdCall() { InterstitialRequest(); }
void AdsCallerManager::PauseAdCall() { InterstitialRequest(); }
void AdsCallerManager::LevelCompleteAdCall() { InterstitialRequest(); }
void AdsCallerManager::IntestritialAdCall() { InterstitialRequest(); }
void AdsCallerManager::LevelFailedAdCall() { InterstitialRequest(); }

void AdsCallerManager::OnFrame() {
    // Hides a newly loaded banner once; moving to 2 keeps this from undoing a later ShowBanner.
    if (BannerAdCounter == 1) {
        if (bannerView != 0) Ads::Get().Hide(bannerView);
        BannerAdCounter = 2;
    }
    // Saves reading four keys every frame: while the store's change count stands where the flags
    // were last seen clear, none can have been set.
    const uint64_t changes = PrefStore::changeCount();
    if (changes == adFlagsClearAt_) return;
    if (PrefStore::GetInt(keys::LoadAdCallDB) != 1 && PrefStore::GetInt(keys::PauseAdCallDB) != 1 &&
        PrefStore::GetInt(keys::LvlCompleteAdCallDB) != 1 && PrefStore::GetInt(keys::RewardAdCallDB) != 1) {
        // Recorded only when no flag is 1, so a pending flag keeps the check running on later
        // frames.
        adFlagsClearAt_ = changes;
        return;
    }
    // At most one of these three is served per frame. If LoadAdCallDB and PauseAdCallDB are both
    // 1, the first frame serves the load flag and the next one the pause flag. A flag is cleared
    // whether or not an advert appeared, so a request is not repeated.
    if (PrefStore::GetInt(keys::LoadAdCallDB) == 1) {
        LoadAdCall();
        PrefStore::SetInt(keys::LoadAdCallDB, 0);
    } else if (PrefStore::GetInt(keys::PauseAdCallDB) == 1) {
        PauseAdCall();
        PrefStore::SetInt(keys::PauseAdCallDB, 0);
    } else if (PrefStore::GetInt(keys::LvlCompleteAdCallDB) == 1) {
        LevelCompleteAdCall();
        PrefStore::SetInt(keys::LvlCompleteAdCallDB, 0);
    }
    // Outside the chain above, so a reward request does not wait behind an interstitial flag.
    if (PrefStore::GetInt(keys::RewardAdCallDB) == 1) {
        RewardedAdShowMultiple();
        PrefStore::SetInt(keys::RewardAdCallDB, 0);
    }
}

// ------------------------------------------------------------------ rewards

void AdsCallerManager::RewardedAdShowMultiple() {
    platform::AdProvider& ads = Ads::Get();
    const int scene = SceneManager::activeBuildIndex();
    // (Another full-screen advert being open counts as no video now; the loaded one is kept.)
    if (rewardedInterstitialAd != 0 && ads.IsLoaded(rewardedInterstitialAd) && ads.Show(rewardedInterstitialAd)) {
        // OnRewardEarned compares this with the scene active when the reward arrives.
        rewardOriginScene_ = scene;
        rewardedInterstitialAd = 0;  // a video plays once; its dismissal loads the next
        return;
    }
    if (scene == kMenuScene) {
        if (GameObject* message = MenuNoVideoMessage()) message->SetActive(true);
        ClearMenuOffers();
    }
    RequestAndLoadRewardedInterstitialAd();
    // Written in every scene on this path, the menu included, after a new load has been requested
    // for the next try.
    PrefStore::SetInt(keys::RewardWacthed, 2);
}

void AdsCallerManager::OnRewardEarned() {
    const int scene = SceneManager::activeBuildIndex();
    if (scene != rewardOriginScene_) {
        // The video is modal, so this means its scene went away under it:
        // the reward belongs to that scene and is not paid anywhere else.
        Log::Warning("rewarded video: the reward of scene {} arrived in scene {}; not paid", rewardOriginScene_, scene);
    } else if (scene == kMenuScene) {
        StoredAmount::Add(keys::CashDB, 500);
        // The label is read back from the store after the payment, so it shows the saved total.
        if (Text* label = MenuCashText()) label->SetText(std::to_string(PrefStore::GetInt(keys::CashDB)));
        ClearMenuOffers();
    } else {
        // Outside the menu nothing is paid here; the flag leaves the reward to whoever reads it.
        PrefStore::SetInt(keys::RewardWacthed, 1);
    }
    // Marks the reward as settled, so the Closed event that follows does not clear the menu offers
    // again. The reward has to arrive before Closed, which also resets this to -1 and would leave
    // no scene to match.
    rewardOriginScene_ = -1;
    RequestAndLoadRewardedInterstitialAd();
}

void AdsCallerManager::OnRewardedClosed(int id) {
    Ads::Get().Destroy(id);
    // Closed before its reward: a menu offer is over all the same.
    if (rewardOriginScene_ == kMenuScene) ClearMenuOffers();
    rewardOriginScene_ = -1;
    // After an earned reward a load is usually running already, and this call then does nothing.
    RequestAndLoadRewardedInterstitialAd();
}

// All menu outcomes end here: reward paid, no video to show, or video closed early.
void AdsCallerManager::ClearMenuOffers() {
    PrefStore::SetInt(keys::GeneralReward, 0);
    PrefStore::SetInt(keys::RewardInCoinStore, 0);
}

// The manager outlives the menu scene, so the label is looked up again whenever the Ref has become
// empty. Null when the scene has no such label, which the caller checks.
Text* AdsCallerManager::MenuCashText() {
    if (!CashText)
        if (GameObject* g = GameObject::Find(kMenuCashText)) CashText = g->GetComponent<Text>();
    return CashText.get();
}

// Cached and renewed in the same way; null if either the canvas or its child is absent.
GameObject* AdsCallerManager::MenuNoVideoMessage() {
    if (!VideoNotAvaiableObj)
        if (GameObject* canvas = GameObject::Find("Canvas"))
            if (Transform* t = canvas->transform().Find(kMenuNoVideo)) VideoNotAvaiableObj = t->gameObject();
    return VideoNotAvaiableObj.get();
}

}  // namespace game
