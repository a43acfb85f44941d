/*
 * Drives the race screen: it shows the panel that fits the race state and fills the HUD, grid,
 * standings, results and speed gauge. Every frame OnAfterFrame pulls the values from RaceManager,
 * RankManager and the player's Statistics, and labels are rewritten only when their text differs.
 * UpdateUIPanels maps the race state to panels, while the button handlers resume, restart or leave
 * the race. IsAlreadyPaused links them: UpdateUIPanels sets it, PauseResume clears it, and as long
 * as it is set the time scale is held at zero.
 */
#include "game/race/RaceUI.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string_view>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/MissingReference.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/ActivityIndicator.h"
#include "engine/prefs/PrefStore.h"
#include "engine/render/WorldLabel.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/boat/BikeController.h"
#include "game/race/RaceManager.h"
#include "game/race/RaceSetup.h"
#include "game/race/RaceTexts.h"
#include "game/race/RankManager.h"
#include "game/race/Statistics.h"
#include "game/services/BannerCalls.h"
#include "game/services/CustomAnalytics.h"
#include "game/state/PrefKeys.h"
#include "platform/presentation/DriftPoints.h"
#include "platform/presentation/RacerNameTag.h"
#include "platform/presentation/ReplayRecorder.h"
#include "platform/vehicle/CarPhysics.h"
#include "platform/vehicle/JetSkiController.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSettings.h"

namespace game {

using namespace engine;
using race_texts::HudWord;

// Taken over in OnCreate, so a RaceUI created later replaces the earlier one here.
Ref<RaceUI> RaceUI::instance;

namespace {

// An empty reference is skipped, so callers can pass labels a scene does not have.
void Set(const Ref<Text>& t, const std::string& s) {
    if (t && t->text() != s) t->SetText(s);  // an unchanged label is not laid out again
}
int Language() { return PrefStore::GetInt(keys::LanguageSet); }
// The factor scales the colour's own alpha: 0.8 with a factor of 0.5 gives 0.4.
void Tint(const Ref<Text>& t, RaceColour c, float alpha = 1.f) {
    if (t) t->color = Color(c.r, c.g, c.b, c.a * alpha);
}
// The most of a stored text (a best time, "MM:SS:hh") the HUD shows.
constexpr size_t kMaxStoredTextBytes = 32;

// Commas go in from the right, so an insertion never shifts the places still to come. 1234567 has
// seven digits: the first comma goes in at 4, the next at 1, giving "1,234,567". The sign is added
// last so that it is not counted as a digit.
std::string WithThousands(int value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<size_t>(at), ",");
    return value < 0 ? "-" + digits : digits;
}

// Rounds to two decimals, so 3.456 becomes "3.46 s"; snprintf cuts off what does not fit the
// buffer.
std::string Seconds(float s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f s", static_cast<double>(s));
    return buf;
}

}  // namespace

RaceUI::RaceUI() {}

void RaceUI::OnCreate() {
    IsAlreadyPaused = false;
    instance = this;
    RaceAnnouncer::Listen(*this, *this);
    // The jet ski has a dashboard of its own, which UpdateUIPanels switches, so this one is hidden
    // for boat 9.
    SetActive(Speedometer, !RaceSetup::Read().JetSki());
    // References that are already set win; the lookup by path only fills the empty ones.
    if (!RespawnBtn) RespawnBtn = GameObject::Find("WavoCanvas/Respawn_UI");
    if (!PauseBtn) PauseBtn = GameObject::Find("Canvas/Pause_UI");
    if (!CameraBtn) CameraBtn = GameObject::Find("Canvas/Camera_UI");
}

