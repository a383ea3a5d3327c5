// Skills: the list every player knows (with gesture patterns drawn in
// 30-pixel steps) and what casting one does.
#pragma once

#include <string>
#include <string_view>

#include "lib/game.h"
#include "lib/world.h"

namespace arx::server {

// The SKILL_LIST payload: name, number and gesture pattern of each skill.
std::string SkillListPayload();

// USE_SKILL: a skill number.
void HandleUseSkill(Game& game, Player& player, std::string_view payload);

}  // namespace arx::server
