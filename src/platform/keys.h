#pragma once
// PC set-1 scan codes as the Keyboard device reports them (the numbering of
// DirectInput's key codes). Extended keys (those sent with an E0 prefix) add 128.

namespace arx {

// clang-format off
enum ScanCode : int {
  KEY_ESCAPE = 1,
  KEY_1 = 2, KEY_2, KEY_3, KEY_4, KEY_5, KEY_6, KEY_7, KEY_8, KEY_9, KEY_0,
  KEY_MINUS = 12, KEY_EQUALS = 13, KEY_BACKSPACE = 14, KEY_TAB = 15,
  KEY_Q = 16, KEY_W, KEY_E, KEY_R, KEY_T, KEY_Y, KEY_U, KEY_I, KEY_O, KEY_P,
  KEY_LEFT_BRACKET = 26, KEY_RIGHT_BRACKET = 27, KEY_ENTER = 28, KEY_LEFT_CTRL = 29,
  KEY_A = 30, KEY_S, KEY_D, KEY_F, KEY_G, KEY_H, KEY_J, KEY_K, KEY_L,
  KEY_SEMICOLON = 39, KEY_APOSTROPHE = 40, KEY_BACKQUOTE = 41, KEY_LEFT_SHIFT = 42,
  KEY_BACKSLASH = 43,
  KEY_Z = 44, KEY_X, KEY_C, KEY_V, KEY_B, KEY_N, KEY_M,
  KEY_COMMA = 51, KEY_PERIOD = 52, KEY_SLASH = 53, KEY_RIGHT_SHIFT = 54, KEY_PAD_MULTIPLY = 55,
  KEY_LEFT_ALT = 56, KEY_SPACE = 57, KEY_CAPS_LOCK = 58,
  KEY_F1 = 59, KEY_F2, KEY_F3, KEY_F4, KEY_F5, KEY_F6, KEY_F7, KEY_F8, KEY_F9, KEY_F10,
  KEY_NUM_LOCK = 69, KEY_SCROLL_LOCK = 70,
  KEY_PAD_7 = 71, KEY_PAD_8 = 72, KEY_PAD_9 = 73, KEY_PAD_MINUS = 74,
  KEY_PAD_4 = 75, KEY_PAD_5 = 76, KEY_PAD_6 = 77, KEY_PAD_PLUS = 78,
  KEY_PAD_1 = 79, KEY_PAD_2 = 80, KEY_PAD_3 = 81, KEY_PAD_0 = 82,
  KEY_NON_US_BACKSLASH = 86, KEY_F11 = 87, KEY_F12 = 88,
  KEY_PAD_ENTER = 156, KEY_RIGHT_CTRL = 157,
  // The keypad's decimal key reads as 179, the code the typed-character table
  // expects for it.
  KEY_PAD_PERIOD = 179, KEY_PAD_DIVIDE = 181, KEY_PRINT_SCREEN = 183,
  KEY_RIGHT_ALT = 184, KEY_PAUSE = 197, KEY_HOME = 199, KEY_UP = 200, KEY_PAGE_UP = 201,
  KEY_LEFT = 203, KEY_RIGHT = 205, KEY_END = 207, KEY_DOWN = 208, KEY_PAGE_DOWN = 209,
  KEY_INSERT = 210, KEY_DELETE = 211, KEY_LEFT_GUI = 219, KEY_RIGHT_GUI = 220, KEY_MENU = 221,
};
// clang-format on

}  // namespace arx