// Brings the screen to a known start: texts blanked, the results panel chosen by race type, panels
// set for the current state. It copes with a missing RaceManager or RankManager by reporting it
// and carrying on.
void RaceUI::OnFirstActive() {
    if (fadeOnStart && screenFade) StartRoutine(FadeOut(fadeSpeed));
    // The fill methods write only as many rows as there are racers. Rows beyond that are never
    // touched again, so they have to be blanked here.
    auto clearRows = [](std::vector<RacerInfoUI>& rows) {
        for (RacerInfoUI& r : rows)
            for (Ref<Text>* t : {&r.position, &r.name, &r.vehicleName, &r.bestLapTime, &r.totalTime}) Set(*t, "");
    };
    clearRows(startingGrid);
    clearRows(raceResults);
    // The standing rows keep their place numbers: nothing writes them again.
    for (RacerInfoUI& r : racingUI.inRaceStandings)
        for (Ref<Text>* t : {&r.name, &r.vehicleName, &r.bestLapTime, &r.totalTime}) Set(*t, "");
    for (Ref<Text>* t : {&racingUI.countdown, &racingUI.raceInfo, &racingUI.finishedText, &rewardTexts.rewardCurrency,
                         &rewardTexts.rewardVehicle, &rewardTexts.rewardTrack})
        Set(*t, "");
    RaceManager* rm = RaceManager::instance.get();
    // Without a race manager this is false and the ordinary results panel is chosen. Only one of
    // the two results panels is switched on.
    const bool drift = rm && rm->_raceType == RaceType::Drift;
    SetActive(driftUI.driftPanel, drift);
    SetActive(driftResultsPanel, drift);
    SetActive(raceResultsPanel, !drift);
    if (drift) {
        Set(driftUI.goldPoints, WithThousands(rm->goldDriftPoints));
        Set(driftUI.silverPoints, WithThousands(rm->silverDriftPoints));
        Set(driftUI.bronzePoints, WithThousands(rm->bronzeDriftPoints));
    }
    if (!rm) ReportMissingReference(*this, "RaceUI", "RaceManager", "the HUD shows no race");
    if (!RankManager::instance)
        ReportMissingReference(*this, "RaceUI", "RankManager", "no grid, standings or results are filled");
    UpdateUIPanels();
    // Has to follow UpdateUIPanels, which turns the camera button on if the state is already
    // Racing.
    SetActive(CameraBtn, false);
    SetActive(LoadingPanel, false);
}

// Sets every panel from the state, so one call both shows the new panel and hides the old one. It
// has to be called after each change of state, since the per-frame refresh does not switch panels.
// A missing race manager counts as the starting grid.
void RaceUI::UpdateUIPanels() {
    RaceManager* rm = RaceManager::instance.get();
    const RaceState s = rm ? rm->_raceState : RaceState::StartingGrid;
    SetActive(startingGridPanel, s == RaceState::StartingGrid);
    SetActive(racePanel, s == RaceState::Racing);
    SetActive(WavoPanel, s == RaceState::Racing);
    // The jet ski's touch controls and dashboard: on while racing, the touch
    // controls off when the keyboard drives.
    if (BikeController* bike = rm ? rm->BikeControllerScript.get() : nullptr) {
        const bool racing = s == RaceState::Racing;
        // Any stored value other than "Keyboard" leaves the touch controls on.
        SetActive(bike->AllTouchControls, racing && PrefStore::GetString(keys::Controls) != "Keyboard");
        SetActive(bike->SpeedoMeterObjj, racing);
    }
    // On the starting grid the three buttons are left as they are; in every other state they are
    // on only while racing.
    if (s != RaceState::StartingGrid)
        for (const Ref<GameObject>* b : {&RespawnBtn, &PauseBtn, &CameraBtn}) SetActive(*b, s == RaceState::Racing);
    SetActive(pausePanel, s == RaceState::Paused);
    SetActive(failRacePanel, s == RaceState::KnockedOut);
    SetActive(raceCompletePanel, s == RaceState::Complete);
    SetActive(replayPanel, s == RaceState::Replay);
    // The racers' name tags belong to the race, not under the pause or result panels.
    const bool tags = s == RaceState::Racing || s == RaceState::StartingGrid;
    // Only the label is switched, not the tag's object, so the tag's other components are left
    // alone.
    for (platform::RacerNameTag* tag : FindObjectsOfType<platform::RacerNameTag>())
        if (WorldLabel* label = tag->GetComponent<WorldLabel>()) label->SetEnabled(tags);
    if (s == RaceState::Paused) {
        PrefStore::SetInt(keys::PauseAdCallDB, 1);
        BannerCalls::ShowBoth();
        // From here on OnAfterFrame keeps time stopped until PauseResume clears the flag.
        IsAlreadyPaused = true;
    }
}

