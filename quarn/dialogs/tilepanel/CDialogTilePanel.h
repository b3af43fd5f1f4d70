#pragma once

#include "TilePanelActions.h"
#include "TilePanelRules.h"

#include "CScrollDialog.h"

#include <QRect>

#include <functional>

class CAreaTile;
class CQuarnDoc;
class CTilePictureCanvas;
class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QLineEdit;
class QListWidget;
class QSlider;
class QToolButton;

namespace platform {
class UiServices;
}

// The active-tile panel: a frameless child of the design view standing at
// its right (or left) edge. It shows the current tile of the document's
// catalogue tile list with its picture, size and texts, steps through the
// visible tiles, sorts them, switches and edits the database filter, opens
// a list of tile icons and carries the tile actions with their rotation.
// Everything shown belongs to the document's tile list and is read again
// on every fill and show.
class CDialogTilePanel : public CScrollDialog
{
    Q_OBJECT
public:
    enum Control {
        kTileCombo = 1009, kCatalogueList = 1212, kCatalogueButton = 1209, kSlider = 1005, kPrevious = 1164,
        kNext = 1163, kPosition = 1037, kTotal = 1036, kFind = 1038, kByTitle = 1273, kBySupplyNumber = 1272,
        kFilterOn = 1165, kFilterSettings = 1034, kPicture = 1012, kWidth = 1022, kHeight = 1021, kBrand = 1032,
        kFamily = 1033, kSerie = 1035, kMaterial = 1024, kStructure = 1025, kGloss = 1026, kType = 1027,
        kPrimary = 1023, kSecondary = 1030, kPattern = 1029, kDecor = 1031, kRotation0 = 1093, kRotation90 = 1072,
        kRotation180 = 1073, kRotation270 = 1074, kCollapse = 1028, kDock = 1181
    };

    CDialogTilePanel(platform::UiServices& ui, CQuarnDoc& document, TilePanelViewHooks hooks, QWidget* owner);

    // Refills the tile box from the document's visible tiles; without keep
    // the first visible tile becomes the current one.
    void FillTileCombo(bool keepIndex);
    void ShowActiveTile();
    // Moves the panel to its place at the owner's edge.
    void LayoutControls();
    void EnableTileActions(bool enable);
    void EnableActionButton(bool enable);
    void UpdateControlStates(bool enable);
    // The action buttons as the document's selection and mode now stand,
    // while the panel shows a tile.
    void FollowSelection();
    void SetActionButtonIcon(bool patternMode);
    // The catalogue list button; switched off, an open list closes.
    void EnablePanel(bool enable);
    // Shows the visible tile with these values (opening the list when
    // asked and allowed): its visible index, -1 when there is none.
    int SelectTile(const QString& title, const QString& supplyNumber, uint32_t width, uint32_t height, bool openList);
    // Everything again after a theme change.
    void Refresh();
    void OnSetPrimaryTile();
    void OnSetSecondaryTile();
    void OnLayPattern();
    void OnDecorOrReplace();

    bool IsCatalogueListShown() const { return m_listShown; }
    bool IsDockedLeft() const { return m_dockedLeft; }
    void SetDockedLeft(bool left) { m_dockedLeft = left; }
    int CurrentIndex() const { return m_index; }
    float ActionRotation() const { return m_actions.ActionRotation(); }
    TilePanelActions& Actions() { return m_actions; }

private:
    void BuildControls();
    void EnableTileControls(bool enable);
    void ClearTileDisplay();
    void ResetActionRotation();
    void UpdateTooltips();
    void PutCounters();
    // Steps the document's current tile to the visible index (within range).
    void MoveTo(int index);
    void OnFindTextEdited(const QString& text);
    void OnFind();
    void OnSortKey(int key);
    void OnFilterSwitched(bool on);
    void OnFilterSettings();
    void OnRotation(int index);
    void OnToggleDock();
    void OnToggleCollapse();
    void OnToggleCatalogueList();
    void OnPictureDoubleClicked();
    TileActionState ActionState(bool enable) const;
    QString KeyText(const CAreaTile& tile) const;
    const CAreaTile* VisibleCurrent() const;
    // The document as the panel reads it; changes go through its operations.
    const CQuarnDoc& Document() const { return m_document; }
    void SetButtonIcon(int controlId, int bitmapId, QRgb transparent);
    QWidget* ControlWidget(int id) const;
    void SetTip(int id, uint32_t stringId);
    void SetTip(int id, const QString& text);

    platform::UiServices& m_ui;
    CQuarnDoc& m_document;
    TilePanelViewHooks m_hooks;
    TilePanelActions m_actions;
    QComboBox* m_combo = nullptr;
    QListWidget* m_catalogue = nullptr;
    QSlider* m_slider = nullptr;
    CTilePictureCanvas* m_picture = nullptr;
    QButtonGroup* m_sortGroup = nullptr;
    QButtonGroup* m_rotationGroup = nullptr;
    int m_index = 0;
    int m_itemCount = 0;
    bool m_dockedLeft = false;
    bool m_listShown = false;
    int m_fullHeight = 0;
    int m_collapsedHeight = 0;
    int m_wideWidth = 0;
    int m_narrowWidth = 0;
    int m_height = 0;
    int m_width = 0;
};
