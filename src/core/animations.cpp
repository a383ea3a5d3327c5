/*
 * Advances everything that moves by itself, in two halves around each drawn frame. Before drawing,
 * effects fly, the sky drifts and the night changes; after drawing, picture numbers advance and
 * finished records are erased. Flight, sky and picture changes follow elapsed milliseconds, while
 * rising texts and the night move a fixed amount per call and so depend on the frame rate. Both
 * halves do nothing while the world is hidden.
 */
#include "core/animations.h"

#include <algorithm>
#include <cmath>

#include "common/cell_kinds.h"
#include "common/directions.h"
#include "core/ClientUtil.h"
#include "platform/platform.h"

namespace arx {

namespace {

constexpr int EFFECT_FRAMES = 8;

constexpr int DEATH_FIRST_COLUMN = 12;
// The frame counts from 12 and the record ends on reaching 50, which makes 38 steps of at least 70
// ms, or about 2.7 seconds.
constexpr int DEATH_STEPS = 50;
constexpr int DEATH_STEP_MS = 70;

constexpr float FLOAT_TEXT_TOP = 40.8f;

// At 2 per frame, full night takes 60 frames to fall from nothing and as many to lift.
constexpr float NIGHT_FULL = 120;
constexpr float NIGHT_STEP = 2;

int Rounded(float v) { return static_cast<int>(std::lround(v)); }

// The chat-only window and the sprite picker show no world, and nothing in it
// moves on.
bool WorldShown() { return !session.chatOnlyMode && !ui.spritePickerOpen; }

bool HitsSomething(const Effect& e) {
  // Rounds to the nearest cell rather than down: with 48-pixel tiles, pixel 71 still counts as
  // cell 1 and pixel 72 as cell 2.
  const int cx = Rounded(e.pixelX / TILE_SIZE), cy = Rounded(e.pixelY / TILE_SIZE);
  // One cell beyond the edge is still flight; two cells beyond, it is gone.
  if (cx < -1 || cy < -1 || cx > MAP_SIZE || cy > MAP_SIZE) return true;
  // CellKind reports cells outside the map as blocked, so the ring just beyond the edge is kept
  // away from that test.
  const bool onMap = cx >= 0 && cy >= 0 && cx < MAP_SIZE && cy < MAP_SIZE;
  if (onMap && StopsMissiles(CellKind(cx, cy))) return true;
  for (const Character& c : world.characters)
    if (c.tileX == cx && c.tileY == cy) return true;
  return false;
}

void AdvanceEffects(int32_t now) {
  auto& list = world.effects;
  for (size_t i = 0; i < list.size();) {
    Effect& e = list[i];
    bool remove = false;
    // A duration of 800 gives 100 ms per picture, and the picture turns once more than that has
    // passed. Hits are tested only on passes that turn no picture, and only for effects with a
    // nonzero flag.
    if (now - e.frameTime > e.duration / EFFECT_FRAMES) {
      ++e.frame;
      e.frameTime = now;
      remove = e.frame >= EFFECT_FRAMES;
    } else if (e.flag != 0) {
      remove = HitsSomething(e);
    }
    if (remove)
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    else
      ++i;
  }
}

void AdvanceDeathAnimations(int32_t now) {
  auto& list = world.deathAnimations;
  for (size_t i = 0; i < list.size();) {
    DeathAnimation& d = list[i];
    if (now - d.time >= DEATH_STEP_MS) {
      ++d.frame;
      d.time = now;
      if (d.frame >= DEATH_STEPS) {
        // Erasing moves the next record to this index, so the index must not advance.
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
    }
    ++i;
  }
}

// Rise per drawn frame. Starting from 0, a text of kind 0 or 1 reaches 40.5 after 27 frames and is
// removed on the 28th, at 42. Other kinds outside 0 to 2 do not rise, so the height limit does not
// end them.
float FloatTextRise(int kind) {
  switch (kind) {
    case 0:
    case 1:
      return 1.5f;
    case 2:
      return 0.85f;
    default:
      return 0;
  }
}

void RaiseFloatTexts() {
  auto& texts = world.floatTexts;
  for (FloatText& f : texts) f.rise += FloatTextRise(f.kind);
  texts.erase(std::remove_if(texts.begin(), texts.end(),
                             [](const FloatText& f) { return f.rise > FLOAT_TEXT_TOP; }),
              texts.end());
}

// Back to 0 once the drift has covered a whole view on this axis.
void Wrap(float& offset, int span) {
  if (offset >= static_cast<float>(span) || offset <= static_cast<float>(-span)) offset = 0;
}

void DriftSky(int32_t now) {
  if (!prefs.skyOn || world.mapHeader.skyImage.empty()) return;
  const auto elapsed = static_cast<float>(now - world.skyAdvancedAt);
  Wrap(world.skyOffsetX, VIEW_WIDTH);
  // The scroll value is in pixels per second: 20 over 50 ms moves the sky by one pixel.
  world.skyOffsetX += static_cast<float>(world.mapHeader.skyScrollX) / 1000.0f * elapsed;
  Wrap(world.skyOffsetY, VIEW_HEIGHT);
  world.skyOffsetY += static_cast<float>(world.mapHeader.skyScrollY) / 1000.0f * elapsed;
  world.skyAdvancedAt = now;
}

void StepNight() {
  world.nightShown = false;
  if (!prefs.nightOn) return;
  const MapHeader& h = world.mapHeader;
  // A nonzero weather2 overrides both causes of night, and the level then sinks step by step.
  const bool night = (world.darkness || h.weather1 != 0) && h.weather2 == 0;
  // The frame that lifts the night to nothing still draws it, faintly.
  world.nightShown = night || world.nightLevel > 0;
  if (night) {
    if (world.nightLevel < NIGHT_FULL) world.nightLevel += NIGHT_STEP;
  } else if (world.nightLevel > 0) {
    world.nightLevel -= NIGHT_STEP;
  }
}

void MoveEffects(int32_t now) {
  for (Effect& e : world.effects) {
    if (e.msPerTile > 0 && e.direction >= 0 && e.direction < STEP_DIRECTIONS) {
      // At 200 ms per tile, 50 ms of flight covers 12 pixels. The direction is checked first
      // because it indexes the step tables.
      const float d = static_cast<float>(TILE_SIZE) / static_cast<float>(e.msPerTile) *
                      static_cast<float>(now - e.moveTime);
      e.pixelX += STEP_X[e.direction] * d;
      e.pixelY += STEP_Y[e.direction] * d;
    }
    // Stamped for resting effects too, so one that starts to move later does not leap by the time
    // it stood still.
    e.moveTime = now;
  }
}

}  // namespace

void MoveBeforeFrame(int32_t now) {
  if (!WorldShown()) return;
  MoveEffects(now);
  DriftSky(now);
  StepNight();
}

void AdvanceAnimations(int32_t now) {
  if (!WorldShown()) return;
  AdvanceDeathAnimations(now);
  AdvanceEffects(now);
  RaiseFloatTexts();
}

void AddDeathAnimation(const Character& c) {
  DeathAnimation d;
  d.frame = DEATH_FIRST_COLUMN;
  d.sprite = c.sprite;
  d.time = static_cast<int32_t>(Plat().clock->Ticks());
  d.pixelX = c.pixelX;
  d.pixelY = c.pixelY;
  d.direction = c.direction;
  AppendBounded(world.deathAnimations, d, DEATH_ANIMATION_LIMIT);
}

void ToggleTilePhase() { world.tilePhase = !world.tilePhase; }

}  // namespace arx