// Turns on the standing rows that have a racer, through the parent of each position label. With
// four racers and six rows the first four are turned on and the other two left as they are. A lone
// racer gets no standings, the same rule as in FillStandings.
void RaceUI::RefreshInRaceStandings() {
    RankManager* rk = RankManager::instance.get();
    if (!rk || rk->totalRacers <= 1) return;
    for (int i = 0; i < rk->totalRacers && i < static_cast<int>(racingUI.inRaceStandings.size()); ++i) {
        const Ref<Text>& pos = racingUI.inRaceStandings[static_cast<size_t>(i)].position;
        if (!pos) continue;
        if (Transform* parent = pos->transform()->parent()) parent->gameObject()->SetActive(true);
    }
}

void RaceUI::SetCountDownText(const std::string& value) { Set(racingUI.countdown, value); }
void RaceUI::SetFinishedText(const std::string& word) { Set(racingUI.finishedText, word); }
void RaceUI::SetFailRace(const std::string& title, const std::string& reason) {
    Set(failTitle, title);
    Set(failReason, reason);
}
void RaceUI::SetRewardText(const std::string& currency, const std::string& vehicleUnlock,
                           const std::string& trackUnlock) {
    // An empty argument leaves its label alone, so a race that earns only some of the rewards
    // shows only those lines; the rest stay blank from OnFirstActive.
    if (!currency.empty()) Set(rewardTexts.rewardCurrency, "You won : " + currency + " Cr");
    if (!vehicleUnlock.empty()) Set(rewardTexts.rewardVehicle, "You Unlocked : " + vehicleUnlock);
    if (!trackUnlock.empty()) Set(rewardTexts.rewardTrack, "You Unlocked : " + trackUnlock);
}

void RaceUI::ShowRaceInfo(const std::string& info, float time, Colour c) { StartRoutine(RaceInfo(info, time, c)); }

// Shows one message, fades it out and then starts a waiting one. The text is taken by value
// because the routine outlives the call that started it, and a reference could dangle after the
// first wait.
Routine RaceUI::RaceInfo(std::string info, float time, Colour c) {
    if (!racingUI.raceInfo) co_return;
    // The label's text doubles as the busy mark: while it is not empty another routine owns the
    // label, so this message joins the queue and its routine ends. Only the text is queued; the
    // time and colour are dropped.
    if (!racingUI.raceInfo->text().empty()) {
        raceInfos.push_back(info);
        co_return;
    }
    racingUI.raceInfo->SetText(info);
    raceInfoColour = c;
    raceInfoAlpha = 1.f;
    Tint(racingUI.raceInfo, c);
    co_await Wait::Seconds(time);
    // Alpha falls by 2 per second, so the fade takes about half a second: with frames of 0.02 s
    // each step takes 0.04, some 25 steps. The last step may pass below zero, hence the clamp when
    // tinting.
    while (raceInfoAlpha > 0.f) {
        raceInfoAlpha -= 2.f * Time::deltaTime();
        Tint(racingUI.raceInfo, raceInfoColour, std::max(0.f, raceInfoAlpha));
        co_await Wait::Frame();
    }
    // The label must be emptied before the next message starts, or that message would find it busy
    // and go back to the queue. The reference is tested again because the label may have gone
    // during the waits.
    if (racingUI.raceInfo) racingUI.raceInfo->SetText("");
    if (!raceInfos.empty()) {
        // The message queued last is shown first: with B and then C waiting, C comes next and B
        // after it. As the queue holds no time or colour, each gets two seconds in green.
        std::string next = raceInfos.back();
        raceInfos.pop_back();
        StartRoutine(RaceInfo(next, 2.f, Green()));
    }
}

// Clears the race panel down to the finished text. Objects are collected first and switched off
// afterwards, so the tree does not change while it is being walked.
void RaceUI::DisableRacePanelChildren() {
    if (!racingUI.finishedText || !racePanel) return;
    GameObject* keep = racingUI.finishedText->gameObject();
    std::vector<GameObject*> all;
    racePanel->Visit(true, [&](GameObject& g) {
        if (&g != racePanel.get()) all.push_back(&g);
        return true;
    });
    // The text's ancestors must stay on, since a child of an inactive object is not shown. If the
    // text sits in a box under the panel, the box stays and its other children go. Objects below
    // the text itself are switched off too.
    for (GameObject* g : all)
        if (g != keep && !keep->transform().IsChildOf(&g->transform())) g->SetActive(false);
}

