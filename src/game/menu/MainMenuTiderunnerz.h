#pragma once
// The main menu's controller. Buttons of the menu scene call its public
// handlers; the scene sets up its public references. Each screen's handlers
// live in a file of their own:
//   MainMenuTiderunnerz.cpp   start, each frame, and moving between panels
//   MainMenuRaceSetup.cpp     race type, laps, racers and difficulty
//   MainMenuLevelSelect.cpp   level buttons and the loading screen
//   MainMenuDialogs.cpp       name prompt, achievements, exit, free cash, the
//                             cash panel's placements and the social links
//   MainMenuGarage.cpp        the boat showcase, buying and confirming a boat
//   MainMenuPaint.cpp         the 36 paint appliers of the showcase boats
//   MainMenuSettings.cpp      sound, vibration, control modes, the click sound
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menu/MenuServices.h"
#include "game/race/RaceEnums.h"

namespace game {

class MainMenuTiderunnerz : public engine::Component {
public:
    MainMenuTiderunnerz();

    // ===== Main menu: panels, race setup, levels, dialogs ==================
    // (fields in the order the scene knows them)
    engine::Ref<engine::Text> CashText;
    engine::Ref<engine::GameObject> MenuPanel, RaceModesPanel, RaceRulesPanel, RaceDifficultyPanel,
        EasyRaceSelectionPanel, MediumRaceSelectionPanel, HardRaceSelectionPanel;
    engine::Ref<engine::GameObject> BoatSelectionPanel;
    engine::Ref<engine::GameObject> PlayerNamePanel;
    engine::Ref<engine::GameObject> OptionPanel;
    engine::Ref<engine::GameObject> LoadingPanel;
    engine::Ref<engine::GameObject> AchievemntPanel, SocialPanel, QuitPanel;
    int LapCounter = 2;
    int AIRacerCounter = 5;
    engine::Ref<engine::Text> LapText, AiRacerText;
    engine::Ref<engine::GameObject> NotEnoughCash;
    engine::Ref<engine::GameObject> MenuCamera, BoatSelectionCamera;
    engine::Ref<engine::InputField> EnterPlyerName;
    int LevelLoadCounter = 0;
    int DifficultyCounter = 0;  // 0 none, 1 easy, 2 medium, 3 hard
    engine::Ref<engine::GameObject> ProfessionalAchiveLock, ExpertAchiveLock, LegendaryAchiveLock;
    engine::Ref<engine::GameObject> ProfessionalAchiveUnLock, ExpertAchiveUnLock, LegendaryAchiveUnLock;
    engine::Ref<engine::RectTransform> coinsPanel, coinsPanelDummy, coinsPanelDummy2;
    ServiceRef<MenuBannerAds> AdCallerScriptComboObj;
    ServiceRef<MenuRectangleBanner> rectAngleBannerAdScript;
    bool checkScreen = false;
    // Share pages of the social buttons (Android, iOS).
    std::string facebookLinkAndroid, facebookLinkIos, gplusLinkAndroid, gplusLinkIos, twitterLinkAndroid,
        twitterLinkIos;

    // --- Start, each frame, and moving between panels
    void OnFirstActive() override;
    void OnFrame() override;
    void OnDeactivate() override;
    void Play_Click();
    void Garage_Click();
    void Garage_Back_Click();
    void Option_Click();
    void OptionBack_Click();
    void Social_Btn_Click();
    void Social_Btn_Back_Click();
    void FalseStartLoading();  // delayed call
    void MyUpdateCaller();     // repeating delayed call

    // --- Race setup
    void CircuitRace_Click();
    void CheckPointRace_Click();
    void LapKockoutRace_Click();
    void RaceTypeBack_Click();
    void LapPlus_Click();
    void LapMinus_Click();
    void AiRacerPlus_Click();
    void AiRacerMinus_Click();
    void RaceRulesNext_Click();
    void RaceRulesBack_Click();
    void EasyDifficulty_Click();
    void MediumDifficulty_Click();
    void HardDifficulty_Click();
    void RaceDifficultyBack_Click();
    void CircuitRaceBack_Click();

    // --- Level select and loading
    void Level_1_Click();
    void Level_2_Click();
    void Level_3_Click();
    void Level_4_Click();
    void Level_5_Click();
    void Level_6_Click();
    void Level_7_Click();
    void Level_8_Click();
    void Level_9_Click();
    void Level_10_Click();
    void Level_11_Click();
    void Level_12_Click();
    // Level start for level 1..12.
    void LevelClick(int level);

