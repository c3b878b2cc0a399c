/*
 * Shows a framework button as a GTK widget and turns GTK clicks into framework input. The
 * constructor picks the widget from the button type, which m_dwType then keeps for the mirror's
 * life. A click goes from OnClicked through the owner's Act to the framework; the resulting state
 * comes back through UpdateContent, which compares it with what was last shown and changes the
 * widget where they differ. Text and bitmap exclude each other: m_arrImage and m_bTextShown record
 * which one is up.
 */
#include "ButtonMirror.h"

#include "GtkStyle.h"
#include "TopLevelMirror.h"
#include "afx/ControlMessages.h"
#include "afx/WindowStyles.h"

namespace {

bool IsCheck(DWORD type) { return type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE; }
bool IsRadio(DWORD type) { return type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON; }

}  // namespace

CButtonMirror::CButtonMirror(CTopLevelMirror& owner, HWND hWnd) : CControlMirror(owner, hWnd), m_dwType(Style() & BS_TYPEMASK) {
    GtkWidget* pWidget = nullptr;
    if (m_dwType == BS_GROUPBOX) {
        pWidget = gtk_frame_new(nullptr);
        gtk_frame_set_label_align(GTK_FRAME(pWidget), 0.02f, 0.5f);
    } else {
        if (IsCheck(m_dwType)) {
            pWidget = gtk_check_button_new_with_label("");
        } else if (IsRadio(m_dwType)) {
            // The hidden radio is put in no container, so its floating reference is sunk here and
            // released in the destructor. As the first of its group it starts active, which leaves
            // the shown radio unchecked.
            m_pNoneRadio = GTK_WIDGET(g_object_ref_sink(gtk_radio_button_new(nullptr)));
            pWidget = gtk_radio_button_new_with_label_from_widget(GTK_RADIO_BUTTON(m_pNoneRadio), "");
        } else {
            pWidget = gtk_button_new_with_label("");
        }
        // The empty label passed above, unlike a null one, gives the button a label child. With an
        // ellipsis, long text no longer forces the widget wider than its rectangle.
        if (GtkWidget* pLabel = gtk_bin_get_child(GTK_BIN(pWidget)); GTK_IS_LABEL(pLabel))
            gtk_label_set_ellipsize(GTK_LABEL(pLabel), PANGO_ELLIPSIZE_END);
        g_signal_connect(pWidget, "clicked", G_CALLBACK(OnClicked), this);
        TrackFocus(pWidget);
    }
    SetWidget(pWidget);
}

CButtonMirror::~CButtonMirror() {
    // Runs before the base destructor, so Widget() is still alive for the disconnect.
    if (!m_pNoneRadio) return;
    // Leaving the group may toggle the shown radio: that is no input.
    g_signal_handlers_disconnect_matched(Widget(), G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, this);
    gtk_widget_destroy(m_pNoneRadio);
    g_object_unref(m_pNoneRadio);
}

void CButtonMirror::ShowChecked(bool bChecked) {
    // GTK ignores a request to deactivate the active radio of a group, so unchecking activates the
    // hidden mate instead. Check boxes have no mate and are set directly either way.
    if (bChecked || !m_pNoneRadio) gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(Widget()), bChecked);
    else gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(m_pNoneRadio), TRUE);
}

bool CButtonMirror::IsOutdated() const { return (Style() & BS_TYPEMASK) == BS_OWNERDRAW; }

void CButtonMirror::OnClicked(GtkButton*, gpointer self) {
    auto* pThis = static_cast<CButtonMirror*>(self);
    const HWND hWnd = pThis->Handle();
    // The action captures the handle, not the mirror, so it does not depend on the mirror
    // outliving the click.
    pThis->m_owner.Act(hWnd, [hWnd] { automation::input::Click(hWnd); });
}

