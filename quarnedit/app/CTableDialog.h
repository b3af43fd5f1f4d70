#pragma once

#include "CEditorDialog.h"
#include "CatalogRecord.h"
#include "EditorContext.h"
#include "IdNameEntry.h"

#include <QVariant>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class CatalogDatabase;
class QComboBox;

// The pattern of the editor's catalogue table dialogs: a combo box of the
// table's rows (from a catalogue list) over a form, and the buttons Clear,
// Delete (after "Opravdu odstranit?"), Add and Overwrite (after "Opravdu
// přepsat?"). Every stored change stamps the database and reloads the list,
// which then shows its first entry. The dialog keeps the ID of the row on
// show; a row removed meanwhile by another program shows nothing, and
// Overwrite and Delete then change nothing.
class CTableDialog : public CEditorDialog {
    Q_OBJECT
public:
    // A text field of the form and the column it shows.
    struct TextField {
        int controlId;
        const char* column;
        const char* label;
        int maxLength;
        // The messages when it is empty (0: optional).
        uint32_t addMessage = 0;
        uint32_t overwriteMessage = 0;
        // The read-only field beside it with the code of the field's
        // language (0: none); the n-th field shows language n.
        int codeControlId = 0;
    };

    // The control ids of the four buttons.
    struct Buttons {
        int clear;
        int remove;
        int add;
        int overwrite;
    };

    // The five names of a multilingual row, each with its language's code
    // beside it; name 1 is required (its messages on Add and Overwrite).
    static std::vector<TextField> NameFields(const std::array<const char*, 5>& columns,
                                             const std::array<const char*, 5>& labels,
                                             const std::array<int, 5>& controls, const std::array<int, 5>& codes,
                                             uint32_t addMessage, uint32_t overwriteMessage);

    CTableDialog(const EditorContext& context, const QString& className, const QString& title, QString table,
                 int recordComboId, Buttons buttons, std::vector<TextField> fields, QWidget* parent = nullptr);

    // Reloads the list and shows its first entry; false when the list
    // cannot be read (the dialog then ends with Cancel).
    bool FillList();
    void OnSelectRecord();
    void OnClear();
    void OnAdd();
    void OnOverwrite();
    void OnDelete();

    // The row on show; nothing when the form shows none.
    std::optional<int32_t> ShownId() const { return m_shownId; }
    int execModal() override;

protected:
    // Builds the form; call once from the subclass's constructor, after
    // anything its hooks use.
    void Build();
    CEditorState& State() const { return *m_context.state; }
    CatalogDatabase& Database() const;
    platform::UiServices& Ui() const { return *m_context.ui; }
    QComboBox* RecordCombo() const { return m_records; }
    // The dialog ends with Cancel before it shows (a list it needs is
    // empty or cannot be read).
    void EndBeforeShowing() { m_listFailed = true; }

    // Reloads the catalogue list the record combo shows; 0 or -1.
    virtual int32_t LoadList(IdNameList& list) = 0;
    // Widgets of the subclass below the text fields.
    virtual void AddExtraControls(class QVBoxLayout& layout) { (void)layout; }
    // The subclass's columns to read, and how it shows them (values in the
    // order of the columns; empty when the form is cleared).
    virtual QStringList ExtraColumns() const { return {}; }
    virtual void ShowExtra(const std::vector<QVariant>& values) { (void)values; }
    // Its columns to write; false (after its message) refuses the change.
    virtual bool TakeExtra(CatalogRecord& record, bool adding) { (void)record; (void)adding; return true; }
    // Adds the ID chosen in a parent combo as the column; without a choice
    // shows the message and gives false.
    bool TakeChoice(CatalogRecord& record, const QComboBox* combo, const IdNameList& list, const char* column,
                    uint32_t message);
    // After a row was added, before the stamp.
    virtual void AfterAdd(int32_t id) { (void)id; }
    // Before the row on show is deleted; false keeps it.
    virtual bool BeforeDelete(int32_t id) { (void)id; return true; }

private:
    // The language codes beside the names; false when the language list
    // cannot be read.
    bool AddLanguageCodes(class QGridLayout& form);
    void ShowRecord();
    void ShowValues(const std::vector<QVariant>& values);
    // The record of the form; nothing after a refusing message.
    std::optional<CatalogRecord> TakeRecord(bool adding);
    void Stored();

    EditorContext m_context;
    QString m_table;
    int m_recordComboId;
    Buttons m_buttons;
    std::vector<TextField> m_fields;
    IdNameList m_list;
    QComboBox* m_records = nullptr;
    std::optional<int32_t> m_shownId;
    bool m_listFailed = false;
};
