/*
 * Shows the program's screen in an SDL window and feeds what the user does there to the emulated
 * keyboard buffer and mouse driver. Pictures come in through Show, which keeps a copy of the last
 * one; that copy decides whether to redraw and how pointer positions are scaled. Events come in
 * through Pump, which hands each to Handle and reports whether any was input. Open has to succeed
 * before either is used, and the destructor releases what Open acquired.
 */
#include "host/present/sdl_screen.h"

#include "host/present/sdl_api.h"

#include <cstring>

#include "host/present/sdl_bios_keys.h"
#include "host/present/sdl_display.h"

namespace qv::host::present {
namespace {

SDL_Window* W(void* p) { return static_cast<SDL_Window*>(p); }
SDL_Renderer* R(void* p) { return static_cast<SDL_Renderer*>(p); }
SDL_Texture* T(void* p) { return static_cast<SDL_Texture*>(p); }

}  // namespace

std::unique_ptr<SdlScreenWindow> SdlScreenWindow::Open(const std::string& title,
                                                       bios::KeyboardBuffer& keyboard,
                                                       bios::MouseDriver& mouse,
                                                       std::string* error) {
  // Returns before the object exists, because its destructor quits the video subsystem and a
  // failed start leaves nothing to quit.
  if (!StartSdlVideo(error)) return nullptr;
  std::unique_ptr<SdlScreenWindow> w(
      new SdlScreenWindow(keyboard, mouse, WindowScaleFromEnvironment()));
  // The text screen's size until the first picture comes.
  w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                640 * w->scale_, 400 * w->scale_, SDL_WINDOW_SHOWN);
  if (w->window_ != nullptr) {
    w->renderer_ = SDL_CreateRenderer(W(w->window_), -1, 0);
    if (w->renderer_ == nullptr)
      w->renderer_ = SDL_CreateRenderer(W(w->window_), -1, SDL_RENDERER_SOFTWARE);
  }
  // A window that could not be made leaves the renderer null too, so this one check covers both
  // failures.
  if (w->renderer_ == nullptr) {
    if (error) *error = SDL_GetError();
    return nullptr;  // the destructor gives back what was made
  }
  mouse.SetInstalled(true);
  return w;
}

