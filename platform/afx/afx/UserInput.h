// A person's input on the controls of a modal window, keyed by the control's
// window handle: the one input path. A display backend delivers real input
// through these (and reads what to show from afx/ControlView.h); the
// automation's actions (afx/Automation.h) find the control by its id and
// call the same functions, so both enter through the same input dispatch
// (pre-translation, the dialog manager, the window procedure, the message
// map). Each delivers posted messages before and after itself; an action on
// a disabled or hidden control does nothing and returns false.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "afx/InputKeys.h"
#include "afx/Types.h"

namespace automation {

namespace input {

// One input message for hWnd as the user's, with these modifier keys held.
void Message(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, Modifiers mods = {});
// The left mouse button pressed or released at (x, y) of hCtl's client area.
bool MouseDown(HWND hCtl, int x, int y, Modifiers mods = {});
bool MouseUp(HWND hCtl, int x, int y, Modifiers mods = {});
// The left mouse button pressed again at (x, y) soon after a first press
// there: the second press of a double click (WM_LBUTTONDBLCLK).
bool MouseDoubleClick(HWND hCtl, int x, int y, Modifiers mods = {});
bool Click(HWND hCtl);
// Moves the focus as a click on the control would, without clicking it.
bool Focus(HWND hCtl);
// A key press for the focus window of the modal window hTop.
void PressKey(HWND hTop, Key key, Modifiers mods = {});
// A key pressed with Alt held (Alt+Down on a drop-down list) for the focus
// window of hTop.
void PressAltKey(HWND hTop, UINT nVirtualKey);
// Alt+letter (a mnemonic) for the focus window of hTop.
void TypeAltChar(HWND hTop, UINT ch);
// The character starting at text[i] and its length in bytes; 0 when no
// well-formed UTF-8 character starts there.
size_t DecodeTypedChar(std::string_view text, size_t i, UINT& ch);
// The characters of UTF-8 text, strictly: false with the reason in error
// (naming the byte) for text that is not well-formed UTF-8 (a stray or
// missing continuation byte, an overlong form, a surrogate, past U+10FFFF).
bool DecodeTypedText(std::string_view text, std::vector<UINT>& chars, std::string& error);
// Characters typed into the focus window (WM_CHAR each, UTF-8 in); text that
// is not UTF-8 types nothing and gives false.
bool TypeChars(HWND hCtl, std::string_view text);
// Whether a press at (x, y) of list view hCtl's client area would take a
// column divider of its header (where a display shows the resize pointer).
bool OnHeaderDivider(HWND hCtl, int x, int y);
// Presses and releases the left button on a list box or list view row;
// bSecondOfDouble makes the press the second of a double click.
bool SelectRow(HWND hCtl, int row, Modifiers mods = {}, bool bSecondOfDouble = false);
// Both clicks of a double click on a row.
bool DoubleClickRow(HWND hCtl, int row);
// Drops a combo box's list (when it is not) and picks item index.
bool Choose(HWND hCtl, int index);
// Uses the scroll bar to make row topIndex the first visible one.
bool Scroll(HWND hCtl, int topIndex);
// Clicks an up-down control's arrow.
bool Spin(HWND hCtl, bool up);

}  // namespace input
}  // namespace automation