// The panel is cleared even when there is no word, as for an unknown language; the text then keeps
// what it had.
void RaceUI::OnPlayerFinished(const char* word) {
    DisableRacePanelChildren();
    if (word) SetFinishedText(word);
}

void RaceUI::StartCountDown(float time) {
    if (RaceManager* rm = RaceManager::instance.get()) rm->BeginCountdown(time);
}

void RaceUI::OnAfterFrame() {
    // Repeated each frame while paused, so a time scale set elsewhere does not last.
    if (IsAlreadyPaused) Time::SetTimeScale(0.f);
    // The player may appear later than this screen, so the search runs each frame until it
    // succeeds. A tagged object without Statistics leaves `player` empty and the search goes on.
    // The HUD is first filled on the frame after the player is found.
    if (!player) {
        if (GameObject* p = GameObject::FindWithTag("Player")) {
            player = p->GetComponent<Statistics>();
            driftpointcontroller = p->GetComponent<platform::DriftPoints>();
            // The 3D readouts, when the scene has them, are looked up once with the player.
            auto lookUp = [](Ref<WorldLabel>& label, const char* name) {
                if (label) return;
                if (GameObject* o = GameObject::Find(name)) label = o->GetComponent<WorldLabel>();
            };
            lookUp(vehicleUI.speedText3D, "3DSpeedText");
            lookUp(vehicleUI.gearText3D, "3DGearText");
        }
        return;
    }
    RefreshHud();
    RefreshSpeedGauge();
}

// The player's drive: the car physics, the jet ski or the vehicle controller,
// whichever the boat has.
void RaceUI::RefreshSpeedGauge() {
    GameObject* g = player ? player->gameObject() : nullptr;
    if (!g) return;
    // `value` keeps the fraction for the needle, `shown` is the whole number for the texts. Gear 1
    // and "KMH" stand for drives that do not supply their own.
    float value = 0.f;
    int shown = 0, gear = 1;
    std::string_view unit = "KMH";
    // The first component found in this order wins. The car and the jet ski cut the fraction off,
    // so 49.9 shows as 49; the vehicle controller rounds it to 50.
    if (auto* car = g->GetComponent<platform::CarPhysics>()) {
        value = car->currentSpeed;
        shown = static_cast<int>(car->currentSpeed);
    } else if (auto* ski = g->GetComponent<platform::JetSkiController>()) {
        value = ski->speed;
        shown = static_cast<int>(ski->speed);
        gear = ski->currentGear;
    } else if (auto* vc = g->GetComponent<platform::VehicleController>()) {
        value = vc->speed();
        shown = Mathf::RoundToInt(vc->speed());
        unit = platform::VehicleSettings::Instance().speedUnitName();
        gear = vc->currentGear();
    } else {
        return;
    }
    // The readouts change only with the whole number shown.
    std::string& speed = gaugeSpeed_;
    std::string& gearText = gaugeGear_;
    // gaugeFilled_ forces the first fill: without it, a first reading equal to the members'
    // initial values would leave both texts unwritten.
    if (!gaugeFilled_ || shown != gaugeShown_ || gear != gaugeGearShown_ || unit != std::string_view(gaugeUnit_)) {
        gaugeFilled_ = true;
        gaugeShown_ = shown;
        gaugeGearShown_ = gear;
        gaugeUnit_.assign(unit);
        // Sixteen characters hold any 32-bit int, whose longest form has eleven. to_chars writes
        // no terminator, so the length is taken from the end pointer it returns.
        char buf[16];
        speed.assign(buf, static_cast<size_t>(std::to_chars(buf, buf + sizeof buf, shown).ptr - buf));
        speed += unit;
        gearText.assign(buf, static_cast<size_t>(std::to_chars(buf, buf + sizeof buf, gear).ptr - buf));
    }
    // Outside the cache test on purpose of coverage: a label that was changed or assigned since
    // still gets the text, and Set makes the unchanged case cheap.
    Set(vehicleUI.currentSpeed, speed);
    Set(vehicleUI.currentGear, gearText);
    VehicleUI& v = vehicleUI;
    // The maximum angle is also the divisor below, so zero means no needle movement. The speed is
    // taken as a share of that angle: with angles 20 to 220, a multiplier of 1 and a speed of 110,
    // the share is 0.5 and the needle turns to 120.
    if (v.needle && v.maxNeedleAngle != 0.f) {
        const float turn =
            Mathf::Lerp(v.minNeedleAngle, v.maxNeedleAngle, value / v.maxNeedleAngle * v.rotationMultiplier);
        Transform* needle = v.needle->transform();
        // Turned again only when the angle moved (or something else turned it).
        if (turn != v.needleRotation || needle->poseVersion() != gaugeNeedlePose_) {
            v.needleRotation = turn;
            needle->SetLocalEulerAngles({0.f, 0.f, v.needleRotation});
            // Read after the turn, so that the turn made here is not taken for someone else's on
            // the next frame.
            gaugeNeedlePose_ = needle->poseVersion();
        }
    }
    // The boat's own readouts only while racing: never under a panel.
    const RaceManager* rm = RaceManager::instance.get();
    const bool racing = rm && rm->_raceState == RaceState::Racing;
    for (const Ref<WorldLabel>* l : {&v.speedText3D, &v.gearText3D})
        if (*l && (*l)->enabled() != racing) (*l)->SetEnabled(racing);
    // The texts are kept current even while the labels are hidden, so they are right as soon as
    // racing goes on.
    if (v.speedText3D && v.speedText3D->text != speed) v.speedText3D->text = speed;
    if (v.gearText3D && v.gearText3D->text != gearText) v.gearText3D->text = gearText;
}