    // --- Dialogs: name prompt, achievements, exit, free cash, cash panel, social
    void StartBtn_Click();
    void ShowAchivementBtn_Click();
    void AchivementBackBtn_Click();
    void ExitBtnClick();
    void ExitNoClick();
    void ExitYesClick();
    void FreeCashBtn_Click(int index);
    void CoinsPanelPositionManager(int index);
    void FBBtn_Click();
    void g_plusBtn_Click();
    void TwitterBtn_Click();

    // ===== Garage: showcase and purchase ===================================
    engine::Ref<engine::GameObject> BoatSelectBtn, BoatBuyBtn, BoatModifyBtn;
    engine::Ref<engine::GameObject> Boat2PriceText, Boat3PriceText, Boat4PriceText, Boat5PriceText, Boat6PriceText,
        Boat7PriceText, Boat8PriceText, Boat9PriceText;
    engine::Ref<engine::GameObject> Boat_1, Boat_2, Boat_3, Boat_4, Boat_5, Boat_6, Boat_7, Boat_8, Boat_9;
    int BoatSelCounter = 1;
    engine::Ref<engine::GameObject> BoatNextBtn, BoatPreviousBtn;
    engine::Ref<engine::GameObject> BoatCustomizeBtns_1, BoatCustomizeBtns_2, BoatCustomizeBtns_3, BoatCustomizeBtns_4,
        BoatCustomizeBtns_5, BoatCustomizeBtns_6, BoatCustomizeBtns_7, BoatCustomizeBtns_8, BoatCustomizeBtns_9;
    std::string ResourceName1, ResourceName2, ResourceName3, ResourceName4, ResourceName5, ResourceName6, ResourceName7,
        ResourceName8, ResourceName9;

    void BoatSelectPlus_Click();
    void BoatSelectMinus_Click();
    void BoatBuyBtn_Click();
    void BoatSelect_Click();
    void BoatSelectionMethod();

    static constexpr int kBoatPrices[10] = {0, 0, 15000, 30000, 40000, 50000, 60000, 70000, 80000, 90000};
    static bool BoatOwned(int boat);
    // The parts of boat 1..9 (nullptr or the empty name out of range).
    engine::GameObject* BoatModel(int boat) const;
    engine::GameObject* BoatPriceLabel(int boat) const;
    engine::GameObject* BoatSwatchGroup(int boat) const;
    const std::string& ResourceNameOf(int boat) const;

    // ===== Paint: counters, then one family per boat (target, four materials)
    int SpeederBoatMatSelCounter = 1, RocketBoatMatSelCounter = 1, RacerBoatMatSelCounter = 1,
        NewBoat1MatSelCounter = 1, NewBoat2MatSelCounter = 1, NewBoat3MatSelCounter = 1, NewBoat4MatSelCounter = 1,
        NewBoat5MatSelCounter = 1, JetskiBoat9MatSelCounter = 1;
    std::vector<engine::Ref<engine::GameObject>> SpeederBoat1Materials;
    PaintMaterial SpeederMatObj1, SpeederMatObj2, SpeederMatObj3, SpeederMatObj4;
    std::vector<engine::Ref<engine::GameObject>> RocketBoat2Materials;
    PaintMaterial RocketMatObj1, RocketMatObj2, RocketMatObj3, RocketMatObj4;
    std::vector<engine::Ref<engine::GameObject>> RacerBoat3Materials;
    PaintMaterial RacerMatObj1, RacerMatObj2, RacerMatObj3, RacerMatObj4;
    std::vector<engine::Ref<engine::GameObject>> NewBoat1Materials;
    PaintMaterial NewBoat1MatObj1, NewBoat1MatObj2, NewBoat1MatObj3, NewBoat1MatObj4;
    std::vector<engine::Ref<engine::GameObject>> NewBoat2Materials;
    PaintMaterial NewBoat2MatObj1, NewBoat2MatObj2, NewBoat2MatObj3, NewBoat2MatObj4;
    engine::Ref<PaintRenderer> NewBoat3Materials;
    PaintMaterial NewBoat3MatObj1, NewBoat3MatObj2, NewBoat3MatObj3, NewBoat3MatObj4;
    std::vector<engine::Ref<engine::GameObject>> NewBoat4Materials;
    PaintMaterial NewBoat4MatObj1, NewBoat4MatObj2, NewBoat4MatObj3, NewBoat4MatObj4;
    engine::Ref<PaintRenderer> NewBoat5Materials;
    PaintMaterial NewBoat5MatObj1, NewBoat5MatObj2, NewBoat5MatObj3, NewBoat5MatObj4;
    engine::Ref<PaintRenderer> JetskiBoat9Materials;
    PaintMaterial JetskiBoat9MatObj1, JetskiBoat9MatObj2, JetskiBoat9MatObj3, JetskiBoat9MatObj4;

