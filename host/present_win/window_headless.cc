/*
 * Feeds a simulated desktop from a list of scripted events instead of a live user. Attach hooks
 * playback into the desktop, so the program's own waits pull the script forward through PlayStep,
 * while a modal box pulls it through Answer. These two and Finish share the cursor next_, which
 * only moves forward, so an event is used at most once. Attach has to come before any playing,
 * since the desktop pointer is null until then. An event that cannot be carried out is reported on
 * err_ and dropped, and playback goes on.
 */
#include "host/present_win/window_headless.h"

#include <algorithm>
#include <cctype>

#include "host/raster/png_file.h"
#include "host/present_win/script_targets.h"
#include "host/win/edit_field.h"
#include "host/win/menu.h"

namespace qv::host::present {

// The script's answers are the message box's button numbers.
static_assert(kAnswerOk == win::IDOK && kAnswerCancel == win::IDCANCEL &&
              kAnswerAbort == win::IDABORT && kAnswerRetry == win::IDRETRY &&
              kAnswerIgnore == win::IDIGNORE && kAnswerYes == win::IDYES && kAnswerNo == win::IDNO);

HeadlessWindowPresenter::HeadlessWindowPresenter(EventScript script,
                                                 std::function<void()> before_box, std::FILE* err)
    : script_(std::move(script)), before_box_(std::move(before_box)), err_(err) {}

// Both hooks capture this, so the presenter must stay alive and at the same address for as long as
// the desktop may call them.
void HeadlessWindowPresenter::Attach(win::Desktop& desktop) {
  desktop_ = &desktop;
  desktop.SetWaitHook([this] { return PlayStep(); });
  desktop.SetModalAnswerer([this](win::Desktop&, const win::ModalQuery& q) { return Answer(q); });
}

// Looks ahead from next_ without moving it, so asking does not use up any event.
bool HeadlessWindowPresenter::HasInput() const {
  for (size_t i = next_; i < script_.events.size(); ++i)
    if (IsInput(script_.events[i])) return true;
  return false;
}

bool HeadlessWindowPresenter::PlayStep() {
  while (next_ < script_.events.size()) {
    // The cursor moves on before the event is acted on. Playing it may open a message box, and
    // Answer then reads next_ and must find the event after this one.
    const ScriptEvent& e = script_.events[next_++];
    if (e.kind == EventKind::kScreenshot) {
      Screenshot(e);
    } else if (e.kind == EventKind::kAnswer) {
      // An answer reached here was not taken by a box. It is dropped, so the events behind it
      // still get their turn.
      Complain(e, "no message box is open to take this answer");
    } else {
      Play(e);
      // True even if Play could only complain. With a screenshot, a key and a click ahead, one
      // call takes the picture, sends the key and returns; the click is left for the next call.
      return true;
    }
  }
  return false;
}

// Runs the cursor to the end of the script; events other than screenshots are passed over without
// a complaint.
void HeadlessWindowPresenter::Finish() {
  while (next_ < script_.events.size()) {
    const ScriptEvent& e = script_.events[next_++];
    if (e.kind == EventKind::kScreenshot) Screenshot(e);
  }
}

// The first top-level window that is not a popup, in the desktop's order, or 0 when there is none.
win::Hwnd HeadlessWindowPresenter::MainWindow() const {
  for (const win::TopLevelView& v : desktop_->TopLevelWindows())
    if (!v.popup) return v.hwnd;
  return 0;
}

void HeadlessWindowPresenter::Complain(const ScriptEvent& e, const std::string& what) {
  std::fprintf(err_, "QV_EVENTS line %d: %s\n", e.line, what.c_str());
  std::fflush(err_);
}

void HeadlessWindowPresenter::Play(const ScriptEvent& e) {
  win::Desktop& d = *desktop_;
  if (e.cells) {
    Complain(e, "positions by cell are for the DOS runtime's text screen; use pixels");
    return;
  }
  switch (e.kind) {
    case EventKind::kKey:
      d.KeyDown(e.key, e.modifiers);
      d.KeyUp(e.key, e.modifiers);
      break;
    case EventKind::kText:
      // The cast keeps characters above 127 from turning into negative codes where char is signed.
      for (char c : e.text) d.TypeChar(static_cast<uint8_t>(c));
      break;
    case EventKind::kMove: d.MouseMove(win::Point{e.x, e.y}); break;
    case EventKind::kClick:
      d.MouseMove(win::Point{e.x, e.y});
      d.MouseButton(e.button, true, win::Point{e.x, e.y});
      d.MouseButton(e.button, false, win::Point{e.x, e.y});
      break;
    case EventKind::kSysMenu: {
      const win::Hwnd w = MainWindow();
      int id = e.id;
      // A negative id means that the script names the item by its text.
      if (id < 0) {
        // By the item's text as shown, without its "&" marks and without regard to case.
        const win::Menu* menu = w != 0 ? d.GetSystemMenu(w) : nullptr;
        auto same = [](std::string a, std::string b) {
          auto low = [](std::string& s) {
            for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
          };
          low(a);
          low(b);
          return a == b;
        };
        // With no menu the loop runs over an empty list and id stays negative, which leads to the
        // complaint below.
        for (const win::MenuItem& item :
             menu != nullptr ? menu->items() : std::vector<win::MenuItem>{})
          if (!item.IsSeparator() && same(win::SplitMenuText(item.text).label, e.text))
            id = item.id;
      }
      // The sign is tested first, so a negative id is never converted to a WParam.
      if (id < 0 || !d.PickSystemMenuItem(w, static_cast<win::WParam>(id)))
        Complain(e, "the system menu has no such item to pick");
      break;
    }
    case EventKind::kMenu: {
      const win::Hwnd w = MainWindow();
      // Stays empty when there is no window, no menu bar or no matching text; an id given in the
      // script is used without looking at the text.
      std::optional<win::WParam> id;
      if (e.id >= 0) {
        id = static_cast<win::WParam>(e.id);
      } else if (const win::Menu* bar = w != 0 ? d.GetMenu(w) : nullptr) {
        id = FindMenuItem(*bar, e.text);
      }
      if (!id || !d.PickMenuItem(w, *id)) Complain(e, "the menu bar has no such item to pick");
      break;
    }
    case EventKind::kButton: {
      const win::Hwnd b = FindButton(d, e.text);
      if (b == 0) {
        Complain(e, "no button \"" + e.text + "\" is shown");
        break;
      }
      // A click in its middle, as a user makes it.
      const raster::Rect r = d.GetWindowRect(b);
      // Edges at 100 and 181 give 140, as the division drops the half.
      const win::Point at{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
      d.MouseMove(at);
      d.MouseButton(0, true, at);
      d.MouseButton(0, false, at);
      break;
    }
    case EventKind::kField:
    case EventKind::kChoose: {
      // kChoose always searches with -1; only kField passes on the script's id.
      const win::Hwnd f = FindEditField(d, e.kind == EventKind::kField ? e.id : -1);
      if (f == 0) {
        Complain(e, "no such edit field is shown");
        break;
      }
      // Focus comes first, so the Enter that kChoose adds below is typed with this field focused.
      d.SetFocus(f);
      d.SetWindowText(f, e.text);
      // The dialog hears of the change as of typing.
      d.SendMessage(d.GetParent(f), win::WM_COMMAND, d.GetDlgCtrlID(f),
                    win::MakeLong(static_cast<int>(f), win::EN_CHANGE));
      if (e.kind == EventKind::kChoose) {
        d.KeyDown(win::KeyCode::kEnter, 0);
        d.KeyUp(win::KeyCode::kEnter, 0);
      }
      break;
    }
    case EventKind::kClose: d.CloseRequest(MainWindow()); break;
    // PlayStep handles both kinds itself and never passes them to Play.
    case EventKind::kAnswer:
    case EventKind::kScreenshot: break;
  }
}

// The event's text is the path of the picture, and an empty string from WritePng means success.
void HeadlessWindowPresenter::Screenshot(const ScriptEvent& e) {
  raster::RgbSurface picture = WindowsPicture(*desktop_);
  std::string error = picture.IsEmpty() ? "no window is shown" : raster::WritePng(e.text, picture);
  if (!error.empty()) Complain(e, e.text + " cannot be written: " + error);
}

// The order matters: before_box_ runs ahead of the caption line, and pictures are taken before the
// answer is looked for. An event of another kind stops the search and stays in place: with a key
// ahead of the answer, the box gets its default and the key waits for the next PlayStep.
std::optional<int> HeadlessWindowPresenter::Answer(const win::ModalQuery& q) {
  if (before_box_) before_box_();
  std::fprintf(err_, "%s: %s\n", q.caption.c_str(), q.text.c_str());
  std::fflush(err_);
  // The box is drawn: screenshots right ahead show it.
  while (next_ < script_.events.size() && script_.events[next_].kind == EventKind::kScreenshot)
    Screenshot(script_.events[next_++]);
  if (next_ < script_.events.size() && script_.events[next_].kind == EventKind::kAnswer)
    return script_.events[next_++].answer;
  return q.default_answer;
}

// Works in two passes: the first finds the rectangle around the shown windows, the second paints
// them into it. Windows spanning 10 to 110 and 50 to 200 give a picture 190 wide, with the second
// one starting at column 40. Where windows overlap, the one later in the desktop's list covers the
// earlier.
raster::RgbSurface WindowsPicture(const win::Desktop& desktop) {
  raster::Rect area;
  bool any = false;
  for (const win::TopLevelView& v : desktop.TopLevelWindows()) {
    if (v.minimized || v.screen_rect.IsEmpty()) continue;
    // The first window sets the area, so the default rectangle does not count towards the union.
    if (!any) {
      area = v.screen_rect;
      any = true;
    } else {
      area = raster::Rect{
          std::min(area.left, v.screen_rect.left), std::min(area.top, v.screen_rect.top),
          std::max(area.right, v.screen_rect.right), std::max(area.bottom, v.screen_rect.bottom)};
    }
  }
  if (!any) return {};
  // Each window composed on its own, so that one larger than the screen is still whole.
  raster::RgbSurface picture(area.Width(), area.Height(), win::kColourDesktop);
  for (const win::TopLevelView& v : desktop.TopLevelWindows()) {
    if (v.minimized || v.screen_rect.IsEmpty()) continue;
    const raster::RgbSurface window = desktop.Compose(v.hwnd);
    const int ox = v.screen_rect.left - area.left, oy = v.screen_rect.top - area.top;
    for (int y = 0; y < window.height(); ++y)
      for (int x = 0; x < window.width(); ++x) picture.Set(ox + x, oy + y, window.Get(x, y));
  }
  return picture;
}

}  // namespace qv::host::present
