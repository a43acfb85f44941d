/*
 * Hands each button's pair of store addresses to the link opener shared with the social buttons,
 * which picks one by platform.
 */
#include "game/services/CrossPromoBtnScript.h"

#include "game/services/SocialScripttt.h"

namespace game {

void CrossPromoBtnScript::Game_1_Btn_Click() { SocialScripttt::OpenStoreLink(Game1Android, Game1Ios); }
void CrossPromoBtnScript::Game_2_Btn_Click() { SocialScripttt::OpenStoreLink(Game2Android, Game2Ios); }
void CrossPromoBtnScript::Game_3_Btn_Click() { SocialScripttt::OpenStoreLink(Game3Android, Game3Ios); }

}  // namespace game
