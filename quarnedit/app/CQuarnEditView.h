#pragma once

#include "EditorContext.h"

#include <QColor>
#include <QWidget>

#include <cstdint>

class CMainFrame;
class CQuarnEditDoc;
class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;

// The editor's only view: the tile list on the left and the tile form on
// the right. Every menu and tool-bar command of the program comes here
// (OnCommand), and the frame asks it which are enabled (OnUpdateCommand).
// Its controls are named "ctl_<control id>".
class CQuarnEditView : public QWidget {
    Q_OBJECT
public:
    // The background of the fields that show one language of the tile.
    static constexpr QRgb kFieldColour = qRgb(235, 252, 255);
    static constexpr int kListColumns = 5;

    CQuarnEditView(const EditorContext& context, CQuarnEditDoc& document, CMainFrame& frame);
    ~CQuarnEditView() override;

    // Reads the ini files and empties the form; before the first focus.
    void OnInitialUpdate();
    // The first focus: the splash closes, the hand-over of the main program
    // is taken and its database opened. Later calls do nothing.
    void OnSetFocus();

    // True when the view handles the command.
    bool OnCommand(int commandId);
    // True when the view knows the command; `enabled` says whether it may run.
    bool OnUpdateCommand(int commandId, bool& enabled) const;

    // Database commands.
    void OnDatabaseOpen();
    void OnDatabaseNew();
    void OnDatabaseClose();
    void OnDatabaseCopy();
    void OnPasswordChange();
    void OnSettings();

    // The tile list.
    void ReloadTiles();
    void FillTileList();
    void OnTileSelectionChanged();
    void OnBrandChoice();
    void OnFamilyChoice();
    void OnSerieChoice();
    void OnViewingLanguage();
    // Selects only the row and shows it (the find function's result).
    void OnSelectRow(int row);

    QTreeWidget* TileList() const { return m_tileList; }
    QLabel* RowCounter() const { return m_counter; }

private:
    void BuildForm();
    QWidget* Control(int controlId) const;
    void AddToolTips();
    void EnableFormButtons();
    void PrepareShapeCombo();
    void RefillFilterBar();
    void RefillFormCombos();
    void ResetFilterBar(bool enableBrand);
    void UpdateCounter();
    void ShowDatabaseError(const QString& error);
    bool RunPasswordDialog();
    bool OpenChosenDatabase(const QString& path);
    void TakeOpenedDatabase(const QString& path, const QString& title);
    void ChooseReadingLanguage();
    void OpenStartupDatabase();
    void SetDocumentTitle(const QString& title);

    EditorContext m_context;
    CQuarnEditDoc& m_document;
    CMainFrame& m_frame;
    QTreeWidget* m_tileList = nullptr;
    QLabel* m_counter = nullptr;
    bool m_selectionByProgram = false;
    bool m_busy = false;
};
