#pragma once

#include "EditorContext.h"
#include "TileRecord.h"

#include <QColor>
#include <QImage>
#include <QWidget>

#include <QVariant>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <vector>

class CCanvas;
class CDialogFind;
class CMainFrame;
class CQuarnEditDoc;
class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;
struct XmlImportResult;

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
    // The reading-language dialog; the list is read again in the language
    // chosen there.
    void OnReadingLanguage();
    // Selects only the row and shows it (the find function's result).
    void OnSelectRow(int row);

    // The filter and find commands.
    void OnToggleFilter();
    void OnFilterSettings();
    void OnToggleFilterBar();
    void OnFindTile();
    CDialogFind* FindDialog() const { return m_findDialog; }

    // The catalogue dialogs.
    void OnBrands();
    void OnFamilies();
    void OnSeries();
    // Types, materials, structures or glosses: the dialog, then the form's combo
    // refilled with its entry chosen again by ID.
    void OnSurfaceTable(int commandId);
    void OnLanguages();
    void OnOptions();

    // The XML catalogue (CQuarnEditViewTransfer.cpp).
    void OnExportXml();
    void OnImportXml();
    // The closing message of an XML import.
    void ShowImportResult(const QString& path, const XmlImportResult& result);
    // Finishes an XML import into the open catalogue that a crash
    // interrupted, and tells the user how.
    void FinishInterruptedImport();
    // The older catalogue (CQuarnEditViewOlderImport.cpp).
    void OnImportFliesen();
    // After an import: every list read again, no narrowing, the tiles reloaded.
    void ResetFilterAndReload();

    // The tile form.
    void FillFormFromSelection();
    void ClearForm();
    void OnAddTile();
    void OnOverwriteTile();
    void OnDeleteTile();
    void OnPreview();
    // True when the outline of the form's shape does not cross itself;
    // otherwise both cut values go back to 0.
    bool CheckBevel();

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
    // After a catalogue dialog: the form's brand combo from the brand list,
    // the brand chosen before chosen again by its ID when it is still there.
    void RefillBrandCombo(int32_t brandId);
    void RefillFormCombo(int controlId, const IdNameList& list, int32_t id);
    // The same for the family combo (1018) of the brand or the serie combo
    // (1020) of the family; the level below is emptied when the remembered
    // entry is gone.
    void RefillChildCombo(int controlId, int32_t parentId, int32_t childId);
    // The ID of the entry chosen in a form combo; noValue for none.
    int32_t FormChoice(int controlId, const IdNameList& list) const;
    void ResetFilterBar(bool enableBrand);
    void UpdateCounter();
    void ShowDatabaseError(const QString& error);
    bool RunPasswordDialog();
    bool OpenChosenDatabase(const QString& path);
    void TakeOpenedDatabase(const QString& path, const QString& title);
    void ChooseReadingLanguage();
    void OpenStartupDatabase();
    void SetDocumentTitle(const QString& title);

    // The tile form (CQuarnEditViewForm.cpp).
    void ConnectForm();
    // The form's values from the controls, and back; neither runs a
    // control's change handler.
    void TakeFormValues();
    void ShowFormValues();
    void ShowLanguageValues();
    // The ID of the first selected row; nothing without a selection.
    std::optional<int32_t> SelectedTileId() const;
    std::vector<int32_t> SelectedTileIds() const;
    void ShowCatalogEntry(int controlId, const IdNameList& list, int32_t id, uint32_t toolTip);
    QComboBox* Combo(int controlId) const;
    void OnTitleChange();
    void OnTitleKillFocus();
    void OnTextureNameChoice();
    void OnBrowseTexture();
    void OnItemLanguageChange();
    void OnFormBrandChange();
    void OnFormFamilyChange();
    void UpdateFolderPart();
    void OnStructureChange();
    void OnShapeChange();
    void OnCutChange(bool chamferTyped);
    void EnableShapeControls();
    void LoadTexturePicture();
    void UpdatePreviews();
    bool RefuseForm(TileFormFault fault, uint32_t requiredMessage, uint32_t currencyMessage);
    // What a text or number field shows now.
    QVariant FieldValue(int controlId) const;
    // Notes what the fields show right after the form filled them.
    void NoteShownValues(std::initializer_list<int> controlIds);
    // Whether the field shows anything else than the form put there: a
    // field the user left alone keeps the value behind it, which may be one
    // the field cannot show as it is (a price of three decimals, a delivery
    // time beyond the field's range).
    bool Edited(int controlId) const;

    TileFormValues m_form;
    // The tile the form was filled from, and its family.
    std::optional<int32_t> m_tileId;
    int32_t m_tileFamilyId = noValue;
    // The language (0 to 4) the form's language fields show.
    int m_itemLanguage = 0;
    QImage m_texture;
    CCanvas* m_texturePreview = nullptr;
    CCanvas* m_layingPreview = nullptr;
    // Set while the program fills the form: the brand and family handlers
    // then choose the tile's family and serie.
    bool m_filling = false;
    // Set while values go between the form and its controls.
    bool m_transferring = false;
    // By control: what the field showed when the form last filled it.
    std::map<int, QVariant> m_shownValues;

    EditorContext m_context;
    CQuarnEditDoc& m_document;
    CMainFrame& m_frame;
    QTreeWidget* m_tileList = nullptr;
    QLabel* m_counter = nullptr;
    bool m_selectionByProgram = false;
    CDialogFind* m_findDialog = nullptr;
    bool m_filterBarShown = true;
    bool m_busy = false;
};
