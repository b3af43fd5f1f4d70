/*
 * Edits the rows of one catalogue table: a combo picks a record, text fields show it, and buttons
 * clear, delete, add or overwrite. Build creates the controls and must run before anything that
 * looks them up by name. ShowRecord reads the chosen row and keeps its id in m_shownId;
 * overwriting and deleting act on that id, not on the combo alone. Each successful write goes
 * through Stored, which stamps the change and fills the list again. Calls such as LoadList,
 * TakeExtra and BeforeDelete bring in what is particular to a table.
 */
#include "CTableDialog.h"

#include "CEditorState.h"
#include "CatalogCombo.h"
#include "CatalogLists.h"
#include "CatalogRowAccess.h"
#include "CatalogValue.h"
#include "ChangeStamp.h"
#include "EditorMessageIds.h"
#include "ui/UiServices.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Joins five parallel arrays into fields, so the same index must mean the same name in each. Only
// the first field gets messages and is thereby required; 0 lets the other four stay empty.
std::vector<CTableDialog::TextField> CTableDialog::NameFields(const std::array<const char*, 5>& columns,
                                                           const std::array<const char*, 5>& labels,
                                                           const std::array<int, 5>& controls,
                                                           const std::array<int, 5>& codes, uint32_t addMessage,
                                                           uint32_t overwriteMessage)
{
    std::vector<TextField> fields;
    for (size_t i = 0; i < 5; ++i)
        fields.push_back({controls[i], columns[i], labels[i], 50, i == 0 ? addMessage : 0u,
                          i == 0 ? overwriteMessage : 0u, codes[i]});
    return fields;
}

// Only stores the description of the dialog; the controls exist from Build on.
CTableDialog::CTableDialog(const EditorContext& context, const QString& className, const QString& title,
                           QString table, int recordComboId, Buttons buttons, std::vector<TextField> fields,
                           QWidget* parent)
    : CEditorDialog(className, title, parent), m_context(context), m_table(std::move(table)),
      m_recordComboId(recordComboId), m_buttons(buttons), m_fields(std::move(fields))
{
}

CatalogDatabase& CTableDialog::Database() const
{
    return *m_context.state->database;
}

// Adds the record combo, the fields, the language codes, the extra controls and the buttons, and
// fills the list last, because showing the first record needs the edits in place.
void CTableDialog::Build()
{
    auto* layout = new QVBoxLayout(this);
    m_records = new QComboBox(this);
    m_records->setObjectName(ControlName(m_recordComboId));
    layout->addWidget(m_records);
    // This signal comes only from the user's choice, not from setCurrentIndex, so code that
    // changes the index has to show the record itself.
    connect(m_records, &QComboBox::activated, this, &CTableDialog::OnSelectRecord);
    auto* form = new QGridLayout;
    int row = 0;
    for (const TextField& field : m_fields) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(ControlName(field.controlId));
        edit->setMaxLength(field.maxLength);
        form->addWidget(new QLabel(QString::fromUtf8(field.label), this), row, 0);
        form->addWidget(edit, row++, 1);
    }
    layout->addLayout(form);
    if (!AddLanguageCodes(*form))
        EndBeforeShowing();
    AddExtraControls(*layout);
    auto* buttons = new QHBoxLayout;
    const std::pair<int, const char*> actions[] = {{m_buttons.clear, "Vyčistit"},
                                                   {m_buttons.remove, "Odstranit"},
                                                   {m_buttons.add, "Přidat"},
                                                   {m_buttons.overwrite, "Přepsat"},
                                                   {2, "Storno"}};
    for (const auto& [id, label] : actions) {
        auto* button = new QPushButton(QString::fromUtf8(label), this);
        button->setObjectName(ControlName(id));
        // Otherwise Enter in a text field could press one of these buttons.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    const auto on = [this](int id, void (CTableDialog::*handler)()) {
        connect(findChild<QPushButton*>(ControlName(id)), &QPushButton::clicked, this, handler);
    };
    on(m_buttons.clear, &CTableDialog::OnClear);
    on(m_buttons.remove, &CTableDialog::OnDelete);
    on(m_buttons.add, &CTableDialog::OnAdd);
    on(m_buttons.overwrite, &CTableDialog::OnOverwrite);
    connect(findChild<QPushButton*>(ControlName(2)), &QPushButton::clicked, this, &QDialog::reject);
    // Skipped once a failure is known, so the user is not told of a second one.
    if (!m_listFailed)
        m_listFailed = !FillList();
}

// The field index is also the grid row and the position in the language list: field 2 shows the
// code of the third language. Name fields must therefore come first and in language order.
bool CTableDialog::AddLanguageCodes(QGridLayout& form)
{
    CEditorState& state = State();
    bool read = true;
    for (size_t i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].codeControlId == 0)
            continue;
        // Read only if no one has filled the list yet. After a failure the flag prevents further
        // attempts and messages, while the code boxes are still created.
        if (read && state.languageList.empty() && LoadLanguageList(Database(), state.languageList) != 0) {
            Ui().messageText(Database().LastError(), platform::MessageIcon::Exclamation);
            read = false;
        }
        auto* code = new QLineEdit(this);
        code->setObjectName(ControlName(m_fields[i].codeControlId));
        code->setMaxLength(3);
        code->setReadOnly(true);
        // A language the table lacks shows no code.
        if (i < state.languageList.size())
            code->setText(state.languageList[i].name);
        form.addWidget(code, static_cast<int>(i), 2);
    }
    return read;
}

int CTableDialog::execModal()
{
    // A list that could not be read ends the dialog before it shows.
    return m_listFailed ? platform::kDialogCancel : CEditorDialog::execModal();
}

