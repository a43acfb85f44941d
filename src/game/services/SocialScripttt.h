#pragma once
// The maker's links: social pages, web site and privacy policy open on every
// platform; the developer page and the game's store page only on Android
// and iOS (each its own store), nothing elsewhere.
#include <string>

#include "engine/core/Component.h"

namespace game {

class SocialScripttt : public engine::Component {
public:
    std::string FBLikeLink = "https://www.facebook.com/harbourlightgames";
    std::string WebsiteLink = "https://www.harbourlight-games.example.com";
    std::string InstagramLink = "https://www.instagram.com/harbourlightgames";
    std::string TwitterLink = "https://twitter.com/harbourlightgms";
    std::string LinkedInLink = "https://www.linkedin.com/company/harbourlight-games";
    std::string MoreGamesAndroid = "https://play.google.com/store/apps/dev?id=harbourlight.games";
    std::string MoreGamesIos = "https://apps.apple.com/developer/harbourlight-games/id1500000000";
    std::string RateUsAndroid = "https://play.google.com/store/apps/details?id=com.harbourlight.tiderunner";
    std::string RateUsIos = "https://apps.apple.com/app/tiderunner/id1500000001";
    std::string PrivacyPolicyLink = "https://www.harbourlight-games.example.com/privacy";

    void FBLikeBtn_Click();
    void WebsiteBtn_Click();
    void InstagramBtn_Click();
    void TwitterBtn_Click();
    void LinkedInBtn_Click();
    void MoreGamesBtn_Click();
    void RateUsBtn_Click();
    void PrivacyPolicyBtn_Click();

    // Opens the Android or the iOS address by platform; nothing elsewhere.
    static void OpenStoreLink(const std::string& android, const std::string& ios);
};

}  // namespace game
