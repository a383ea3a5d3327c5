#!/usr/bin/env bash
# End to end: the first half hour of two new players, in two real windows
# against the real server and the sample world. A warrior and a mage make
# their accounts and read the greeting; the warrior uses the four quick
# items, presses Scroll Lock on a screen with no room, gives silver, founds a
# guild and invites the mage from the player panel, promotes the mage and
# deposits silver (each panel updates at once), kills the mage in the fields
# (who dies and reads so in the chat log), walks into the elder and takes a
# quest, fights the practice rat, buys a shield and a helmet and sells bread,
# wears both (each in its box), taps an inventory slot, binds the item under
# the pointer to a quick item, drops an item and picks it up again (each says
# so), rests at the inn after leaving its question open for 40 s (the
# connection stays), loses the server and comes back, and finally closes the
# window at the title screen: the settings of the session are kept.
#
# The server's log witnesses what each client sent, each client's chat log
# what it told its player, and screenshots what it drew; all are kept in the
# output folder.
#
#   tests/e2e/playthrough_e2e.sh [build folder] [output folder]
set -euo pipefail

E2E_NAME=playthrough_e2e
# Founding a guild and the shop's wares within a newcomer's reach; time to log
# in on a busy machine.
E2E_SERVER_ARGS="--guild-price 10 --start-silver 300 --login-timeout 300"
# shellcheck source=tests/e2e/e2e_common.sh
source "$(dirname "$0")/e2e_common.sh"

WARRIOR_ROW=82 MAGE_ROW=102

# A fault of the route (a walk that does not arrive, a panel that does not
# open) ends the run at once. A defect the players would meet on their way
# (a wrong picture, a missing line) is noted and the run goes on, so that one
# run names every defect it meets; the run fails at the end if any was.
defects=()
defect() {  # what
  defects+=("$1")
  echo "$E2E_NAME: DEFECT: $1" >&2
  shot "defect-${#defects[@]}"
}
expect() {  # what is wrong otherwise, command...
  local what=$1
  shift
  "$@" || defect "$what"
}
# As expect, for what may take a while to show.
expect_soon() {  # what is wrong otherwise, command...
  local what=$1
  shift
  poll_until "$patience" "$@" || defect "$what"
}
status_h=$(identify -format "%h" "$game/data/status.png")
menu_top=$((576 - $(identify -format "%h" "$game/data/menu.png")))

# --- Geometry of the world view ----------------------------------------------

