/*
 * Plays the house's own promotions behind the advert interface, from a simulated load to the
 * panels on the screen. Load, Show and Close change the advert entries and queue events in
 * pending_; Tick runs the rewarded clip, marks adverts as loaded and calls their listeners.
 * Refresh derives the active panels from adverts_ and open_, so state is changed first and drawn
 * afterwards. The panels are built on first need and found again by name. Tick has to run every
 * frame: without it no event arrives and the clip stands still.
 */
#include "platform/services/HouseAdProvider.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/device/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace platform {

using namespace engine;

namespace {

constexpr Vector2 kMid{0.5f, 0.5f};

// Anchors are fractions of the parent, from (0, 0) at the bottom left to (1, 1) at the top right,
// and pos is the offset from that point.
GameObject* Node(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pos, Vector2 size) {
    GameObject* g = World::Get().CreateObject(name, parent);
    RectTransform::Of(g)->Place(anchor, pos, size);
    return g;
}

// Shapes let clicks through unless asked otherwise; only the full-screen backgrounds, the
// interstitial's card and the close buttons ask for them.
Image* Fill(GameObject* g, const std::string& sprite, Color color, bool catchesPointer = false) {
    auto* img = g->AddComponent<Image>();
    img->sprite = sprite;
    img->color = color;
    img->raycastTarget = catchesPointer;
    return img;
}

Text* Label(const std::string& name, GameObject* parent, const std::string& text, Vector2 anchor, Vector2 pos,
            Vector2 size, float fontSize, Color color) {
    auto* t = Node(name, parent, anchor, pos, size)->AddComponent<Text>();
    t->SetText(text);
    t->fontSize = fontSize;
    t->alignment = TextAnchor::MiddleCenter;
    t->color = color;
    // Text must not take the click meant for what lies beneath it.
    t->raycastTarget = false;
    return t;
}

// A boat on a strip of sea, drawn with flat shapes; the group is "Boat".
GameObject* DrawBoat(GameObject* parent, Vector2 pos, float scale, Color hull, Color accent) {
    // The sea is a sibling of the boat, not its child, so Refresh can move the boat along while
    // the water stays in place.
    GameObject* sea = Node("Sea", parent, kMid, pos + Vector2(0.f, -40.f * scale), {720.f * scale, 70.f * scale});
    Fill(sea, "white", Color(0.05f, 0.35f, 0.62f, 1.f));
    // "Boat" and the names of its parts are lookup paths for FillInterstitial and Refresh. A
    // renamed part is skipped there without an error, so change both sides together.
    GameObject* boat = Node("Boat", parent, kMid, pos, {360.f * scale, 150.f * scale});
    Fill(Node("Wake", boat, kMid, {-200.f * scale, -28.f * scale}, {120.f * scale, 34.f * scale}), "particle",
         Color(1.f, 1.f, 1.f, 0.8f));
    Fill(Node("Hull", boat, kMid, {0.f, -18.f * scale}, {340.f * scale, 62.f * scale}), "white", hull);
    Fill(Node("Stripe", boat, kMid, {0.f, -8.f * scale}, {330.f * scale, 12.f * scale}), "white", accent);
    Fill(Node("Bow", boat, kMid, {176.f * scale, -10.f * scale}, {40.f * scale, 44.f * scale}), "white", hull);
    Fill(Node("Cabin", boat, kMid, {-30.f * scale, 34.f * scale}, {150.f * scale, 46.f * scale}), "white",
         Color(0.15f, 0.17f, 0.22f, 1.f));
    Fill(Node("Window", boat, kMid, {-18.f * scale, 38.f * scale}, {96.f * scale, 20.f * scale}), "white",
         Color(0.6f, 0.85f, 1.f, 1.f));
    return boat;
}

}  // namespace

HouseAdProvider::HouseAdProvider(AdOutcome outcome) : outcome_(outcome) {}

HouseAdProvider::~HouseAdProvider() {
    // The close buttons' callbacks hold a bare pointer to this provider, so the canvas that
    // carries them has to go with it.
    if (GameObject* g = root_.get()) engine::Destroy(g);
}

std::string HouseAdProvider::LogPath() {
    const std::string& dir = Application::dataPath();
    return dir.empty() ? std::string() : dir + "/ads.jsonl";
}

