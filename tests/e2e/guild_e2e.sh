#!/usr/bin/env bash
# End to end: two real clients against the stand-in server, each in its own
# Xvfb. The first founds a guild from the menu and invites the second with
# /guildinvite; the second accepts through the side bar's guild button and
# the invitation prompt; the founder's guild panel then lists both members;
# and the second's /gc line reaches the founder's chat in the guild colour.
#
#   tests/e2e/guild_e2e.sh [build folder] [output folder]
set -euo pipefail

E2E_NAME=guild_e2e
E2E_SERVER_ARGS="--guild-price 10"
# shellcheck source=tests/e2e/e2e_common.sh
source "$(dirname "$0")/e2e_common.sh"

guild="Night Owls"
founder=$user
create_and_log_in 100
keep_window founder

member="g$((RANDOM % 9000 + 1000))"
user=$member
open_client_window member
create_and_log_in 100
keep_window member

# Founding: Menu, New Guild, the name typed into the question box.
use_window founder
menu_top=$((576 - $(identify -format "%h" "$game/data/menu.png")))
read -r input_w input_h < <(identify -format "%w %h\n" "$game/data/input.png")
input_box="${input_w}x${input_h}+$((400 - input_w / 2))+$((298 - input_h / 2))"
click 25 586
shot 2-menu
click 40 $((menu_top + 219 + 11))
picture_shown 3-asked input.png $((400 - input_w / 2)) $((298 - input_h / 2))
typed_into "$input_box" "$guild"
key Return
seen_more "$founder founds the guild $guild" 0 "New Guild founded nothing"

# Inviting from the chat line.
typed "/guildinvite $member"
key Return
seen_more "$founder invites $member to $guild" 0 "/guildinvite invited nobody"

# The member's guild button opens the invitation prompt; Join accepts.
use_window member
read -r status_h < <(identify -format "%h\n" "$game/data/status.png")
join_w=$(identify -format "%w" "$game/data/joinreject.png")
shot 4-invited
click 780 $((status_h + 48))
picture_shown 5-prompt joinreject.png $((400 - join_w / 2)) 30
click $((400 - join_w / 2 + 47 + 50)) 106
seen_more "$member joins the guild $guild" 0 "Join did not join the guild"

# The founder's guild panel lists both members.
use_window founder
shot 6-before-panel
click 780 $((status_h + 48))
read -r panel_w panel_h < <(identify -format "%w %h\n" "$game/data/guildinfo.png")
panel_x=$((400 - panel_w / 2)) panel_y=$(((619 - panel_h) / 2))
picture_shown 7-panel guildinfo.png "$panel_x" "$panel_y"
# Two member rows of text, white on the panel.
members_white=$(convert "$out/7-panel.png" -crop "180x40+$((panel_x + 25))+$((panel_y + 63))" +repage \
  -fill black +opaque "rgb(255,255,255)" -fill white -opaque white -format "%[fx:mean*w*h]" info:)
[ "${members_white%.*}" -gt 40 ] || fail "the guild panel shows no members ($members_white white pixels)"
key Escape

# Guild chat: the member's line reaches the founder in cyan (0, 255, 255).
cyan() {
  convert "$out/$1.png" -crop 768x576+0+0 +repage -fuzz 5% -fill white -opaque "rgb(0,255,255)" \
    -fill black +opaque white -format "%[fx:mean*w*h]" info:
}
shot 8-before-chat
before=$(cyan 8-before-chat)
use_window member
typed "/gc well met"
key Return
seen_more "$member talks to the guild $guild" 0 "/gc said nothing to the guild"
use_window founder
deadline=$((SECONDS + patience))
until shot 9-guild-chat && [ "$(cyan 9-guild-chat | cut -d. -f1)" -gt "$(( ${before%.*} + 100 ))" ]; do
  [ "$SECONDS" -lt "$deadline" ] || fail "no guild chat line in the founder's window"
  sleep 0.5
done

for who in founder member; do
  use_window "$who"
  kill -0 "$client" 2>/dev/null || fail "the $who's client ended"
done
echo "guild_e2e: $founder founded $guild, $member joined, the panel and guild chat showed; screenshots in $out"
