#pragma once
// With ARX_STARTUP_REPORT set, each start-up step prints to stderr when it
// began, counted from the start of the process, and the processor time
// spent by then; the last line is the title screen's first frame, drawn and
// due to be presented by the next pass (after the terms box that every start
// shows, when the user has closed it).

namespace arx {

void ReportStartupStep(const char* step);
// Once per run: the first title screen frame is drawn.
void ReportTitleReady();

}  // namespace arx
