// An edit control as a GtkEntry. GTK does the text input (input methods
// included); each insertion or deletion the person makes is stopped before
// GTK applies it and replayed on the framework's edit as the same selection
// and keys, so the framework's limits and notifications decide the text,
// which is then shown back.
#pragma once

#include "ControlMirror.h"

class CEditMirror : public CControlMirror {
public:
    CEditMirror(CTopLevelMirror& owner, HWND hWnd);

protected:
    void UpdateContent(const ControlView& info) override;

private:
    static void OnInsertText(GtkEditable* pEditable, gchar* text, gint nLength, gint* pPosition, gpointer self);
    static void OnDeleteText(GtkEditable* pEditable, gint nStart, gint nEnd, gpointer self);
    static void OnPreeditChanged(GtkEntry* pEntry, gchar* preedit, gpointer self);
    // Byte offset in the framework's text of character offset nChar.
    int ByteOffset(int nChar) const;
    // Character offset in the shown text of byte offset nByte.
    int CharOffset(const std::string& text, int nByte) const;

    std::string m_strText;  // the text last shown
};