namespace {
// `word` followed by a number, or by two with a slash between.
std::string& Compose(std::string& out, const char* word, int a) {
    // assign keeps the string's capacity, so the scratch string passed in each frame seldom needs
    // new memory.
    out.assign(word);
    char buf[16];
    out.append(buf, static_cast<size_t>(std::to_chars(buf, buf + sizeof buf, a).ptr - buf));
    return out;
}
// "Pos " with 2 and 8 gives "Pos 2/8".
std::string& Compose(std::string& out, const char* word, int a, int b) {
    Compose(out, word, a).push_back('/');
    char buf[16];
    out.append(buf, static_cast<size_t>(std::to_chars(buf, buf + sizeof buf, b).ptr - buf));
    return out;
}
// `rest` must not be the same string as `out`, which is overwritten before `rest` is appended.
std::string& Compose(std::string& out, const char* word, const std::string& rest) {
    out.assign(word);
    out += rest;
    return out;
}
}  // namespace

// Works in three layers: labels common to all races, then those that depend on the race type, then
// the table or bar that belongs to the race state. Later layers may overwrite labels of earlier
// ones, so their order matters.
void RaceUI::RefreshHud() {
    RaceManager* rm = RaceManager::instance.get();
    RankManager* rk = RankManager::instance.get();
    Statistics* p = player.get();
    if (!rm || !p) return;
    // The language and the stored best time change only with the save data
    // (or the scene): read them again only then.
    const std::string& scene = SceneManager::activeName();
    if (hudPrefsSeen_ != PrefStore::changeCount() || hudScene_ != scene) {
        hudPrefsSeen_ = PrefStore::changeCount();
        hudScene_ = scene;
        hudLanguage_ = Language();
        // The scene's name is part of the key, so each scene has its own best time. That is why a
        // change of scene also refreshes the cached text.
        const std::string best = keys::Key(keys::BestTime, scene);
        const char* bestWord = race_texts::Hud(hudLanguage_, HudWord::Best);
        // With no stored time the label reads "Best --:--:--" in English; in an unknown language
        // it is blank.
        hudBest_ = bestWord ? bestWord + (PrefStore::HasKey(best) ? PrefStore::GetStringPrefix(best, kMaxStoredTextBytes)
                                                                  : std::string("--:--:--"))
                            : std::string();
    }
    const int lang = hudLanguage_;
    // Returns null for an unknown language, which is why each use below tests it first. Most
    // labels then simply keep their text.
    auto word = [lang](HudWord w) -> const char* { return race_texts::Hud(lang, w); };
    std::string& text = hudScratch_;
    // Without a rank manager the count is 0, and second place reads "Pos 2/0".
    const int m = rk ? rk->currentRacers : 0;
    if (word(HudWord::Rank)) Set(racingUI.rank, Compose(text, word(HudWord::Rank), p->rank, m));
    // Here the lap label counts checkpoints over the whole race: ten checkpoints and three laps
    // give a total of 30. The race has one clock, so the labels for the previous lap and the total
    // time are blanked.
    if (rm->_raceType == RaceType::Checkpoints) {
        if (word(HudWord::Checkpoint))
            Set(racingUI.lap, Compose(text, word(HudWord::Checkpoint), p->checkpoint,
                                      static_cast<int>(p->checkpoints.size()) * rm->totalLaps));
        if (word(HudWord::Time)) Set(racingUI.currentLapTime, Compose(text, word(HudWord::Time), p->currentLapTime));
        Set(racingUI.bestLapTime, hudBest_);
        text.clear();
        Set(racingUI.previousLapTime, text);
        Set(racingUI.totalTime, text);
    } else {
        if (word(HudWord::Lap)) Set(racingUI.lap, Compose(text, word(HudWord::Lap), p->lap, rm->totalLaps));
        if (word(HudWord::Current))
            Set(racingUI.currentLapTime, Compose(text, word(HudWord::Current), p->currentLapTime));
        if (word(HudWord::Total)) Set(racingUI.totalTime, Compose(text, word(HudWord::Total), p->totalRaceTime));
        const char* last = word(HudWord::Last);
        if (last) {
            text.assign(last);
            // Until there is a previous lap time, dashes hold its place.
            text += p->prevLapTime.empty() ? std::string_view("--:--:--") : std::string_view(p->prevLapTime);
        } else {
            text.clear();
        }
        Set(racingUI.previousLapTime, text);
        Set(racingUI.bestLapTime, hudBest_);
    }
    // These types replace labels written just above, so this has to come after the general branch.
    // Elimination puts its countdown where the lap time was, held at zero once the counter drops
    // below it.
    if (rm->_raceType == RaceType::TimeTrial) {
        // One boat against the clock: the lap without a total.
        if (word(HudWord::Lap)) Set(racingUI.lap, Compose(text, word(HudWord::Lap), p->lap));
    } else if (rm->_raceType == RaceType::Elimination) {
        // The time left to the next elimination.
        if (word(HudWord::Time))
            Set(racingUI.currentLapTime,
                word(HudWord::Time) + RaceManager::FormatTime(std::max(0.f, rm->eliminationCounter)));
    } else if (rm->_raceType == RaceType::Drift && driftpointcontroller) {
        const platform::DriftPoints& d = *driftpointcontroller;
        Set(driftUI.totalDriftPoints, WithThousands(d.totalDriftPoints()));
        // A running drift of 1500 points shows as "+1,500"; between drifts the label is empty.
        Set(driftUI.currentDriftPoints, d.drifting() ? "+" + WithThousands(d.currentDriftPoints()) : "");
        Set(driftUI.driftMultiplier, "x" + std::to_string(d.multiplier()));
        Set(driftUI.driftStatus, d.status());
    }
    // Only the table of the current state is filled, as the other panels are hidden anyway.
    if (rm->_raceState == RaceState::StartingGrid) {
        FillGrid();
    } else if (rm->_raceState == RaceState::Racing) {
        FillStandings();
        const char* ww = word(HudWord::WrongWay);
        // The text needs a known language, but the image is switched either way, so the warning
        // still appears without a word.
        if (ww) Set(racingUI.wrongwayText, p->goingWrongway ? ww : "");
        SetActive(racingUI.wrongwayImage, p->goingWrongway);
    } else if (rm->_raceState == RaceState::Complete) {
        if (rm->_raceType == RaceType::Drift)
            FillDriftResults();
        else
            FillResults();
    } else if (rm->_raceState == RaceState::Replay) {
        RefreshReplay();
    }
}

