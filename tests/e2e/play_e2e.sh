#!/usr/bin/env bash
# End to end: the real client against the stand-in server under Xvfb, driven by
# real clicks and key presses. A new mage logs in, walks with the arrow keys to
# the rat penned behind the town shop, fights it with Ctrl and with a click,
# casts from the skill menu, with Tab, with a drawn gesture and with a typed
# slash command, inspects it with a right click, buys a potion at the shop
# counter, walks to the next map and click-walks across it, talks, lists who
# is online and opens the inventory. The server's log is the witness of what
# the client sent; screenshots of every stage are kept in the output folder.
#
#   tests/e2e/play_e2e.sh [build folder] [output folder]
set -euo pipefail

E2E_NAME=play_e2e
# shellcheck source=tests/e2e/e2e_common.sh
source "$(dirname "$0")/e2e_common.sh"

create_and_log_in 100  # the second class: the mage, who has blood for spells
grep -q "$user entered map 5 at 9,10" "$out/server.log" ||
  fail "$user did not start in the town at 9,10"
xdotool mousemove --window "$window" 400 300

casts() { seen "$user: $1"; }

shot 2-town
# Up the lane, east along the street and up between the shop and the hedge to
# the gate of the rat's pen.
taps Up 3
taps Right 10
taps Up 4
grep -q "$user: step to 19,3" "$out/server.log" || fail "did not reach the gate at 19,3"
expect_change 2-town 3-at-the-pen 768x576+0+0 100 "the view did not follow the walk"

# Ctrl attacks the way the character faces: up, at the rat.
before=$(seen "ATTACK 1 from 19,3")
xdotool keydown Control_L
sleep 0.3
xdotool keyup Control_L
seen_more "ATTACK 1 from 19,3" "$before" "no attack on the rat after Ctrl"
sleep 0.6

# A click on the rat's tile, right above the character (screen 672..719, 96..143
# with the view scrolled to the map's right edge).
before=$(seen "ATTACK 1 from 19,3")
click 695 115
seen_more "ATTACK 1 from 19,3" "$before" "no attack on the rat after clicking it"
shot 4-fought

# A right click on the rat describes it in the chat box.
right_click 695 115
expect_change 4-fought 5-inspected 700x40+0+540 5 "no chat line after the right click"

# The skill menu: open it from the bottom bar, choose Fire Bolt (the list runs
# from Z to A upwards, so it is the top row of three), then cast it with the
# skill button next to the menu button.
click 75 586
expect_change 5-inspected 6-skill-menu 150x54+51+522 100 "the skill menu is not shown"
click 75 530
before=$(casts "Fire Bolt")
click 135 586
seen_more "$user: Fire Bolt" "$before" "no Fire Bolt from the skill button"
sleep 1

# Tab repeats the chosen skill.
before=$(casts "Fire Bolt")
key Tab
seen_more "$user: Fire Bolt" "$before" "no Fire Bolt from Tab"
sleep 1

# A gesture: press the right button on empty ground (the pointer jumps to the
# pad), stroke right in small moves, release.
before=$(casts "Fire Bolt")
xdotool mousemove --window "$window" 300 300
sleep 0.2
xdotool mousedown 3
sleep 0.3
for _ in $(seq 14); do
  xdotool mousemove_relative -- 10 0
  sleep 0.05
done
shot 7-gesture
xdotool mouseup 3
seen_more "$user: Fire Bolt" "$before" "the stroke to the right did not cast Fire Bolt"
[ "$(changed 6-skill-menu 7-gesture 300x300+234+138)" -gt 100 ] || fail "no gesture pad while drawing"
shot 8-cast

# Typed on the chat line: the skill command casts by name, whatever its case.
sleep 1
before=$(casts "Fire Bolt")
typed "/skill fire BOLT"
key Return
seen_more "$user: Fire Bolt" "$before" "typing /skill fire BOLT did not cast Fire Bolt"

# The walk below starts where the fight left the character.
[ "$(seen "$user died")" = 0 ] || fail "the character died in the practice fight and starts elsewhere"

