// The menus 128 (no document open) and 129 (a document window active), the accelerator table
// 128 and toolbar 128, as tables of texts and command ids.
#pragma once

#include <span>

namespace res {

enum class MenuEntryKind { Item, Separator, Popup };

struct MenuEntry {
    MenuEntryKind Kind = MenuEntryKind::Item;
    const char* Text = "";                     // UTF-8; the part after a tab names the accelerator
    int Id = 0;                                // command id of an item
    std::span<const MenuEntry> Children = {};  // entries of a popup
    bool Grayed = false;                       // grayed in the resource
};

// The popups of the main frame's menu 128 and of the document menu 129, left to right.
std::span<const MenuEntry> MainFrameMenu();
std::span<const MenuEntry> DocumentMenu();

struct Accelerator {
    const char* Key;  // in QKeySequence's portable text form
    int Id;
};

// Ctrl+N, Ctrl+O, Ctrl+S, Ctrl+P and F1 (help topics; a dialog answers F1 with the topic of its
// focused control before the main window sees it), Ctrl+Tab and Ctrl+Shift+Tab (the next and
// previous document window) and Ctrl+C (Copy chart). The other editing keys of the table have
// no handler anywhere and are left out.
std::span<const Accelerator> Accelerators();

// Toolbar 128: New, Open, Save, a separator (id 0), Print.
std::span<const int> ToolbarButtons();

}  // namespace res