void RaceUI::FillDriftResults() {
    if (!driftpointcontroller || !player) return;
    const platform::DriftPoints& d = *driftpointcontroller;
    Set(driftResults.totalPoints, WithThousands(d.totalDriftPoints()) + " pts");
    Set(driftResults.raceTime, player->totalRaceTime);
    Set(driftResults.bestDrift, WithThousands(d.bestDriftPoints()) + " pts");
    Set(driftResults.longestDrift, Seconds(d.longestDrift()));
    // One medal at most is lit; a value that is none of the three turns all of them off.
    const platform::DriftPoints::Medal m = d.medal();
    SetActive(driftResults.goldMedal, m == platform::DriftPoints::Medal::Gold);
    SetActive(driftResults.silverMedal, m == platform::DriftPoints::Medal::Silver);
    SetActive(driftResults.bronzeMedal, m == platform::DriftPoints::Medal::Bronze);
}

void RaceUI::RefreshReplay() {
    RaceManager* rm = RaceManager::instance.get();
    // The recorder is looked for on the race manager's own object; without it the bar keeps its
    // last fill.
    auto* recorder = rm ? rm->GetComponent<platform::ReplayRecorder>() : nullptr;
    if (progressBar && recorder) progressBar->SetFillAmount(recorder->progress());
}

