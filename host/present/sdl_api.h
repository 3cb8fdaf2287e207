// SDL2, loaded when a presenter first needs it instead of when the program starts: a run in
// stream mode or in a terminal never opens a window, and loading SDL2 with the fifty shared
// libraries it needs costs several milliseconds of every start. The presenters include this
// header in place of <SDL.h>; their SDL_ calls then go through a table that the first call of
// Sdl() fills with dlopen. When the library cannot be loaded, SDL_InitSubSystem fails (with
// SDL_GetError telling why) and the clipboard is empty, so a presenter gives up as it does when
// there is no display; the other entries are reached only after a successful initialisation.
// A call added to a presenter needs its line in sdl_functions.inc and here (without them the
// link fails, naming it).
#pragma once

#include <SDL.h>

namespace qv::host::present {

struct SdlApi {
#define QV_SDL(name) decltype(&::name) name = nullptr;
#include "host/present/sdl_functions.inc"
#undef QV_SDL
};

const SdlApi& Sdl();

}  // namespace qv::host::present

// Every call of the list above goes through the table (not in the file that fills it).
#ifndef QV_SDL_API_TABLE
#define SDL_InitSubSystem (::qv::host::present::Sdl().SDL_InitSubSystem)
#define SDL_QuitSubSystem (::qv::host::present::Sdl().SDL_QuitSubSystem)
#define SDL_GetError (::qv::host::present::Sdl().SDL_GetError)
#define SDL_GetTicks (::qv::host::present::Sdl().SDL_GetTicks)
#define SDL_free (::qv::host::present::Sdl().SDL_free)
#define SDL_PollEvent (::qv::host::present::Sdl().SDL_PollEvent)
#define SDL_WaitEventTimeout (::qv::host::present::Sdl().SDL_WaitEventTimeout)
#define SDL_CreateWindow (::qv::host::present::Sdl().SDL_CreateWindow)
#define SDL_DestroyWindow (::qv::host::present::Sdl().SDL_DestroyWindow)
#define SDL_GetWindowID (::qv::host::present::Sdl().SDL_GetWindowID)
#define SDL_GetWindowPosition (::qv::host::present::Sdl().SDL_GetWindowPosition)
#define SDL_SetWindowTitle (::qv::host::present::Sdl().SDL_SetWindowTitle)
#define SDL_RaiseWindow (::qv::host::present::Sdl().SDL_RaiseWindow)
#define SDL_SetWindowInputFocus (::qv::host::present::Sdl().SDL_SetWindowInputFocus)
#define SDL_GetKeyboardFocus (::qv::host::present::Sdl().SDL_GetKeyboardFocus)
#define SDL_SetWindowIcon (::qv::host::present::Sdl().SDL_SetWindowIcon)
#define SDL_CreateRenderer (::qv::host::present::Sdl().SDL_CreateRenderer)
#define SDL_DestroyRenderer (::qv::host::present::Sdl().SDL_DestroyRenderer)
#define SDL_RenderClear (::qv::host::present::Sdl().SDL_RenderClear)
#define SDL_RenderCopy (::qv::host::present::Sdl().SDL_RenderCopy)
#define SDL_RenderPresent (::qv::host::present::Sdl().SDL_RenderPresent)
#define SDL_CreateTexture (::qv::host::present::Sdl().SDL_CreateTexture)
#define SDL_DestroyTexture (::qv::host::present::Sdl().SDL_DestroyTexture)
#define SDL_UpdateTexture (::qv::host::present::Sdl().SDL_UpdateTexture)
#define SDL_CreateRGBSurfaceWithFormatFrom (::qv::host::present::Sdl().SDL_CreateRGBSurfaceWithFormatFrom)
#define SDL_FreeSurface (::qv::host::present::Sdl().SDL_FreeSurface)
#define SDL_OpenAudioDevice (::qv::host::present::Sdl().SDL_OpenAudioDevice)
#define SDL_CloseAudioDevice (::qv::host::present::Sdl().SDL_CloseAudioDevice)
#define SDL_PauseAudioDevice (::qv::host::present::Sdl().SDL_PauseAudioDevice)
#define SDL_LockAudioDevice (::qv::host::present::Sdl().SDL_LockAudioDevice)
#define SDL_UnlockAudioDevice (::qv::host::present::Sdl().SDL_UnlockAudioDevice)
#define SDL_HasClipboardText (::qv::host::present::Sdl().SDL_HasClipboardText)
#define SDL_GetClipboardText (::qv::host::present::Sdl().SDL_GetClipboardText)
#define SDL_SetClipboardText (::qv::host::present::Sdl().SDL_SetClipboardText)
#define SDL_SetWindowSize (::qv::host::present::Sdl().SDL_SetWindowSize)
#define SDL_ShowCursor (::qv::host::present::Sdl().SDL_ShowCursor)
#define SDL_GetCurrentVideoDriver (::qv::host::present::Sdl().SDL_GetCurrentVideoDriver)
#endif
