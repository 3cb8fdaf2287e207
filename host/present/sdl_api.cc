/*
 * Fills the table of SDL2 functions the presenters call through, once, on the first Sdl().
 * QV_SDL_API_TABLE has to be defined before the header comes in, or its macros would turn the
 * member names used here into calls through the table.
 */
#define QV_SDL_API_TABLE
#include "host/present/sdl_api.h"

#include <cstdlib>

#include "host/os/shared_library.h"

namespace qv::host::present {
namespace {

const char kNotLoaded[] = "the SDL2 library (libSDL2-2.0.so.0) cannot be loaded";

// What the table holds when the library is missing: failures, and nothing to paste.
int NoInit(Uint32) { return -1; }
void NoQuit(Uint32) {}
const char* NoError() { return kNotLoaded; }
Uint32 NoTicks() { return 0; }
void NoFree(void* p) { std::free(p); }
SDL_bool NoClipboardText() { return SDL_FALSE; }
char* NoText() { return nullptr; }
int NoSetText(const char*) { return -1; }

SdlApi Load() {
  SdlApi api;
  void* library = os::OpenSharedLibrary("libSDL2-2.0.so.0", "libSDL2.so");
  bool complete = library != nullptr;
#define QV_SDL(name) complete = complete && os::ResolveFunction(library, #name, api.name);
#include "host/present/sdl_functions.inc"
#undef QV_SDL
  // One function that does not resolve discards the whole table, so no caller meets a half-filled
  // one; members not set here are null again.
  if (!complete) {
    api = SdlApi{};
    api.SDL_InitSubSystem = NoInit;
    api.SDL_QuitSubSystem = NoQuit;
    api.SDL_GetError = NoError;
    api.SDL_GetTicks = NoTicks;
    api.SDL_free = NoFree;
    api.SDL_HasClipboardText = NoClipboardText;
    api.SDL_GetClipboardText = NoText;
    api.SDL_SetClipboardText = NoSetText;
  }
  return api;
}

}  // namespace

const SdlApi& Sdl() {
  // A static local is initialised once, even when two threads arrive together.
  static const SdlApi api = Load();
  return api;
}

}  // namespace qv::host::present
