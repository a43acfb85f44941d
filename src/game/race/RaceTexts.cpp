/*
 * Keeps the race's texts in constant tables and hands them out by language. The first index of
 * each table is the language number; the knock-out tables add a column for the race type and the
 * HUD table one for the word. Each lookup checks the language before it indexes, and the pointers
 * it returns are to string literals, so callers may keep them and must not free them.
 */
#include "game/race/RaceTexts.h"

namespace game::race_texts {

namespace {

// The number of rows in each table. When it is raised, every table needs a new row at the same
// place: a row left out compiles, but its entries are null pointers.
constexpr int kLanguages = 8;

// The one guard in front of the tables, whose index comes from a stored setting and may be any
// integer, a negative one included.
bool Valid(int language) { return language >= 0 && language < kLanguages; }

// Column of the knock-out tables: lap knockout, elimination, any other type.
int KnockoutColumn(RaceType type) {
    // These numbers are the columns of kTitle, kReason and kSuffix, so all three tables must keep
    // this order. The last column speaks of time running out, and a Checkpoints race, for example,
    // ends up there.
    if (type == RaceType::LapKnockout) return 0;
    if (type == RaceType::Elimination) return 1;
    return 2;
}

const char* const kStart[kLanguages] = {"GO!", "走！", "Gehen!", "¡Vamos!", "Aller!", "जाओ!", "行く！", "Ir!"};

const char* const kFinished[kLanguages] = {"RACE COMPLETED",  "比赛完成",   "Rennen beendet", "carrera completada",
                                           "course terminée", "दौड़ पूरी हुई", "レース終了",     "corrida completada"};

const char* const kTitle[kLanguages][3] = {
    {"KNOCKED OUT", "ELIMINATED", "TIMED OUT"},
    {"被踢出", "被淘汰", "时间到"},
    {"ausgeschlagen", "eliminiert", "Zeitüberschreitung"},
    {"noqueado", "eliminado", "caducado"},
    {"assommé", "éliminé", "Fin du temps"},
    {"पटक देना", "सफाया", "समय समााप्त"},
    {"ノックアウト", "排除", "タイムアウトしました"},
    {"nocauteado", "eliminado", "tempo esgotado"},
};

const char* const kReason[kLanguages][3] = {
    {"You were knocked out of the race.", "You were eliminated from the race.", "You ran out of time."},
    {"您被淘汰出赛了。", "您被淘汰了。", "你没时间了。"},
    {"Du wurdest aus dem Rennen geworfen.", "Sie wurden aus dem Rennen ausgeschlossen.", "Du hast keine Zeit mehr."},
    {"Fuiste eliminado de la carrera.", "Fuiste eliminado de la carrera.", "Te has quedado sin tiempo."},
    {"Vous avez été éliminé de la course.", "Vous avez été éliminé de la course.", "Vous avez manqué de temps."},
    {"आपको दौड़ से बाहर कर दिया गया।", "आपको दौड़ से हटा दिया गया।", "आपका समय पूर्ण हो चुका है।"},
    {"あなたはレースからノックアウトされました。", "あなたはレースから排除されました。",
     "あなたは時間を使い果たしました。"},
    {"Você foi eliminado da corrida.", "Você foi eliminado da corrida.", "Acabou seu tempo."},
};

const char* const kSuffix[kLanguages][3] = {
    {" knocked out.", " eliminated.", " timed out."},
    {"被踢出.", "被淘汰。", "时间到."},
    {"ausgeschlagen.", "eliminiert.", "Zeitüberschreitung."},
    {"noqueado.", "eliminado.", "caducado."},
    {"assommé.", "éliminé.", "Fin du temps."},
    {"पटक देना.", "सफाया कर दिया।", "समय समााप्त."},
    {"ノックアウト.", "排除されました。", "タイムアウトしました."},
    {"nocauteado.", "eliminado.", "tempo esgotado."},
};

// rank, lap, current, total, checkpoint, time, last, best, wrong way
const char* const kHud[kLanguages][9] = {
    {"Pos ", "Lap ", "Current ", "Total ", "CP ", "Time : ", "Last ", "Best ", "Wrong Way!"},
    {"位置 ", "搭接", "当前 ", "总 ", "检查站 ", "时间 ：", "持续 ", "最好 ", "错误道！"},
    {"Pos ", "Runde", "Aktuell ", "Gesamt ", "Kontrollpunkt ", "Zeit :", "Letzte ", "Beste ", "Falsche Weg!"},
    {"Pos ", "Regazo", "Actual ", "Total ", "control ", "Hora :", "Último ", "El mejor ", "¡Sentido Contrario!"},
    {"Pos ", "Tour", "Courant ", "Total ", "point de contrôle ", "Temps :", "Dernier ", "Meilleur ", "Fausse Route!"},
    {"स्थिति ", "गोद", "वर्तमान ", "कुल ", "जांच की चौकी ", "समय :", "अंतिम ", "श्रेष्ठ ", "गलत रास्ता!"},
    {"位置 ", "ラップ", "電流 ", "合計 ", "チェックポイント ", "時間：", "最終 ", "ベスト ", "間違った道！"},
    {"Pos ", "Colo", "Atual ", "Total ", "posto de controle ", "Tempo :", "Último ", "Melhor ", "Maneira errada!!"},
};

const char* const kKnockedOut[kLanguages] = {"Knocked Out", "被踢出",  "Ausgeschlagen", "Noqueado",
                                             "Assommé",     "पटक देना", "ノックアウト",  "Nocauteado"};
const char* const kRunning[kLanguages] = {"Running...",        "跑步...",      "Laufen...",     "Corriendo...",
                                          "Fonctionnement...", "चल रहा है ...", "ランニング...", "Corrida..."};

}  // namespace

const char* StartWord(int language) { return Valid(language) ? kStart[language] : nullptr; }
const char* FinishedText(int language) { return Valid(language) ? kFinished[language] : nullptr; }
// Language 2 with Elimination takes row 2, column 1: "eliminiert".
const char* KnockoutTitle(int language, RaceType type) {
    return Valid(language) ? kTitle[language][KnockoutColumn(type)] : nullptr;
}
const char* KnockoutReason(int language, RaceType type) {
    return Valid(language) ? kReason[language][KnockoutColumn(type)] : nullptr;
}
const char* KnockoutInfoSuffix(int language, RaceType type) {
    return Valid(language) ? kSuffix[language][KnockoutColumn(type)] : nullptr;
}
// The enumerator's value is the column, so HudWord and the rows of kHud must stay in the same
// order: Checkpoint is 4, which is "CP " in English. Only the language is checked, not the word.
const char* Hud(int language, HudWord word) {
    return Valid(language) ? kHud[language][static_cast<int>(word)] : nullptr;
}
// Callers have to test the result: a null pointer here means the language is unknown, not that the
// racer has no status.
const char* KnockedOutStatus(int language) { return Valid(language) ? kKnockedOut[language] : nullptr; }
const char* RunningStatus(int language) { return Valid(language) ? kRunning[language] : nullptr; }

}  // namespace game::race_texts