// Appends one JSON line and closes the file again, so each entry is written out at once. Without a
// data folder, or when the file can't be opened, the entry is dropped silently.
void HouseAdProvider::Record(int id, const char* what, const std::string& message) const {
    const std::string path = LogPath();
    if (path.empty()) return;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // The game time is rounded to milliseconds: 12.34567 is written as 12.346.
    nlohmann::json line = {{"time", std::chrono::duration_cast<std::chrono::milliseconds>(now).count()},
                           {"gameTime", std::round(Time::unscaledTime() * 1000.0) / 1000.0},
                           {"event", what},
                           {"id", id},
                           {"scene", SceneManager::activeBuildIndex()}};
    // Format and unit come from the advert's entry, so they are left out for an id that is no
    // longer in adverts_.
    if (auto it = adverts_.find(id); it != adverts_.end()) {
        line["format"] = AdFormatName(it->second.format);
        line["unit"] = it->second.unit;
    }
    if (!message.empty()) line["message"] = message;
    std::ofstream out(path, std::ios::app);
    if (out) out << line.dump() << '\n';
}

void HouseAdProvider::Initialize(const std::string& appId) {
    Log::Info("house adverts: ready for {} ({})", appId, AdOutcomeName(outcome_));
}

int HouseAdProvider::Load(AdFormat format, const std::string& unitId, const AdRequest&, AdPosition position,
                          AdListener listener) {
    // Ids start at 1 and keep rising, which leaves 0 free to mean "nothing open" in open_.
    const int id = nextId_++;
    Advert& a = adverts_[id];
    a.format = format;
    a.unit = unitId;
    a.position = position;
    a.listener = std::move(listener);
    // Recorded after the fields are filled in, since Record reads the format and unit from the
    // entry.
    Record(id, "load");
    // Either answer is queued for half a second later: a load at 10.0 s is answered by the first
    // Tick at or after 10.5 s. A failed advert keeps its entry until it is destroyed.
    if (outcome_ == AdOutcome::NoFill)
        Post(id, AdEventType::FailedToLoad, kLoadSeconds, "No fill");
    else
        Post(id, AdEventType::Loaded, kLoadSeconds);
    return id;
}

// Only queues the event; the listener is called from Tick. A delay of 0 means the next time Tick
// drains the queue.
void HouseAdProvider::Post(int id, AdEventType type, double delay, std::string message) {
    pending_.push_back({Time::unscaledTime() + delay, AdEvent{id, type, std::move(message)}});
}

bool HouseAdProvider::Show(int id) {
    auto it = adverts_.find(id);
    // loaded becomes true when Tick delivers the Loaded event, so a Show before that is refused.
    if (it == adverts_.end() || !it->second.loaded) return false;
    Advert& a = it->second;
    if (a.format == AdFormat::Banner || a.format == AdFormat::Rectangle) {
        // Showing a visible banner again succeeds but adds no second log entry. Banners also stay
        // loaded, so they can be hidden and shown repeatedly.
        if (!a.visible) Record(id, "shown");
        a.visible = true;
        Refresh();
        return true;
    }
    // One full-screen advert at a time. This test comes before loaded is cleared, so a refused
    // advert can still be shown later.
    if (open_ != 0) return false;
    a.loaded = false;  // a full-screen advert plays once
    if (outcome_ == AdOutcome::Fail) {
        // The show was accepted, so the result is true and the failure follows as an event. The
        // load is used up all the same, and open_ stays 0, so the game keeps its input.
        Post(id, AdEventType::FailedToShow, 0, "Internal error");
        return true;
    }
    open_ = id;
    // Tick and Refresh measure the clip from this moment, so it has to be set before Refresh runs
    // below.
    a.openedAt = Time::unscaledTime();
    a.rewarded = false;
    // The card's content must be in place before Refresh activates the panel, because Refresh only
    // switches panels and doesn't fill them.
    if (a.format == AdFormat::Interstitial) FillInterstitial();
    Post(id, AdEventType::Opened, 0);
    Refresh();
    return true;
}

// Acts on banners and rectangles. A full-screen advert is tracked by open_ rather than visible, so
// Hide leaves it open.
void HouseAdProvider::Hide(int id) {
    auto it = adverts_.find(id);
    if (it == adverts_.end()) return;
    if (it->second.visible) Record(id, "hidden");
    it->second.visible = false;
    Refresh();
}

void HouseAdProvider::Destroy(int id) {
    // Events still queued for this id stay in pending_; Tick drops them when it finds no entry.
    if (adverts_.erase(id) == 0) return;
    // An open advert that is destroyed disappears without a Closed event.
    if (open_ == id) open_ = 0;
    Refresh();
}

