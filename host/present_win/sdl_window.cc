/*
 * Mirrors a desktop's top-level windows in SDL windows and feeds SDL's events back to the desktop.
 * Attach must come first: it installs the hooks through which the desktop calls Pump and
 * WaitInput. Pump is the centre: it shows pending changes, waits for or polls events, lets Handle
 * pass them on, turns a termination signal into a quit, blinks the caret and shows the result.
 * Sync compares the desktop's windows with the map of Shown records, creating, resizing, redrawing
 * or destroying host windows as needed. Handle uses the same records to translate window ids and
 * mouse positions.
 */
#include "host/present_win/sdl_window.h"

#include <utility>

#include "host/present/sdl_api.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "host/present/headless.h"
#include "host/present/terminal_signals.h"

namespace qv::host::present {

namespace {

constexpr uint32_t kBlinkMs = 500;
constexpr uint32_t kFrameMs = 16;

win::KeyCode KeyOfScancode(SDL_Scancode s) {
  using K = win::KeyCode;
  // The four ranges rely on KeyCode listing these keys contiguously in SDL's order: scancode 6 is
  // C, two after A at 4, so it becomes kA + 2. The zeros are handled in the switch because SDL
  // places them after the nines.
  if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z)
    return static_cast<K>(static_cast<int>(K::kA) + (s - SDL_SCANCODE_A));
  if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9)
    return static_cast<K>(static_cast<int>(K::k1) + (s - SDL_SCANCODE_1));
  if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12)
    return static_cast<K>(static_cast<int>(K::kF1) + (s - SDL_SCANCODE_F1));
  if (s >= SDL_SCANCODE_KP_1 && s <= SDL_SCANCODE_KP_9)
    return static_cast<K>(static_cast<int>(K::kKeypad1) + (s - SDL_SCANCODE_KP_1));
  switch (s) {
    case SDL_SCANCODE_0: return K::k0;
    case SDL_SCANCODE_RETURN: return K::kEnter;
    case SDL_SCANCODE_ESCAPE: return K::kEscape;
    case SDL_SCANCODE_BACKSPACE: return K::kBackspace;
    case SDL_SCANCODE_TAB: return K::kTab;
    case SDL_SCANCODE_SPACE: return K::kSpace;
    case SDL_SCANCODE_INSERT: return K::kInsert;
    case SDL_SCANCODE_DELETE: return K::kDelete;
    case SDL_SCANCODE_HOME: return K::kHome;
    case SDL_SCANCODE_END: return K::kEnd;
    case SDL_SCANCODE_PAGEUP: return K::kPageUp;
    case SDL_SCANCODE_PAGEDOWN: return K::kPageDown;
    case SDL_SCANCODE_LEFT: return K::kLeft;
    case SDL_SCANCODE_RIGHT: return K::kRight;
    case SDL_SCANCODE_UP: return K::kUp;
    case SDL_SCANCODE_DOWN: return K::kDown;
    case SDL_SCANCODE_MINUS: return K::kMinus;
    case SDL_SCANCODE_EQUALS: return K::kEquals;
    case SDL_SCANCODE_LEFTBRACKET: return K::kLeftBracket;
    case SDL_SCANCODE_RIGHTBRACKET: return K::kRightBracket;
    case SDL_SCANCODE_BACKSLASH: return K::kBackslash;
    case SDL_SCANCODE_SEMICOLON: return K::kSemicolon;
    case SDL_SCANCODE_APOSTROPHE: return K::kApostrophe;
    case SDL_SCANCODE_GRAVE: return K::kGrave;
    case SDL_SCANCODE_COMMA: return K::kComma;
    case SDL_SCANCODE_PERIOD: return K::kPeriod;
    case SDL_SCANCODE_SLASH: return K::kSlash;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT: return K::kShift;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL: return K::kControl;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT: return K::kAlt;
    case SDL_SCANCODE_CAPSLOCK: return K::kCapsLock;
    case SDL_SCANCODE_NUMLOCKCLEAR: return K::kNumLock;
    case SDL_SCANCODE_SCROLLLOCK: return K::kScrollLock;
    case SDL_SCANCODE_PAUSE: return K::kPause;
    case SDL_SCANCODE_KP_0: return K::kKeypad0;
    case SDL_SCANCODE_KP_PERIOD: return K::kKeypadPeriod;
    case SDL_SCANCODE_KP_PLUS: return K::kKeypadPlus;
    case SDL_SCANCODE_KP_MINUS: return K::kKeypadMinus;
    case SDL_SCANCODE_KP_MULTIPLY: return K::kKeypadMultiply;
    case SDL_SCANCODE_KP_DIVIDE: return K::kKeypadDivide;
    case SDL_SCANCODE_KP_ENTER: return K::kKeypadEnter;
    default: return K::kNone;
  }
}

