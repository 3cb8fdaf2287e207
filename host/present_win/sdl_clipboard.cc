/*
 * Registers two callbacks that route the window system's clipboard through SDL, converting line
 * ends in each direction.
 */
#include "host/present_win/sdl_clipboard.h"

#include "host/present/sdl_api.h"

#include <string>

#include "host/win/clipboard.h"

namespace qv::host::present {

void UseSdlClipboard() {
  win::ClipboardBackend b;
  b.set = [](std::string_view text) {
    return SDL_SetClipboardText(win::ToHostLineEnds(text).c_str()) == 0;
  };
  b.get = []() -> std::optional<std::string> {
    if (!SDL_HasClipboardText()) return std::nullopt;
    char* raw = SDL_GetClipboardText();
    if (raw == nullptr) return std::nullopt;
    std::string text = win::FromHostLineEnds(raw);
    // SDL allocated this text, so it goes back through SDL_free once the converted copy exists.
    SDL_free(raw);
    return text;
  };
  win::SetClipboardBackend(std::move(b));
}

}  // namespace qv::host::present
