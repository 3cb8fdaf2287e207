// The display's clipboard through SDL2, as a backend of the window system's clipboard
// (host/win/clipboard.h): text leaves with the host's "\n" line ends and comes back with
// CR LF. Needs SDL's video started (an SdlWindowPresenter open).
#pragma once

namespace qv::host::present {

void UseSdlClipboard();

}  // namespace qv::host::present
