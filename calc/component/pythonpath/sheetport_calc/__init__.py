"""SheetPort inside LibreOffice Calc: the dialogs from Calc's menus, the cell
writers for their results, and the live quote and history cell functions."""
