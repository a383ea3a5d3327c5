/*
 * Builds effects and looping music as sample buffers from sine waves, noise and decay curves. An
 * effect is a function of time that Render samples and Finish fades and levels. Music is mixed
 * note by note into one buffer that is treated as a ring, so note tails, echo and filter all carry
 * on from the end to the start. Random parts come from generators seeded by the caller's seed and
 * are drawn in a fixed order, so reordering the draws changes the sound.
 */
#include "audio.h"

#include <algorithm>
#include <cmath>

#include "paint.h"

namespace arx::datagen {

namespace {

constexpr double TAU = 6.283185307179586;

// Equal temperament with note 69 at 440 Hz; 12 notes more doubles it, so 81 gives 880.
double Midi(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// Attack-decay envelope in seconds.
double Envelope(double t, double attack, double decay) {
  // Zero before the start lets callers pass a shifted time such as t - 0.42 to begin a part later.
  // An attack of 0 is allowed, since the division below is then never reached.
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

void Normalise(std::vector<float>& s, float peak) {
  float most = 0;
  for (float v : s) most = std::max(most, std::abs(v));
  // Silence has no peak to scale by, and dividing by it would fill the buffer with invalid
  // numbers.
  if (most <= 0) return;
  for (float& v : s) v *= peak / most;
}

// Short fades at both ends so an effect never starts or stops with a click.
void Fade(std::vector<float>& s, double seconds) {
  // Half the length is the limit, so the two fades never overlap. At 0.004 s this is 176 samples;
  // with n at 0 the loop does not run and nothing is divided.
  size_t n = std::min(s.size() / 2, static_cast<size_t>(seconds * SAMPLE_RATE));
  for (size_t i = 0; i < n; ++i) {
    float g = static_cast<float>(i) / n;
    s[i] *= g;
    s[s.size() - 1 - i] *= g;
  }
}

// Calls voice once per sample in rising time order. Voices that draw noise depend on this, because
// their filter carries state from one sample to the next.
std::vector<float> Render(double seconds, const auto& voice) {
  std::vector<float> s(static_cast<size_t>(seconds * SAMPLE_RATE));
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = static_cast<float>(voice(static_cast<double>(i) / SAMPLE_RATE));
  return s;
}

class NoiseSource {
 public:
  explicit NoiseSource(uint32_t seed) : rng_(seed) {}
  double Next() { return rng_.Unit() * 2 - 1; }
  // One-pole low-pass over white noise.
  double Low(double amount) { return low_ += (Next() - low_) * amount; }

 private:
  Rng rng_;
  double low_ = 0;
};

Sound Finish(std::string file, std::vector<float> s) {
  // The fade comes first so that the peak is measured on what remains. In the other order a sound
  // with its peak in the first 4 ms would end up too quiet.
  Fade(s, 0.004);
  Normalise(s, 0.8f);
  return {std::move(file), std::move(s)};
}

}  // namespace

std::vector<Sound> SynthesiseEffects(uint32_t seed) {
  std::vector<Sound> out;
  {
    // Noisy effects have their own seed offsets, so changing the draws in one leaves the others as
    // they were.
    NoiseSource n(seed + 1);
    out.push_back(Finish(
        "door.ogg", Render(0.7, [&](double t) {
          // The pitch heard is the slope of the phase, not creakF itself: (150 - 60t) * t falls as
          // 150 - 120t, reaching 102 Hz at 0.4 s.
          double creakF = 150 - 60 * t;
          double creak = t < 0.4 ? std::sin(TAU * creakF * t + 3 * std::sin(TAU * 23 * t)) * 0.3 *
                                       (0.6 + 0.4 * std::sin(TAU * 31 * t)) * Envelope(t, 0.05, 0.3)
                                 : 0;
          // The thud starts at 0.42 s, when its envelopes leave zero. The noise is drawn from the
          // first sample on, so its filter is already running by then.
          double thud = std::sin(TAU * 70 * (t - 0.42)) * Envelope(t - 0.42, 0.003, 0.08) +
                        n.Low(0.2) * Envelope(t - 0.42, 0.001, 0.03) * 0.6;
          return creak + thud;
        })));
  }
  {
    NoiseSource n(seed + 2);
    out.push_back(Finish("footstep.ogg", Render(0.12, [&](double t) {
                           return n.Low(0.15) * Envelope(t, 0.002, 0.025) +
                                  std::sin(TAU * 90 * t) * Envelope(t, 0.002, 0.02) * 0.5;
                         })));
  }
  {
    NoiseSource n(seed + 3);
    out.push_back(Finish("hit.ogg", Render(0.25, [&](double t) {
                           return n.Low(0.5) * Envelope(t, 0.001, 0.04) +
                                  std::sin(TAU * (160 - 200 * t) * t) * Envelope(t, 0.002, 0.07);
                         })));
  }
  {
    NoiseSource n(seed + 4);
    out.push_back(Finish("monsterdie.ogg", Render(0.8, [&](double t) {
                           double f = 220 * std::exp(-2.2 * t);
                           // The fraction of the phase climbs from 0 to 1 and is stretched to
                           // -1..1, which gives a sawtooth.
                           double saw = 2 * std::fmod(f * t, 1.0) - 1;
                           return (saw * 0.5 + n.Low(0.1) * 0.6) * Envelope(t, 0.02, 0.3);
                         })));
  }
  out.push_back(Finish("newitem.ogg", Render(0.5, [&](double t) {
                         auto bell = [](double f, double t) {
                           // The overtone at 2.01 instead of 2 drifts slowly against the
                           // fundamental and gives the bell its shimmer.
                           return (std::sin(TAU * f * t) + 0.3 * std::sin(TAU * 2.01 * f * t)) *
                                  Envelope(t, 0.003, 0.15);
                         };
                         return bell(Midi(88), t) + bell(Midi(95), t - 0.09);
                       })));
  out.push_back(Finish("playerdie.ogg", Render(1.4, [&](double t) {
                         const double notes[] = {69, 65, 62, 57};
                         double v = 0;
                         for (int k = 0; k < 4; ++k) {
                           double s = t - k * 0.22, f = Midi(notes[k]);
                           // A triangle wave: fractions 0, 0.5 and 1 give 1, -1 and 1. The max
                           // keeps fmod away from negative input before the note starts, when the
                           // envelope is zero anyway.
                           double tri =
                               2 * std::abs(2 * std::fmod(f * std::max(0.0, s), 1.0) - 1) - 1;
                           v += tri * Envelope(s, 0.01, k == 3 ? 0.4 : 0.15);
                         }
                         return v;
                       })));
  out.push_back(Finish("register.ogg", Render(0.9, [&](double t) {
                         const double notes[] = {72, 76, 79, 84};
                         double v = 0;
                         for (int k = 0; k < 4; ++k) {
                           double s = t - k * 0.1, f = Midi(notes[k]);
                           v += (std::sin(TAU * f * s) + 0.4 * std::sin(TAU * 2 * f * s)) *
                                Envelope(s, 0.005, k == 3 ? 0.3 : 0.12);
                         }
                         return v;
                       })));
  out.push_back(Finish("use.ogg", Render(0.35, [&](double t) {
                         // Restarts the same rising blip every 0.11 s. The last factor cuts the
                         // sound at 0.33 s, after three blips, where a fourth would begin.
                         double local = std::fmod(t, 0.11);
                         double f = 300 + 4000 * local;
                         return std::sin(TAU * f * local) * Envelope(local, 0.004, 0.03) *
                                (t < 0.33 ? 1 : 0);
                       })));
  return out;
}

namespace {

struct Style {
  int root;  // MIDI note of the key
  std::vector<int> scale;
  double bpm;
  // Degrees count from 0 and index into scale, so 4 is the fifth note of the key.
  std::vector<int> chords;  // scale degree of each bar's chord
  double brightness;        // melody timbre
};

Style StyleOf(int n) {
  const std::vector<int> major = {0, 2, 4, 5, 7, 9, 11}, minor = {0, 2, 3, 5, 7, 8, 10};
  const std::vector<int> dorian = {0, 2, 3, 5, 7, 9, 10}, lydian = {0, 2, 4, 6, 7, 9, 11};
  const std::vector<int> phrygian = {0, 1, 3, 5, 7, 8, 10};
  switch (n) {
    case 1:
      return {60, major, 104, {0, 4, 5, 3, 0, 4, 3, 4}, 0.5};  // town
    case 2:
      return {62, dorian, 84, {0, 3, 0, 6, 0, 3, 4, 0}, 0.3};  // forest
    case 3:
      return {55, major, 112, {0, 3, 4, 0, 5, 3, 4, 4}, 0.6};  // fields
    case 4:
      return {57, minor, 76, {0, 5, 3, 4, 0, 5, 6, 4}, 0.25};  // marsh
    case 5:
      return {52, phrygian, 66, {0, 1, 0, 6, 0, 1, 5, 6}, 0.15};  // dungeon
    default:
      return {53, lydian, 92, {0, 1, 4, 0, 0, 1, 5, 4}, 0.45};  // highlands
  }
}

// Adds a note into a looping buffer: whatever runs past the end wraps to the
// start, so the piece loops without a seam.
void AddNote(std::vector<float>& mix, double start, double length, double freq, double gain,
             int timbre) {
  size_t n = mix.size();
  size_t first = static_cast<size_t>(start * SAMPLE_RATE);
  // Leaves 0.8 s after the note for its tail. The mix must not be empty, because positions are
  // taken modulo its size.
  size_t count = static_cast<size_t>((length + 0.8) * SAMPLE_RATE);
  for (size_t i = 0; i < count; ++i) {
    double t = static_cast<double>(i) / SAMPLE_RATE;
    double env;
    double v;
    switch (timbre) {
      case 0:  // pad: slow swell, held, gentle release
        env = std::min(1.0, t / 0.4) * (t < length ? 1.0 : std::exp(-(t - length) / 0.25));
        v = std::sin(TAU * freq * t) + 0.25 * std::sin(TAU * freq * 2.003 * t);
        break;
      case 1:  // bass pluck
        env = Envelope(t, 0.01, 0.35);
        v = std::sin(TAU * freq * t) + 0.3 * std::sin(TAU * freq * 2 * t);
        break;
      case 2:  // arpeggio pluck
        env = Envelope(t, 0.004, 0.18);
        // The third harmonic shapes the loudness only briefly, so the pluck starts bright and
        // turns into a plain sine.
        v = std::sin(TAU * freq * t) *
            (1 + 0.5 * std::sin(TAU * freq * 3 * t) * Envelope(t, 0, 0.05));
        break;
      default:  // melody bell
        env = Envelope(t, 0.01, 0.45) *
              (t < length + 0.3 ? 1.0 : std::exp(-(t - length - 0.3) / 0.1));
        v = std::sin(TAU * freq * t + 0.6 * std::sin(TAU * freq * 2 * t) * Envelope(t, 0, 0.3));
        break;
    }
    // The test on t is needed because the envelope is also near zero at the start of the attack,
    // where stopping would drop the note.
    if (env < 1e-4 && t > length) break;
    mix[(first + i) % n] += static_cast<float>(v * env * gain);
  }
}

}  // namespace

Sound SynthesiseMusic(int n, uint32_t seed) {
  Style style = StyleOf(n);
  double beat = 60.0 / style.bpm;
  int bars = static_cast<int>(style.chords.size());
  // Exactly the length of the bars: style 1 at 104 bpm has 8 bars of 4 beats, about 18.46 s.
  std::vector<float> mix(static_cast<size_t>(bars * 4 * beat * SAMPLE_RATE));
  auto note = [&](int degree, int octave) {
    int size = static_cast<int>(style.scale.size());
    // Folds a degree outside the scale into it and carries the rest as octaves. With 7 notes, 9
    // becomes degree 2 one octave up, and -1 becomes degree 6 one octave down; the second modulo
    // handles the negative case.
    int d = ((degree % size) + size) % size;
    int shift = (degree - d) / size;
    return Midi(style.root + style.scale[d] + 12 * (octave + shift));
  };
  Rng rng(seed * 977 + n);
  int melody = 4;
  for (int bar = 0; bar < bars; ++bar) {
    int chord = style.chords[bar];
    double t0 = bar * 4 * beat;
    for (int k : {0, 2, 4}) AddNote(mix, t0, 4 * beat, note(chord + k, 0), 0.07, 0);
    AddNote(mix, t0, beat * 2, note(chord, -1), 0.22, 1);
    // Odd bars move the bass four scale steps up for their second half; even bars repeat the
    // chord's root.
    AddNote(mix, t0 + 2 * beat, beat * 2, note(chord + (bar % 2 ? 4 : 0), -1), 0.16, 1);
    for (int e = 0; e < 8; ++e) {
      const int pattern[] = {0, 2, 4, 7, 4, 2, 4, 2};
      AddNote(mix, t0 + e * beat / 2, beat / 2, note(chord + pattern[e], 1), 0.05, 2);
    }
    // Melody: a gentle walk over the scale that leans on chord tones.
    for (int q = 0; q < 4; ++q) {
      // The first beat always sounds, but its number is drawn all the same. Swapping the two
      // conditions would shift all later draws and change the tune.
      if (rng.Unit() < 0.25 && q != 0) continue;
      int step = rng.Range(-2, 2);
      melody = std::clamp(melody + step, chord, chord + 9);
      // Starts the bar an even number of scale steps above the chord, whatever step was drawn,
      // which anchors the walk to the new harmony.
      if (q == 0) melody = chord + 2 * rng.Range(1, 3);
      double len = (rng.Unit() < 0.3 ? 2 : 1) * beat;
      AddNote(mix, t0 + q * beat, len, note(melody, 1), 0.11 + 0.05 * style.brightness, 3);
    }
  }
  // A soft echo, read round the loop so the seam stays seamless.
  size_t size = mix.size(), delay = static_cast<size_t>(beat * 0.75 * SAMPLE_RATE);
  std::vector<float> wet(size);
  for (size_t i = 0; i < size; ++i)
    wet[i] = mix[i] + 0.3f * mix[(i + size - delay) % size] +
             0.09f * mix[(i + 2 * (size - delay)) % size];
  // Gentle low-pass; its state is first settled on the end of the piece so
  // that the first sample follows on from the last.
  double amount = 0.25 + 0.3 * style.brightness, low = 0;
  // Runs over the last tenth of a second, so the buffer must be longer than that or the start
  // index would wrap round.
  for (size_t i = size - SAMPLE_RATE / 10; i < size; ++i) low += (wet[i] - low) * amount;
  std::vector<float> out(size);
  for (size_t i = 0; i < size; ++i) out[i] = static_cast<float>(low += (wet[i] - low) * amount);
  wet.swap(out);
  // Only levelled, not passed through Finish, since fades would leave a dip where the loop joins.
  Normalise(wet, 0.7f);
  return {std::to_string(n) + ".ogg", std::move(wet)};
}

}  // namespace arx::datagen
