#pragma once
// The machine identifier sent with CREATE_ACCOUNT.

#include <cstdint>
#include <string>

namespace arx {

// Stands in for the profile file of the user's home folder whose creation time
// is part of the alternative identifier.
constexpr const char* PROFILE_STAND_IN_FILE = ".profile";

// "%yyyy%mm%dd%hh%ii%ss" in UTC, no separators; 0 gives "19700101000000".
std::string FormatCreationTime(int64_t secondsSinceEpoch);

// Normally the serial of the volume holding the current directory, in
// unsigned decimal. With `alternative`, a random number 0..999999999 followed
// by the creation time of the profile stand-in file (0 when it is missing).
std::string MachineIdentifier(bool alternative);

}  // namespace arx