SdlScreenWindow::~SdlScreenWindow() {
  // Released in the reverse order of creation: the texture belongs to the renderer, and the
  // renderer to the window.
  if (texture_) SDL_DestroyTexture(T(texture_));
  if (renderer_) SDL_DestroyRenderer(R(renderer_));
  if (window_) SDL_DestroyWindow(W(window_));
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlScreenWindow::Show(const raster::RgbSurface& picture, int mouse_w, int mouse_h) {
  mouse_w_ = mouse_w;
  mouse_h_ = mouse_h;
  // The pointer is dealt with before the early return below, so that it appears or vanishes even
  // while the picture stays the same.
  const int cursor = mouse_.pointer_visible() ? SDL_ENABLE : SDL_DISABLE;
  if (cursor != cursor_shown_) {
    SDL_ShowCursor(cursor);
    cursor_shown_ = cursor;
  }
  if (picture.IsEmpty() || picture == shown_) return;
  const int w = picture.width(), h = picture.height();
  // The texture is kept as long as the picture's size stays the same; a new size also resizes the
  // window.
  if (texture_ == nullptr || w != shown_.width() || h != shown_.height()) {
    SDL_Texture* t =
        SDL_CreateTexture(R(renderer_), SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, w, h);
    // The old texture and shown_ are left as they were, so the next Show sees the difference again
    // and retries.
    if (t == nullptr) return;
    if (texture_) SDL_DestroyTexture(T(texture_));
    texture_ = t;
    SDL_SetWindowSize(W(window_), w * scale_, ShownHeight(h) * scale_);
  }
  shown_ = picture;
  // A row is w * 4 bytes, as SDL's RGB888 format takes 32 bits for each pixel.
  SDL_UpdateTexture(T(texture_), nullptr, shown_.pixels().data(), w * 4);
  SDL_RenderClear(R(renderer_));
  SDL_RenderCopy(R(renderer_), T(texture_), nullptr, nullptr);
  SDL_RenderPresent(R(renderer_));
}

// Goes from window pixels to picture pixels and then to the mouse driver's range. With scale 2, a
// shown size of 640 by 400 and a range of 640 by 200, the point (300, 300) becomes (150, 150) and
// then (150, 75). Multiplying before dividing keeps the fraction from being lost early.
void SdlScreenWindow::MovePointer(int window_x, int window_y) {
  const int w = shown_.IsEmpty() ? 640 : shown_.width();
  const int h = shown_.IsEmpty() ? 400 : ShownHeight(shown_.height());
  const int px = window_x / scale_, py = window_y / scale_;
  mouse_.MoveTo(px * mouse_w_ / w, py * mouse_h_ / h);
}

bool SdlScreenWindow::Handle(const void* raw) {
  const SDL_Event& ev = *static_cast<const SDL_Event*>(raw);
  switch (ev.type) {
    case SDL_QUIT:
      close_requested_ = true;
      return true;
    case SDL_WINDOWEVENT:
      if (ev.window.event == SDL_WINDOWEVENT_CLOSE) {
        close_requested_ = true;
        return true;
      }
      // Show skips a picture equal to the last one, so an uncovered window has to be redrawn here
      // from the texture.
      if (ev.window.event == SDL_WINDOWEVENT_EXPOSED && texture_ != nullptr) {
        SDL_RenderClear(R(renderer_));
        SDL_RenderCopy(R(renderer_), T(texture_), nullptr, nullptr);
        SDL_RenderPresent(R(renderer_));
      }
      return false;
    case SDL_KEYDOWN: {
      const uint16_t m = ev.key.keysym.mod;
      // AltGr types characters of the user's layout: it is no Alt here.
      const bool altgr = (m & KMOD_RALT) != 0;
      // With the right Alt down Ctrl does not count either, so a character key gives word 0 and is
      // left to text input.
      KeyModifiers mods{(m & KMOD_SHIFT) != 0, (m & KMOD_CTRL) != 0 && !altgr,
                        (m & KMOD_LALT) != 0};
      const uint16_t word = BiosWordOfKey(ev.key.keysym.scancode, mods);
      // A combination decided here may also come as text (Alt+x on some systems): once.
      suppress_text_ = word != 0 && (mods.ctrl || mods.alt);
      if (word == 0) return false;
      keyboard_.Push(word);  // a full buffer loses the key, as the PC's does
      return true;
    }
    case SDL_TEXTINPUT: {
      // The flag drops one text event at most. Each key press sets it anew, so a Ctrl combination
      // that brought no text does not swallow the next letter typed.
      if (suppress_text_) {
        suppress_text_ = false;
        return false;
      }
      bool any = false;
      // Push stands left of the || so that it runs for each character; the other way round, the
      // first success would skip the rest.
      for (uint16_t word : BiosWordsOfText(ev.text.text)) any = keyboard_.Push(word) || any;
      return any;
    }
    case SDL_MOUSEMOTION:
      MovePointer(ev.motion.x, ev.motion.y);
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int bit = ev.button.button == SDL_BUTTON_LEFT     ? 1
                      : ev.button.button == SDL_BUTTON_RIGHT  ? 2
                      : ev.button.button == SDL_BUTTON_MIDDLE ? 4
                                                              : 0;
      if (bit == 0) return false;
      // The pointer is moved first, so that the driver has the place of the click when the button
      // changes.
      MovePointer(ev.button.x, ev.button.y);
      const int b = mouse_.buttons();
      // Only this button's bit changes: with left held (1), pressing right gives 3, and letting go
      // of left then leaves 2.
      mouse_.SetButtons(ev.type == SDL_MOUSEBUTTONDOWN ? b | bit : b & ~bit);
      button_changed_ = true;
      return true;
    }
    default: return false;
  }
}

bool SdlScreenWindow::Pump(int wait_ms) {
  bool input = false;
  SDL_Event ev;
  // Only the first event is waited for, up to wait_ms; those after it are taken without waiting,
  // and with 0 or less nothing waits at all.
  bool got = wait_ms > 0 ? SDL_WaitEventTimeout(&ev, wait_ms) != 0 : SDL_PollEvent(&ev) != 0;
  while (got) {
    if (Handle(&ev)) input = true;
    // The driver holds only the buttons' state: a press and its release taken in one go would
    // leave a program that polls MOUSEB nothing to see. The events after a change wait for
    // the next pump, a frame later.
    if (button_changed_) {
      button_changed_ = false;
      break;
    }
    got = SDL_PollEvent(&ev) != 0;
  }
  return input;
}

}  // namespace qv::host::present