unsigned ModifiersOf(uint16_t mod) {
  unsigned m = 0;
  if (mod & KMOD_SHIFT) m |= win::kModShift;
  if (mod & KMOD_CTRL) m |= win::kModControl;
  if (mod & KMOD_ALT) m |= win::kModAlt;
  return m;
}

}  // namespace

win::KeyCode KeyCodeOfScancode(int scancode) {
  // The range is checked before the cast, so that any integer may be passed in.
  if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return win::KeyCode::kNone;
  return KeyOfScancode(static_cast<SDL_Scancode>(scancode));
}

struct SdlWindowPresenter::Shown {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
  // All ones stands for "nothing shown yet": it differs from the surface's revision, so the next
  // Sync draws the window. Other places put it back to force a redraw.
  uint64_t revision = ~uint64_t{0};
  win::CaretInfo caret;
  bool caret_visible = false;
  raster::Rect screen_rect;
  std::string title;

  // The texture belongs to the renderer and the renderer to the window, hence this order. Any of
  // them may be null, since a record whose creation failed halfway is dropped through here too.
  ~Shown() {
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
  }
};

std::unique_ptr<SdlWindowPresenter> SdlWindowPresenter::Open(std::string* error) {
  if (!StartSdlVideo(error)) return nullptr;
  return std::unique_ptr<SdlWindowPresenter>(new SdlWindowPresenter(WindowScaleFromEnvironment()));
}

SdlWindowPresenter::SdlWindowPresenter(int scale) : scale_(scale) {}

