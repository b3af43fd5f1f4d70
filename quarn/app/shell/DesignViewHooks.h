#pragma once

class CDialogTilePanel;
class CQuarnApp;
class CQuarnDoc;
class CQuarnView;
struct ViewHooks;

// What the design view reads from and shows in the main frame's bars: the
// numeric bar's and the margin fields' values, the mouse's coordinates in
// the status bar and a measured segment in the numeric bar.
void HookMainFrameBars(ViewHooks& hooks, CQuarnApp& app);

// The numeric-field switches of the view focus the numeric bar's field and
// select its text.
void FocusNumericBarField(CQuarnApp& app, int fieldId);

// What the view asks of the project document: its dialogs' values shown,
// the wall resized, whether a new area may stay.
void HookDocument(ViewHooks& hooks, CQuarnApp& app, CQuarnDoc& document);

// The tile panel standing over the view's edge, shown as the settings say;
// the view owns it.
CDialogTilePanel* MakeTilePanel(CQuarnApp& app, CQuarnDoc& document, CQuarnView& view);

// A tile dragged from the tile panel's picture onto the view takes the
// panel's rotation and becomes its primary or secondary tile.
void HookTilePanelDrag(ViewHooks& hooks, CQuarnApp& app);
