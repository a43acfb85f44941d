/*
 * Opens a web address for each button. Links that are the same everywhere go straight to OpenUrl,
 * while those that differ by store go through OpenStoreLink, which the cross-promotion buttons use
 * as well.
 */
#include "game/services/SocialScripttt.h"

#include "engine/device/Device.h"
#include "engine/device/OpenUrl.h"

namespace game {

using namespace engine;

// Static and working only on its arguments, so it can be called without an instance of this
// component.
void SocialScripttt::OpenStoreLink(const std::string& android, const std::string& ios) {
    if (Device::platform() == Platform::Android)
        OpenUrl::Open(android);
    else if (Device::platform() == Platform::IPhone)
        OpenUrl::Open(ios);
}

void SocialScripttt::FBLikeBtn_Click() { OpenUrl::Open(FBLikeLink); }
void SocialScripttt::WebsiteBtn_Click() { OpenUrl::Open(WebsiteLink); }
void SocialScripttt::InstagramBtn_Click() { OpenUrl::Open(InstagramLink); }
void SocialScripttt::TwitterBtn_Click() { OpenUrl::Open(TwitterLink); }
void SocialScripttt::LinkedInBtn_Click() { OpenUrl::Open(LinkedInLink); }
void SocialScripttt::MoreGamesBtn_Click() { OpenStoreLink(MoreGamesAndroid, MoreGamesIos); }
void SocialScripttt::RateUsBtn_Click() { OpenStoreLink(RateUsAndroid, RateUsIos); }
void SocialScripttt::PrivacyPolicyBtn_Click() { OpenUrl::Open(PrivacyPolicyLink); }

}  // namespace game
