/*
 * Lays out, draws and runs a modal message box on top of Desktop. The layout is computed once from
 * the text and style, in client coordinates; painting, mouse hits and keys then all read that one
 * copy. The box procedure does not close the window: it records a non-zero answer in the state it
 * shares with MessageBox, whose loop sees it, tears the window down and returns. The layout has to
 * be filled before the window class is registered, since messages may arrive as soon as the window
 * exists.
 */
#include "host/win/message_box.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "host/raster/blit.h"
#include "host/raster/draw.h"
#include "host/win/look.h"

namespace qv::host::win {
namespace {

using raster::Rect;

constexpr int kMargin = 16;
constexpr int kIconSize = 32;
constexpr int kButtonMinWidth = 64;
constexpr int kButtonHeight = 26;
constexpr int kButtonGap = 16;
constexpr int kMinClientWidth = 120;

// The labels are string literals, so entries can be copied freely; the layout makes its own
// std::string of each.
struct ButtonKind {
  int answer;
  const char* label;
};

// The order is both the left-to-right order on screen and the numbering that the MB_DEFBUTTON bits
// refer to. The list is never empty, which the focus arithmetic and the default button rely on.
std::vector<ButtonKind> ButtonsOf(unsigned style) {
  switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL: return {{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
    case MB_ABORTRETRYIGNORE:
      return {{IDABORT, "&Abort"}, {IDRETRY, "&Retry"}, {IDIGNORE, "&Ignore"}};
    case MB_YESNOCANCEL: return {{IDYES, "&Yes"}, {IDNO, "&No"}, {IDCANCEL, "Cancel"}};
    case MB_YESNO: return {{IDYES, "&Yes"}, {IDNO, "&No"}};
    case MB_RETRYCANCEL: return {{IDRETRY, "&Retry"}, {IDCANCEL, "Cancel"}};
    default: return {{IDOK, "OK"}};  // MB_OK, and any type the system does not know
  }
}

// Splits at line breaks and wraps each line at blanks; a word wider than the limit is cut.
std::vector<std::string> WrapText(std::string_view text, const raster::ProportionalFont& font,
                                  int max_width) {
  std::vector<std::string> out;
  std::string para;
  // Fills lines greedily: a word joins the current line while the result still fits, otherwise it
  // starts the next one. Two blanks in a row yield an empty word, so the gap survives inside a
  // line, while blanks at the start or end of a paragraph are dropped.
  auto flush_para = [&](const std::string& p) {
    std::string line;
    size_t i = 0;
    // A blank line in the text keeps its height, and an empty text still yields one line.
    if (p.empty()) {
      out.push_back("");
      return;
    }
    while (i < p.size()) {
      size_t j = p.find(' ', i);
      if (j == std::string::npos) j = p.size();
      const std::string word = p.substr(i, j - i);
      const std::string candidate = line.empty() ? word : line + " " + word;
      // The first word of a line is taken even when it is too wide; the loop below then cuts it.
      if (font.TextWidth(candidate) <= max_width || line.empty()) {
        line = candidate;
      } else {
        out.push_back(line);
        line = word;
      }
      // Cut a single word that alone is too wide.
      while (font.TextWidth(line) > max_width && line.size() > 1) {
        // At least one character is cut off each time, so the loop ends even if a single character
        // exceeds the limit. With characters 10 pixels wide and a limit of 40, "ABCDEFGHIJ" gives
        // "ABCD" and "EFGH", and "IJ" stays in the line for the next word to join.
        size_t n = line.size();
        while (n > 1 && font.TextWidth(line.substr(0, n)) > max_width) --n;
        out.push_back(line.substr(0, n));
        line = line.substr(n);
      }
      i = j + 1;
    }
    out.push_back(line);
  };
  for (char c : text) {
    // "\r\n" thus counts as one break; a "\r" on its own simply disappears.
    if (c == '\r') continue;
    if (c == '\n') {
      flush_para(para);
      para.clear();
      continue;
    }
    para.push_back(c);
  }
  // The last paragraph has no line feed to flush it. A text that ends in "\n" therefore gets an
  // empty last line.
  flush_para(para);
  return out;
}

void DrawIcon(raster::RgbSurface& s, const Rect& r, unsigned icon,
              const raster::ProportionalFont& font) {
  // A box without an icon has an empty rectangle; going on would reach the default case and draw
  // the information disc.
  if (r.IsEmpty()) return;
  // The rectangle's right and bottom lie one past its last pixel, while the ellipse and line calls
  // get the last pixel itself.
  const int x0 = r.left, y0 = r.top, x1 = r.right - 1, y1 = r.bottom - 1;
  auto centred_char = [&](char ch, uint32_t colour) {
    const std::string t(1, ch);
    const int w = font.TextWidth(t);
    raster::DrawText(s, r.left + (r.Width() - w) / 2, r.top + (r.Height() - font.height()) / 2, t,
                     font, colour, colour, raster::TextBackground::kTransparent);
  };
  switch (icon) {
    case MB_ICONHAND:  // a red stop disc with a white cross
      raster::FillEllipse(s, x0, y0, x1, y1, 0xFF0000u);
      raster::DrawEllipse(s, x0, y0, x1, y1, kColourBlack);
      // Three strokes side by side, shifted by -1, 0 and 1, make each arm of the cross three
      // pixels wide.
      for (int d = -1; d <= 1; ++d) {
        raster::DrawLine(s, x0 + 9 + d, y0 + 9, x1 - 9 + d, y1 - 9, kColourWhite);
        raster::DrawLine(s, x1 - 9 + d, y0 + 9, x0 + 9 + d, y1 - 9, kColourWhite);
      }
      break;
    case MB_ICONQUESTION:  // a white disc with a question mark
      raster::FillEllipse(s, x0, y0, x1, y1, kColourWhite);
      raster::DrawEllipse(s, x0, y0, x1, y1, kColourBlack);
      centred_char('?', kColourBlack);
      break;
    case MB_ICONEXCLAMATION:  // a yellow disc with an exclamation mark
      raster::FillEllipse(s, x0, y0, x1, y1, 0xFFFF00u);
      raster::DrawEllipse(s, x0, y0, x1, y1, kColourBlack);
      centred_char('!', kColourBlack);
      break;
    // MB_ICONASTERISK has no case of its own, and an unknown icon value such as 0x0050 ends here
    // too.
    default:  // information: a blue disc with an "i"
      raster::FillEllipse(s, x0, y0, x1, y1, 0x0000FFu);
      raster::DrawEllipse(s, x0, y0, x1, y1, kColourBlack);
      centred_char('i', kColourWhite);
      break;
  }
}

// What one shown box knows while it runs.
struct BoxState {
  MessageBoxLayout layout;
  unsigned style = 0;
  // An index into layout.buttons; it starts at the default button and wraps at both ends.
  int focused = 0;
  // The button on which the mouse went down, or -1; the release is compared with it.
  int pressed = -1;
  // Zero can mean "open" because the button answers start at IDOK, which is 1.
  int answer = 0;  // 0 while open
};

int ButtonAt(const MessageBoxLayout& layout, Point p) {
  for (size_t i = 0; i < layout.buttons.size(); ++i)
    if (layout.buttons[i].rect.Contains(p.x, p.y)) return static_cast<int>(i);
  return -1;
}

// The first match wins, and labels without "&", such as "OK", are passed over. The casts to
// unsigned char matter because tolower is undefined for negative values other than EOF.
int ButtonByMnemonic(const MessageBoxLayout& layout, char ch) {
  const int want = std::tolower(static_cast<unsigned char>(ch));
  for (size_t i = 0; i < layout.buttons.size(); ++i) {
    const MenuText t = SplitMenuText(layout.buttons[i].label);
    if (t.mnemonic_index < 0) continue;
    if (std::tolower(static_cast<unsigned char>(t.label[static_cast<size_t>(t.mnemonic_index)])) ==
        want)
      return static_cast<int>(i);
  }
  return -1;
}

// Called for WM_PAINT and also straight after a change of focus or pressed button, so the change
// shows without waiting for a paint message. The old clip is put back so that later drawing on
// this surface is not confined to the client area.
void Repaint(Desktop& d, Hwnd hwnd, const BoxState& st) {
  raster::RgbSurface* s = d.SurfaceOf(hwnd);
  if (s == nullptr) return;
  const Rect old = s->clip();
  s->SetClip(d.ClientClipInSurface(hwnd));
  DrawMessageBoxClient(*s, d.ClientOriginInSurface(hwnd), st.layout, st.style, st.focused,
                       st.pressed, d.SystemFont());
  s->SetClip(old);
  d.MarkDrawn(hwnd);
}

LResult BoxProc(const std::shared_ptr<BoxState>& st, Desktop& d, Hwnd hwnd, uint32_t message,
                WParam wparam, LParam lparam) {
  const int n = static_cast<int>(st->layout.buttons.size());
  switch (message) {
    case WM_PAINT: {
      const PaintStruct ps = d.BeginPaint(hwnd);
      Repaint(d, hwnd, *st);
      d.EndPaint(hwnd, ps);
      return 0;
    }
    case WM_KEYDOWN:
      switch (wparam) {
        case VK_TAB:
        case VK_RIGHT:
        case VK_DOWN:
          st->focused = (st->focused + 1) % n;
          Repaint(d, hwnd, *st);
          return 0;
        case VK_LEFT:
        case VK_UP:
          // Adding n first keeps the value from going negative: with three buttons, 0 becomes (0 +
          // 3 - 1) % 3 = 2.
          st->focused = (st->focused + n - 1) % n;
          Repaint(d, hwnd, *st);
          return 0;
        case VK_RETURN:
        case VK_SPACE:
          st->answer = st->layout.buttons[static_cast<size_t>(st->focused)].answer;
          return 0;
        case VK_ESCAPE:
          // A Yes/No box has no escape answer, so the key leaves it open.
          if (st->layout.escape_answer != 0) st->answer = st->layout.escape_answer;
          return 0;
        default: return 0;
      }
    case WM_CHAR:
    case WM_SYSCHAR: {
      // The letter works with or without Alt, since nothing in the box takes typed text.
      const int i = ButtonByMnemonic(st->layout, static_cast<char>(wparam));
      if (i >= 0) {
        st->answer = st->layout.buttons[static_cast<size_t>(i)].answer;
        return 0;
      }
      return message == WM_SYSCHAR ? d.DefWindowProc(hwnd, message, wparam, lparam) : 0;
    }
    case WM_LBUTTONDOWN: {
      const int i = ButtonAt(st->layout, Point{LoWord(lparam), HiWord(lparam)});
      if (i >= 0) {
        st->pressed = i;
        st->focused = i;
        // Capture brings the release back to this window even when the pointer has left it;
        // otherwise the button could stay drawn as pressed.
        d.SetCapture(hwnd);
        Repaint(d, hwnd, *st);
      }
      return 0;
    }
    case WM_LBUTTONUP: {
      // The words are signed, so a release left of or above the client area gives negative
      // coordinates and hits no button.
      const int i = ButtonAt(st->layout, Point{LoWord(lparam), HiWord(lparam)});
      const int was = st->pressed;
      st->pressed = -1;
      if (d.GetCapture() == hwnd) d.ReleaseCapture();
      Repaint(d, hwnd, *st);
      // Releasing on another button or on none cancels the click, though the focus stays where the
      // press put it.
      if (i >= 0 && i == was) st->answer = st->layout.buttons[static_cast<size_t>(i)].answer;
      return 0;
    }
    case WM_CLOSE:
      // Close in the box's system menu, or Alt+F4: as Escape; boxes without Cancel stay.
      if (st->layout.escape_answer != 0) st->answer = st->layout.escape_answer;
      return 0;
    default: return d.DefWindowProc(hwnd, message, wparam, lparam);
  }
}

}  // namespace

MessageBoxLayout LayOutMessageBox(std::string_view text, std::string_view caption, unsigned style,
                                  const raster::ProportionalFont& font, int max_text_width) {
  MessageBoxLayout l;
  max_text_width = std::max(40, max_text_width);
  l.lines = WrapText(text, font, max_text_width);
  int text_w = 0;
  for (const std::string& line : l.lines) text_w = std::max(text_w, font.TextWidth(line));
  const int text_h = static_cast<int>(l.lines.size()) * font.height();
  const bool has_icon = (style & MB_ICONMASK) != 0;

  const std::vector<ButtonKind> kinds = ButtonsOf(style);
  // All buttons share one width, that of the widest label plus 16, measured without the "&" but
  // never below kButtonMinWidth. Two buttons of 64 make a row of 2 * 64 + 16 = 144.
  int button_w = kButtonMinWidth;
  for (const ButtonKind& b : kinds)
    button_w = std::max(button_w, font.TextWidth(SplitMenuText(b.label).label) + 16);
  const int n = static_cast<int>(kinds.size());
  const int buttons_w = n * button_w + (n - 1) * kButtonGap;

  const int content_w = (has_icon ? kIconSize + kMargin : 0) + text_w;
  // A long caption widens the box even when its text is short.
  const int caption_w = font.TextWidth(caption) + 2 * (kCaptionBoxWidth + 8);
  l.client_width =
      std::max({kMinClientWidth, content_w + 2 * kMargin, buttons_w + 2 * kMargin, caption_w});
  const int content_h = std::max(text_h, has_icon ? kIconSize : 0);
  // With an icon and one line of 16-pixel text this is 16 + 32 + 16 + 26 + 16 = 106.
  l.client_height = kMargin + content_h + kMargin + kButtonHeight + kMargin;

  const int content_x = (l.client_width - content_w) / 2;
  if (has_icon) l.icon = Rect::FromSize(content_x, kMargin, kIconSize, kIconSize);
  l.text_x = content_x + (has_icon ? kIconSize + kMargin : 0);
  // Text lower than the icon is centred beside it: 16 pixels of text start at 16 + (32 - 16) / 2 =
  // 24. Taller text starts at the margin, and the icon stays at the top.
  l.text_y = kMargin + (content_h - text_h) / 2;

  int x = (l.client_width - buttons_w) / 2;
  const int y = kMargin + content_h + kMargin;
  for (const ButtonKind& b : kinds) {
    l.buttons.push_back(
        BoxButton{b.answer, b.label, Rect::FromSize(x, y, button_w, kButtonHeight)});
    x += button_w + kButtonGap;
  }
  // MB_DEFBUTTON2 (0x0100) becomes index 1; an index past the last button, as on an OK box, falls
  // back to the first.
  const int def = static_cast<int>((style & MB_DEFMASK) >> 8);
  l.default_index = def < n ? def : 0;
  for (const ButtonKind& b : kinds)
    if (b.answer == IDCANCEL) l.escape_answer = IDCANCEL;
  // With one button there is nothing to choose, so Escape gives its answer. Yes/No and
  // Abort/Retry/Ignore keep 0.
  if (n == 1) l.escape_answer = kinds[0].answer;
  return l;
}

void DrawMessageBoxClient(raster::RgbSurface& s, Point origin, const MessageBoxLayout& l,
                          unsigned style, int focused, int pressed,
                          const raster::ProportionalFont& font) {
  raster::FillRect(s, Rect::FromSize(origin.x, origin.y, l.client_width, l.client_height),
                   kColourWindow);
  DrawIcon(s, l.icon.Offset(origin.x, origin.y), style & MB_ICONMASK, font);
  int y = origin.y + l.text_y;
  for (const std::string& line : l.lines) {
    raster::DrawText(s, origin.x + l.text_x, y, line, font, kColourWindowText, kColourWindow,
                     raster::TextBackground::kTransparent);
    y += font.height();
  }
  for (size_t i = 0; i < l.buttons.size(); ++i) {
    ButtonState bs;
    // The default border follows the focus, not default_index, because Enter takes the focused
    // button.
    bs.is_default = static_cast<int>(i) == focused;
    bs.focused = static_cast<int>(i) == focused;
    bs.pressed = static_cast<int>(i) == pressed;
    DrawPushButton(s, l.buttons[i].rect.Offset(origin.x, origin.y), l.buttons[i].label, font, bs);
  }
}

// The stream pointer is captured as it is, so the stream must stay open as long as the answerer is
// in use. An answer is returned each time, so MessageBox does not wait for input.
ModalAnswerer StreamModeAnswerer(std::FILE* out) {
  return [out](Desktop&, const ModalQuery& q) -> std::optional<int> {
    std::fprintf(out, "%s: %s\n", q.caption.c_str(), q.text.c_str());
    std::fflush(out);
    return q.default_answer;
  };
}

int MessageBox(Desktop& d, Hwnd owner, std::string_view text, std::string_view caption,
               unsigned style) {
  // Shared between this function and the procedure held by the window class, so it lives until
  // both have let go.
  auto st = std::make_shared<BoxState>();
  st->style = style;
  // On a screen 640 pixels wide, text wraps at 400.
  st->layout = LayOutMessageBox(text, caption, style, d.SystemFont(), d.screen_width() * 5 / 8);
  st->focused = st->layout.default_index;
  // The result when the box cannot be created, input ends or WM_QUIT arrives. A Yes/No box with
  // MB_DEFBUTTON2 gives IDNO.
  const int fallback =
      st->layout.escape_answer != 0
          ? st->layout.escape_answer
          : st->layout.buttons[static_cast<size_t>(st->layout.default_index)].answer;

  // A class of its own for every box, so that its procedure can hold the box's state.
  static unsigned serial = 0;
  // The running number keeps the names apart when one box opens while another is still up.
  const std::string class_name = "#32770:" + std::to_string(++serial);
  WindowClass cls;
  cls.name = class_name;
  cls.background = kColourWindow;
  cls.proc = [st](Desktop& desk, Hwnd h, uint32_t m, WParam w, LParam l) {
    return BoxProc(st, desk, h, m, w, l);
  };
  if (!d.RegisterClass(std::move(cls))) return fallback;

  const uint32_t box_style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  // The layout knows only the client size; this adds the frame and caption. Only the width and
  // height of the result are used, as the position is worked out below.
  const Rect outer = Desktop::AdjustWindowRect(
      Rect{0, 0, st->layout.client_width, st->layout.client_height}, box_style, false);
  CreateParams p;
  p.class_name = class_name;
  p.title = std::string(caption);
  p.style = box_style;
  p.width = outer.Width();
  p.height = outer.Height();
  // A box larger than the screen starts at 0, which keeps its top left corner visible.
  p.x = std::max(0, (d.screen_width() - p.width) / 2);
  p.y = std::max(0, (d.screen_height() - p.height) / 2);
  p.parent = d.IsWindow(owner) ? owner : 0;
  const Hwnd box = d.CreateWindow(p);
  if (box == 0) {
    d.UnregisterClass(class_name);
    return fallback;
  }
  // Read before the box is shown, since showing and focusing it changes both.
  const Hwnd old_focus = d.GetFocus();
  const Hwnd old_active = d.GetActiveWindow();
  // An owner that was already disabled, perhaps by an outer box, is left alone here and is not
  // enabled at the end.
  const bool owner_was_enabled = p.parent != 0 && d.IsWindowEnabled(p.parent);
  if (owner_was_enabled) d.EnableWindow(p.parent, false);
  d.ShowWindow(box, SW_SHOW);
  d.SetFocus(box);
  d.UpdateWindow(box);

  ModalQuery q;
  q.box = box;
  q.caption = std::string(caption);
  q.text = std::string(text);
  q.style = style;
  q.default_answer = st->layout.buttons[static_cast<size_t>(st->layout.default_index)].answer;
  // An empty result means nobody answered, and the loop below asks the user.
  if (auto a = d.AskAnswerer(q)) {
    // Only an answer the box offers; anything else counts as the default button.
    const bool offered = std::any_of(st->layout.buttons.begin(), st->layout.buttons.end(),
                                     [&](const BoxButton& b) { return b.answer == *a; });
    st->answer = offered ? *a : q.default_answer;
  }

  bool quit_seen = false;
  int quit_code = 0;
  // The window check ends the loop if a dispatched message destroys the box without an answer.
  while (st->answer == 0 && d.IsWindow(box)) {
    Msg m;
    if (d.PeekMessage(m, 0, 0, 0, PM_REMOVE)) {
      if (m.message == WM_QUIT) {
        quit_seen = true;
        quit_code = m.wparam;
        st->answer = fallback;
        break;
      }
      d.TranslateMessage(m);
      d.DispatchMessage(m);
      continue;
    }
    // Reached only when the queue is empty, so pending messages are handled before input is
    // declared over.
    if (!d.WaitForInput()) st->answer = fallback;
  }
  if (st->answer == 0) st->answer = fallback;

  // The handle is checked again because messages dispatched in the loop may have destroyed the
  // owner; the same holds for the old active and focus windows below.
  if (owner_was_enabled && d.IsWindow(p.parent)) d.EnableWindow(p.parent, true);
  d.DestroyWindow(box);
  d.UnregisterClass(class_name);
  if (d.IsWindow(old_active)) d.SetActiveWindow(old_active);
  if (d.IsWindow(old_focus)) d.SetFocus(old_focus);
  // Posted after the box's own loop has ended, so that the caller's loop receives it with the
  // original exit code.
  if (quit_seen) d.PostQuitMessage(quit_code);
  return st->answer;
}

}  // namespace qv::host::win
