// An editor core on a FakeView, 80 x 25 cells of 1 x 1, with a few helpers to drive it as a
// user would: steps of typed text, characters, keys and clicks.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "editor/editor.h"
#include "fake_view.h"

namespace qv::editor::testing {

struct Step {
  enum Kind { kText, kChar, kKey, kClick } kind = kText;
  std::string text;
  int value = 0;
  int x = 0, y = 0;
  bool shift = false, ctrl = false;
};
inline Step T(std::string text) { return Step{Step::kText, std::move(text)}; }
inline Step C(int ch) { return Step{Step::kChar, "", ch}; }
inline Step K(int vk, bool shift = false, bool ctrl = false) {
  return Step{Step::kKey, "", vk, 0, 0, shift, ctrl};
}
inline Step Click(int x, int y) { return Step{Step::kClick, "", 0, x, y}; }

// A fresh directory for the files of one test, removed at the end.
struct TempDir {
  TempDir() {
    char pattern[] = "/tmp/qvre-test-XXXXXX";
    path = mkdtemp(pattern);
  }
  ~TempDir() { std::system(("rm -rf '" + path + "'").c_str()); }
  std::string File(const std::string& name, const std::string& content) const {
    std::string p = path + "/" + name;
    std::ofstream(p, std::ios::binary) << content;
    return p;
  }
  std::string path;
};

struct EditorFixture {
  EditorFixture() : editor(view, Options()) {
    editor.Create();
    editor.Size(80, 25);
    editor.SetFocus();
  }
  EditorOptions Options() {
    EditorOptions o;
    o.cell_width = o.cell_height = 1;
    o.launcher = [this](const Launch& l) {
      launches.push_back(l);
      return 4242;
    };
    return o;
  }
  // Opens a file holding [text] (as the Open command loads it).
  void Load(const std::string& text, const std::string& name = "T.BAS") {
    path = dir.File(name, text);
    ASSERT_TRUE(editor.OpenFile(path));
  }
  void Do(const Step& s) {
    switch (s.kind) {
      case Step::kText:
        for (char ch : s.text) editor.Char(static_cast<uint8_t>(ch));
        break;
      case Step::kChar: editor.Char(static_cast<uint8_t>(s.value)); break;
      case Step::kKey: editor.KeyDown(static_cast<unsigned>(s.value), s.shift, s.ctrl); break;
      case Step::kClick:
        editor.MouseDown(s.x, s.y);
        editor.MouseUp(s.x, s.y);
        break;
    }
  }
  std::string FileText() const {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  TempDir dir;
  FakeView view;
  std::vector<Launch> launches;
  Editor editor;
  std::string path;
};

}  // namespace qv::editor::testing
