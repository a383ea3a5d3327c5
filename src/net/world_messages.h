#pragma once
// Handlers of the server's world and entity messages: map changes, characters,
// floating texts, vital and attribute values, inventory and equipment, ground
// objects, doors, darkness, effects and the few control messages. They change
// the client's mirror of the world; drawing reads it.
//
// The handlers themselves are declared with the message catalogue
// (net/PacketConstants.h), which dispatches to them.

#include "net/PacketConstants.h"

namespace arx {

// Ends the 300 ms movement freeze that follows every map change.
void EndArrivalFreeze();

}  // namespace arx