    void SpeederMat1_Click();
    void SpeederMat2_Click();
    void SpeederMat3_Click();
    void SpeederMat4_Click();
    void RocketMat1_Click();
    void RocketMat2_Click();
    void RocketMat3_Click();
    void RocketMat4_Click();
    void RacerMat1_Click();
    void RacerMat2_Click();
    void RacerMat3_Click();
    void RacerMat4_Click();
    void NewBoat1Mat1_Click();
    void NewBoat1Mat2_Click();
    void NewBoat1Mat3_Click();
    void NewBoat1Mat4_Click();
    void NewBoat2Mat1_Click();
    void NewBoat2Mat2_Click();
    void NewBoat2Mat3_Click();
    void NewBoat2Mat4_Click();
    void NewBoat3Mat1_Click();
    void NewBoat3Mat2_Click();
    void NewBoat3Mat3_Click();
    void NewBoat3Mat4_Click();
    void NewBoat4Mat1_Click();
    void NewBoat4Mat2_Click();
    void NewBoat4Mat3_Click();
    void NewBoat4Mat4_Click();
    void NewBoat5Mat1_Click();
    void NewBoat5Mat2_Click();
    void NewBoat5Mat3_Click();
    void NewBoat5Mat4_Click();
    void JetSkiBoat9Mat1_Click();
    void JetSkiBoat9Mat2_Click();
    void JetSkiBoat9Mat3_Click();
    void JetSkiBoat9Mat4_Click();
    void SetBoatMaterialsInStart();

    // Calls applier `paint` (1..4) of boat `boat` (1..9); false when out of range.
    bool ApplyPaint(int boat, int paint);
    // The paint counter of a boat's family (0 for a boat outside 1..9).
    int PaintCounterOf(int boat) const;
    // Material `paint` (1..4) of boat `boat` (1..9); nullptr out of range.
    PaintMaterial* MaterialOf(int boat, int paint);

    // ===== Settings: sound, vibration, control modes =======================
    engine::Ref<engine::GameObject> SondOffBtn, SondONBtn;
    engine::Ref<engine::GameObject> BackgroundMusic;
    engine::Ref<ClickSoundSource> BtnClickSounds;
    std::string btn_click = "btn_click";
    engine::Ref<engine::GameObject> steering_btn, Buttons_Btn, Tilt_btn, Keyboard_btn;
    std::string controlSelectorSprite = "control_selected", controlNormalSprite = "control_normal";

    void SoundOnButton();
    void SoundOffButton();
    void SoundBtn_Click();
    void VibrationBtn_Click();
    void steering_crtl_btn();
    void Buttons_crtl_btn();
    void Tilt_crtl_btn();
    void Keyboard_crtl_btn();
    // Plays the click when the device and the sound setting allow it.
    void PlayClickSound();

private:
    // Start
    void ReportWiring() const;
    // Panels
    void ShowRaceFlowPanel(const engine::Ref<engine::GameObject>& shown);
    void HideRaceFlowPanels();
    void RefreshCash();
    void StoredBoatToCounter();
    // Race setup
    void RefreshCounters();
    void StepCounter(int& counter, int step, int low, int high);
    void ChooseRaceType(const engine::Ref<engine::GameObject>& panel, RaceType type);
    void ChooseDifficulty(const engine::Ref<engine::GameObject>& panel, int counter);
    // Levels
    engine::Routine Load();
    engine::Routine LoadNewScene();
    // Dialogs
    void CheckAchievement(int difficulty, const engine::Ref<engine::GameObject>& lock,
                          const engine::Ref<engine::GameObject>& unlock, int bonus);
    void TakePlacement(const engine::Ref<engine::RectTransform>& from);
    void OpenSocialLink(const std::string& android, const std::string& ios);
    // Paint
    void PaintBoat(int boat, int paint);
    // Settings
    void ApplySoundState();
    void MarkControlButton(const std::string& mode);

    std::shared_ptr<engine::AsyncOperation> loading_;
};

}  // namespace game
