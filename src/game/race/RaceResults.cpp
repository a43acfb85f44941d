// The end of a race for the player: the finished text, the rewards, the
// unlocks, the win or fail panel and the result screen's timing.
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/device/Device.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Text.h"
#include "game/race/RaceListener.h"
#include "game/race/RaceManager.h"
#include "game/race/RaceSetup.h"
#include "game/race/RaceTexts.h"
#include "game/services/BannerCalls.h"
#include "game/services/CustomAnalytics.h"
#include "game/services/iOSReviewRequest.h"
#include "game/state/PrefKeys.h"
#include "game/state/StoredAmount.h"
#include "platform/presentation/DriftPoints.h"
#include "platform/presentation/ReplayRecorder.h"
#include "platform/vehicle/JetSkiController.h"
#include "platform/vehicle/VehicleController.h"

namespace game {

using namespace engine;

namespace {

// Inserts commas from the right, so earlier insertions never shift the positions still to come.
// For 1234567 the first comma goes in at 4, giving 1234,567, and the next at 1, giving 1,234,567.
// Three digits or fewer start at 0 or below and get none. The sign is added last so it is not
// counted as a digit.
std::string WithThousands(int value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<size_t>(at), ",");
    return value < 0 ? "-" + digits : digits;
}

}  // namespace

// `rank` is the finishing place counted from 1. Recording stops here, well before EndSequence may
// start playing it back after its wait.
void RaceManager::EndRace(int rank) {
    StartRoutine(EndSequence());
    raceCompleted = true;
    CalculateRaceRewards(rank);
    if (auto* recorder = GetComponent<platform::ReplayRecorder>()) recorder->StopRecording();
    // The drift in progress at the end still counts.
    if (_raceType == RaceType::Drift)
        if (GameObject* p = GameObject::FindWithTag("Player"))
            if (auto* drift = p->GetComponent<platform::DriftPoints>()) drift->EndDrift();
}

Routine RaceManager::EndSequence() {
    const char* word = race_texts::FinishedText(PrefStore::GetInt(keys::LanguageSet));
    RaceAnnouncer::Announce([word](RaceListener& l) { l.OnPlayerFinished(word); });
    // Shorter than the 5 seconds before DelayRaceCompleteUi. A replay started at 3 seconds has
    // therefore already set the Replay state when that call arrives, and the call leaves the
    // result screen to the replay's end.
    co_await Wait::Seconds(3.f);
    // The replay of a time trial: the result screen follows when it is over.
    auto* recorder = GetComponent<platform::ReplayRecorder>();
    if (autoStartReplay && _raceType == RaceType::TimeTrial && recorder) {
        // Set before playback starts so that its end cannot be missed. The state check keeps a
        // late end from forcing the result screen once the race has left Replay.
        recorder->onPlaybackEnd = [this] {
            if (_raceState == RaceState::Replay) SwitchRaceState(RaceState::Complete);
        };
        // If playback does not start, the state stays as it is and DelayRaceCompleteUi brings up
        // the result screen.
        if (recorder->StartPlayback()) SwitchRaceState(RaceState::Replay);
    }
}

