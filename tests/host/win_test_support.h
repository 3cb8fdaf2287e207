// A small fixture for the window-system tests: a desktop with a fake clock and a window class
// whose procedure records every message it gets (and passes it to the default procedure
// unless told otherwise).
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "host/win/desktop.h"

namespace qv::host::win::testing {

struct Seen {
  Hwnd hwnd;
  uint32_t message;
  WParam wparam;
  LParam lparam;
};

class WinFixture : public ::testing::Test {
 protected:
  WinFixture() {
    desktop.SetClock([this] { return now_ms; });
    WindowClass cls;
    cls.name = "Recorder";
    cls.style = CS_DBLCLKS;
    cls.background = 0xFFFFFF;
    cls.proc = [this](Desktop& d, Hwnd h, uint32_t m, WParam w, LParam l) -> LResult {
      seen.push_back(Seen{h, m, w, l});
      if (hook) {
        LResult r = 0;
        if (hook(h, m, w, l, r)) return r;
      }
      return d.DefWindowProc(h, m, w, l);
    };
    desktop.RegisterClass(cls);
  }

  Hwnd MakeTopLevel(const std::string& title = "Test", int x = 10, int y = 20, int w = 200,
                    int h = 150,
                    uint32_t style = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX |
                                     WS_VISIBLE) {
    CreateParams p;
    p.class_name = "Recorder";
    p.title = title;
    p.style = style;
    p.x = x;
    p.y = y;
    p.width = w;
    p.height = h;
    return desktop.CreateWindow(p);
  }

  Hwnd MakeChild(Hwnd parent, int x, int y, int w, int h, WParam id = 1,
                 uint32_t style = WS_CHILD | WS_BORDER | WS_VISIBLE) {
    CreateParams p;
    p.class_name = "Recorder";
    p.style = style;
    p.x = x;
    p.y = y;
    p.width = w;
    p.height = h;
    p.parent = parent;
    p.id = id;
    return desktop.CreateWindow(p);
  }

  // Pumps every waiting message (paints and due timers included) through the procedures.
  void Pump() {
    Msg m;
    for (int guard = 0; guard < 10000 && desktop.PeekMessage(m, 0, 0, 0, PM_REMOVE | PM_NOYIELD);
         ++guard) {
      if (m.message == WM_QUIT) {
        quit_seen = true;
        break;
      }
      desktop.TranslateMessage(m);
      desktop.DispatchMessage(m);
    }
  }

  // Each wait of the desktop plays the next action of `script`; an empty script ends the
  // input (a dialog or a box then ends as when input ends for good).
  void WaitOnScript() {
    desktop.SetWaitHook([this] {
      if (script.empty()) return false;
      auto action = script.front();
      script.pop_front();
      action();
      return true;
    });
  }
  std::deque<std::function<void()>> script;

  // The messages seen with this number, in order.
  std::vector<Seen> Of(uint32_t message) const {
    std::vector<Seen> out;
    for (const Seen& s : seen)
      if (s.message == message) out.push_back(s);
    return out;
  }
  // Only the listed message numbers, in order of arrival.
  std::vector<uint32_t> Sequence(const std::vector<uint32_t>& wanted) const {
    std::vector<uint32_t> out;
    for (const Seen& s : seen)
      for (uint32_t w : wanted)
        if (s.message == w) out.push_back(s.message);
    return out;
  }

  uint32_t now_ms = 1000;
  Desktop desktop;
  std::vector<Seen> seen;
  // Return true to answer the message yourself (with `result`).
  std::function<bool(Hwnd, uint32_t, WParam, LParam, LResult& result)> hook;
  bool quit_seen = false;
};

}  // namespace qv::host::win::testing
