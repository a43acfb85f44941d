/*
 * Holds the one installed advert provider and drives it by frames. Ads::Get creates a
 * HouseAdProvider when none is installed and makes sure AdPump is registered with the world; the
 * pump then ticks that provider at frame start. The functions at the end turn outcomes, formats
 * and events into text, and text back into outcomes.
 */
#include "platform/services/AdProvider.h"

#include <algorithm>

#include "engine/core/World.h"
#include "platform/services/HouseAdProvider.h"

namespace platform {

namespace {

std::unique_ptr<AdProvider>& Installed() {
    static std::unique_ptr<AdProvider> p;
    return p;
}

// Hands the house provider its frame: events are delivered at the start of
// a frame, before any component runs.
class AdPump : public engine::WorldSystem {
public:
    void OnBeginFrame() override {
        // The cast yields null for another kind of provider or for none, so only the house
        // provider is ticked.
        if (auto* house = dynamic_cast<HouseAdProvider*>(Installed().get())) house->Tick();
    }
    // The persistent scene goes only when the world is reset (the end of a
    // run, or a test): the adverts of that run go with it.
    void OnSceneUnloading(engine::Scene& scene) override {
        if (&scene != &engine::World::Get().persistentScene()) return;
        if (auto* house = dynamic_cast<HouseAdProvider*>(Installed().get())) house->Forget();
    }
};

// Runs on every Get and Install; the search keeps the pump from being registered twice, which
// would tick the provider twice a frame. The pump is static, so its address stays the same between
// calls.
void AttachPump() {
    static AdPump pump;
    auto& systems = engine::World::Get().systems();
    if (std::find(systems.begin(), systems.end(), &pump) == systems.end()) engine::World::Get().AddSystem(&pump);
}

}  // namespace

AdProvider& Ads::Get() {
    if (!Installed()) Installed() = std::make_unique<HouseAdProvider>();
    AttachPump();
    return *Installed();
}

// Replacing destroys the former provider, so references from an earlier Get end here. After a null
// provider the next Get creates the house one.
void Ads::Install(std::unique_ptr<AdProvider> provider) {
    Installed() = std::move(provider);
    AttachPump();
}

// Exact, case-sensitive match with the words of AdOutcomeName; on false, out keeps its value.
bool ParseAdOutcome(const std::string& t, AdOutcome& out) {
    if (t == "fill")
        out = AdOutcome::Fill;
    else if (t == "nofill")
        out = AdOutcome::NoFill;
    else if (t == "fail")
        out = AdOutcome::Fail;
    else if (t == "skip")
        out = AdOutcome::Skip;
    else
        return false;
    return true;
}

const char* AdOutcomeName(AdOutcome o) {
    switch (o) {
        case AdOutcome::Fill:
            return "fill";
        case AdOutcome::NoFill:
            return "nofill";
        case AdOutcome::Fail:
            return "fail";
        case AdOutcome::Skip:
            return "skip";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

const char* AdFormatName(AdFormat f) {
    switch (f) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Rectangle:
            return "rectangle";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
    }
    return "?";
}

const char* AdEventName(AdEventType e) {
    switch (e) {
        case AdEventType::Loaded:
            return "loaded";
        case AdEventType::FailedToLoad:
            return "failed-to-load";
        case AdEventType::Opened:
            return "opened";
        case AdEventType::FailedToShow:
            return "failed-to-show";
        case AdEventType::Closed:
            return "closed";
        case AdEventType::Rewarded:
            return "rewarded";
        case AdEventType::LeftApplication:
            return "left-application";
    }
    return "?";
}

}  // namespace platform
