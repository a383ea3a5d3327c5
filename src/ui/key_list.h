#pragma once
// Every key and mouse action of the game, in the order the player learns
// them: "/keys" shows this table, and the README's table of "How to play" is
// checked against it row by row (tests/ui/key_list_test.cpp).

#include <array>
#include <string_view>

namespace arx {

struct KeyAction {
  std::string_view input;
  std::string_view action;
};

constexpr std::array KEY_ACTIONS{
    KeyAction{"Arrow keys", "walk; at a map edge with a neighbour, walk onto the next map"},
    KeyAction{"Alt + arrow", "turn in place"},
    KeyAction{"Ctrl (+ arrow)", "attack the way you face (or towards the arrow), every 500 ms"},
    KeyAction{"Ctrl+1 .. Ctrl+4",
              "use quick item 1 .. 4; in the inventory, bind the item under the pointer to it"},
    KeyAction{"Ctrl+minus, Ctrl+equals", "fewer or more chat lines"},
    KeyAction{"Tab", "use the selected skill again"},
    KeyAction{"Page Up, Page Down", "scroll the chat back and forth"},
    KeyAction{"Escape",
              "empty the chat line or cancel a drag; releasing it closes the menu or the skill "
              "menu, or else frees or captures the mouse pointer"},
    KeyAction{"Typing, Enter",
              "type on the chat line and say it; Enter on an empty line picks up what lies under "
              "you"},
    KeyAction{"Home, End",
              "bring back the lines you sent (the last 50), older and newer; past the newest the "
              "line is empty again"},
    KeyAction{"F1 .. F12",
              "put that macro on the chat line; a macro starting with \"!\" is sent at once "
              "(`/macro` edits them)"},
    KeyAction{"; ' ] [ on an empty line",
              "start a `/broadcast`, `/tell`, `/emote` or `/guildchat`"},
    KeyAction{"/help",
              "list the slash commands (game masters see theirs too, among them `/godmapedit`, "
              "which opens the map editor this client carries)"},
    KeyAction{"/keys", "list every key and mouse action (this table)"},
    KeyAction{"Keypad plus, Keypad minus", "effects volume up or down by 10"},
    KeyAction{"Shift + Keypad plus, Shift + Keypad minus", "music volume up or down by 10"},
    KeyAction{"Pause", "mute or unmute all sound"},
    KeyAction{"/volume",
              "show both volumes; `/volume music 40` and `/volume effects 80` set them (0 to "
              "100), `/volume mute` mutes or unmutes"},
    KeyAction{"Alt+Enter",
              "fullscreen on or off: the picture as large as whole steps allow, centred on "
              "black (remembered)"},
    KeyAction{"Scroll Lock",
              "the window at normal or double size, when the screen has room (remembered; "
              "also leaves `-small`)"},
    KeyAction{"Print Screen",
              "save the picture on the screen as a PNG file in `screenshots/` (the chat says "
              "which)"},
    KeyAction{"Left click on the map", "walk there; next to a creature, attack it"},
    KeyAction{"Right click on a being", "inspect it; on an empty tile next to you, attack"},
    KeyAction{"Hold the right button on empty ground and draw",
              "cast the skill whose gesture you drew"},
    KeyAction{"Bottom bar",
              "menu, skill menu, the selected skill, maximise, minimise; drag the bar to move the "
              "window"},
    KeyAction{"Status box (top right)",
              "click to cycle strength, endurance, wisdom and agility progress"},
    KeyAction{"Side bar (right)",
              "Items opens the inventory, Guild the guild panel, Rest rests; the four quick items "
              "below"},
};

}  // namespace arx
