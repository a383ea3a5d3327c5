#pragma once
// What every layer may ask of the running program: the code section a crash
// report names, and the two ways to end. The program itself (src/app) carries
// them out.

#include <functional>
#include <string>

namespace arx {

// The product name and usage notice that begin the game window's title; the
// title adds the version and build, the kick notice shows them alone.
inline constexpr const char* TITLE_AND_USAGE_NOTICE = "Arx SP - Esc frees the mouse pointer";

// Records the step being run; the crash report shows it.
void SetCodeSection(const char* name);
// What the fatal-error handler reads from inside a signal handler, so both are
// plain memory that is never freed: the name last given to SetCodeSection
// (always a string literal) and the account name as it was at that call.
const char* CodeSectionForCrash();
const char* UserNameForCrash();
// Tests watch the sections go by; empty in the real program.
void SetCodeSectionObserver(std::function<void(const std::string&)> observer);

// Used by the quit buttons: shutdown, then end the process with exit code 0.
[[noreturn]] void QuitGame();
// Window closed on the log-on screens before any log-in was accepted in this
// run, or a sheet failed to load: end at once, nothing saved.
[[noreturn]] void ExitWithoutSaving(int exitCode = 0);

}  // namespace arx