bool HouseAdProvider::IsLoaded(int id) const {
    auto it = adverts_.find(id);
    return it != adverts_.end() && it->second.loaded;
}

bool HouseAdProvider::IsVisible(int id) const {
    // The test against 0 matters: with nothing open, open_ is 0 and IsVisible(0) would otherwise
    // be true.
    if (open_ == id && id != 0) return true;
    auto it = adverts_.find(id);
    return it != adverts_.end() && it->second.visible;
}

void HouseAdProvider::Close(int id) {
    // Only the advert that is open can be closed, so a second call for the same id queues no
    // second Closed event.
    if (open_ != id) return;
    open_ = 0;
    Post(id, AdEventType::Closed, 0);
    Refresh();
}

// Calls no listener and queues no event. nextId_ is left alone, so an id held from before doesn't
// come to mean a new advert.
void HouseAdProvider::Forget() {
    adverts_.clear();
    pending_.clear();
    open_ = 0;
}

void HouseAdProvider::CloseFullScreen() {
    if (open_ != 0) Close(open_);
}

// The clip runs before the queue is drained, so a Rewarded or Closed event posted by it can go out
// in the same Tick.
void HouseAdProvider::Tick() {
    const double now = Time::unscaledTime();
    // With nothing open this looks up id 0, which no advert has, and the clip is passed over.
    if (auto it = adverts_.find(open_); it != adverts_.end() && it->second.format == AdFormat::Rewarded) {
        Advert& a = it->second;
        const double t = now - a.openedAt;
        // Skip is tested first, so even a long frame that jumps from 1 s to 6 s closes the clip
        // without a reward.
        if (outcome_ == AdOutcome::Skip && !a.rewarded && t >= kSkipSeconds) {
            Close(open_);
        } else if (!a.rewarded && t >= kClipSeconds) {
            // In a normal run the reward comes at 5 s and the close at 6 s. As these are separate
            // branches, a frame that jumps past both earns the reward now and closes in the next
            // Tick, keeping Rewarded ahead of Closed.
            a.rewarded = true;
            Post(open_, AdEventType::Rewarded, 0);
        } else if (a.rewarded && t >= kClipSeconds + kAfterRewardSeconds) {
            Close(open_);
        }
    }
    // Take the due events out first: a listener may load, show or destroy.
    std::vector<AdEvent> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        // The small tolerance lets an event through when rounding puts its due time a hair after
        // now.
        if (it->due <= now + 1e-6) {
            due.push_back(std::move(it->event));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    // Whatever a listener posts lands in pending_, not in this list, and so waits for a later
    // Tick.
    for (const AdEvent& e : due) {
        auto it = adverts_.find(e.id);
        if (it == adverts_.end()) continue;  // destroyed before its event
        // Set before the listener runs, so a listener may call Show directly from its Loaded
        // event.
        if (e.type == AdEventType::Loaded) it->second.loaded = true;
        Record(e.id, AdEventName(e.type), e.message);
        // A copy, because the listener may destroy its own advert and with it the function being
        // run.
        AdListener listener = it->second.listener;
        if (listener) listener(e);
    }
    // Needed even without events: this moves the countdown, the progress bar and the boat.
    Refresh();
}

// ------------------------------------------------------------------ drawing

GameObject* HouseAdProvider::Part(const char* name) const {
    // Yields null while the canvas isn't built or when the path doesn't match, and callers have to
    // test for it.
    GameObject* root = root_.get();
    Transform* t = root ? root->transform().Find(name) : nullptr;
    return t ? t->gameObject() : nullptr;
}

void HouseAdProvider::Build() {
    GameObject* root = World::Get().CreateObject("HouseAds");
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortOrder = 500;
    canvas->referenceResolution = {1280.f, 720.f};
    RectTransform::Of(root);
    // The canvas outlives scene changes, just as the advert entries it draws do.
    DontDestroyOnLoad(root);
    root_ = root;

    // The bottom strip and the corner card; neither catches the pointer.
    GameObject* banner = Node("Banner", root, {0.5f, 0.f}, {0.f, 20.f}, {1280.f, 40.f});
    // Anchoring to both bottom corners stretches the strip over the full width; sizeDelta then
    // adds 0 to the width and gives a height of 40.
    RectTransform::Of(banner)->anchorMin = {0.f, 0.f};
    RectTransform::Of(banner)->anchorMax = {1.f, 0.f};
    RectTransform::Of(banner)->sizeDelta = {0.f, 40.f};
    Fill(banner, "white", Color(0.04f, 0.1f, 0.22f, 0.92f));
    Label("Text", banner, "TIDERUNNER  \xc2\xb7  new boats are waiting in the garage", kMid, {0.f, 0.f}, {1000.f, 36.f},
          22.f, Color(1.f, 0.85f, 0.3f, 1.f));
    banner->SetActive(false);

    // The position is the card's centre: 160 less half of 300 leaves 10 units to the left edge,
    // and 135 less half of 250 leaves 10 to the top.
    GameObject* rect = Node("Rectangle", root, {0.f, 1.f}, {160.f, -135.f}, {300.f, 250.f});
    Fill(rect, "panel", Color(0.05f, 0.12f, 0.26f, 0.95f));
    Label("Title", rect, "TIDERUNNER", {0.5f, 1.f}, {0.f, -34.f}, {280.f, 40.f}, 30.f, Color(1.f, 0.85f, 0.3f, 1.f));
    DrawBoat(rect, {0.f, -10.f}, 0.38f, Color(0.9f, 0.25f, 0.15f, 1.f), Color::White());
    Label("Text", rect, "Race the tide", {0.5f, 0.f}, {0.f, 36.f}, {280.f, 36.f}, 24.f, Color::White());
    rect->SetActive(false);

    // The full-screen promotion.
    GameObject* inter = Node("Interstitial", root, kMid, {0.f, 0.f}, {1280.f, 720.f});
    RectTransform::Of(inter)->Stretch();
    // Catches the pointer over the whole screen, so clicks beside the card don't reach the game.
    Fill(inter, "white", Color(0.01f, 0.03f, 0.08f, 0.94f), true);
    GameObject* card = Node("Card", inter, kMid, {0.f, 0.f}, {920.f, 580.f});
    Fill(card, "white", Color(0.07f, 0.16f, 0.32f, 1.f), true);
    Label("Sponsor", card, "A Tiderunner promotion", {0.f, 1.f}, {170.f, -30.f}, {300.f, 30.f}, 20.f,
          Color(0.7f, 0.8f, 0.95f, 1.f));
    // Title and Body start empty; FillInterstitial writes them for each promotion.
    Label("Title", card, "", {0.5f, 1.f}, {0.f, -100.f}, {860.f, 64.f}, 46.f, Color::White());
    Label("Body", card, "", {0.5f, 0.f}, {0.f, 120.f}, {860.f, 50.f}, 36.f, Color(1.f, 0.85f, 0.3f, 1.f));
    Label("Hint", card, "Open the garage to see it", {0.5f, 0.f}, {0.f, 60.f}, {860.f, 36.f}, 24.f,
          Color(0.8f, 0.85f, 0.95f, 1.f));
    DrawBoat(card, {0.f, 20.f}, 1.1f, Color(0.9f, 0.2f, 0.2f, 1.f), Color::White());
    GameObject* close = Node("CloseButton", card, {1.f, 1.f}, {-44.f, -44.f}, {64.f, 64.f});
    Fill(close, "close", Color::White(), true);
    close->AddComponent<Button>()->AddListener(root, [this] { CloseFullScreen(); });
    inter->SetActive(false);

    // The rewarded clip.
    GameObject* clip = Node("RewardedClip", root, kMid, {0.f, 0.f}, {1280.f, 720.f});
    RectTransform::Of(clip)->Stretch();
    Fill(clip, "white", Color(0.f, 0.f, 0.f, 0.97f), true);
    Label("Title", clip, "Watch the clip to earn your reward", {0.5f, 1.f}, {0.f, -70.f}, {1100.f, 60.f}, 40.f,
          Color::White());
    GameObject* screen = Node("Screen", clip, kMid, {0.f, 10.f}, {840.f, 380.f});
    Fill(screen, "white", Color(0.45f, 0.75f, 0.95f, 1.f));
    DrawBoat(screen, {0.f, -40.f}, 1.f, Color(0.95f, 0.45f, 0.05f, 1.f), Color::White());
    GameObject* bar = Node("ProgressBack", clip, {0.5f, 0.f}, {0.f, 120.f}, {840.f, 18.f});
    Fill(bar, "white", Color(0.25f, 0.25f, 0.3f, 1.f));
    GameObject* progress = Node("Progress", bar, kMid, {0.f, 0.f}, {840.f, 18.f});
    Image* fill = Fill(progress, "white", Color(1.f, 0.8f, 0.2f, 1.f));
    fill->fillMethod = FillMethod::Horizontal;
    fill->SetFillAmount(0.f);
    Label("Countdown", clip, "", {0.5f, 0.f}, {0.f, 70.f}, {800.f, 50.f}, 34.f, Color(1.f, 0.85f, 0.3f, 1.f));
    GameObject* closeClip = Node("CloseButton", clip, {1.f, 1.f}, {-60.f, -60.f}, {64.f, 64.f});
    Fill(closeClip, "close", Color(1.f, 1.f, 1.f, 0.8f), true);
    closeClip->AddComponent<Button>()->AddListener(root, [this] { CloseFullScreen(); });
    clip->SetActive(false);
}

void HouseAdProvider::FillInterstitial() {
    if (!root_) Build();
    HouseCreative c;
    // Promotions take turns: with three of them, shows 1, 2 and 3 use entries 0, 1 and 2, and show
    // 4 returns to entry 0. With none supplied, the default creative gives blank texts and the
    // default colours.
    if (!creatives_.empty()) c = creatives_[static_cast<size_t>(shownPromotions_) % creatives_.size()];
    ++shownPromotions_;
    GameObject* card = Part("Interstitial/Card");
    if (!card) return;
    auto paint = [card](const char* path, Color color) {
        if (Transform* t = card->transform().Find(path))
            if (auto* img = t->gameObject()->GetComponent<Image>()) img->color = color;
    };
    auto write = [card](const char* path, const std::string& text) {
        if (Transform* t = card->transform().Find(path))
            if (auto* label = t->gameObject()->GetComponent<Text>()) label->SetText(text);
    };
    write("Title", c.title);
    write("Body", c.body);
    paint("Boat/Hull", c.hull);
    paint("Boat/Bow", c.hull);
    paint("Boat/Stripe", c.accent);
    // A deep blue card, tinted by the boat.
    if (auto* img = card->GetComponent<Image>())
        img->color = Color(0.04f + 0.12f * c.hull.r, 0.10f + 0.12f * c.hull.g, 0.26f + 0.12f * c.hull.b, 1.f);
}

// Brings the panels in line with the current state. It can be called at any time and as often as
// needed, since it changes no advert and queues nothing.
void HouseAdProvider::Refresh() {
    bool bottom = false, corner = false;
    for (const auto& [id, a] : adverts_) {
        if (!a.visible) continue;
        if (a.format == AdFormat::Banner) bottom = true;
        if (a.format == AdFormat::Rectangle) corner = true;
    }
    // Finds nothing when open_ is 0, which turns both full-screen panels off.
    auto open = adverts_.find(open_);
    const bool inter = open != adverts_.end() && open->second.format == AdFormat::Interstitial;
    const bool clip = open != adverts_.end() && open->second.format == AdFormat::Rewarded;
    if (!root_) {
        // No canvas is created until something has to be shown.
        if (!bottom && !corner && !inter && !clip) return;
        Build();
    }
    auto set = [this](const char* name, bool on) {
        // Switches a panel only when its state differs, as this runs every frame.
        if (GameObject* g = Part(name); g && g->activeSelf() != on) g->SetActive(on);
    };
    set("Banner", bottom);
    set("Rectangle", corner);
    set("Interstitial", inter);
    set("RewardedClip", clip);
    if (!clip) return;
    const Advert& a = open->second;
    const double t = std::max(0.0, Time::unscaledTime() - a.openedAt);
    // Share of the clip played, held at 1 during the extra second after the reward: 2.5 s of 5
    // gives 0.5.
    const float shown = static_cast<float>(std::min(1.0, t / kClipSeconds));
    if (GameObject* p = Part("RewardedClip/ProgressBack/Progress")) p->GetComponent<Image>()->SetFillAmount(shown);
    if (GameObject* c = Part("RewardedClip/Countdown")) {
        // Rounded up, so the count starts at 5 and never reads 0 before the time is up. The small
        // subtraction keeps a remainder of 4.0000001 from showing as 5.
        const int left = static_cast<int>(std::ceil(kClipSeconds - t - 1e-6));
        c->GetComponent<Text>()->SetText(a.rewarded ? "Reward earned!" : fmt::format("Reward in {} s", left));
    }
    if (GameObject* boat = Part("RewardedClip/Screen/Boat"))
        RectTransform::Of(boat)->anchoredPosition = {-240.f + 480.f * shown, -40.f};
}

}  // namespace platform