# The own tile, from the server's log: the last step or map entry.
where() {  # sets px, py
  local line
  line=$(grep -E "$user: step to [0-9]+,[0-9]+|$user entered map [0-9]+ at [0-9]+,[0-9]+" \
    "$out/server.log" | tail -1)
  line=${line##* }
  px=${line%,*} py=${line#*,}
}
# The screen centre of a tile, with the camera following the own character
# (still: its tile is px, py).
tile_x() { local s=$(($1 * 48)) own=$((px * 48)); echo $((s - (own < 360 ? 0 : own <= 600 ? own - 360 : 240) + 24)); }
tile_y() { local s=$(($1 * 48 - 16)) own=$((py * 48 - 16)); echo $((s - (own < 264 ? 0 : own <= 696 ? own - 264 : 432) + 24)); }

# Keys held for a moment, as a player presses them.
press() {  # xdotool key name
  xdotool keydown "$1"
  sleep 0.15
  xdotool keyup "$1"
  sleep 0.3
}

# Straight walks to a row or a column of the map, one tap a tile. A
# townsperson walking about may stand in the way for a while: the walk goes
# on once it has moved (a few tries, a few seconds apart).
go_row() {  # y
  local try
  for try in 1 2 3 4 5 6; do
    where
    [ "$py" = "$1" ] && return 0
    if [ "$py" -gt "$1" ]; then taps Up $((py - $1)); else taps Down $(($1 - py)); fi
    where
    [ "$py" = "$1" ] && return 0
    sleep 3
  done
  fail "$user stopped at $px,$py on the way to row $1"
}
go_column() {  # x
  local try
  for try in 1 2 3 4 5 6; do
    where
    [ "$px" = "$1" ] && return 0
    if [ "$px" -gt "$1" ]; then taps Left $((px - $1)); else taps Right $(($1 - px)); fi
    where
    [ "$px" = "$1" ] && return 0
    sleep 3
  done
  fail "$user stopped at $px,$py on the way to column $1"
}
# From anywhere in the middle of the town, east along the street into the
# Eastern Fields (which one enters at 0,9).
to_the_fields() {
  local entries
  entries=$(seen "$user entered map 6")
  go_row 7
  go_column 19
  go_row 9
  taps Right 2
  seen_more "$user entered map 6" "$entries" "$user did not reach the Eastern Fields"
}

# --- The side bar and the inventory --------------------------------------------

# The picture of objects.png cell n, as drawn (black is see-through).
object_cell() {  # picture number, file
  local columns
  columns=$(($(identify -format "%w" "$game/data/objects.png") / 48))
  convert "$game/data/objects.png" -crop "48x48+$((48 * ($1 % columns)))+$((48 * ($1 / columns)))" +repage "$work/$2.png"
}
# Pixels in which a 48x48 region of a shot (cut at the window's right edge)
# differs from an object picture, compared only where the picture is not
# black.
differs_from_object() {  # shot, x, y, picture number
  local w=$((800 - $2 < 48 ? 800 - $2 : 48))
  object_cell "$4" want-object
  convert "$work/want-object.png" -crop "${w}x48+0+0" +repage "$work/want-object.png"
  convert "$out/$1.png" -crop "${w}x48+$2+$3" +repage "$work/seen-object.png"
  pixels_unlike "$work/seen-object.png" "$work/want-object.png"
}
shows_object() {  # shot, x, y, picture number
  [ "$(differs_from_object "$@")" -le 60 ]
}

INVENTORY_TOP=48
# A slot's corner in the open inventory, and its middle.
slot_left() { echo $((23 + 48 * ($1 % 4))); }
slot_top() { echo $((INVENTORY_TOP + 68 + 48 * ($1 / 4))); }
slot_x() { echo $(($(slot_left "$1") + 24)); }
slot_y() { echo $(($(slot_top "$1") + 24)); }
open_inventory() {
  click 780 $((status_h + 16))  # Items
  shot inventory-opened
}

# --- Two players -----------------------------------------------------------------

warrior=$user
create_and_log_in "$WARRIOR_ROW"
keep_window warrior
greeting="Welcome to Arx, $warrior!"
chat_says "$greeting" 0 "the warrior was not greeted"

mage="m$((RANDOM % 9000 + 1000))"
user=$mage
open_client_window mage
create_and_log_in "$MAGE_ROW"
keep_window mage
chat_says "Welcome to Arx, $mage!" 0 "the mage was not greeted"

# --- Quick items: four items, each used by its own key ---------------------------
# A new character carries two health potions, a blood potion and bread in its
# first four slots, and the side bar shows each in its own box.
use_window warrior
user=$warrior
shot 2-sidebar
k=1
for picture in 7 7 8 31; do  # health, health, blood, bread
  expect "quick item $k does not show the item of slot $((k - 1))" \
    shows_object 2-sidebar 768 $((status_h + 48 + 48 * k)) "$picture"
  k=$((k + 1))
done
used_slot() {  # k
  local before slot
  before=$(seen "$warrior: USE_ITEM")
  xdotool key "ctrl+$1"  # a quick tap, as a player's
  poll_until 10 eval '[ "$(seen "$warrior: USE_ITEM")" -gt "$before" ]' || return 1
  slot=$(grep "$warrior: USE_ITEM" "$out/server.log" | tail -1 | sed -E 's/.*USE_ITEM ([0-9]+).*/\1/')
  [ "$slot" = $(($1 - 1)) ]
}
for k in 1 2 3 4; do
  expect "a quick Ctrl+$k did not use inventory slot $((k - 1))" used_slot "$k"
  sleep 0.6
done

# Scroll Lock where the screen has no room for the doubled window (1920 x
# 1080 < 1600 x 1192): the window and the remembered scale stay as they are.
prefs_before=$(cat "$client_folder/preferences.ini" 2>/dev/null || true)
press Scroll_Lock
press Scroll_Lock
press Scroll_Lock
sleep 1
prefs_kept() { [ "$(cat "$client_folder/preferences.ini" 2>/dev/null || true)" = "$prefs_before" ]; }
expect "Scroll Lock without room changed preferences.ini" prefs_kept

# The skill menu opens from the bottom bar and Escape closes it.
skills_area=150x54+51+522
shot 2-before-skills
click 75 586  # Skills
expect_change 2-before-skills 2-skill-menu "$skills_area" 100 "the skill menu did not open"
key Escape
skills_closed() { shot 2-skills-closed && [ "$(changed 2-before-skills 2-skills-closed "$skills_area")" -lt 50 ]; }
poll_until 10 skills_closed || { defect "Escape did not close the skill menu"; click 75 586; }

# --- Give silver, found a guild, invite from the player panel -----------------
# The two stand beside each other at the start.
read -r input_w input_h < <(identify -format "%w %h\n" "$game/data/input.png")
input_box="${input_w}x${input_h}+$((400 - input_w / 2))+$((298 - input_h / 2))"
asked() {  # shot
  picture_shown "$1" input.png $((400 - input_w / 2)) $((298 - input_h / 2))
}
# Types the answer into the question box and sends it with Enter, then waits
# until that question has gone (the box changes or closes), so that a
# question coming next is not typed into before it shows.
answer() {  # text
  typed_into "$input_box" "$1"
  region_shot answered "$input_box"
  key Return
  wait_until "$patience" "the question stayed after Enter" region_differs answered "$input_box"
}
click 25 586  # Menu
click 40 $((menu_top + 191 + 11))  # Give Silver
asked 3-give-to
answer "$mage"
asked 3-give-amount
answer "25"
seen_more "$warrior gives 25 silver to $mage" 0 "Give Silver gave nothing"

guild="Iron Oath"
click 25 586
click 40 $((menu_top + 219 + 11))  # New Guild
asked 4-guild-name
answer "$guild"
seen_more "$warrior founds the guild $guild" 0 "New Guild founded nothing"

# A right click on the mage opens the player panel; Invite invites, and the
# panel does not stay behind showing the old record.
mage_tile=$(grep "$mage entered map 5 at" "$out/server.log" | head -1)
mage_tile=${mage_tile##* }
where
read -r info_w info_h < <(identify -format "%w %h\n" "$game/data/playerinfo.png")
info_x=$((800 - info_w)) info_y=$((571 - info_h))
shot 5-before-inspect
right_click "$(tile_x "${mage_tile%,*}")" "$(tile_y "${mage_tile#*,}")"
picture_shown 5-player-panel playerinfo.png "$info_x" "$info_y"
click $((info_x + 21 + 53)) $((info_y + 318 + 12))  # Invite
seen_more "$warrior invites $mage to $guild" 0 "Invite on the player panel invited nobody"

# The mage answers at once (an invitation does not wait for ever).
use_window mage
user=$mage
join_w=$(identify -format "%w" "$game/data/joinreject.png")
click 780 $((status_h + 48))  # Guild
picture_shown 7-invited joinreject.png $((400 - join_w / 2)) 30
click $((400 - join_w / 2 + 47 + 50)) 106  # Join
seen_more "$mage joins the guild $guild" 0 "Join did not join the guild"

# The warrior's player panel is not left behind showing the old record.
use_window warrior
user=$warrior
panel_gone() {
  shot 6-after-invite
  [ "$(changed 5-before-inspect 6-after-invite "${info_w}x${info_h}+$info_x+$info_y")" -lt 300 ]
}
# (Escape closes a panel left open; with none open it would free the pointer.)
poll_until "$patience" panel_gone || { defect "the player panel stayed open after Invite"; key Escape; }

# --- The guild panel follows Promote and Deposit at once -------------------------
use_window warrior
user=$warrior
read -r guild_w guild_h < <(identify -format "%w %h\n" "$game/data/guildinfo.png")
guild_x=$((400 - guild_w / 2)) guild_y=$(((619 - guild_h) / 2))
members="180x40+$((guild_x + 25))+$((guild_y + 63))"
purse="150x16+$((guild_x + 232))+$((guild_y + 424))"
click 780 $((status_h + 48))  # Guild
picture_shown 8-guild-panel guildinfo.png "$guild_x" "$guild_y"
two_members() {
  shot 8-guild-panel
  [ "$(convert "$out/8-guild-panel.png" -crop "$members" +repage -fill black +opaque "rgb(255,255,255)" \
         -format "%[fx:round(mean*w*h)]" info:)" -gt 40 ]
}
wait_until "$patience" "the guild panel does not list two members" two_members
shot 9-before-pick
click $((guild_x + 80)) $((guild_y + 63 + 20 + 8))  # the mage's row
expect_change 9-before-pick 9-before-promote "$members" 5 "a click on the mage's row did not pick it"
read -r confirm_w confirm_h < <(identify -format "%w %h\n" "$game/data/confirm.png")
click $((guild_x + 386 + 53)) $((guild_y + 79 + 9))  # Promote
picture_shown 9-promote-asked confirm.png $((400 - confirm_w / 2)) $((298 - confirm_h / 2))
key y
chat_says "$mage has been promoted to Officer." 0 "Promote did not promote"
members_changed() { shot 10-promoted && [ "$(changed 9-before-promote 10-promoted "$members")" -gt 5 ]; }
expect_soon "the open guild panel still shows the old rank after Promote" members_changed

shot 11-before-deposit
click $((guild_x + 386 + 53)) $((guild_y + 249 + 9))  # Deposit
asked 11-deposit-asked
answer "5"
chat_says "$warrior has deposited 5 silver" 0 "Deposit put nothing in the purse"
purse_changed() { shot 12-deposited && [ "$(changed 11-before-deposit 12-deposited "$purse")" -gt 5 ]; }
expect_soon "the open guild panel still shows the old purse after Deposit" purse_changed
key Escape

# --- A death in the fields ---------------------------------------------------------
# The warrior walks east into the Eastern Fields, where players may fight,
# and a step further; the mage follows onto the cell behind, and the warrior
# turns and strikes until the mage falls.
to_the_fields
taps Right 1
use_window mage
user=$mage
to_the_fields
use_window warrior
user=$warrior
where
mage_at=$(grep "$mage entered map 6 at" "$out/server.log" | tail -1)
mage_at=${mage_at##* }
[ "$mage_at" = "$((px - 1)),$py" ] || fail "the mage stands at $mage_at, not behind the warrior at $px,$py"
xdotool key alt+Left
sleep 0.5
xdotool keydown Control_L
deadline=$((SECONDS + patience))
until [ "$(seen "$mage died")" -gt 0 ]; do
  [ "$SECONDS" -lt "$deadline" ] || { xdotool keyup Control_L; fail "the mage did not die"; }
  sleep 0.3
done
xdotool keyup Control_L
use_window mage
user=$mage
expect_soon "the mage's death is not in its chat log" chat_logged_more "You have died" 0
shot 13-mage-died

# --- The elder's quest -----------------------------------------------------------
# Back to town and up to Elder Maren, who stands on the street east of the
# lane; walking into her is talking to her, and she asks.
use_window warrior
user=$warrior
town_entries=$(seen "$warrior entered map 5")
taps Left 2
seen_more "$warrior entered map 5" "$town_entries" "the warrior did not come back to town"
go_column 17
go_row 8
go_column 14
press Left  # into her
picture_shown 14-elder-asks confirm.png $((400 - confirm_w / 2)) $((298 - confirm_h / 2))
key y
chat_says "Rats in the Pens" 0 "no quest was taken"

# --- The practice rat --------------------------------------------------------------
go_row 7
go_column 19
taps Up 4
grep -q "$warrior: step to 19,3" "$out/server.log" || fail "did not reach the gate at 19,3"
xdotool keydown Control_L
deadline=$((SECONDS + patience))
until grep -q "Rat [0-9]* on map 5 killed by $warrior" "$out/server.log"; do
  [ "$SECONDS" -lt "$deadline" ] || { xdotool keyup Control_L; fail "the warrior did not kill the rat"; }
  sleep 0.3
done
xdotool keyup Control_L
shot 15-rat-slain

# --- The shop: buy a shield and a helmet, sell bread ---------------------------
taps Down 4
taps Left 3
town_entries=$(seen "$warrior entered map 5")
taps Up 3
seen_more "$warrior entered map 10" 0 "the shop door did not lead into the shop"
sleep 2.5  # the game refuses steps for a moment after a map change
taps Up 3
read -r trade_w trade_h < <(identify -format "%w %h\n" "$game/data/trade.png")
trade_x=$((400 - trade_w / 2)) trade_y=$(((619 - trade_h) / 2))
picture_shown 16-wares trade.png "$trade_x" "$trade_y"
# The Buy and Sell buttons of each row stand at the panel's right edge.
for row in 4 5; do  # Wooden Shield, Iron Helmet
  before=$(seen "$warrior buys a")
  click $((trade_x + trade_w - 107 + 25)) $((trade_y + 7 + 57 * row + 24))  # Buy
  seen_more "$warrior buys a" "$before" "Buy on row $row bought nothing"
done
before=$(seen "$warrior sells a Bread")
click $((trade_x + trade_w - 57 + 25)) $((trade_y + 7 + 57 * 2 + 24))  # Sell bread
seen_more "$warrior sells a Bread" "$before" "Sell on the bread's row sold nothing"
key Escape

# --- Equipment, taps, quick binding, drop and pick up ---------------------------
# The pack: two potions, a blood potion and (sold) bread in slots 0-3, the
# sword and the vest in 4 and 5, the bought shield and helmet in 6 and 7.
open_inventory
inv_r=$((800 - $(identify -format "%w" "$game/data/inventory-right.png")))
for pair in "6 6 Wooden Shield" "7 19 Iron Helmet"; do
  read -r slot picture item <<<"$pair"
  shot 17-pack
  shows_object 17-pack "$(slot_left "$slot")" "$(slot_top "$slot")" "$picture" ||
    fail "slot $slot does not show the $item"
  before=$(chat_logged "You equip the $item.")
  click "$(slot_x "$slot")" "$(slot_y "$slot")"
  click $((inv_r + 55 + 53)) $((INVENTORY_TOP + 280 + 9))  # Use
  chat_says "You equip the $item." "$before" "Use did not equip the $item"
done
# Each in its own box of the figure: the helmet on the head, the shield at
# the side.
worn_right() {
  shot 18-worn
  shows_object 18-worn $((inv_r + 83)) $((INVENTORY_TOP + 66)) 19 &&
    shows_object 18-worn $((inv_r + 149)) $((INVENTORY_TOP + 131)) 6
}
expect_soon "the helmet and the shield are not each in their box" worn_right

# A tap: press and release with no time between, as a touchpad's tap-to-click.
xdotool mousemove --window "$window" "$(slot_x 2)" "$(slot_y 2)"
sleep 0.2
xdotool mousedown 1 mouseup 1
tapped() {
  shot 19-tapped
  [ "$(changed 18-worn 19-tapped "48x48+$(slot_left 2)+$(slot_top 2)")" -gt 100 ]
}
expect_soon "a tap on an inventory slot did not select it" tapped

# Ctrl+1 over the blood potion (slot 2) binds it to quick item 1, whatever is
# selected: first select slot 0, then point at slot 2.
click "$(slot_x 0)" "$(slot_y 0)"
xdotool mousemove --window "$window" "$(slot_x 2)" "$(slot_y 2)"
sleep 0.3
xdotool key ctrl+1
sleep 0.5
shot 20-bound
key Escape
shot 20-bound
expect "Ctrl+1 over the blood potion did not bind it to quick item 1" \
  shows_object 20-bound 768 $((status_h + 96)) 8

# The second health potion goes on the ground, and comes back.
open_inventory
before=$(chat_logged "You drop")
right_click "$(slot_x 1)" "$(slot_y 1)"
expect_soon "dropping an item said nothing" chat_logged_more "You drop" "$before"
key Escape
before=$(chat_logged "You pick up")
key Return
expect_soon "picking up an item said nothing" chat_logged_more "You pick up" "$before"

# --- The inn: a question left open for 40 s --------------------------------------
taps Down 4
seen_more "$warrior entered map 5" "$town_entries" "the doormat did not lead back to the town"
go_row 13
go_column 10
taps Down 5
taps Right 5
taps Up 2
seen_more "$warrior entered map 16" 0 "the inn door did not lead into the inn"
sleep 2.5
taps Up 1
taps Left 1
picture_shown 21-inn-asks confirm.png $((400 - confirm_w / 2)) $((298 - confirm_h / 2))
entered=$(seen "$warrior entered")
sleep 40  # the player thinks it over
key y
seen_more "$warrior takes a room" 0 "Y did not take the room"
same_session() { [ "$(seen "$warrior entered")" = "$entered" ]; }
expect "the connection was dropped and logged in again while the inn's question was open" same_session
kill -0 "$client" 2>/dev/null || fail "the warrior's client ended"

# --- The server goes and comes back ------------------------------------------------
server_pid=${pids[0]}
kill -KILL "$server_pid"
wait "$server_pid" 2>/dev/null || true
entries=$(seen "$warrior entered map")
(cd "$game/Server" && exec ./arx-server --address "$host" --log-level debug $E2E_SERVER_ARGS) \
  >>"$out/server.log" 2>&1 &
pids[0]=$!
entered_again() { [ "$(seen "$warrior entered map")" -gt "$entries" ]; }
wait_until $((patience + 60)) "the warrior did not log in again by itself" entered_again

# --- Settings survive a close at the title screen -----------------------------------
typed "/macro"
key Return
asked 23-macro-number
answer "3"
asked 23-macro-text
answer "see you at the inn"
sleep 1
server_pid=${pids[0]}
kill -KILL "$server_pid"
wait "$server_pid" 2>/dev/null || true
sleep 3
key Escape  # the overlay's way back to the title screen
expect_screen 22-title intro.png
kill -TERM "$client"  # closing the window: the same quit event as the close button
for _ in $(seq $((patience * 10))); do
  kill -0 "$client" 2>/dev/null || break
  sleep 0.1
done
! kill -0 "$client" 2>/dev/null || fail "the client did not end when its window was closed"
macro_kept() { sed -n 3p "$client_folder/settings.ini" 2>/dev/null | grep -q "see you at the inn"; }
expect "the macro set in the game was not saved when the window closed at the title screen" macro_kept

[ ${#defects[@]} = 0 ] || fail "${#defects[@]} defects met: $(printf '%s; ' "${defects[@]}")"

echo "$E2E_NAME: two players played their first half hour; screenshots in $out"