// Announces one kind of reward at a time; the other two strings stay empty.
void RaceManager::CalculateRaceRewards(int pos) {
    auto rewards = [](const std::string& currency, const std::string& vehicle, const std::string& track) {
        RaceAnnouncer::Announce([&](RaceListener& l) { l.OnRewards(currency, vehicle, track); });
    };
    // Place 1 reads entry 0. A place outside the list earns nothing from it, but the panels and
    // the delayed call below still run.
    if (pos >= 1 && pos <= static_cast<int>(raceRewards.size())) {
        const RaceRewards& r = raceRewards[static_cast<size_t>(pos - 1)];
        if (r.currency > 0) {
            StoredAmount::Add(keys::Currency, r.currency);
            rewards(WithThousands(r.currency), "", "");
            Log::Info("Reward Currency : {}", r.currency);
        }
        // An unlock is stored and announced only while its key is absent, so winning it again is
        // silent. The track unlock below works the same way.
        if (!r.vehicleUnlock.empty() && !PrefStore::HasKey(r.vehicleUnlock)) {
            PrefStore::SetInt(r.vehicleUnlock, 1);
            rewards("", r.vehicleUnlock, "");
            Log::Info("Reward Vehicle : {}", r.vehicleUnlock);
        }
        if (!r.trackUnlock.empty() && !PrefStore::HasKey(r.trackUnlock)) {
            PrefStore::SetInt(r.trackUnlock, 1);
            rewards("", "", r.trackUnlock);
            Log::Info("Reward Track : {}", r.trackUnlock);
        }
    }
    const bool analytics = PrefStore::GetInt(keys::LowerDvc) != 1;
    // In this function LevelFailedAd and LevelClearAd act as one-time latches: each branch clears
    // its own flag, so a repeated call cannot show that panel, send its event or, for a win, pay
    // the cash again.
    if (pos != 1 && LevelFailedAd) {
        SetActive(CashUIPanel, false);
        SetActive(FailedPanel, true);
        PrefStore::SetInt(keys::Next, 0);
        LevelFailedAd = false;
        if (analytics) CustomAnalytics::SendRaceEvents("failed");
    }
    if (pos == 1 && LevelClearAd) {
        SetActive(CashUIPanel, true);
        SetActive(FailedPanel, false);
        if (analytics) CustomAnalytics::SendRaceEvents("clear");
        if (Wavo_CarControllerV3Script) Wavo_CarControllerV3Script->raceStarted = false;
        const RaceSetup setup = RaceSetup::Read();
        const int cash = setup.WinCash();
        // The level's cash goes to a different stored amount from the place reward above, and the
        // label shows the same figure without separators.
        StoredAmount::Add(keys::CashDB, cash);
        if (CashText) CashText->SetText(std::to_string(cash));
        // The target is given by name, so renaming delayCashPanel means changing this string too.
        // The next button appears 5 seconds after the win.
        Invoke("delayCashPanel", 5.f);
        // No key means there is no level to unlock, and nothing is stored.
        if (const std::optional<std::string> unlock = setup.NextLevelUnlockKey()) PrefStore::SetInt(*unlock, 1);
        if (setup.TutorialLevel()) PrefStore::SetInt(keys::TutDB, 1);
        PrefStore::SetInt(keys::Next, 1);
        LevelClearAd = false;
    }
    // Outside both branches, so it is scheduled for every place, even when the latches are already
    // cleared.
    Invoke("DelayRaceCompleteUi", 5.f);
}

void RaceManager::delayCashPanel() { SetActive(nextButton, true); }

void RaceManager::DelayRaceCompleteUi() {
    bool requestAdvert = true;
    // On this one scene, while the stored flag is 0, platforms other than Android skip the advert.
    // Only an iPhone asks for a review and sets the flag, so its next finish here requests the
    // advert again; Android requests it every time.
    if (PrefStore::GetInt(keys::RateusDB) == 0 && SceneManager::activeBuildIndex() == 5 &&
        Device::platform() != Platform::Android) {
        if (Device::platform() == Platform::IPhone) {
            iOSReviewRequest::Request();
            PrefStore::SetInt(keys::RateusDB, 1);
        }
        requestAdvert = false;
    }
    if (requestAdvert) PrefStore::SetInt(keys::LvlCompleteAdCallDB, 1);
    if (requestAdvert) BannerCalls::ShowBoth();
    // Done before the replay check, so the player's jet ski loses control during a replay as well.
    if (BikeControlScript) BikeControlScript->activeControl = false;
    if (_raceState == RaceState::Replay) return;  // the replay's end shows the result screen
    SwitchRaceState(RaceState::Complete);
}

}  // namespace game
