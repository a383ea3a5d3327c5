/*
 * Turns command-line arguments into a CommandLine and builds the matching usage text. Both work
 * from one table, whose rows pair a flag and its help with a function that checks a value and
 * stores it. ParseCommandLine finds the row, takes the value from after '=' or from the next
 * argument, and stops at the first error, which it leaves in cl.error. Small factories make the
 * store functions for the common cases, and rows with nested fields or special ranges bring their
 * own lambda.
 */
#include "lib/options.h"

#include <algorithm>
#include <charconv>
#include <functional>

namespace arx::server {
namespace {

// Accepts a whole decimal number from low to high, both included. *out is written only on success,
// so a refused value leaves the default in place.
bool ParseInt(const std::string& text, int64_t low, int64_t high, int64_t* out) {
  int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A number too large for int64_t shows up in ec, and trailing text in end: "60s" parses as 60
  // but stops before the "s" and is refused. Empty text fails through ec.
  if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high)
    return false;
  *out = value;
  return true;
}

// One row of the table. `apply` returns false to refuse a value, which the parser reports as a bad
// value.
struct ValueOption {
  const char* flag;
  // Placeholder shown in the usage text, not a default.
  const char* value;
  const char* help;
  std::function<bool(const std::string&, CommandLine*)> apply;
};

// The cast to T checks nothing, so low and high must lie within what T can hold. The lambda copies
// its bounds and field pointer, because it lives on in the table after this function returns.
template <typename T>
std::function<bool(const std::string&, CommandLine*)> IntInto(T ServerOptions::*field, int64_t low,
                                                              int64_t high) {
  return [=](const std::string& text, CommandLine* cl) {
    int64_t value;
    if (!ParseInt(text, low, high, &value)) return false;
    cl->options.*field = static_cast<T>(value);
    return true;
  };
}

// Empty text is refused, so "--db=" is an error and does not clear the default.
std::function<bool(const std::string&, CommandLine*)> TextInto(std::string ServerOptions::*field) {
  return [=](const std::string& text, CommandLine* cl) {
    if (text.empty()) return false;
    cl->options.*field = text;
    return true;
  };
}

// Allows one account action per run. A second one is refused even if it is the same: "--ban a
// --unban b" ends with "bad value for --unban: b".
std::function<bool(const std::string&, CommandLine*)> Admin(AdminAction::Kind kind) {
  return [=](const std::string& text, CommandLine* cl) {
    if (text.empty() || cl->admin.kind != AdminAction::Kind::NONE) return false;
    cl->admin = {kind, text};
    return true;
  };
}

// Stores seconds as milliseconds, so "900" becomes 900000. It accepts 0 up to one day; options
// that need at least one second use a lambda with a lower bound of 1.
std::function<bool(const std::string&, CommandLine*)> SecondsInto(int64_t ServerOptions::*field) {
  return [=](const std::string& text, CommandLine* cl) {
    int64_t seconds;
    if (!ParseInt(text, 0, 86400, &seconds)) return false;
    cl->options.*field = seconds * 1000;
    return true;
  };
}

// Built on the first call and kept until the program ends, so a pointer to a row stays valid. The
// rows appear in the usage text in this order. The defaults named in the help are only words, and
// nothing here sets them: change them together with the real ones.
const std::vector<ValueOption>& Options() {
  static const std::vector<ValueOption> options = {
      {"--address", "ADDR", "address to listen on (default 127.0.0.1)",
       TextInto(&ServerOptions::address)},
      {"--port", "N", "TCP port (default 12184)", IntInto(&ServerOptions::port, 0, 65535)},
      {"--maps", "DIR", "folder of the map files (default ./maps)",
       TextInto(&ServerOptions::mapsDir)},
      {"--db", "FILE", "account database (default ./arx-server.db)",
       TextInto(&ServerOptions::databasePath)},
      {"--log-level", "L", "error, warn, info or debug (default info)",
       [](const std::string& text, CommandLine* cl) {
         // ParseLogLevel decides which words are accepted, so the help above must be kept in step
         // with it.
         return ParseLogLevel(text, &cl->options.logLevel);
       }},
      {"--max-accounts", "N", "most accounts the server holds (default 5000)",
       IntInto(&ServerOptions::maxAccounts, 1, INT64_MAX)},
      {"--accounts-per-machine", "N",
       "most accounts created from one machine (default 0: no limit)",
       IntInto(&ServerOptions::accountsPerMachine, 0, INT64_MAX)},
      {"--idle-timeout", "SEC", "close a connection silent this long (default 60)",
       [](const std::string& text, CommandLine* cl) {
         // The result is stored as an int: the highest value, 86400 seconds, gives 86400000 ms,
         // which fits in 32 bits.
         int64_t seconds;
         if (!ParseInt(text, 1, 86400, &seconds)) return false;
         cl->options.idleTimeoutMs = static_cast<int>(seconds * 1000);
         return true;
       }},
      {"--start-map", "N", "map of new characters (default 5)",
       IntInto(&ServerOptions::startMap, -32768, 32767)},
      {"--seed", "N", "seed of wandering, damage and drops (default 1)",
       IntInto(&ServerOptions::seed, 0, UINT32_MAX)},
      {"--start-silver", "N", "silver a new character starts with (default 50)",
       IntInto(&ServerOptions::startSilver, 0, INT64_MAX)},
      {"--guild-price", "N", "silver it costs to found a guild (default 500)",
       IntInto(&ServerOptions::guildPrice, 0, INT64_MAX)},
      {"--guild-look-price", "N", "guild silver a guild look costs (default 50000)",
       IntInto(&ServerOptions::guildLookPrice, 0, INT64_MAX)},
      {"--guild-hall-price", "N", "guild silver the guild hall costs (default 20000)",
       IntInto(&ServerOptions::guildHallPrice, 0, INT64_MAX)},
      {"--day", "SEC", "length of the day (default 900)", SecondsInto(&ServerOptions::dayMs)},
      {"--night", "SEC", "length of the night, 0 for none (default 300)",
       SecondsInto(&ServerOptions::nightMs)},
      {"--max-connections", "N", "connections open at once (default 4096)",
       [](const std::string& text, CommandLine* cl) {
         // This field sits in a nested struct, which a pointer to a member of ServerOptions cannot
         // reach, so IntInto does not serve. The same holds for the other rows that write to
         // limits or authQueue.
         int64_t n;
         if (!ParseInt(text, 1, 1000000, &n)) return false;
         cl->options.limits.maxConnections = static_cast<size_t>(n);
         return true;
       }},
      {"--connections-per-address", "N", "connections one address may hold (default 32)",
       [](const std::string& text, CommandLine* cl) {
         int64_t n;
         if (!ParseInt(text, 1, 1000000, &n)) return false;
         cl->options.limits.connectionsPerAddress = static_cast<size_t>(n);
         return true;
       }},
      {"--reserved-slots", "N",
       "last connection slots kept for addresses with none open (default 256)",
       [](const std::string& text, CommandLine* cl) {
         // Zero is allowed here and keeps no slots back, while the two connection limits above
         // need at least 1.
         int64_t n;
         if (!ParseInt(text, 0, 1000000, &n)) return false;
         cl->options.limits.reservedSlots = static_cast<size_t>(n);
         return true;
       }},
      {"--login-timeout", "SEC", "close a connection not logged in after this long (default 30)",
       [](const std::string& text, CommandLine* cl) {
         int64_t seconds;
         if (!ParseInt(text, 1, 86400, &seconds)) return false;
         cl->options.loginTimeoutMs = seconds * 1000;
         return true;
       }},
      {"--login-backoff", "MS", "wait after a failed log-in, doubling with each (default 500)",
       [](const std::string& text, CommandLine* cl) {
         // Given in milliseconds, while the longest wait below is in seconds: "--login-backoff 500
         // --login-backoff-max 30" stores 500 and 30000.
         return ParseInt(text, 0, 3600000, &cl->options.limits.loginBackoffMs);
       }},
      {"--login-backoff-max", "SEC", "longest wait after failed log-ins (default 30)",
       [](const std::string& text, CommandLine* cl) {
         int64_t seconds;
         if (!ParseInt(text, 0, 86400, &seconds)) return false;
         cl->options.limits.loginBackoffMaxMs = seconds * 1000;
         return true;
       }},
      {"--creations-per-hour", "N", "accounts one address may create an hour, 0: any (default 5)",
       [](const std::string& text, CommandLine* cl) {
         int64_t n;
         if (!ParseInt(text, 0, 1000000, &n)) return false;
         cl->options.limits.creationsPerHour = static_cast<int>(n);
         return true;
       }},
      {"--hash-queue", "N", "log-ins and creations waiting for their hash (default 256)",
       [](const std::string& text, CommandLine* cl) {
         int64_t n;
         if (!ParseInt(text, 1, 1000000, &n)) return false;
         cl->options.authQueue.total = static_cast<size_t>(n);
         return true;
       }},
      {"--hash-queue-per-address", "N", "of those, from one address (default 8)",
       [](const std::string& text, CommandLine* cl) {
         int64_t n;
         if (!ParseInt(text, 1, 1000000, &n)) return false;
         cl->options.authQueue.perAddress = static_cast<size_t>(n);
         return true;
       }},
      {"--log-budget", "N", "log lines about one address per interval (default 20)",
       IntInto(&ServerOptions::logBudget, 1, 1000000)},
      {"--log-interval", "SEC", "interval of the log budget and its summaries (default 10)",
       [](const std::string& text, CommandLine* cl) {
         int64_t seconds;
         if (!ParseInt(text, 1, 86400, &seconds)) return false;
         cl->options.logIntervalMs = seconds * 1000;
         return true;
       }},
      {"--save-interval", "SEC", "save everyone online this often (default 10)",
       [](const std::string& text, CommandLine* cl) {
         // The upper bound is one hour here, not the full day that the log interval allows.
         int64_t seconds;
         if (!ParseInt(text, 1, 3600, &seconds)) return false;
         cl->options.saveIntervalMs = seconds * 1000;
         return true;
       }},
      {"--status-every", "SEC", "status line this often, 0: only on SIGUSR1 (default 60)",
       SecondsInto(&ServerOptions::statusEveryMs)},
      {"--status-file", "FILE", "also write the status figures to this file",
       TextInto(&ServerOptions::statusFile)},
      {"--web-port", "N", "serve the stand-in web host on this port (default: off)",
       IntInto(&ServerOptions::webPort, 0, 65535)},
      {"--news", "FILE", "text of the update notice the web host serves",
       TextInto(&ServerOptions::newsPath)},
      {"--make-gm", "NAME", "make the account a game master, then exit",
       Admin(AdminAction::Kind::MAKE_GM)},
      {"--remove-gm", "NAME", "take game-master rights away, then exit",
       Admin(AdminAction::Kind::REMOVE_GM)},
      {"--ban", "NAME", "ban the account, then exit", Admin(AdminAction::Kind::BAN)},
      {"--unban", "NAME", "lift the ban, then exit", Admin(AdminAction::Kind::UNBAN)},
  };
  return options;
}

}  // namespace

