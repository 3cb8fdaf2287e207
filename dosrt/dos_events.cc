// QV_EVENTS on the DOS runtime: a script of what a user does, played into the BIOS keyboard
// buffer and the mouse driver of a headless run, one input action each time the program
// wants input and finds none. Menu picks and button clicks by name become the keys and
// presses a user would make on the emulated menu bar and controls.
#include <algorithm>
#include <cctype>

#include "dosrt/dos_platform.h"
#include "host/present/script_keys.h"

namespace qv::dosrt {

namespace present = host::present;
using present::EventKind;
using present::ScriptEvent;

namespace {

constexpr uint8_t kScanRight = 77, kScanDown = 80;

}  // namespace

void DosPlatform::SetEventScript(present::EventScript script) {
  script_ = std::move(script);
  script_next_ = 0;
  // The script moves a mouse: the driver answers MOUSEON as a real one would.
  script_mouse_.SetInstalled(true);
}

void DosPlatform::ScriptComplaint(const ScriptEvent& e, const std::string& what) {
  stream_.Flush();
  std::fprintf(stderr, "QV_EVENTS line %d: %s\n", e.line, what.c_str());
  std::fflush(stderr);
}

bool DosPlatform::PlayScriptStep() {
  if (terminal_.active()) return false;
  while (script_next_ < script_.events.size()) {
    const ScriptEvent& e = script_.events[script_next_++];
    if (e.kind == EventKind::kScreenshot) {
      WriteScreenDump(e.text);
    } else if (e.kind == EventKind::kAnswer) {
      ScriptComplaint(e, "no message box is open to take this answer");
    } else {
      PlayScriptEvent(e);
      return true;
    }
  }
  return false;
}

std::optional<int> DosPlatform::TakeScriptAnswer() {
  while (script_next_ < script_.events.size() &&
         script_.events[script_next_].kind == EventKind::kScreenshot)
    WriteScreenDump(script_.events[script_next_++].text);
  if (script_next_ < script_.events.size() &&
      script_.events[script_next_].kind == EventKind::kAnswer)
    return script_.events[script_next_++].answer;
  return std::nullopt;
}

void DosPlatform::FinishScript() {
  while (script_next_ < script_.events.size()) {
    const ScriptEvent& e = script_.events[script_next_++];
    if (e.kind == EventKind::kScreenshot) WriteScreenDump(e.text);
  }
}

void DosPlatform::ScriptClick(int x, int y, int button) {
  script_mouse_.MoveTo(x, y);
  int bit = 1 << std::clamp(button, 0, 2);
  script_mouse_.SetButtons(script_mouse_.buttons() | bit);
  script_mouse_.SetButtons(script_mouse_.buttons() & ~bit);
}

void DosPlatform::PlayScriptEvent(const ScriptEvent& e) {
  ScreenUi& ui = Ui();
  // The mouse driver counts the text screen in cells of 8 x 8 pixels.
  const int unit_x = ui.pixels() ? 1 : 8, unit_y = ui.pixels() ? 1 : 8;
  const int cell_w = ui.pixels() ? ui.cell_width() : 8, cell_h = ui.pixels() ? ui.cell_height() : 8;
  auto position = [&](int& x, int& y) {
    x = e.cells ? (e.x - 1) * cell_w + cell_w / 2 : e.x;
    y = e.cells ? (e.y - 1) * cell_h + cell_h / 2 : e.y;
  };
  switch (e.kind) {
    case EventKind::kKey: {
      uint16_t word = present::BiosWordOfKey(e.key, e.modifiers);
      if (word == 0) {
        ScriptComplaint(e, "this key gives the PC's keyboard buffer nothing");
        return;
      }
      keyboard_.Push(word);
      return;
    }
    case EventKind::kText:
      for (char c : e.text) keyboard_.Push(host::bios::BiosWordForChar(static_cast<uint8_t>(c)));
      return;
    case EventKind::kMove: {
      int x, y;
      position(x, y);
      script_mouse_.MoveTo(x, y);
      return;
    }
    case EventKind::kClick: {
      int x, y;
      position(x, y);
      ScriptClick(x, y, e.button);
      return;
    }
    case EventKind::kMenu: {
      if (!menu_.answering()) {
        ScriptComplaint(e, "there is no menu bar to pick from");
        return;
      }
      std::optional<std::pair<int, int>> at;
      if (e.id >= 0) {
        for (int n = 1; n <= kMenuCount && !at; ++n) {
          const std::vector<MenuItem>& items = menu_.menu(n).items;
          for (size_t i = 0; i < items.size(); ++i)
            if (!items[i].separator && items[i].id == e.id) {
              at = std::make_pair(n, static_cast<int>(i));
              break;
            }
        }
      } else {
        at = menu_.FindItem(e.text);
      }
      if (!at) {
        ScriptComplaint(e, "the menu bar has no such item");
        return;
      }
      const auto [menu, index] = *at;
      const std::vector<MenuItem>& items = menu_.menu(menu).items;
      if (!items[static_cast<size_t>(index)].selectable()) {
        ScriptComplaint(e, "the item is greyed and cannot be picked");
        return;
      }
      // The keys a user presses: the menu key, Right to the menu, Down to the item, Enter.
      const int key = menu_.menu_key();
      keyboard_.Push(key >= 1000 ? host::bios::BiosWordForScan(static_cast<uint8_t>(key - 1000))
                                 : static_cast<uint16_t>((key & 0xFF) << 8 | 1));
      for (int n = menu_.FirstTitled(); n != 0 && n != menu; n = menu_.NextTitled(n, 1))
        keyboard_.Push(host::bios::BiosWordForScan(kScanRight));
      bool first = true;
      for (int i = 0; i < index; ++i) {
        if (!items[static_cast<size_t>(i)].selectable()) continue;
        // The first selectable item is highlighted when the drop-down opens.
        if (!first) keyboard_.Push(host::bios::BiosWordForScan(kScanDown));
        first = false;
      }
      if (!first) keyboard_.Push(host::bios::BiosWordForScan(kScanDown));
      keyboard_.Push(13);
      return;
    }
    case EventKind::kButton: {
      int id = 0;
      bool by_id = !e.text.empty() && std::all_of(e.text.begin(), e.text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
      });
      if (by_id) id = std::atoi(e.text.c_str());
      if (dialog_running_) {  // the dialog's item with that caption or id
        DialogEvent d;
        d.kind = DialogEvent::Kind::kButton;
        d.script_line = e.line;
        d.id = id;
        if (!by_id) d.text = e.text;
        dialog_script_.push_back(d);
        return;
      }
      for (int i = 0; i < runtime::kMaxControls; ++i) {
        const runtime::ControlRecord& r = controls_.table().at(i);
        if (r.kind == runtime::ControlKind::kFree || r.kind == runtime::ControlKind::kGroup)
          continue;
        if (by_id ? r.id != id : !CaptionsMatch(r.text, e.text)) continue;
        int cx = r.x + r.width / 2, cy = r.y + r.height / 2;
        ScriptClick(cx * unit_x + (unit_x / 2), cy * unit_y + (unit_y / 2), 0);
        return;
      }
      ScriptComplaint(e, "no control \"" + e.text + "\" is shown");
      return;
    }
    case EventKind::kClose:
      // The DOS screen has no window to close: the user leaves, and the program ends.
      throw engine::ProgramEnd{0};
    case EventKind::kSysMenu:
      ScriptComplaint(e, "the DOS screen has no system menu");
      return;
    case EventKind::kField:
    case EventKind::kChoose: {
      if (!dialog_running_) {
        ScriptComplaint(e, "no dialog is open");
        return;
      }
      DialogEvent d;
      d.kind = e.kind == EventKind::kField ? DialogEvent::Kind::kField : DialogEvent::Kind::kChoose;
      d.id = e.id;
      d.text = e.text;
      d.script_line = e.line;
      dialog_script_.push_back(d);
      return;
    }
    case EventKind::kAnswer:
    case EventKind::kScreenshot: return;
  }
}

}  // namespace qv::dosrt
