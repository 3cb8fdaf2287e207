// How the host-neutral keys of the presenters (host/keys) become the window system's key
// messages: the virtual-key number of each key. The key codes, the modifier bits, the
// character a key types and the script names are host/keys's, named here too for the window
// system's users. Pure functions, no state.
#pragma once

#include "host/keys/key_code.h"
#include "host/win/messages.h"

namespace qv::host::win {

using keys::CharOfKey;
using keys::KeyCode;
using keys::KeyCodeByName;
using keys::kModAlt;
using keys::kModControl;
using keys::kModShift;

// The virtual-key number of a key; 0 for kNone and kCount.
WParam VirtualKeyOf(KeyCode key);

}  // namespace qv::host::win
