/*
 * Reads the editor's command line and runs its window loop. ParseEditorArgs takes out the folder
 * options first, then reads what is left either as a lone map number or as the five arguments of a
 * logged-in start. RunEditor opens the window, fonts and session, then in each turn handles window
 * events, polls the devices, applies input, draws and sleeps. The session carries the state
 * between input and drawing, and the loop ends once its quit flag is set.
 */
#include "lib/edit_app.h"

#include <charconv>

#include "lib/edit_draw.h"
#include "lib/edit_input.h"
#include "lib/edit_map_io.h"

namespace arx::mapedit {
namespace {

constexpr int FRAME_MS = 16;

void LoadFonts(Fonts& fonts, EditorFonts& f) {
  f.text = fonts.Load("DejaVu Sans", 9, false);
  f.small = fonts.Load("DejaVu Sans", 8, false);
  // The small font falls back to the text font. If that failed too, both stay 0, which the drawing
  // code takes as "draw no text".
  if (f.small == 0) f.small = f.text;
}

}  // namespace

std::optional<EditorOptions> ParseEditorArgs(const std::vector<std::string>& args,
                                             std::string& error) {
  EditorOptions o;
  std::vector<std::string> positional;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--maps" || args[i] == "--data") {
      if (i + 1 >= args.size()) {
        error = args[i] + " needs a folder";
        return std::nullopt;
      }
      // The reference is bound while args[i] is still the option's name; the next line moves `i`
      // on to the value.
      std::string& folder = args[i] == "--maps" ? o.mapsFolder : o.dataFolder;
      folder = args[++i];
    } else {
      // Unknown options land here too and are refused below, by the count or as a bad map number.
      positional.push_back(args[i]);
    }
  }
  if (positional.size() == 5 && positional[3] == LOGGED_IN_MODE) {
    o.loggedIn = true;
    o.account = positional[0];
    o.host = positional[1];
    const std::string& port = positional[2];
    const auto [end, failed] = std::from_chars(port.data(), port.data() + port.size(), o.port);
    // The number must use up the whole text: "80a" stops at the a and fails, while 70000 converts
    // but is over the limit.
    if (port.empty() || failed != std::errc() || end != port.data() + port.size() || o.port < 1 ||
        o.port > 65535) {
      error = "the port " + port + " is not a port number";
      return std::nullopt;
    }
    // Leaves just the map number, so both forms share the checks below. `port` refers into this
    // vector and must not be read after this.
    positional = {positional[4]};
  }
  if (positional.size() != 1) {
    error = "give one map number";
    return std::nullopt;
  }
  const auto number = ParseMapNumber(positional[0]);
  if (!number) {
    error = "the map number " + positional[0] + " is not a whole number from " +
            std::to_string(LOWEST_MAP_NUMBER) + " to " + std::to_string(HIGHEST_MAP_NUMBER);
    return std::nullopt;
  }
  o.mapNumber = *number;
  return o;
}

int RunEditor(Platform& platform, EditorSession& s, const EditorOptions& options) {
  WindowSpec request;
  request.width = EDITOR_WIDTH;
  request.height = EDITOR_HEIGHT;
  request.borderless = false;
  request.title = "Arx map editor";
  if (!platform.window->Create(request) || !platform.screen->Open(EDITOR_WIDTH, EDITOR_HEIGHT))
    return 1;
  EditorFonts fonts;
  LoadFonts(*platform.fonts, fonts);
  OpenSession(s, options.mapsFolder, options.dataFolder, options.mapNumber);
  platform.window->Show();
  MapPicture picture;
  std::string shownTitle;
  s.nextPhaseMs = platform.clock->Ticks() + ANIMATION_PHASE_MS;
  while (!s.quit) {
    WindowEvent event;
    while (platform.window->PollEvent(event)) {
      if (event.code == WINDOW_EVENT_CLOSE && MayClose(s, *platform.system)) s.quit = true;
    }
    if (s.quit) break;
    platform.keyboard->Poll();
    platform.mouse->Poll();
    HandleInput(s, *platform.keyboard, *platform.mouse, *platform.system);
    const uint32_t now = platform.clock->Ticks();
    // The signed difference survives the wrap of a 32-bit tick count: with now 4294967290 and the
    // next phase at 4, it is -10, so the phase still waits.
    if (static_cast<int32_t>(now - s.nextPhaseMs) >= 0) {
      if (s.animate) s.tilePhase = !s.tilePhase;
      // Counted from now rather than from the missed time, so a long pause causes one flip and not
      // a burst of them.
      s.nextPhaseMs = now + ANIMATION_PHASE_MS;
    }
    DrawEditor(platform.screen->BackBuffer(), s, *platform.fonts, fonts, picture);
    platform.screen->Present();
    // The title is built each turn but handed to the window only when its text has changed.
    if (const std::string title = s.Title(); title != shownTitle) {
      platform.window->SetTitle(title);
      shownTitle = title;
    }
    platform.clock->Sleep(FRAME_MS);
  }
  return 0;
}

}  // namespace arx::mapedit