SdlWindowPresenter::~SdlWindowPresenter() {
  // The windows must go while SDL's video still runs; left to the member's own destructor they
  // would go only after the subsystem was quit.
  shown_.clear();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindowPresenter::Attach(win::Desktop& desktop) {
  desktop_ = &desktop;
  // Both hooks capture this object, so it must outlive every call the desktop makes through them.
  // The yield hook passes 0 and so never blocks the program.
  desktop.SetYieldHook([this] { Pump(0); });
  desktop.SetWaitHook([this] { return WaitInput(); });
  next_blink_ms_ = SDL_GetTicks() + kBlinkMs;
}

bool SdlWindowPresenter::Idle(int wait_ms) {
  return Pump(wait_ms);
}

bool SdlWindowPresenter::WaitInput() {
  // Waiting ends with input; the caret keeps blinking meanwhile, and a window closed by the
  // window manager is input too (its Close).
  for (;;) {
    // Waits in slices of 100 ms, so that the check below is made regularly even when no event
    // comes.
    if (Pump(static_cast<int>(kBlinkMs / 5))) return true;
    // With no window left, neither on the host nor on the desktop, no input can arrive, and the
    // wait gives up instead of looping forever.
    if (shown_.empty() && desktop_->TopLevelWindows().empty()) return false;
  }
}

win::Hwnd SdlWindowPresenter::HwndOf(uint32_t id) const {
  for (const auto& [hwnd, s] : shown_)
    if (SDL_GetWindowID(s->window) == id) return hwnd;
  // An event may still be queued for a window that has since been destroyed.
  return 0;
}

// Turns a position inside a host window into desktop coordinates: at scale 2, x 31 in a window
// whose left edge is at 100 gives 100 + 15 = 115. For an unknown window only the scale is applied.
win::Point SdlWindowPresenter::ScreenPoint(uint32_t id, int x, int y) const {
  for (const auto& [hwnd, s] : shown_)
    if (SDL_GetWindowID(s->window) == id)
      return win::Point{s->screen_rect.left + x / scale_, s->screen_rect.top + y / scale_};
  return win::Point{x / scale_, y / scale_};
}

// Returns true when the event counts as input, which ends WaitInput and makes Pump show the
// windows at once.
bool SdlWindowPresenter::Handle(const void* raw) {
  const SDL_Event& ev = *static_cast<const SDL_Event*>(raw);
  win::Desktop& d = *desktop_;
  switch (ev.type) {
    case SDL_QUIT:
      for (const win::TopLevelView& v : d.TopLevelWindows())
        if (!v.popup) d.CloseRequest(v.hwnd);
      return true;
    case SDL_WINDOWEVENT:
      if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        focus_window_ = ev.window.windowID;
        focus_ms_ = ev.window.timestamp;
      }
      if (ev.window.event == SDL_WINDOWEVENT_CLOSE) {
        if (win::Hwnd h = HwndOf(ev.window.windowID)) d.CloseRequest(h);
        return true;
      }
      if (ev.window.event == SDL_WINDOWEVENT_EXPOSED ||
          ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        // Only marks the pictures as outdated; the drawing is left to the next Sync, and a repaint
        // does not end a wait for input.
        for (auto& [hwnd, s] : shown_) s->revision = ~uint64_t{0};
      }
      return false;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      win::KeyCode k = KeyOfScancode(ev.key.keysym.scancode);
      if (k == win::KeyCode::kNone) return false;
      const auto code = static_cast<size_t>(ev.key.keysym.scancode);
      if (code < keys_.size()) {
        HeldKey& key = keys_[code];
        // Judged on the first press only, so the repeats keep its verdict. With focus gained at
        // 1000 ms, the last pressed key reported again in that window at 1030 is an echo, at 1060
        // a new press. An event older than the focus wraps to a huge unsigned difference and is
        // not taken for an echo.
        if (ev.type == SDL_KEYDOWN && !ev.key.repeat)
          key.echo = key.down || (code == last_pressed_ && ev.key.windowID == focus_window_ &&
                                  ev.key.timestamp - focus_ms_ <= kKeyEchoMs);
        if (ev.type == SDL_KEYDOWN && !key.echo) last_pressed_ = code;
        const bool drop = ev.type == SDL_KEYDOWN && key.echo;  // its repeats too
        key.down = ev.type == SDL_KEYDOWN;
        if (ev.type == SDL_KEYUP) {
          // The release of a press never passed on is not passed on either.
          if (std::exchange(key.echo, false)) return false;
        }
        if (drop) return false;
      }
      if (ev.type == SDL_KEYDOWN)
        d.KeyDown(k, ModifiersOf(ev.key.keysym.mod));
      else
        d.KeyUp(k, ModifiersOf(ev.key.keysym.mod));
      return true;
    }
    case SDL_TEXTINPUT: {
      // Only what the keys of a US keyboard do not type themselves: Latin-1 letters.
      const unsigned char* t = reinterpret_cast<const unsigned char*>(ev.text.text);
      bool typed = false;
      for (size_t i = 0; t[i] != 0; ++i) {
        // In UTF-8 the lead bytes C2 and C3 cover exactly U+0080 to U+00FF. ASCII is skipped
        // because KeyDown already types it, and passing it here would double it.
        if (t[i] == 0xC2 || t[i] == 0xC3) {
          // A sequence cut off by the terminator ends the loop before the index can step past it.
          if (t[i + 1] == 0) break;
          // For example C3 A9 gives 3 shifted left by 6, or C0, plus 29: E9, the letter é.
          uint8_t ch = static_cast<uint8_t>(((t[i] & 0x1F) << 6) | (t[i + 1] & 0x3F));
          d.TypeChar(ch);
          typed = true;
          ++i;
        }
      }
      return typed;
    }
    case SDL_MOUSEMOTION:
      d.MouseMove(ScreenPoint(ev.motion.windowID, ev.motion.x, ev.motion.y));
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      int button = ev.button.button == SDL_BUTTON_LEFT     ? 0
                   : ev.button.button == SDL_BUTTON_RIGHT  ? 1
                   : ev.button.button == SDL_BUTTON_MIDDLE ? 2
                                                           : -1;
      // Buttons beyond the three, such as side buttons, are ignored and do not end a wait.
      if (button < 0) return false;
      d.MouseButton(button, ev.type == SDL_MOUSEBUTTONDOWN,
                    ScreenPoint(ev.button.windowID, ev.button.x, ev.button.y));
      return true;
    }
    case SDL_MOUSEWHEEL: {
      int notches = ev.wheel.y;
      // With flipped (natural) scrolling SDL reports the opposite sign, which is undone here.
      // Purely horizontal scrolling has y 0 and is dropped below.
      if (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      if (notches == 0) return false;
      d.MouseWheel(notches);
      return true;
    }
    default: return false;
  }
}

