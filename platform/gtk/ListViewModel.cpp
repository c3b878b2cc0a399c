/*
 * Serves a flat list of rows to GTK through the GtkTreeModel interface, with iterators that carry
 * nothing but a row number. NewRowModel makes a model with no rows, and SetRowModelCount then
 * gives it some. GTK's walking calls all end in SetIter, which checks the row against the count,
 * and GetValue asks the list view for the cell by message. No row signals are emitted, so an
 * attached view would not learn of a new count.
 */
#include "ListViewModel.h"

#include <string>

#include "afx/ControlMessages.h"
#include "afx/Window.h"

namespace {

// GObject allocates this zero-filled, so nRows is 0 until SetRowModelCount. The parent must stay
// first, since the casts between GObject, GtkTreeModel and RowModel rely on one address.
struct RowModel {
    GObject parent;
    HWND hWnd;
    int nColumns;
    int nRows;
    gint stamp;
};

struct RowModelClass {
    GObjectClass parentClass;
};

void RowModelInitInterface(GtkTreeModelIface* pIface);

// Generates row_model_get_type and expects the names row_model_init and row_model_class_init
// below.
G_DEFINE_TYPE_WITH_CODE(RowModel, row_model, G_TYPE_OBJECT, G_IMPLEMENT_INTERFACE(GTK_TYPE_TREE_MODEL, RowModelInitInterface))

RowModel* Self(GtkTreeModel* pModel) { return reinterpret_cast<RowModel*>(pModel); }

void row_model_init(RowModel* pSelf) { pSelf->stamp = g_random_int(); }
void row_model_class_init(RowModelClass*) {}

int RowOf(const GtkTreeIter* pIter) { return GPOINTER_TO_INT(pIter->user_data); }

// The one bounds check for GetIter and the Iter functions. With 3 rows, IterNext from row 2 asks
// for row 3 and gets FALSE, as does IterPrevious from row 0 with -1; in an empty list even row 0
// fails.
gboolean SetIter(RowModel* pSelf, GtkTreeIter* pIter, int row) {
    if (row < 0 || row >= pSelf->nRows) {
        pIter->stamp = 0;
        return FALSE;
    }
    pIter->stamp = pSelf->stamp;
    pIter->user_data = GINT_TO_POINTER(row);
    return TRUE;
}

GtkTreeModelFlags GetFlags(GtkTreeModel*) {
    return static_cast<GtkTreeModelFlags>(GTK_TREE_MODEL_LIST_ONLY | GTK_TREE_MODEL_ITERS_PERSIST);
}

// One more than the texts, for the selection: 3 text columns give 4, and column 3 is the boolean.
gint GetNColumns(GtkTreeModel* pModel) { return Self(pModel)->nColumns + 1; }

GType GetColumnType(GtkTreeModel* pModel, gint column) {
    return column < Self(pModel)->nColumns ? G_TYPE_STRING : G_TYPE_BOOLEAN;
}

gboolean GetIter(GtkTreeModel* pModel, GtkTreeIter* pIter, GtkTreePath* pPath) {
    // A deeper path would name a child row, and a flat list has none.
    if (gtk_tree_path_get_depth(pPath) != 1) return FALSE;
    return SetIter(Self(pModel), pIter, gtk_tree_path_get_indices(pPath)[0]);
}

GtkTreePath* GetPath(GtkTreeModel*, GtkTreeIter* pIter) { return gtk_tree_path_new_from_indices(RowOf(pIter), -1); }

std::string CellText(HWND hWnd, int row, int column) {
    // Zeroed, so a message that writes nothing yields an empty text.
    char buffer[1024] = {};
    LVITEM item{};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.iSubItem = column;
    item.pszText = buffer;
    item.cchTextMax = sizeof buffer;
    SendMessage(hWnd, LVM_GETITEMTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return buffer;
}

void GetValue(GtkTreeModel* pModel, GtkTreeIter* pIter, gint column, GValue* pValue) {
    RowModel* pSelf = Self(pModel);
    const int row = RowOf(pIter);
    if (column < pSelf->nColumns) {
        // GTK hands over an uninitialised GValue, so it must get the column's type even when the
        // window is gone; the string then stays null.
        g_value_init(pValue, G_TYPE_STRING);
        if (IsWindow(pSelf->hWnd)) g_value_set_string(pValue, CellText(pSelf->hWnd, row, column).c_str());
        return;
    }
    g_value_init(pValue, G_TYPE_BOOLEAN);
    const bool bSelected = IsWindow(pSelf->hWnd) &&
                           (SendMessage(pSelf->hWnd, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_SELECTED) & LVIS_SELECTED);
    g_value_set_boolean(pValue, bSelected);
}

gboolean IterNext(GtkTreeModel* pModel, GtkTreeIter* pIter) { return SetIter(Self(pModel), pIter, RowOf(pIter) + 1); }
gboolean IterPrevious(GtkTreeModel* pModel, GtkTreeIter* pIter) { return SetIter(Self(pModel), pIter, RowOf(pIter) - 1); }

gboolean IterChildren(GtkTreeModel* pModel, GtkTreeIter* pIter, GtkTreeIter* pParent) {
    // A null parent means the top level, whose first child is row 0.
    return pParent ? FALSE : SetIter(Self(pModel), pIter, 0);
}

gboolean IterHasChild(GtkTreeModel*, GtkTreeIter*) { return FALSE; }
// A null iterator asks for the number of top-level rows.
gint IterNChildren(GtkTreeModel* pModel, GtkTreeIter* pIter) { return pIter ? 0 : Self(pModel)->nRows; }

gboolean IterNthChild(GtkTreeModel* pModel, GtkTreeIter* pIter, GtkTreeIter* pParent, gint n) {
    return pParent ? FALSE : SetIter(Self(pModel), pIter, n);
}

gboolean IterParent(GtkTreeModel*, GtkTreeIter*, GtkTreeIter*) { return FALSE; }

void RowModelInitInterface(GtkTreeModelIface* pIface) {
    pIface->get_flags = GetFlags;
    pIface->get_n_columns = GetNColumns;
    pIface->get_column_type = GetColumnType;
    pIface->get_iter = GetIter;
    pIface->get_path = GetPath;
    pIface->get_value = GetValue;
    pIface->iter_next = IterNext;
    pIface->iter_previous = IterPrevious;
    pIface->iter_children = IterChildren;
    pIface->iter_has_child = IterHasChild;
    pIface->iter_n_children = IterNChildren;
    pIface->iter_nth_child = IterNthChild;
    pIface->iter_parent = IterParent;
}

}  // namespace

// The caller owns the returned reference.
GtkTreeModel* NewRowModel(HWND hListView, int nColumns) {
    RowModel* pSelf = static_cast<RowModel*>(g_object_new(row_model_get_type(), nullptr));
    pSelf->hWnd = hListView;
    pSelf->nColumns = nColumns;
    return GTK_TREE_MODEL(pSelf);
}

int RowModelCount(GtkTreeModel* pModel) { return Self(pModel)->nRows; }
int RowModelSelectedColumn(GtkTreeModel* pModel) { return Self(pModel)->nColumns; }

void SetRowModelCount(GtkTreeModel* pModel, int nRows) {
    RowModel* pSelf = Self(pModel);
    pSelf->nRows = nRows;
    // Iterators of the old rows are no longer valid.
    pSelf->stamp = static_cast<gint>(g_random_int());
}
