#include "platform/input_state.h"

#include "platform/keys.h"

namespace arx {

namespace {
bool Valid(int code) { return code >= 0 && code < KEY_CODES; }

const std::bitset<KEY_CODES> MODIFIERS = [] {
  std::bitset<KEY_CODES> m;
  for (int code : {KEY_LEFT_SHIFT, KEY_RIGHT_SHIFT, KEY_LEFT_CTRL, KEY_RIGHT_CTRL, KEY_LEFT_ALT,
                   KEY_RIGHT_ALT})
    m.set(code);
  return m;
}();
}  // namespace

void KeyState::Press(int code) {
  if (!Valid(code)) return;
  // Shift tapped around a key between two polls (a typist on a busy machine)
  // still shifts it.
  modifierUsed_ |= down_ & MODIFIERS;
  if (!MODIFIERS[code]) modifierUp_ |= ~down_ & MODIFIERS;
  down_.set(code);
  pressedSince_.set(code);
}

void KeyState::Release(int code) {
  if (Valid(code)) down_.reset(code);
}

void KeyState::Poll() {
  const std::bitset<KEY_CODES> now = down_ | pressedSince_ | modifierUsed_;
  // Only a modifier really read held on one of the last few Polls carries
  // over, once.
  const std::bitset<KEY_CODES> wasHeld = held_ & ~letGoWith_;
  std::bitset<KEY_CODES> recently = wasHeld;
  for (const std::bitset<KEY_CODES>& earlier : heldBefore_) recently |= earlier;
  const bool keyLetGo = (wasHeld & ~now & ~MODIFIERS).any();
  letGoWith_ = keyLetGo ? recently & MODIFIERS & ~now & ~modifierUp_ : std::bitset<KEY_CODES>{};
  heldBefore_[nextBefore_] = wasHeld & MODIFIERS;
  nextBefore_ = (nextBefore_ + 1) % heldBefore_.size();
  held_ = now | letGoWith_;
  pressedSince_.reset();
  modifierUsed_.reset();
  // A modifier that was up when a key went down stays out of that key's
  // release, however many Polls the key is held.
  if ((held_ & ~MODIFIERS).none()) modifierUp_.reset();
}

bool KeyState::Held(int code) {
  if (!Valid(code)) return false;
  if (held_[code]) seenDown_.set(code);
  return held_[code];
}

bool KeyState::Released(int code) {
  if (!Valid(code)) return false;
  const bool released = seenDown_[code] && !held_[code];
  seenDown_[code] = held_[code];
  return released;
}

void MouseState::MoveTo(int x, int y) {
  rawX_ = x;
  rawY_ = y;
}

void MouseState::MoveBy(int dx, int dy) {
  pendingDx_ += dx;
  pendingDy_ += dy;
}

void MouseState::Warp(int x, int y) {
  rawX_ = x_ = x;
  rawY_ = y_ = y;
}

void MouseState::Press(MouseButton button) {
  down_[Index(button)] = true;
  pressedSince_[Index(button)] = true;
}

void MouseState::Release(MouseButton button) { down_[Index(button)] = false; }

void MouseState::Poll() {
  x_ = rawX_;
  y_ = rawY_;
  moveX_ = pendingDx_;
  moveY_ = pendingDy_;
  pendingDx_ = pendingDy_ = 0;
  for (int b = 0; b < 3; ++b) {
    held_[b] = down_[b] || pressedSince_[b] || pressedBefore_[b];
    pressedBefore_[b] = pressedSince_[b];
    pressedSince_[b] = false;
  }
}

}  // namespace arx
