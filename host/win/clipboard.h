// The clipboard: one text (CF_TEXT, lines ended by CR LF) shared by the programs of the
// desktop. By default it lives in this process; a presenter that can reach the host's own
// clipboard installs a backend, so that text goes to and comes from the other programs of the
// user's display (the backend converts the line ends).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qv::host::win {

struct ClipboardBackend {
  std::function<bool(std::string_view)> set;
  std::function<std::optional<std::string>()> get;
};

// Replaces the backend (an empty one goes back to the process's own clipboard).
void SetClipboardBackend(ClipboardBackend backend);

bool SetClipboardText(std::string_view text);
std::optional<std::string> GetClipboardText();
// IsClipboardFormatAvailable(CF_TEXT).
bool ClipboardHasText();

// "\r\n" as "\n", and back, for clipboards of the host.
std::string ToHostLineEnds(std::string_view text);
std::string FromHostLineEnds(std::string_view text);

}  // namespace qv::host::win