void RaceUI::FillStandings() {
    RankManager* rk = RankManager::instance.get();
    if (!rk || racingUI.inRaceStandings.empty() || rk->totalRacers <= 1) return;
    // Bounded by the racer count, the rows of the panel and the ranking list, as any of them may
    // be the shortest. Row i shows entry i of racerRanks, so the order on screen is the order of
    // that list.
    for (int i = 0; i < rk->totalRacers && i < static_cast<int>(racingUI.inRaceStandings.size()) &&
                    i < static_cast<int>(rk->racerRanks.size());
         ++i) {
        GameObject* racer = rk->racerRanks[static_cast<size_t>(i)].racer.get();
        Statistics* s = racer ? racer->GetComponent<Statistics>() : nullptr;
        // The first entry without a racer or its Statistics ends the filling, and later rows keep
        // what they had.
        if (!s) break;
        const RacerInfoUI& row = racingUI.inRaceStandings[static_cast<size_t>(i)];
        Set(row.name, s->racerDetails.racerName);
        const Colour c = s == player.get() ? racingUI.playerColor : racingUI.normalColor;
        Tint(row.position, c);
        Tint(row.name, c);
    }
}

void RaceUI::FillGrid() {
    RankManager* rk = RankManager::instance.get();
    if (!rk) return;
    for (int i = 0; i < rk->totalRacers && i < static_cast<int>(startingGrid.size()) &&
                    i < static_cast<int>(rk->racerRanks.size());
         ++i) {
        GameObject* racer = rk->racerRanks[static_cast<size_t>(i)].racer.get();
        Statistics* s = racer ? racer->GetComponent<Statistics>() : nullptr;
        if (!s) break;
        RacerInfoUI& row = startingGrid[static_cast<size_t>(i)];
        // The number shown is the racer's own rank, not the row's index.
        Set(row.position, std::to_string(s->rank));
        Set(row.name, s->racerDetails.racerName);
        Set(row.vehicleName, s->racerDetails.vehicleName);
        // The player's row stands out in playerColor; the others are white here, whereas the
        // standings use normalColor.
        for (const Ref<Text>* t : {&row.position, &row.name, &row.vehicleName})
            Tint(*t, s == player.get() ? racingUI.playerColor : White());
    }
}

// Coming back to the app must not restart a race that was paused before, so time runs again only
// when the pause flag is clear.
void RaceUI::OnAppPause(bool paused) { Time::SetTimeScale(paused || IsAlreadyPaused ? 0.f : 1.f); }

// Runs every frame while the race is complete, so a racer still on the course switches from the
// running status to a time on finishing.
void RaceUI::FillResults() {
    RankManager* rk = RankManager::instance.get();
    if (!rk) return;
    const int lang = Language();
    for (int i = 0;
         i < rk->totalRacers && i < static_cast<int>(raceResults.size()) && i < static_cast<int>(rk->racerRanks.size());
         ++i) {
        GameObject* racer = rk->racerRanks[static_cast<size_t>(i)].racer.get();
        Statistics* s = racer ? racer->GetComponent<Statistics>() : nullptr;
        if (!s) break;
        RacerInfoUI& row = raceResults[static_cast<size_t>(i)];
        Set(row.position, std::to_string(s->rank));
        Set(row.name, s->racerDetails.racerName);
        Set(row.bestLapTime, s->bestLapTime.empty() ? "--:--:--" : s->bestLapTime);
        Set(row.vehicleName, s->racerDetails.vehicleName);
        for (const Ref<Text>* t : {&row.position, &row.name, &row.vehicleName, &row.bestLapTime, &row.totalTime})
            Tint(*t, s == player.get() ? racingUI.playerColor : White());
        const char* status = s->knockedOut ? race_texts::KnockedOutStatus(lang) : race_texts::RunningStatus(lang);
        // A knock-out outranks a finish: a racer with both flags shows the knocked-out status
        // instead of a time. In an unknown language the status is null and the cell keeps its
        // text.
        if (s->finishedRace && !s->knockedOut)
            Set(row.totalTime, s->totalRaceTime);
        else if (status)
            Set(row.totalTime, status);
    }
}

