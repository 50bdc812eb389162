#pragma once
// The closing of the combo editor's drop-down list reported to its grid as the list's close-up
// (CBN_CLOSEUP), so that OnComboCloseUp fires and MouseActions.DirectComboClose ends the edit
// once a choice is made.
class TExtStringGrid;

// Watches the grid's combo editor (made now if it does not exist yet); once per grid.
void ReportComboCloseUp(TExtStringGrid* grid);
