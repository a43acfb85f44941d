#pragma once
// The advert provider behind the game's advert components: banners, medium
// rectangles, interstitials and rewarded videos, each loaded, shown, hidden
// and destroyed by id. Events (loaded, failed, opened, closed, reward earned)
// never arrive inside the call that caused them: the provider queues them and
// hands them over on the main thread at the start of a later frame. One
// provider is installed per process (Ads::Install); the local house provider
// is the default, a network's SDK would sit behind the same interface on a
// phone build.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

enum class AdFormat { Banner, Rectangle, Interstitial, Rewarded };
enum class AdEventType { Loaded, FailedToLoad, Opened, FailedToShow, Closed, Rewarded, LeftApplication };

// How the house provider answers; chosen on the command line (--ads).
enum class AdOutcome {
    Fill,    // every load succeeds and every video plays to its reward
    NoFill,  // every load fails with "No fill"
    Fail,    // loads succeed, showing a full-screen advert fails
    Skip,    // loads succeed, a rewarded video is closed before its reward
};
bool ParseAdOutcome(const std::string& text, AdOutcome& out);
const char* AdOutcomeName(AdOutcome o);
const char* AdFormatName(AdFormat f);
const char* AdEventName(AdEventType e);

// Where a banner sits on the screen.
enum class AdPosition { Bottom, TopLeft };

// Targeting of a load request.
struct AdRequest {
    std::vector<std::string> testDevices;
    std::vector<std::string> keywords;
    std::string gender;
    std::string birthday;  // YYYY-MM-DD
    bool childDirected = false;
    std::vector<std::pair<std::string, std::string>> extras;
};

struct AdEvent {
    int id = 0;
    AdEventType type = AdEventType::Loaded;
    std::string message;  // the failure's reason
};
using AdListener = std::function<void(const AdEvent&)>;

class AdProvider {
public:
    virtual ~AdProvider() = default;
    virtual void Initialize(const std::string& appId) = 0;
    // Starts a load; the result comes as a Loaded or FailedToLoad event.
    // Returns the advert's id (never 0).
    virtual int Load(AdFormat format, const std::string& unitId, const AdRequest& request, AdPosition position,
                     AdListener listener) = 0;
    // Banners: shown or hidden in place. Full-screen adverts: opened over the
    // game; false when the advert is not loaded (nothing happens then).
    virtual bool Show(int id) = 0;
    virtual void Hide(int id) = 0;
    virtual void Destroy(int id) = 0;
    virtual bool IsLoaded(int id) const = 0;
    virtual bool IsVisible(int id) const = 0;
    // A full-screen advert is open: the game underneath takes no input.
    virtual bool fullScreenOpen() const = 0;
};

class Ads {
public:
    // The installed provider (the house provider with fill, when none was installed).
    static AdProvider& Get();
    static void Install(std::unique_ptr<AdProvider> provider);
};

}  // namespace platform