void CButtonMirror::UpdateContent(const ControlView& info) {
    // The dialog manager moves the default-button style as the focus moves.
    if (m_dwType == BS_PUSHBUTTON || m_dwType == BS_DEFPUSHBUTTON) {
        GtkStyleContext* pContext = gtk_widget_get_style_context(Widget());
        // Reads the live style, as m_dwType keeps the type from creation: a button created as
        // BS_PUSHBUTTON that now has BS_DEFPUSHBUTTON gets the class here.
        const bool bDefault = (Style() & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
        if (static_cast<bool>(gtk_style_context_has_class(pContext, kDefaultButtonClass)) != bDefault) {
            if (bDefault) gtk_style_context_add_class(pContext, kDefaultButtonClass);
            else gtk_style_context_remove_class(pContext, kDefaultButtonClass);
        }
    }
    // A push button the framework holds pushed (BM_SETSTATE) shows GTK's
    // pressed face; GTK's own press is left alone otherwise.
    if ((m_dwType == BS_PUSHBUTTON || m_dwType == BS_DEFPUSHBUTTON) && info.pushed != m_bPushedShown) {
        m_bPushedShown = info.pushed;
        if (info.pushed) gtk_widget_set_state_flags(Widget(), GTK_STATE_FLAG_ACTIVE, FALSE);
        else gtk_widget_unset_state_flags(Widget(), GTK_STATE_FLAG_ACTIVE);
    }
    // Must come before the text step: when a bitmap goes away, this empties m_arrImage and clears
    // m_bTextShown, so the condition below restores even an unchanged text in the same pass.
    if (m_dwType != BS_GROUPBOX) ShowImage(info);
    if ((info.text != m_strText || !m_bTextShown) && m_arrImage.empty()) {
        m_strText = info.text;
        m_bTextShown = true;
        const std::string shown = DisplayText(info.text);
        if (m_dwType == BS_GROUPBOX) gtk_frame_set_label(GTK_FRAME(Widget()), shown.empty() ? nullptr : shown.c_str());
        else gtk_button_set_label(GTK_BUTTON(Widget()), shown.c_str());
        // Setting the text makes GTK create a new label, so it is fetched only now and its
        // ellipsis set again. A group box without text has no label widget.
        GtkWidget* pLabel =
            m_dwType == BS_GROUPBOX ? gtk_frame_get_label_widget(GTK_FRAME(Widget())) : gtk_bin_get_child(GTK_BIN(Widget()));
        if (pLabel && GTK_IS_LABEL(pLabel)) {
            SetMnemonicLabel(GTK_LABEL(pLabel), info.text);
            if (m_dwType != BS_GROUPBOX) gtk_label_set_ellipsize(GTK_LABEL(pLabel), PANGO_ELLIPSIZE_END);
        }
    }
    // m_nChecked starts at -1, so the first real state is applied. An indeterminate box is shown
    // as inconsistent and not active.
    if ((IsCheck(m_dwType) || IsRadio(m_dwType)) && info.checked != m_nChecked) {
        m_nChecked = info.checked;
        gtk_toggle_button_set_inconsistent(GTK_TOGGLE_BUTTON(Widget()), info.checked == static_cast<int>(BST_INDETERMINATE));
        ShowChecked(info.checked == static_cast<int>(BST_CHECKED));
    }
    // GTK toggles a check button on its own click before the framework has
    // decided: the shown state is put back whenever it differs.
    if ((IsCheck(m_dwType) || IsRadio(m_dwType)) &&
        static_cast<bool>(gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(Widget()))) !=
            (info.checked == static_cast<int>(BST_CHECKED)))
        ShowChecked(info.checked == static_cast<int>(BST_CHECKED));
}

void CButtonMirror::ShowImage(const ControlView& info) {
    const RECT& rc = info.imageRect;
    const bool bSameRect =
        rc.left == m_rcImage.left && rc.top == m_rcImage.top && rc.right == m_rcImage.right && rc.bottom == m_rcImage.bottom;
    // Equal pixels alone do not prove an equal image: eight pixels of one colour may be 4 by 2 or
    // 2 by 4. Without a bitmap the rectangle does not matter.
    if (info.imageBits == m_arrImage && (bSameRect || m_arrImage.empty())) return;
    const bool bHadImage = !m_arrImage.empty();
    m_arrImage = info.imageBits;
    m_rcImage = rc;
    GtkButton* pButton = GTK_BUTTON(Widget());
    CairoSurfacePtr pSurface = CreateImageSurface(info);
    if (!pSurface) {
        if (!bHadImage) return;
        // The text comes back on the next text update.
        gtk_button_set_image(pButton, nullptr);
        m_arrImage.clear();
        m_bTextShown = false;
        return;
    }
    // GTK centres the image in the button as the framework places it; the
    // pushed offset shows as GTK's own pressed face.
    GtkWidget* pImage = gtk_image_new_from_surface(pSurface.get());
    // Dropping the label leaves the image alone in the button. The image must be shown explicitly,
    // since SetWidget's show_all ran before it existed.
    gtk_button_set_label(pButton, nullptr);
    gtk_button_set_image(pButton, pImage);
    gtk_button_set_always_show_image(pButton, TRUE);
    gtk_widget_show(pImage);
    m_bTextShown = false;
}
