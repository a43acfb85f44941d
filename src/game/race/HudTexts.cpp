/*
 * Holds the translated HUD words and builds the place headline. Label is a bounds-checked lookup
 * in a table indexed by language and then by HudLabel, while PlaceHeadline assembles its text from
 * the number, the language's ordinal form and a mark for a win. The language number picks both the
 * table row and the switch case, so a new language needs an entry in each and a larger kLanguages.
 */
#include "game/race/HudTexts.h"

namespace game::hud_texts {

namespace {

constexpr int kLanguages = 8;
constexpr int kLabels = static_cast<int>(HudLabel::Count);

// Rows follow the language numbers and columns the order of HudLabel. A row with too few words
// still compiles and leaves null pointers at its end, so a new label has to be added to every row
// at the same position.
const char* const kLabel[kLanguages][kLabels] = {
    {"PAUSED", "Resume", "Restart", "Menu", "Sound", "Vibration", "Controls", "Wheel", "Buttons", "Tilt", "Keyboard",
     "Pos", "Racer", "Boat", "Best lap", "Time", "Win to open the next level"},
    {"已暂停", "继续", "重新开始", "菜单", "声音", "振动", "操控", "方向盘", "按钮", "倾斜", "键盘", "名次", "车手",
     "船", "最佳单圈", "时间", "获胜才能解锁下一关"},
    {"PAUSE", "Weiter", "Neustart", "Menü", "Ton", "Vibration", "Steuerung", "Lenkrad", "Tasten", "Neigen", "Tastatur",
     "Pos", "Fahrer", "Boot", "Beste Runde", "Zeit", "Gewinne, um das nächste Level zu öffnen"},
    {"PAUSA", "Continuar", "Reiniciar", "Menú", "Sonido", "Vibración", "Controles", "Volante", "Botones", "Inclinar",
     "Teclado", "Pos", "Piloto", "Barco", "Mejor vuelta", "Tiempo", "Gana para abrir el siguiente nivel"},
    {"PAUSE", "Reprendre", "Recommencer", "Menu", "Son", "Vibration", "Commandes", "Volant", "Boutons", "Inclinaison",
     "Clavier", "Pos", "Pilote", "Bateau", "Meilleur tour", "Temps", "Gagne pour ouvrir le niveau suivant"},
    {"रुका हुआ", "जारी रखें", "फिर से शुरू", "मेनू", "ध्वनि", "कंपन", "नियंत्रण", "स्टीयरिंग", "बटन", "झुकाव", "कीबोर्ड", "स्थान", "रेसर",
     "नाव", "सर्वश्रेष्ठ लैप", "समय", "अगला स्तर खोलने के लिए जीतें"},
    {"一時停止", "再開", "リスタート", "メニュー", "サウンド", "振動", "操作", "ハンドル", "ボタン", "傾き",
     "キーボード", "順位", "レーサー", "ボート", "ベストラップ", "タイム", "勝って次のレベルを開こう"},
    {"PAUSADO", "Continuar", "Reiniciar", "Menu", "Som", "Vibração", "Controles", "Volante", "Botões", "Inclinar",
     "Teclado", "Pos", "Piloto", "Barco", "Melhor volta", "Tempo", "Vença para abrir o próximo nível"},
};

// Hindi writes the first eight places as words.
const char* const kHindiPlaces[8] = {"पहला", "दूसरा", "तीसरा", "चौथा", "पाँचवाँ", "छठा", "सातवाँ", "आठवाँ"};

std::string English(int place) {
    // The last two digits are tested first, since 11 to 13 break the pattern: 21 gives "21st", but
    // 111 gives "111th".
    const int tens = place % 100, ones = place % 10;
    const char* suffix = tens >= 11 && tens <= 13 ? "th"
                         : ones == 1              ? "st"
                         : ones == 2              ? "nd"
                         : ones == 3              ? "rd"
                                                  : "th";
    return std::to_string(place) + suffix;
}

}  // namespace

const char* Label(int language, HudLabel label) {
    const int k = static_cast<int>(label);
    // HudLabel::Count equals kLabels and so gives nullptr too.
    if (language < 0 || language >= kLanguages || k < 0 || k >= kLabels) return nullptr;
    return kLabel[language][k];
}

std::string PlaceHeadline(int language, int place) {
    if (place < 1 || language < 0 || language >= kLanguages) return "";
    const bool win = place == 1;
    const std::string n = std::to_string(place);
    switch (language) {
        case 0:
            return English(place) + (win ? "!" : "");
        case 1:
            return "第" + n + "名" + (win ? "！" : "");
        case 2:
            return n + ". Platz" + (win ? "!" : "");
        case 3:
            return win ? "¡1.º!" : n + ".º";
        case 4:
            return win ? "1er !" : n + "e";
        // Places above 8 have no word here and show the bare number: 9 gives "9".
        case 5:
            return std::string(place <= 8 ? kHindiPlaces[place - 1] : n.c_str()) + (win ? "!" : "");
        case 6:
            return n + "位" + (win ? "！" : "");
        // The range check above leaves language 7 alone for this branch.
        default:
            return n + "º" + (win ? "!" : "");
    }
}

}  // namespace game::hud_texts