// Values are stored as they are read, so a repeated option overwrites the earlier one, account
// actions excepted. After an error cl still holds what came before it; callers must look at
// cl.error first.
CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine cl;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // This and the next flag take no value and must match exactly, so "--help=x" is an unknown
    // option. Parsing goes on after them, and a later mistake still sets cl.error.
    if (arg == "--help" || arg == "-h") {
      cl.showHelp = true;
      continue;
    }
    if (arg == "--crash-reports") {
      cl.listCrashReports = true;
      continue;
    }
    std::string flag = arg, value;
    // Tells "--db=" from "--db": the value is empty in both, but only the second takes the next
    // argument.
    bool inlineValue = false;
    // Splits at the first '=', so the value may hold more of them: "--db=a=b" gives the value
    // "a=b".
    if (size_t eq = arg.find('='); eq != std::string::npos) {
      flag = arg.substr(0, eq);
      value = arg.substr(eq + 1);
      inlineValue = true;
    }
    const ValueOption* match = nullptr;
    for (const ValueOption& option : Options()) {
      if (flag == option.flag) match = &option;
    }
    if (!match) {
      cl.error = "unknown option: " + arg;
      return cl;
    }
    if (!inlineValue) {
      if (i + 1 >= args.size()) {
        cl.error = "missing value for " + flag;
        return cl;
      }
      // Moves past the value so that it is not read as an option. It is taken as it stands and may
      // begin with a dash, as in "--start-map -5".
      value = args[++i];
    }
    if (!match->apply(value, &cl)) {
      cl.error = "bad value for " + flag + ": " + value;
      return cl;
    }
  }
  return cl;
}

std::string UsageText() {
  std::string text = "usage: arx-server [options]\n";
  for (const ValueOption& option : Options()) {
    text += "  ";
    std::string left = std::string(option.flag) + " " + option.value;
    // Pads the left column to 30 characters, or to one space after a longer entry, so the help
    // never touches it: "--port N" has 8 characters and gets 22 spaces.
    left.resize(std::max<size_t>(left.size() + 1, 30), ' ');
    text += left;
    text += option.help;
    text += '\n';
  }
  // This flag takes no value and so has no row in the table; its line is padded by hand to the
  // same column.
  text +=
      "  --crash-reports               print the stored crash reports, newest first, then exit\n";
  return text;
}

}  // namespace arx::server