# Shopping: down to the street, west to the shop's door and in; stepping up to
# the counter opens its wares, and the first row's Buy button buys a potion.
taps Down 4
taps Left 3
taps Up 3
seen_more "$user entered map 10 at 10,12" 0 "the shop door did not lead into the shop"
taps Up 3
expect_change 8-cast 9-shop 480x400+160+60 300 "no wares at the counter"
before=$(seen "$user buys a Health Potion")
click 558 88
seen_more "$user buys a Health Potion" "$before" "the Buy button bought nothing"
key Escape

# Out through the doormat, west along the street and up the lane out of town.
taps Down 4
seen_more "$user entered map 5 at 16,6" 0 "the doormat did not lead back to the town"
taps Left 6
taps Up 7
seen_more "$user entered map 2 " 0 "the walk north did not reach the next map"
expect_change 9-shop 10-next-map 768x576+0+0 300 "the view did not change with the map"

# Click-walk: hold the left button on the path eight tiles up (the character
# arrives at 10,20 and the view shows the map's lower part); it walks there on
# its own.
grep -q "$user entered map 2 at 10,20" "$out/server.log" || fail "did not arrive at 10,20"
steps=$(seen "$user: step to")
xdotool mousemove --window "$window" 384 154 mousedown 1
walked_five() { [ "$(seen "$user: step to")" -ge $((steps + 5)) ]; }
poll_until 30 walked_five || { xdotool mouseup 1; fail "holding the button on the map walked fewer than five steps"; }
xdotool mouseup 1
expect_change 10-next-map 11-click-walked 768x576+0+0 100 "the view did not follow the click-walk"

# Talking: a typed line is said on the map and comes back in the chat box.
xdotool mousemove --window "$window" 400 300
shot 12-before-talk
typed "hello there"
key Return
expect_change 12-before-talk 13-said 700x40+0+540 5 "the said line is not in the chat box"

# /who: the server's list of everyone online opens the text viewer, and
# Escape pages past its end, which closes it.
typed "/who"
key Return
expect_change 13-said 14-who 300x300+250+60 200 "/who showed no list"
key Escape
expect_change 14-who 15-who-closed 300x300+250+60 200 "Escape left the list open"

# The side bar's Items button opens the inventory; Escape closes it.
click 783 78
xdotool mousemove --window "$window" 400 300
expect_change 15-who-closed 16-inventory 190x380+23+116 200 "Items showed no inventory"
key Escape
expect_change 16-inventory 17-inventory-closed 190x380+23+116 200 "Escape left the inventory open"

# /delete asks twice before anything is sent; N answers the first question
# no, and the world goes on drawing under the question.
typed "/delete"
key Return
expect_change 17-inventory-closed 18-delete-asked 300x120+250+238 200 "/delete asked nothing"
key n
expect_change 18-delete-asked 19-delete-declined 300x120+250+238 200 "N left the question open"
! grep -q "DELETE_CHARACTER" "$out/server.log" || fail "the character deletion was sent after a no"

# Escape toggles the pointer capture: in one state the pointer cannot leave
# the window, in the other it can.
pointer_outside() {
  # A point of the screen below and right of the window.
  xdotool mousemove $((X + 840)) $((Y + 636))
  sleep 0.3
  local where
  where=$(xdotool getmouselocation | sed -E 's/^x:([0-9]+) y:([0-9]+).*/\1 \2/')
  [ "${where% *}" -ge $((X + 800)) ] || [ "${where#* }" -ge $((Y + 596)) ]
}
key Escape
first=$(pointer_outside && echo free || echo held)
xdotool mousemove --window "$window" 400 300
key Escape
second=$(pointer_outside && echo free || echo held)
[ "$first" != "$second" ] || fail "Escape did not change the pointer capture (the pointer stayed $first)"
echo "play_e2e: Escape turned the pointer from $first to $second"

kill -0 "$client" 2>/dev/null || fail "the client ended"
echo "play_e2e: $user walked, fought, cast four ways, inspected, changed maps, shopped, talked, used the panels and declined a question; screenshots in $out"