bool SdlWindowPresenter::Pump(int wait_ms) {
  if (desktop_ == nullptr) return false;
  // A program that prints fast yields often; the windows are shown again at most once a
  // frame, and always before a wait.
  // (A short wait of a paced INKEY$ loop is no reason to show them out of turn.)
  const bool show = wait_ms > static_cast<int>(kFrameMs) ||
                    static_cast<int32_t>(SDL_GetTicks() - next_show_ms_) >= 0;
  if (show) Sync();
  bool input = false;
  SDL_Event ev;
  uint32_t now = SDL_GetTicks();
  int timeout = wait_ms;
  // The wait is cut short at the next blink: asked for 100 ms with the blink 30 ms away, it waits
  // 30.
  if (timeout > 0 && next_blink_ms_ > now)
    timeout = std::min<int>(timeout, static_cast<int>(next_blink_ms_ - now));
  // Only the first event is waited for; the loop then drains whatever else is queued without
  // blocking.
  bool got = timeout > 0 ? SDL_WaitEventTimeout(&ev, timeout) != 0 : SDL_PollEvent(&ev) != 0;
  while (got) {
    if (Handle(&ev)) input = true;
    got = SDL_PollEvent(&ev) != 0;
  }
  // Ctrl-C, SIGTERM or SIGHUP: the program ends as if it had quit, so that every wait and
  // every modal loop ends and the runtime tears down (closing files) with the signal's status.
  if (!quit_for_signal_ && BreakRequested()) {
    quit_for_signal_ = true;
    desktop_->PostQuitMessage(BreakExitStatus());
    input = true;
  }
  now = SDL_GetTicks();
  if (static_cast<int32_t>(now - next_blink_ms_) >= 0) {
    desktop_->ToggleCaretBlink();
    // Counted from now, not from the missed due time, so a long pause causes one toggle and not a
    // burst of them.
    next_blink_ms_ = now + kBlinkMs;
  }
  // Input is shown even before the next frame is due, so a keystroke's effect appears at once.
  if (show || input) {
    Sync();
    next_show_ms_ = SDL_GetTicks() + kFrameMs;
  }
  return input;
}

