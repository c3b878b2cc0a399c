// The widget of one framework control. The base keeps the widget's place,
// size, visibility, sensitivity and tool tip in step with the control; each
// class of control adds its content (text, check, items, selection) and turns
// the person's actions on the widget into the automation's user actions.
#pragma once

#include <gtk/gtk.h>

#include <memory>

#include "afx/ControlView.h"
#include "afx/UserInput.h"

class CTopLevelMirror;

class CControlMirror {
public:
    CControlMirror(CTopLevelMirror& owner, HWND hWnd);
    virtual ~CControlMirror();
    CControlMirror(const CControlMirror&) = delete;
    CControlMirror& operator=(const CControlMirror&) = delete;

    HWND Handle() const { return m_hWnd; }
    GtkWidget* Widget() const { return m_pWidget; }
    // The widget that holds the keyboard focus when the control has it.
    virtual GtkWidget* FocusWidget() const { return m_pWidget; }
    // An owner-drawn control has rows waiting to be drawn.
    virtual void QueueDraw() {}
    // The control changed into something this mirror does not show (a push
    // button that became owner-drawn): a new mirror must take its place.
    virtual bool IsOutdated() const { return false; }
    // The control's items are read into its view (short lists only: a
    // long one reads its rows as it draws them).
    virtual bool WantsItems() const { return false; }

    // The width of the control's client area as shown in a widget cx wide
    // (less a list's scroll bar): its child windows are clipped to it.
    virtual int ShownClientWidth(int cx) const { return cx; }

    // Brings the widget in step with info (called with updates guarded).
    void Update(const ControlView& info);

protected:
    // Takes the widget the control is shown as (a floating reference).
    void SetWidget(GtkWidget* pWidget);
    // Reports focus-in of pWidget as the person focusing the control.
    void TrackFocus(GtkWidget* pWidget);
    virtual void UpdateContent(const ControlView& info) = 0;
    // The height the widget shows of a control cy pixels high.
    virtual int ShownHeight(int cy) const { return cy; }
    int Id() const;
    DWORD Style() const;
    // Lets the product draw the control's owner-drawn items on cr (through a
    // DC on it); an exception is kept for the modal loop, never unwound
    // through GTK.
    void PaintOwnerDrawnItems(cairo_t* cr);

    CTopLevelMirror& m_owner;
    HWND m_hWnd;

private:
    static gboolean OnFocusIn(GtkWidget*, GdkEvent*, gpointer self);

    GtkWidget* m_pWidget = nullptr;  // owned through a reference taken in SetWidget
    bool m_bPlaced = false;          // put into the layout yet
    RECT m_rcShown{};                // the rectangle the widget was last given
    std::string m_strToolTip;        // the tool tip text last set
};

// The mirror for control hWnd; null for windows shown by no widget.
std::unique_ptr<CControlMirror> CreateControlMirror(CTopLevelMirror& owner, HWND hWnd);
// A control's text as shown: '&' marks the next letter as the mnemonic and
// "&&" stands for '&' (unless bNoPrefix).
std::string DisplayText(const std::string& text, bool bNoPrefix = false);
// The same text as Pango markup with the mnemonic letter underlined.
std::string MnemonicMarkup(const std::string& text, bool bNoPrefix = false);
// The bitmap of a view (imageRect, imageBits) as an image surface; null
// when the control draws none.
struct CairoSurfaceDeleter {
    void operator()(cairo_surface_t* pSurface) const { cairo_surface_destroy(pSurface); }
};
using CairoSurfacePtr = std::unique_ptr<cairo_surface_t, CairoSurfaceDeleter>;
CairoSurfacePtr CreateImageSurface(const ControlView& info);
// Shows text on pLabel with its mnemonic underlined.
void SetMnemonicLabel(GtkLabel* pLabel, const std::string& text, bool bNoPrefix = false);
