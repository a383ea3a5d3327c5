#pragma once
// The update notice: once per start, a short message fetched over HTTP from
// the web host and shown when it differs from the one shown last time.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace arx {

constexpr const char* UPDATES_FILE = "./updates.txt";

struct UpdateNoticeLimits {
  // The whole wait for the answer: this many polls this far apart. A silent
  // or endlessly trickling peer is given up after it.
  int polls = 1000;
  int pollMs = 10;
  // A longer answer is dropped whole.
  size_t maxResponse = 1 << 20;
  // Once bytes have come, this many empty polls in a row end the answer (a
  // peer that keeps the connection open sends nothing more).
  int quietPolls = 50;
};

// The text after the first "<updates>" and before the first "</updates>"
// after it; everything after "<updates>" without a closing tag; "" without
// "<updates>".
std::string CutUpdateMessage(std::string_view response);

// GET /updates.xml from the web host ("host" or "host:port"); nullopt when
// there is no complete answer to use (unreachable, silent, trickling on past
// the budget, or too long).
std::optional<std::string> FetchUpdates(const std::string& webHost,
                                        const UpdateNoticeLimits& limits = {});

// The thread's whole work: the terms-of-use box, the fetch, the notice box
// when the message changed, through the given System.
void RunUpdateNotice(System& system, const std::string& webHost,
                     const UpdateNoticeLimits& limits = {});

// The platform is about to be torn down: the thread shows no more boxes.
void EndUpdateNotice();

}  // namespace arx
