// The menu's smaller screens and dialogs: achievements, the cash panel,
// social links, the new-boat and not-enough-cash notices, the daily reward,
// the name prompt, the consent dialog, the exit question and the loading panel.
#include "scenes/menu/MenuScene.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "game/menu/DailyRewardCheck.h"
#include "game/menu/DialogQueue.h"
#include "game/menu/NewBoatUnlockInform.h"
#include "game/menu/PrivacyPolicy.h"
#include "game/services/AdsCallerManager.h"
#include "game/state/levelLoadingMenuStart.h"

namespace scenes::menu_scene {

using namespace engine;

// Builds the menu's overlay screens under the canvas and connects them to the components that run
// them. Most builders store what the menu component needs in its fields and hide the finished
// screen; the name prompt, consent and loading panels are left as created. Dialog gives the
// pop-ups their common shape, a dim panel with a box that the caller fills through `box`. Order
// matters in two places: BuildCashPanel sets the CashText that BuildDailyReward copies, and
// BuildDialogQueue looks dialogs up by name, so it has to run after their builders.
GameObject* Dialog(MenuScene& s, const std::string& name, Vector2 size, GameObject*& box) {
    GameObject* p = s.ui.Panel(name, s.canvas, Style::kDim, true);
    box = s.ui.Box("Box", p, {0.f, 0.f}, size, Color::White());
    return p;
}

void BuildAchievements(MenuScene& s) {
    MainMenuTiderunnerz& m = *s.m;
    GameObject* p = s.TitledPanel("AchievemntPanel", "achievements");
    m.AchievemntPanel = p;
    // These five arrays are read with the same index, so a further achievement needs an entry at
    // the same position in each, two more fields in the menu component and a higher loop bound.
    const char* names[] = {"Professional", "Expert", "Legendary"};
    const char* ids[] = {"professional", "expert", "legendary"};
    const char* hows[] = {"professional_how", "expert_how", "legendary_how"};
    Ref<GameObject>* locked[] = {&m.ProfessionalAchiveLock, &m.ExpertAchiveLock, &m.LegendaryAchiveLock};
    Ref<GameObject>* unlocked[] = {&m.ProfessionalAchiveUnLock, &m.ExpertAchiveUnLock, &m.LegendaryAchiveUnLock};
    for (int i = 0; i < 3; ++i) {
        // The rows sit at y = 130, -10 and -150: a step of 140 for boxes 120 high leaves a gap of
        // 20.
        const float y = 130.f - 140.f * static_cast<float>(i);
        GameObject* row = s.ui.Box(names[i], p, {0.f, y}, {900.f, 120.f});
        *locked[i] = s.ui.Icon("Lock", row, "lock", {0.f, 0.5f}, {70.f, 0.f}, {90.f, 90.f})->gameObject();
        // The trophy takes exactly the lock's place and size, so only one of the two should be
        // active at a time. It starts hidden, which makes every row look locked until the menu
        // component switches the pair.
        GameObject* trophy =
            s.ui.Icon("UnLock", row, "trophy", {0.f, 0.5f}, {70.f, 0.f}, {90.f, 90.f}, Style::kAccent)->gameObject();
        trophy->SetActive(false);
        *unlocked[i] = trophy;
        s.ui.Label("Name", row, ids[i], kCenter, {60.f, 25.f}, {700.f, 50.f}, 34.f, Style::kAccent);
        s.ui.Label("How", row, hows[i], kCenter, {60.f, -25.f}, {700.f, 40.f}, 24.f);
    }
    s.Back(p, s.Call([](auto& c) { c.AchivementBackBtn_Click(); }));
    p->SetActive(false);
}

// Builds the share panel and fills in the six share links, one per network and platform, from a
// single listing address.
void BuildSocial(MenuScene& s) {
    MainMenuTiderunnerz& m = *s.m;
    GameObject* p = s.ui.Panel("SocialPanel", s.canvas, Style::kDim, true);
    m.SocialPanel = p;
    GameObject* box = s.ui.Box("Box", p, {0.f, 0.f}, {760.f, 380.f});
    s.ui.Label("Title", box, "follow_us", Builder::kTop, {0.f, -50.f}, {700.f, 60.f}, 40.f, Style::kAccent);
    // The button gets an empty caption because its letter is added below as a Value, which takes
    // literal text, while Label takes a text id.
    s.Btn("FacebookButton", box, "", kCenter, {-200.f, 10.f}, {140.f, 140.f}, s.Call([](auto& c) { c.FBBtn_Click(); }),
          "buttonRound", Color::White());
    // The new button is found again by the name given to Btn just above, and the result is used
    // unchecked, so both strings must change together. The same holds for the other two buttons.
    s.ui.Value("F", box->transform().Find("FacebookButton")->gameObject(), "f", kCenter, {0.f, 0.f}, {120.f, 120.f},
               80.f);
    s.Btn("GPlusButton", box, "", kCenter, {0.f, 10.f}, {140.f, 140.f}, s.Call([](auto& c) { c.g_plusBtn_Click(); }),
          "buttonRound", Color::White());
    s.ui.Value("G", box->transform().Find("GPlusButton")->gameObject(), "g+", kCenter, {0.f, 0.f}, {120.f, 120.f},
               64.f);
    s.Btn("TwitterButton", box, "", kCenter, {200.f, 10.f}, {140.f, 140.f},
          s.Call([](auto& c) { c.TwitterBtn_Click(); }), "buttonRound", Color::White());
    s.ui.Value("T", box->transform().Find("TwitterButton")->gameObject(), "t", kCenter, {0.f, 0.f}, {120.f, 120.f},
               80.f);
    s.Btn("BackButton", box, "back", Builder::kBottom, {0.f, 55.f}, {220.f, 66.f},
          s.Call([](auto& c) { c.Social_Btn_Back_Click(); }), "panel", Color::White());
    p->SetActive(false);
    // The address is already percent-encoded because it travels as the value of a query parameter
    // in each share link. The platform endings follow the same form: "%2Fandroid" is read back as
    // "/android". A plain "&" or "#" here would cut the parameter short.
    const std::string listing = "https%3A%2F%2Fplay.tiderunner.example.com%2Fstore";
    m.facebookLinkAndroid = "https://www.facebook.com/sharer/sharer.php?u=" + listing + "%2Fandroid";
    m.facebookLinkIos = "https://www.facebook.com/sharer/sharer.php?u=" + listing + "%2Fios";
    m.gplusLinkAndroid = "https://plus.google.com/share?url=" + listing + "%2Fandroid";
    m.gplusLinkIos = "https://plus.google.com/share?url=" + listing + "%2Fios";
    m.twitterLinkAndroid = "https://twitter.com/intent/tweet?text=Tiderunner&url=" + listing + "%2Fandroid";
    m.twitterLinkIos = "https://twitter.com/intent/tweet?text=Tiderunner&url=" + listing + "%2Fios";
}

void BuildCashPanel(MenuScene& s) {
    MainMenuTiderunnerz& m = *s.m;
    // These two nodes have no graphics; they only mark the places the cash panel can take, top
    // right and top left. They are the same size as the panel, so it can adopt either rectangle
    // without a change of layout.
    GameObject* home = s.ui.Node("CoinsPlacementHome", s.canvas, Builder::kTopRight, {-170.f, -50.f}, {300.f, 64.f});
    GameObject* store = s.ui.Node("CoinsPlacementStore", s.canvas, Builder::kTopLeft, {170.f, -50.f}, {300.f, 64.f});
    // Mind the pairing: the field ending in 2 holds the home place on the right, and the one
    // without a number holds the store place on the left.
    m.coinsPanelDummy2 = home->GetComponent<RectTransform>();
    m.coinsPanelDummy = store->GetComponent<RectTransform>();
    // The visible panel starts with the same anchor, offset and size as the home marker, so the
    // two sets of numbers have to stay equal.
    GameObject* coins = s.ui.Node("CoinsPanel", s.canvas, Builder::kTopRight, {-170.f, -50.f}, {300.f, 64.f});
    auto* bg = coins->AddComponent<Image>();
    bg->sprite = "panel";
    bg->color = Style::kPanel;
    // The background is display only and must not take pointer events from whatever lies beneath
    // it.
    bg->raycastTarget = false;
    s.ui.Icon("Coin", coins, "coin", {0.f, 0.5f}, {34.f, 0.f}, {48.f, 48.f});
    // The "0" is just the text until the balance is written. The daily reward component gets this
    // same text object, so a claimed reward can be shown here too.
    m.CashText = s.ui.Value("CashText", coins, "0", kCenter, {25.f, 0.f}, {230.f, 56.f}, 34.f, Style::kAccent);
    m.coinsPanel = coins->GetComponent<RectTransform>();
}

// Builds two separate notices, using one `box` variable for both in turn.
void BuildNotices(MenuScene& s) {
    MainMenuTiderunnerz& m = *s.m;
    GameObject* box = nullptr;
    GameObject* notice = Dialog(s, "NewBoatUnlockMSG", {720.f, 300.f}, box);
    s.ui.Icon("Boat", box, "star", Builder::kTop, {0.f, -60.f}, {80.f, 80.f}, Style::kAccent);
    s.ui.Label("Message", box, "new_boat", kCenter, {0.f, 0.f}, {680.f, 80.f}, 26.f);
    // The component lives on an object of its own, not on the notice, so hiding the notice does
    // not deactivate the component that has to show it again.
    auto* inform = World::Get().CreateObject("NewBoatNotice")->AddComponent<game::NewBoatUnlockInform>();
    inform->NewBoatUnlockMSG = notice;
    s.ui.MakeButton(
        "CrossButton", box, "", Builder::kTopRight, {-30.f, -30.f}, {56.f, 56.f}, inform,
        [inform] { inform->UnlockNewBoatInformMsg_Cross_Click(); }, "close", Color::White());
    s.ui.MakeButton("GarageButton", box, "garage", Builder::kBottom, {0.f, 55.f}, {260.f, 66.f}, &m,
                    [menu = &m, inform] {
                        // The notice is closed first so that it does not stay above the garage.
                        // The two calls after it are the same pair, in the same order, as on the
                        // main panel's garage button, so both ways in leave the cash panel in the
                        // same state.
                        inform->UnlockNewBoatInformMsg_Cross_Click();
                        menu->Garage_Click();
                        menu->CoinsPanelPositionManager(2);
                    });
    notice->SetActive(false);

    // Dialog overwrites `box` here, so anything meant for the new-boat notice has to be added
    // above this line.
    GameObject* cash = Dialog(s, "NotEnoughCash", {640.f, 260.f}, box);
    s.ui.Icon("Coin", box, "coin", Builder::kTop, {0.f, -55.f}, {70.f, 70.f});
    s.ui.Label("Message", box, "not_enough_cash", kCenter, {0.f, 0.f}, {600.f, 60.f}, 34.f, Style::kAccent);
    GameObject* cashRaw = cash;
    s.ui.MakeButton("OkButton", box, "ok", Builder::kBottom, {-130.f, 50.f}, {220.f, 64.f}, cash,
                    [cashRaw] { cashRaw->SetActive(false); });
    s.ui.MakeButton(
        "FreeCashButton", box, "free_cash", Builder::kBottom, {130.f, 50.f}, {240.f, 64.f}, &m,
        [menu = &m, cashRaw] {
            // The argument tells the handler where the request came from: 1 from this dialog, 0
            // from the main panel's own free cash button.
            menu->FreeCashBtn_Click(1);
            cashRaw->SetActive(false);
        },
        "button", Style::kAccent, 22.f);
    cash->SetActive(false);
    m.NotEnoughCash = cash;
}

// Builds the ten-day reward board. The component keeps the panel, the cash text, the tile images
// and the selector, and both buttons call it directly without going through the menu component.
void BuildDailyReward(MenuScene& s) {
    MainMenuTiderunnerz& m = *s.m;
    GameObject* box = nullptr;
    GameObject* p = Dialog(s, "DailyRewradPanel", {1120.f, 520.f}, box);
    auto* reward = World::Get().CreateObject("DailyReward")->AddComponent<game::DailyRewardCheck>();
    reward->DailyRewradPanel = p;
    // This copies the field as it is now, so the cash panel must already have been built; a
    // CashText assigned later would not reach the reward component.
    reward->cashText = m.CashText;
    s.ui.Label("Title", box, "daily_reward", Builder::kTop, {0.f, -50.f}, {900.f, 60.f}, 42.f, Style::kAccent);
    GameObject* tiles = s.ui.Node("Tiles", box, kCenter, {0.f, 10.f}, {1080.f, 300.f});
    for (int i = 0; i < 10; ++i) {
        // Ten tiles in two rows of five. For i = 7, col is 2 and row is 1, which puts day 8 at x =
        // -420 + 420 = 0 and y = 70 - 150 = -80.
        const int col = i % 5, row = i / 5;
        GameObject* tile = s.ui.Node("Day" + std::to_string(i + 1), tiles, kCenter,
                                     {-420.f + 210.f * static_cast<float>(col), 70.f - 150.f * static_cast<float>(row)},
                                     {190.f, 135.f});
        auto* image = tile->AddComponent<Image>();
        image->sprite = "panel";
        image->color = Color::White();
        image->raycastTarget = false;
        // The caption counts from 1 while RewardFor and the image list count from 0, so only the
        // number shown to the player is shifted.
        s.ui.Label("Label", tile, "day_n", Builder::kTop, {0.f, -22.f}, {180.f, 36.f}, 24.f, Style::kText, i + 1);
        s.ui.Icon("Coin", tile, "coin", kCenter, {-50.f, -20.f}, {40.f, 40.f});
        s.ui.Value("Amount", tile, std::to_string(game::DailyRewardCheck::RewardFor(i)), kCenter, {20.f, -20.f},
                   {110.f, 44.f}, 30.f, Style::kAccent);
        // Images are added in day order, so an image's index is the same zero-based day that
        // RewardFor takes.
        reward->dailyRewardNormalImages.push_back(image);
    }
    // The day on offer: a bright frame around its tile, which stays as clear as the others.
    reward->dailyRewardBorderSelector =
        s.ui.Icon("Selector", tiles, "white", kCenter, {-420.f, 70.f}, {206.f, 151.f}, Color::Clear());
    // The selector starts on day 1's tile. At 206 by 151 it reaches 8 beyond the 190 by 135 tile
    // on each side, and it must stretch to that shape whatever the sprite's own proportions.
    reward->dailyRewardBorderSelector->preserveAspect = false;
    GameObject* selector = reward->dailyRewardBorderSelector->gameObject();
    // Each bar is moved inwards by half its thickness so that its outer side lies flush with the
    // selector's edge. The opening left is 206 - 14 = 192 by 151 - 14 = 137, just 1 clear of the
    // tile on every side.
    const float edge = 7.f;
    const struct {
        const char* name;
        Vector2 anchor, position, size;
    } sides[] = {{"Top", Builder::kTop, {0.f, -edge / 2.f}, {206.f, edge}},
                 {"Bottom", Builder::kBottom, {0.f, edge / 2.f}, {206.f, edge}},
                 {"Left", {0.f, 0.5f}, {edge / 2.f, 0.f}, {edge, 151.f}},
                 {"Right", {1.f, 0.5f}, {-edge / 2.f, 0.f}, {edge, 151.f}}};
    // The bars are children of the selector, so moving the selector alone carries the whole frame
    // to another day.
    for (const auto& side : sides) {
        Image* bar = s.ui.Icon(side.name, selector, "white", side.anchor, side.position, side.size, Style::kAccent);
        bar->preserveAspect = false;
    }
    s.ui.MakeButton(
        "ClaimButton", box, "claim", Builder::kBottom, {150.f, 60.f}, {260.f, 72.f}, reward,
        [reward] { reward->DailyReward_Claim_Btn_Click(); }, "button", Color::White());
    s.ui.MakeButton(
        "LaterButton", box, "later", Builder::kBottom, {-150.f, 60.f}, {220.f, 72.f}, reward,
        [reward] { reward->DailyReward_Cancel_Btn_Click(); }, "panel", Color::White());
    p->SetActive(false);
}

// Builds the name prompt: an input field made of a background, the typed text, a hint and a caret,
// each handed to the InputField, which has no visuals of its own here.
void BuildNamePrompt(MenuScene& s) {
    MainMenuTiderunnerz& m = *s.m;
    GameObject* box = nullptr;
    GameObject* p = Dialog(s, "PlayerNamePanel", {720.f, 340.f}, box);
    m.PlayerNamePanel = p;
    s.ui.Label("Title", box, "enter_name", Builder::kTop, {0.f, -55.f}, {680.f, 60.f}, 38.f, Style::kAccent);
    GameObject* field = s.ui.Node("EnterPlyerName", box, kCenter, {0.f, 5.f}, {520.f, 76.f});
    auto* fieldBg = field->AddComponent<Image>();
    fieldBg->sprite = "white";
    fieldBg->color = Color(0.95f, 0.95f, 0.98f, 1.f);
    auto* input = field->AddComponent<InputField>();
    input->SetCharacterLimit(16);
    Text* typed =
        s.ui.Value("Text", field, "", kCenter, {0.f, 0.f}, {488.f, 70.f}, 34.f, Color(0.1f, 0.1f, 0.15f, 1.f));
    // Left alignment makes the name grow to the right from a fixed start; centred text would shift
    // with every letter.
    typed->alignment = TextAnchor::MiddleLeft;
    // The hint starts a little to the right, clear of the caret before it.
    Text* hint = s.ui.Label("Placeholder", field, "name_placeholder", kCenter, {8.f, 0.f}, {472.f, 70.f}, 34.f,
                            Color(0.5f, 0.5f, 0.55f, 1.f));
    // The hint's left edge is at 8 - 236 = -228 against -244 for the typed text, so it starts 16
    // further right, while both end at 244. A change to either width has to keep this gap.
    hint->alignment = TextAnchor::MiddleLeft;
    input->textComponent = typed;
    // The field takes the hint's whole object, not its text, so the hint can be switched on and
    // off without touching its wording.
    input->placeholder = hint->gameObject();
    // The caret blinks after the last letter while the field has the focus.
    Image* caret = s.ui.Icon("Caret", typed->gameObject(), "white", kCenter, {0.f, 0.f}, {3.f, 44.f},
                             Color(0.1f, 0.1f, 0.15f, 1.f));
    caret->preserveAspect = false;
    // The caret is a child of the typed text, so its position is measured within that text. It
    // starts hidden because the field does not have the focus yet.
    caret->gameObject()->SetActive(false);
    input->caret = caret->GetComponent<RectTransform>();
    m.EnterPlyerName = input;
    s.Btn("StartButton", box, "start", Builder::kBottom, {0.f, 60.f}, {260.f, 72.f},
          s.Call([](auto& c) { c.StartBtn_Click(); }), "button", Color::White());
}

// Builds the consent dialog. Both buttons go straight to the PrivacyPolicy component, which also
// holds the dialog, so nothing is stored in the menu component and the dialog is not hidden here.
void BuildConsent(MenuScene& s) {
    GameObject* box = nullptr;
    GameObject* p = Dialog(s, "PrivacyDialog", {860.f, 420.f}, box);
    auto* policy = World::Get().CreateObject("Consent")->AddComponent<game::PrivacyPolicy>();
    policy->privacyPolicyDialogue = p;
    s.ui.Label("Title", box, "privacy_title", Builder::kTop, {0.f, -55.f}, {800.f, 60.f}, 38.f, Style::kAccent);
    s.ui.Label("Body", box, "privacy_body", kCenter, {0.f, 20.f}, {800.f, 150.f}, 24.f);
    s.ui.MakeButton(
        "ReadPolicyButton", box, "read_policy", Builder::kBottom, {-170.f, 60.f}, {300.f, 72.f}, policy,
        [policy] { policy->ShowPrivacyClicked(); }, "panel", Color::White(), 24.f);
    s.ui.MakeButton(
        "AcceptButton", box, "accept", Builder::kBottom, {170.f, 60.f}, {300.f, 72.f}, policy,
        [policy] { policy->AgreeBtnClicked(); }, "button", Color::White());
}

void BuildQuit(MenuScene& s) {
    MainMenuTiderunnerz& m = *s.m;
    GameObject* box = nullptr;
    GameObject* p = Dialog(s, "QuitPanel", {680.f, 300.f}, box);
    m.QuitPanel = p;
    s.ui.Label("Question", box, "quit_question", kCenter, {0.f, 40.f}, {640.f, 80.f}, 30.f);
    s.Btn("YesButton", box, "yes", Builder::kBottom, {-140.f, 60.f}, {220.f, 72.f},
          s.Call([](auto& c) { c.ExitYesClick(); }), "button", Color(1.f, 0.45f, 0.45f, 1.f));
    // Hiding the panel is done here after the menu's own handler, as the counterpart of the main
    // panel's exit button, which shows it after ExitBtnClick.
    s.Btn("NoButton", box, "no", Builder::kBottom, {140.f, 60.f}, {220.f, 72.f}, s.Call([](auto& c) {
        c.ExitNoClick();
        SetActive(c.QuitPanel, false);
    }),
          "button", Color::White());
    p->SetActive(false);
}

// Hands the dialogs to the queue in order of priority. Each is found under the canvas by its exact
// name, so renaming a dialog in its builder means renaming it in this list as well.
void BuildDialogQueue(MenuScene& s) {
    auto* queue = World::Get().CreateObject("DialogQueue")->AddComponent<game::DialogQueue>();
    // Top first: what the player just asked for, then the first-launch questions in their order.
    const std::string order[] = {"QuitPanel",       "NotEnoughCash",    game::AdsCallerManager::kMenuNoVideo,
                                 "LinksPanel",      "SocialPanel",      "PrivacyDialog",
                                 "PlayerNamePanel", "DailyRewradPanel", "NewBoatUnlockMSG"};
    for (const std::string& name : order) {
        // A name that is not found is logged and skipped; the dialogs after it move up, so their
        // relative order is kept.
        if (Transform* t = s.canvas->transform().Find(name))
            queue->dialogs.emplace_back(t->gameObject());
        else
            Log::Warning("menu: dialog {} not found; it is shown without waiting its turn", name);
    }
}

// Builds the loading panel, using a scrollbar as a progress bar whose handle is the coloured fill.
void BuildLoading(MenuScene& s) {
    MainMenuTiderunnerz& m = *s.m;
    GameObject* p = s.ui.Panel("LoadingPanel", s.canvas, Color(0.03f, 0.07f, 0.15f, 1.f), true);
    m.LoadingPanel = p;
    s.ui.Label("Title", p, "title", kCenter, {0.f, 120.f}, {900.f, 100.f}, 72.f, Style::kAccent);
    Text* label = s.ui.Label("LoadingText", p, "loading", kCenter, {0.f, -40.f}, {600.f, 50.f}, 32.f);
    GameObject* bar = s.ui.Node("LoadingBar", p, kCenter, {0.f, -110.f}, {700.f, 36.f});
    auto* barBg = bar->AddComponent<Image>();
    barBg->sprite = "panel";
    barBg->color = Color(0.15f, 0.2f, 0.3f, 1.f);
    auto* scrollbar = bar->AddComponent<Scrollbar>();
    // The bar only reports progress, so the player must not be able to drag it.
    scrollbar->SetInteractable(false);
    GameObject* handle = World::Get().CreateObject("Handle", bar);
    RectTransform::Of(handle)->Stretch();
    auto* fill = handle->AddComponent<Image>();
    fill->sprite = "white";
    fill->color = Style::kAccent;
    fill->raycastTarget = false;
    scrollbar->handleRect = handle->GetComponent<RectTransform>();
    // With value 0 the handle stays at the start of the bar, and with size 0 it has no length, so
    // the bar begins empty. Raising the size then makes the fill grow from that end.
    scrollbar->SetValue(0.f);
    scrollbar->SetSize(0.f);
    // Unlike the notice, reward and consent components, this one sits on the panel it serves, so
    // it is active only when the panel is.
    auto* loop = p->AddComponent<game::levelLoadingMenuStart>();
    loop->slider = scrollbar;
    loop->loadingTxt = label;
}

}  // namespace scenes::menu_scene
