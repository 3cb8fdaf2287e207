// The editor's menu: the one table both fronts build their menu bars from. The numbers are the
// command identifiers the core's Command() takes.
#pragma once

#include <span>

namespace qv::editor {

enum CommandId : int {
  kCmdErrorListSelection = 1,
  kCmdOpen = 100,
  kCmdSaveAs = 101,
  kCmdExit = 102,
  kCmdNew = 103,
  kCmdSave = 104,
  kCmdAbout = 105,
  kCmdZizov = 106,
  kCmdCompile = 110,
  kCmdRun = 111,
  kCmdCut = 120,
  kCmdCopy = 121,
  kCmdPaste = 122,
  kCmdErrorWindow = 123,
  kCmdFind = 130,
  kCmdFindNext = 131,
  kCmdIconEditor = 140,
};

struct MenuEntry {
  int id;            // 0: a separator
  const char* text;  // "&" before the mnemonic, three blanks before the key it is also on
};

struct MenuTitle {
  const char* text;
  std::span<const MenuEntry> entries;
};

// The menu bar, left to right.
std::span<const MenuTitle> EditorMenu();

}  // namespace qv::editor