void SdlWindowPresenter::Sync() {
  std::vector<win::TopLevelView> views = desktop_->TopLevelWindows();
  // Windows that went away, or were minimised, go from the host too.
  bool removed = false;
  // Erasing a record destroys its host window; a minimised window gets a new one when it is
  // restored.
  for (auto it = shown_.begin(); it != shown_.end();) {
    bool keep = false;
    for (const win::TopLevelView& v : views)
      if (v.hwnd == it->first && !v.minimized) keep = true;
    removed |= !keep;
    it = keep ? std::next(it) : shown_.erase(it);
  }
  const win::CaretInfo& caret = desktop_->caret();
  for (const win::TopLevelView& v : views) {
    if (v.minimized || v.surface == nullptr || v.surface->IsEmpty()) continue;
    auto& slot = shown_[v.hwnd];
    const int w = v.surface->width(), h = v.surface->height();
    if (slot && slot->texture != nullptr && (slot->width != w || slot->height != h)) {
      // A window that changes its size (the program window fits itself to its console font
      // right after it is made) stays the same host window: only the picture behind it is
      // made anew, so the user sees no second window and a window manager keeps its place.
      SDL_Texture* texture =
          SDL_CreateTexture(slot->renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, w, h);
      if (texture != nullptr) {
        SDL_DestroyTexture(slot->texture);
        slot->texture = texture;
        slot->width = w;
        slot->height = h;
        slot->revision = ~uint64_t{0};
        // The host window is resized only once the new texture exists. If that failed, the old
        // size is still recorded and the test below rebuilds the whole window.
        SDL_SetWindowSize(slot->window, w * scale_, h * scale_);
      }
    }
    if (!slot || slot->width != w || slot->height != h) {
      auto s = std::make_unique<Shown>();
      uint32_t flags = SDL_WINDOW_SHOWN;
      if (v.popup) flags |= SDL_WINDOW_BORDERLESS | SDL_WINDOW_POPUP_MENU;
      int x = SDL_WINDOWPOS_UNDEFINED, y = SDL_WINDOWPOS_UNDEFINED;
      if (slot && slot->window) SDL_GetWindowPosition(slot->window, &x, &y);
      // A window other than the first is placed as the desktop placed it, relative to it.
      if (!slot && !shown_.empty() && shown_.begin()->second && shown_.begin()->second->window) {
        const Shown& first = *shown_.begin()->second;
        int fx = 0, fy = 0;
        SDL_GetWindowPosition(first.window, &fx, &fy);
        // With the first window at host x 300, desktop left edges of 10 and 60 and scale 2, the
        // new one goes to 300 + 50 * 2 = 400.
        x = fx + (v.screen_rect.left - first.screen_rect.left) * scale_;
        y = fy + (v.screen_rect.top - first.screen_rect.top) * scale_;
      }
      s->window = SDL_CreateWindow(v.title.c_str(), x, y, w * scale_, h * scale_, flags);
      // On failure the slot stays as it was, so the next Sync tries again.
      if (s->window == nullptr) continue;
      if (v.icon != nullptr && v.icon->size() == 32u * 32u) {
        // SDL only reads the pixels while it copies them into the window's icon.
        SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<uint32_t*>(v.icon->data()), 32, 32, 32, 32 * 4, SDL_PIXELFORMAT_RGB888);
        if (icon != nullptr) {
          SDL_SetWindowIcon(s->window, icon);
          SDL_FreeSurface(icon);
        }
      }
      s->renderer = SDL_CreateRenderer(s->window, -1, 0);
      if (s->renderer == nullptr)
        s->renderer = SDL_CreateRenderer(s->window, -1, SDL_RENDERER_SOFTWARE);
      if (s->renderer == nullptr) continue;
      s->texture =
          SDL_CreateTexture(s->renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, w, h);
      s->width = w;
      s->height = h;
      // Replacing a record destroys the old host window only now, after its successor is complete.
      slot = std::move(s);
    }
    Shown& s = *slot;
    // Kept current even when nothing is redrawn, because ScreenPoint needs it for the mouse.
    s.screen_rect = v.screen_rect;
    if (s.title != v.title) {
      SDL_SetWindowTitle(s.window, v.title.c_str());
      s.title = v.title;
    }
    // The caret usually sits in a child window, so its top-level window is what gets compared.
    const bool caret_here = caret.hwnd != 0 && desktop_->TopLevelOf(caret.hwnd) == v.hwnd;
    const bool caret_visible = caret_here && caret.Visible();
    const bool caret_moved = caret_here && !(caret.client_rect == s.caret.client_rect);
    // The caret is compared besides the revision, so a blink or a move alone redraws too. When the
    // caret leaves for another window, caret_visible turns false here and the redraw removes it.
    if (s.revision == v.revision && caret_visible == s.caret_visible && !caret_moved) continue;
    s.revision = v.revision;
    s.caret_visible = caret_visible;
    s.caret = caret;
    const raster::RgbSurface picture = desktop_->Compose(v.hwnd);
    if (s.texture == nullptr) continue;
    // The pitch of w * 4 bytes requires the composed picture to be as wide as the surface, at four
    // bytes a pixel.
    SDL_UpdateTexture(s.texture, nullptr, picture.pixels().data(), w * 4);
    SDL_RenderClear(s.renderer);
    SDL_RenderCopy(s.renderer, s.texture, nullptr, nullptr);
    SDL_RenderPresent(s.renderer);
  }
  // When the window that held the keyboard goes (a dialog or message box closing), the host
  // gives the keyboard to nobody unless a window manager steps in; the window system of that
  // era handed it to the active window, so the keys typed next reach the program.
  if (removed && SDL_GetKeyboardFocus() == nullptr) {
    auto active = shown_.find(desktop_->GetActiveWindow());
    // The active window may have no host window, for instance while minimised; the focus is then
    // left alone.
    if (active != shown_.end() && active->second && active->second->window) {
      SDL_RaiseWindow(active->second->window);
      SDL_SetWindowInputFocus(active->second->window);
    }
  }
}

}  // namespace qv::host::present
