// A multi-line edit (ES_MULTILINE) as a GtkTextView, with a scroll bar where
// the edit has one. As with a single-line edit, GTK does the text input and
// each insertion or deletion is stopped and replayed on the framework's edit
// (line breaks typed as Return); the framework's text, whose lines end in
// "\r\n", is shown with GTK's "\n" and positions are converted both ways.
#pragma once

#include "ControlMirror.h"

class CMultiLineEditMirror : public CControlMirror {
public:
    CMultiLineEditMirror(CTopLevelMirror& owner, HWND hWnd);
    ~CMultiLineEditMirror() override;

    GtkWidget* FocusWidget() const override { return GTK_WIDGET(m_pView); }

protected:
    void UpdateContent(const ControlView& info) override;

private:
    static void OnInsertText(GtkTextBuffer* pBuffer, GtkTextIter* pWhere, gchar* text, gint nLength, gpointer self);
    static void OnDeleteRange(GtkTextBuffer* pBuffer, GtkTextIter* pStart, GtkTextIter* pEnd, gpointer self);
    // Byte offset in the framework's text of character offset nChar of the
    // shown text, and back.
    int FrameworkOffset(int nChar) const;
    int ShownOffset(int nByte) const;

    GtkTextView* m_pView;   // the text; in the widget tree
    std::string m_strText;  // the framework's text last shown
};