// Selects the first record, or none in an empty table, and shows it. Returns false only when the
// list cannot be read, after telling why.
bool CTableDialog::FillList()
{
    if (LoadList(m_list) != 0) {
        Ui().messageText(Database().LastError(), platform::MessageIcon::Exclamation);
        return false;
    }
    FillCombo(m_records, m_list);
    m_records->setCurrentIndex(m_list.empty() ? -1 : 0);
    ShowRecord();
    return true;
}

void CTableDialog::OnSelectRecord()
{
    ShowRecord();
}

void CTableDialog::ShowRecord()
{
    const int32_t id = ChosenId(m_records, m_list);
    if (id == noValue) {
        OnClear();
        return;
    }
    QStringList columns;
    for (const TextField& field : m_fields)
        columns << QString::fromLatin1(field.column);
    const QStringList extra = ExtraColumns();
    // Field and extra columns are read in one go and split again by position: with 5 fields and 2
    // extra columns, values 0 to 4 go to the edits and 5 and 6 to ShowExtra.
    columns << extra;
    std::vector<QVariant> values;
    const CatalogRowResult read = ReadCatalogRow(Database(), m_table, columns, id, values);
    if (read != CatalogRowResult::Done) {
        // Never another row's values in place of one that is gone.
        if (read == CatalogRowResult::Failed)
            Ui().messageText(Database().LastError(), platform::MessageIcon::Exclamation);
        // The combo may still point at the record, but without an id neither overwriting nor
        // deleting will touch a row.
        m_shownId.reset();
        ShowValues({});
        ShowExtra({});
        return;
    }
    m_shownId = id;
    ShowValues(values);
    ShowExtra(std::vector<QVariant>(values.begin() + static_cast<qsizetype>(m_fields.size()), values.end()));
}

// Fields beyond the end of the values are emptied, so an empty vector clears them all.
void CTableDialog::ShowValues(const std::vector<QVariant>& values)
{
    for (size_t i = 0; i < m_fields.size(); ++i)
        findChild<QLineEdit*>(ControlName(m_fields[i].controlId))
            ->setText(i < values.size() ? TextValue(values[i]) : QString());
}

// Also forgets the shown id, which leaves the form ready for a new record.
void CTableDialog::OnClear()
{
    m_records->setCurrentIndex(-1);
    m_shownId.reset();
    ShowValues({});
    ShowExtra({});
}

// Collects the columns for a write, or nothing at the first required field left empty, after its
// message. A message id of 0 marks a field that may be empty.
std::optional<CatalogRecord> CTableDialog::TakeRecord(bool adding)
{
    CatalogRecord record;
    for (const TextField& field : m_fields) {
        const QString text = FieldText(field.controlId);
        const uint32_t message = adding ? field.addMessage : field.overwriteMessage;
        if (text.isEmpty() && message != 0) {
            Ui().messageBox(message, platform::MessageIcon::Exclamation);
            return std::nullopt;
        }
        record.push_back({QString::fromLatin1(field.column), text});
    }
    if (!TakeExtra(record, adding))
        return std::nullopt;
    return record;
}

// If the list cannot be read again the dialog closes, though the write itself stands.
void CTableDialog::Stored()
{
    StampChange(m_context);
    if (!FillList())
        reject();
}

void CTableDialog::OnAdd()
{
    const std::optional<CatalogRecord> record = TakeRecord(true);
    if (!record)
        return;
    const std::optional<int32_t> id = Database().InsertRow(m_table, *record);
    if (!id) {
        Ui().messageText(Database().LastError(), platform::MessageIcon::Exclamation);
        return;
    }
    // Gets the new row's id before the list is read again, so the list is filled after whatever it
    // does.
    AfterAdd(*id);
    Stored();
}

void CTableDialog::OnOverwrite()
{
    if (m_records->currentIndex() < 0 || !Ui().question(editmsg::kReallyOverwrite))
        return;
    const std::optional<CatalogRecord> record = TakeRecord(false);
    // The second test covers a record that could not be read: it is selected but has no shown id.
    if (!record || !m_shownId)
        return;
    const CatalogRowResult written = OverwriteCatalogRow(Database(), m_table, *record, *m_shownId);
    if (written == CatalogRowResult::Failed)
        Ui().messageText(Database().LastError(), platform::MessageIcon::Exclamation);
    if (written == CatalogRowResult::Done)
        Stored();
}

void CTableDialog::OnDelete()
{
    // The order matters: BeforeDelete runs only with a selection, the user's consent and a shown
    // id, and can still refuse by returning false.
    if (m_records->currentIndex() < 0 || !Ui().question(editmsg::kReallyDelete) || !m_shownId
        || !BeforeDelete(*m_shownId))
        return;
    const CatalogRowResult deleted = DeleteCatalogRow(Database(), m_table, *m_shownId);
    if (deleted == CatalogRowResult::Failed)
        Ui().messageText(Database().LastError(), platform::MessageIcon::Exclamation);
    if (deleted == CatalogRowResult::Done)
        Stored();
}

// Adds the chosen id to the record under the given column. Without a choice it shows the message
// and leaves the record unchanged.
bool CTableDialog::TakeChoice(CatalogRecord& record, const QComboBox* combo, const IdNameList& list,
                              const char* column, uint32_t message)
{
    const int32_t id = ChosenId(combo, list);
    if (id == noValue) {
        Ui().messageBox(message, platform::MessageIcon::Exclamation);
        return false;
    }
    record.push_back({QString::fromLatin1(column), id});
    return true;
}
