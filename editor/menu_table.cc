/*
 * Holds the editor's menu as constant arrays and hands it out as one span of titles, each title
 * spanning its own array of entries. The arrays have static storage, so the spans and texts stay
 * valid for the whole run.
 */
#include "editor/menu_table.h"

#include <array>

namespace qv::editor {
namespace {

constexpr std::array kFile{
    MenuEntry{kCmdAbout, "&About"}, MenuEntry{kCmdNew, "&New"},
    MenuEntry{kCmdOpen, "&Open"},   MenuEntry{kCmdSave, "&Save"},
    MenuEntry{kCmdSaveAs, "Save &As"}, MenuEntry{0, ""},
    MenuEntry{kCmdExit, "&Exit"},   MenuEntry{0, ""},
    MenuEntry{kCmdZizov, "&Zizov"},
};
constexpr std::array kEdit{
    MenuEntry{kCmdCut, "Cu&t   Ctrl-Delete"},
    MenuEntry{kCmdCopy, "&Copy   Shift-Delete"},
    MenuEntry{kCmdPaste, "&Paste   Shift-Insert"},
};
constexpr std::array kSearch{
    MenuEntry{kCmdFind, "&Find"},
    MenuEntry{kCmdFindNext, "Find &Next   F7"},
};
constexpr std::array kMake{MenuEntry{kCmdCompile, "&Compile"}, MenuEntry{kCmdRun, "&Run"}};
constexpr std::array kOptions{MenuEntry{kCmdErrorWindow, "&Error Window"}};
constexpr std::array kTransfer{MenuEntry{kCmdIconEditor, "&Icon Editor"}};

// A title's index in this array is what the terminal front passes to RunMenu, so reordering
// changes what an index opens.
constexpr std::array kBar{
    MenuTitle{"&File", kFile},       MenuTitle{"&Edit", kEdit}, MenuTitle{"&Search", kSearch},
    MenuTitle{"&Make", kMake},       MenuTitle{"&Options", kOptions},
    MenuTitle{"&Transfer", kTransfer},
};

}  // namespace

std::span<const MenuTitle> EditorMenu() {
  return kBar;
}

}  // namespace qv::editor
