// Global atoms: 16-bit numbers that stand for texts and that every program of the user gets
// alike for the same text, so that a message can carry texts as two words.
//
// A string atom lies in 0xC000..0xFFFF and does not depend on the case of its text, as the
// window system's atoms do not. Here the number is derived from the text itself, so two
// processes agree on it without a shared table; GlobalDeleteAtom is a no-op for the same
// reason (the senders of this system never delete theirs).
#pragma once

#include <cstdint>
#include <string_view>

namespace qv::host::win {

using Atom = uint16_t;

// The atom of [text] (1..255 characters); 0 for an empty or longer text.
Atom GlobalAddAtom(std::string_view text);
// The same number, for a receiver that checks an atom it was sent.
Atom GlobalFindAtom(std::string_view text);
inline void GlobalDeleteAtom(Atom) {}

}  // namespace qv::host::win
