// A GtkTreeModel over the rows of a framework list view. It copies nothing:
// each cell's text and each row's selection are read from the list view
// (LVM_GETITEMTEXT, LVM_GETITEMSTATE) when GTK draws the row, so a list of
// any length costs only its visible rows. The row count is the one last set:
// the view must be detached while it changes (see SetRowModelCount).
#pragma once

#include <gtk/gtk.h>

#include "afx/Types.h"

// Columns 0..nColumns-1 hold the texts, column nColumns whether the row is
// selected.
GtkTreeModel* NewRowModel(HWND hListView, int nColumns);
int RowModelCount(GtkTreeModel* pModel);
int RowModelSelectedColumn(GtkTreeModel* pModel);
void SetRowModelCount(GtkTreeModel* pModel, int nRows);
