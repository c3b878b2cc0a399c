// The keys and modifier keys of a person's input, as the automation's actions
// and a display backend's input name them.
#pragma once

namespace automation {

enum class Key { Return, Tab, Escape, Up, Down, Left, Right, Home, End, Space, Delete, Backspace, PageUp, PageDown, F4 };

struct Modifiers {
    bool ctrl = false;
    bool shift = false;
};

}  // namespace automation
