// The numbers both runtimes' graphics statements share: the value of an argument the program
// left out, the runtime errors of the graphics and font statements, and the font slots.
#pragma once

namespace qv::runtime {

// An argument the program left out.
inline constexpr int kNotGiven = 32001;

inline constexpr int kErrColorMode = 237;      // COLOR in a mode without such colours
inline constexpr int kErrScreenMode = 1023;    // SCREEN with a mode the display does not have
inline constexpr int kErrGetArray = 1025;      // GET into anything but a numeric array
inline constexpr int kErrPutArray = 1026;      // PUT from such an element
inline constexpr int kErrTextMode = 1028;      // a drawing statement in text mode
inline constexpr int kErrColourNumber = 1029;  // a colour number above the highest
inline constexpr int kErrFontSlot = 1030;      // CREATEFONT or SELECTFONT of no slot
inline constexpr int kErrEmptyFontSlot = 1031; // SELECTFONT of an empty slot

// The highest font slot number.
inline constexpr int kHighestFontSlot = 10;

}  // namespace qv::runtime
