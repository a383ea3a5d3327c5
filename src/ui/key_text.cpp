#include "ui/key_text.h"

#include <array>

#include "core/ClientGlobals.h"
#include "platform/keys.h"
#include "platform/platform.h"

namespace arx {

namespace {

struct TypedKey {
  char base;
  char shifted;              // 0: letters, shifted by case
  std::array<int, 2> codes;  // 0: no second code
};

// In the order the keys are offered: keys that went down in the same pass come
// out in this order, whatever order they were pressed in.
constexpr std::array<TypedKey, 47> KEY_MAP{{
    {'0', ')', {11, 82}}, {'1', '!', {2, 79}},  {'2', '@', {3, 80}},   {'3', '#', {4, 81}},
    {'4', '$', {5, 75}},  {'5', '%', {6, 76}},  {'6', '^', {7, 77}},   {'7', '&', {8, 71}},
    {'8', '*', {9, 72}},  {'9', '(', {10, 73}}, {'-', '_', {12, 0}},   {'=', '+', {13, 0}},
    {'/', '?', {53, 0}},  {'\\', '|', {43, 0}}, {'[', '{', {26, 0}},   {']', '}', {27, 0}},
    {';', ':', {39, 0}},  {'\'', '"', {40, 0}}, {'.', '>', {52, 179}}, {',', '<', {51, 0}},
    {'q', 0, {16, 0}},    {'w', 0, {17, 0}},    {'e', 0, {18, 0}},     {'r', 0, {19, 0}},
    {'t', 0, {20, 0}},    {'y', 0, {21, 0}},    {'u', 0, {22, 0}},     {'i', 0, {23, 0}},
    {'o', 0, {24, 0}},    {'p', 0, {25, 0}},    {'a', 0, {30, 0}},     {'s', 0, {31, 0}},
    {'d', 0, {32, 0}},    {'f', 0, {33, 0}},    {'g', 0, {34, 0}},     {'h', 0, {35, 0}},
    {'j', 0, {36, 0}},    {'k', 0, {37, 0}},    {'l', 0, {38, 0}},     {'z', 0, {44, 0}},
    {'x', 0, {45, 0}},    {'c', 0, {46, 0}},    {'v', 0, {47, 0}},     {'b', 0, {48, 0}},
    {'n', 0, {49, 0}},    {'m', 0, {50, 0}},    {' ', ' ', {57, 0}},
}};

// Time after the first backspace until the checks for a repeat begin; with
// the 49 ms check the second delete comes 750 ms after the first.
constexpr int BACKSPACE_FIRST_DELAY = 700;
constexpr int BACKSPACE_REPEAT_AFTER = 49;

bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool AnyReleased(Keyboard& keys, const TypedKey& key) {
  // Both codes are queried so that each one's release is taken in.
  bool released = keys.Released(key.codes[0]);
  if (key.codes[1] != 0 && keys.Released(key.codes[1])) released = true;
  return released;
}

bool AnyHeld(Keyboard& keys, const TypedKey& key) {
  return keys.Held(key.codes[0]) || (key.codes[1] != 0 && keys.Held(key.codes[1]));
}

// The character a held key types now, or 0 when it types nothing.
char CharacterFor(const TypedKey& key, bool shift, bool restricted) {
  char c = key.base;
  if (restricted && !IsLower(c) && !IsDigit(c) && c != '-') return 0;
  if (shift) {
    c = IsLower(c) ? static_cast<char>(c - 'a' + 'A') : key.shifted;
    if (restricted && !IsLower(c) && !IsUpper(c) && !IsDigit(c) && c != '_') return 0;
  }
  if (restricted && c == '-') return 0;
  return c;
}

}  // namespace

bool EnterReleased(Keyboard& keys) {
  const bool main = keys.Released(KEY_ENTER);
  const bool pad = keys.Released(KEY_PAD_ENTER);
  if (ui.fullscreenKeyLatch || keys.Held(KEY_LEFT_ALT) || keys.Held(KEY_RIGHT_ALT)) return false;
  return main || pad;
}

std::string KeyText(bool restricted) {
  Keyboard& keys = *Plat().keyboard;
  std::string& held = ui.heldKeys;
  std::string& pending = ui.pendingText;

  // A key types again once it is up. Its release is taken in here, but
  // whether it is up is read from its state: another reader (Ctrl+digit) may
  // have taken the release first.
  for (const TypedKey& key : KEY_MAP) {
    const bool released = AnyReleased(keys, key);
    if (!released && AnyHeld(keys, key)) continue;
    const size_t at = held.find(key.base);
    if (at != std::string::npos) held.erase(at, 1);
  }

  const bool shift = keys.Held(SCAN_LEFT_SHIFT) || keys.Held(SCAN_RIGHT_SHIFT);
  const bool ctrl = keys.Held(SCAN_LEFT_CTRL) || keys.Held(SCAN_RIGHT_CTRL);
  for (const TypedKey& key : KEY_MAP) {
    if (!AnyHeld(keys, key)) continue;
    if (restricted && key.base == ' ') continue;
    if (held.find(key.base) != std::string::npos) continue;
    if (ctrl) {
      held.push_back(key.base);  // used up by the command
      continue;
    }
    const char c = CharacterFor(key, shift, restricted);
    if (c == 0) continue;
    held.push_back(key.base);
    pending.push_back(c);
  }

  if (keys.Released(SCAN_BACKSPACE)) ui.backspaceHeld = false;
  if (keys.Held(SCAN_BACKSPACE)) {
    const uint32_t now = Plat().clock->Ticks();
    bool acts = false;
    if (!ui.backspaceHeld) {
      ui.backspaceHeld = true;
      ui.backspaceTime = static_cast<int32_t>(now + BACKSPACE_FIRST_DELAY);
      acts = true;
    } else if (static_cast<int32_t>(static_cast<uint32_t>(now) -
                                    static_cast<uint32_t>(ui.backspaceTime)) >
               BACKSPACE_REPEAT_AFTER) {
      ui.backspaceTime = static_cast<int32_t>(now);
      acts = true;
    }
    if (acts) {
      pending.clear();
      return std::string(1, BACKSPACE_MARK);
    }
  }

  std::string typed = pending;
  pending.clear();
  return typed;
}

}  // namespace arx