void RaceUI::PauseResume() {
    // Unless the flag is cleared, OnAfterFrame would set the time scale back to zero on the next
    // frame, whatever the race manager does.
    IsAlreadyPaused = false;
    BannerCalls::HideBoth();
    if (RaceManager* rm = RaceManager::instance.get()) rm->PauseRace();
}

void RaceUI::Restart() {
    BannerCalls::HideBoth();
    CustomAnalytics::SendRaceEvents("Restart");
    RaceManager* rm = RaceManager::instance.get();
    // A paused race is resumed first, or the pause flag would keep time stopped while the scene is
    // being left.
    if (rm && rm->_raceState == RaceState::Paused) PauseResume();
    SetActive(LoadingPanel, true);
    ActivityIndicator::Start();
    // The fade ends by loading the scene itself, so only one of the two branches may load. It runs
    // at twice fadeSpeed: a fadeSpeed of 1.5 covers the screen in a third of a second.
    if (fadeOnExit && screenFade)
        StartRoutine(FadeIn(2.f * fadeSpeed, SceneManager::activeName()));
    else
        SceneManager::LoadScene(SceneManager::activeBuildIndex());
}

// Follows the same steps as Restart but goes to the menu scene and sends no analytics event.
void RaceUI::Exit() {
    RaceManager* rm = RaceManager::instance.get();
    if (rm && rm->_raceState == RaceState::Paused) PauseResume();
    BannerCalls::HideBoth();
    ActivityIndicator::Start();
    SetActive(LoadingPanel, true);
    if (fadeOnExit && screenFade)
        StartRoutine(FadeIn(2.f * fadeSpeed, menuScene));
    else
        SceneManager::LoadScene(menuScene);
}

void RaceUI::Next() {
    BannerCalls::HideBoth();
    // Moving on needs the stored Next value to be 1; otherwise the call only hides the banners.
    if (PrefStore::GetInt(keys::Next) != 1) return;
    CustomAnalytics::SendRaceEvents("Next");
    SetActive(LoadingPanel, true);
    ActivityIndicator::Start();
    const int b = SceneManager::activeBuildIndex();
    // Build index 13 is level 12, the last level NextLevelUnlockKey can open, so the menu follows
    // it rather than another scene.
    if (b == 13)
        SceneManager::LoadScene(menuScene);
    else
        SceneManager::LoadScene(b + 1);
}

// Starts fully covered and clears at `speed` alpha per second, so 0.5 takes two seconds.
Routine RaceUI::FadeOut(float speed) {
    Image* fade = screenFade.get();
    if (!fade || fade->color.a > 0.f) co_return;  // already fading: keep its colour
    fade->color.a = 1.f;
    while (screenFade && screenFade->color.a > 0.f) {
        co_await Wait::Frame();
        // The image may be destroyed during the wait, so it is tested again before use.
        if (!screenFade) co_return;
        screenFade->color.a -= speed * Time::deltaTime();
    }
    // The last step can overshoot below zero; this leaves the alpha at exactly 0.
    if (screenFade) screenFade->color.a = 0.f;
}

// Covers the screen and loads the scene only once the alpha has reached 1. The scene name is taken
// by value because it is needed after many waits, long after the caller's string may be gone.
Routine RaceUI::FadeIn(float speed, std::string scene) {
    if (!screenFade) co_return;
    screenFade->color.a = 0.f;
    while (screenFade && screenFade->color.a < 1.f) {
        co_await Wait::Frame();
        if (!screenFade) co_return;
        screenFade->color.a = std::min(1.f, screenFade->color.a + speed * Time::deltaTime());
    }
    SceneManager::LoadScene(scene);
}

}  // namespace game
