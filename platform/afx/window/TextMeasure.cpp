#include "afx/TextMeasure.h"

#include <string>

#include "PangoFonts.h"
#include "afx/Dialogs.h"
#include "afx/DialogUnits.h"

namespace {

int MeasureWithDialogFont(HWND hWnd, LPCTSTR lpszText) {
    if (!lpszText || !*lpszText) return 0;
    std::string face;
    int nPointSize = 9;
    if (!AfxGetDialogFontOf(hWnd, face, nPointSize)) face = "新細明體";
    AfxFontSpec fontSpec;
    fontSpec.face = StandInFontFace(face);
    fontSpec.pixelHeight = AfxPointsToPixels(nPointSize > 0 ? nPointSize : 9);
    PangoContext* context = AfxCreatePangoContext();
    int cx = 0, cy = 0;
    AfxMeasureText(context, fontSpec, lpszText, cx, cy);
    g_object_unref(context);
    return cx;
}

AfxTextWidthFunction g_pfnWidth = nullptr;

}  // namespace

int AfxGetTextWidth(HWND hWnd, LPCTSTR lpszText) {
    return g_pfnWidth ? g_pfnWidth(hWnd, lpszText) : MeasureWithDialogFont(hWnd, lpszText);
}

AfxTextWidthFunction AfxSetTextWidthFunction(AfxTextWidthFunction pfn) {
    AfxTextWidthFunction old = g_pfnWidth;
    g_pfnWidth = pfn;
    return old;
}
