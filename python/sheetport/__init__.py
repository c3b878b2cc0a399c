"""SheetPortAp from Python: the symbol, quote and history dialogs and their results."""
