/*
 * Reads the table tl_Brand of one database file and shows the chosen brand's row in read-only
 * edits. The constructor opens the file, FillBrands loads the ids and short names, and ShowBrand
 * queries the details of the brand at m_current. A position in the combo box is also an index into
 * m_brands. A null m_database means that no file is open, and the methods then leave the fields
 * empty.
 */
#include "CDManuf.h"

#include "DialogLayout.h"

#include "catalogue/CTileDatabase.h"
#include "catalogue/CatalogueFile.h"
#include "doc/CQuarnDoc.h"
#include "doc/parts/DocumentTileDatabases.h"

#include "CatalogDatabase.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSqlQuery>
#include <QVBoxLayout>

// One list drives the edits, their labels and the SELECT, so its order ties each result column to
// its control. The column names go into the SQL text as they are and must exist in tl_Brand.
const std::vector<CDManuf::Field>& CDManuf::Fields()
{
    static const std::vector<Field> fields = {
        {1075, "Výrobce:", "FullName"},       {1077, "Značka:", "ShortName"},
        {1079, "Doložka:", "Clause"},         {1081, "MPZ:", "IIC"},
        {1083, "Region (země):", "Region"},   {1085, "Obec:", "City"},
        {1087, "Ulice:", "Street"},           {1089, "Číslo domu:", "HouseNumber"},
        {1091, "P.O.Box:", "Postbox"},        {1093, "PSČ:", "Postcode"},
        {1095, "Internet:", "Internet"},      {1097, "Email:", "Email"},
        {1099, "Telefon:", "Phone"},          {1101, "Fax:", "Fax"},
        {1103, "Kontakt. titul:", "ContactTitle"}, {1105, "Kontakt. osoba:", "ContactPerson"},
        {1107, "Kontakt. tel.:", "ContactPhone"},  {1109, "Kontakt. email:", "ContactEmail"},
        {1111, "Poznámka:", "Note"}};
    return fields;
}

CDManuf::CDManuf(platform::UiServices& ui, const CQuarnDoc& document, int32_t databaseId, QWidget* parent)
    : CFieldDialog(ui, QStringLiteral("CDManuf"), QStringLiteral("Info o výrobci"), parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    auto* brand = new QComboBox(this);
    brand->setObjectName(platform::ControlName(kBrand));
    top->addWidget(new QLabel(QStringLiteral("Značka:"), this), 0, 0);
    top->addWidget(brand, 0, 1);
    layout->addLayout(top);
    auto* details = new QGroupBox(QStringLiteral("Detaily"), this);
    auto* grid = new QGridLayout(details);
    int row = 0;
    for (const Field& field : Fields()) {
        auto* edit = new QLineEdit(details);
        edit->setObjectName(platform::ControlName(field.controlId));
        edit->setReadOnly(true);
        grid->addWidget(new QLabel(QString::fromUtf8(field.label), details), row, 0);
        grid->addWidget(edit, row, 1);
        ++row;
    }
    layout->addWidget(details);
    AddOkCancel(*this, *layout, false);
    // Qt sends activated for a choice by the user, not for setCurrentIndex, so the constructor
    // calls ShowBrand itself.
    connect(brand, &QComboBox::activated, this, &CDManuf::OnSelchangeBrand);

    if (const CTileDatabase* database = document.TileDatabases().Database(databaseId))
        OpenDatabase(database->path);
    FillBrands();
    ShowBrand();
}

CDManuf::~CDManuf()
{
    CloseDatabase();
}

void CDManuf::done(int result)
{
    // Closed as soon as the dialog ends, not when the object dies. The destructor repeats the call
    // for a dialog that never ran; after the first call there is nothing left to close.
    CloseDatabase();
    CFieldDialog::done(result);
}

void CDManuf::ShowError(const QString& reason)
{
    ShowDatabaseError(Ui(), reason);
}

void CDManuf::OpenDatabase(const QString& path)
{
    auto database = std::make_unique<CatalogDatabase>();
    QString error;
    if (!OpenCatalogueFile(*database, path, error)) {
        ShowError(error);
        return;
    }
    // Handed over only after a successful open, so the other methods can take a set pointer as an
    // open file.
    m_database = std::move(database);
}

void CDManuf::FillBrands()
{
    m_brands.clear();
    m_current = -1;
    auto* combo = ControlOf<QComboBox>(kBrand);
    const QSignalBlocker blocker(combo);
    if (!m_database) {
        combo->clear();
        return;
    }
    {
        QSqlQuery query(m_database->Connection());
        if (!m_database->Prepare(query, QStringLiteral("SELECT ShortName, ID FROM tl_Brand ORDER BY rowid"))
            || !m_database->Run(query)) {
            ShowError(m_database->LastError());
            combo->clear();
            return;
        }
        while (query.next())
            m_brands.push_back({query.value(1).toInt(), query.value(0).toString()});
        // next() returns false both at the end and on a read error; this call tells them apart.
        // After an error the partly read list is dropped.
        if (!m_database->ReadToEnd(query)) {
            ShowError(m_database->LastError());
            m_brands.clear();
            combo->clear();
            return;
        }
    }
    // Without a brand the box keeps what it had and nothing is chosen.
    if (m_brands.empty()) {
        combo->setCurrentIndex(-1);
        return;
    }
    combo->clear();
    for (const BrandEntry& entry : m_brands)
        combo->addItem(entry.shortName);
    combo->setCurrentIndex(0);
    m_current = 0;
}

void CDManuf::ShowBrand()
{
    // Emptied first, so that an early return below cannot leave the former brand's data under the
    // new name.
    for (const Field& field : Fields())
        platform::PutText(*this, field.controlId, QString());
    if (!m_database || m_current < 0 || m_current >= int32_t(m_brands.size()))
        return;
    QStringList columns;
    for (const Field& field : Fields())
        columns << QString::fromLatin1(field.column);
    QSqlQuery query(m_database->Connection());
    // The text becomes "SELECT FullName, ShortName, ... FROM tl_Brand WHERE ID = ?"; the id is
    // bound as a value.
    if (!m_database->Prepare(query, QStringLiteral("SELECT %1 FROM tl_Brand WHERE ID = ?").arg(columns.join(u", ")))) {
        ShowError(m_database->LastError());
        return;
    }
    query.addBindValue(m_brands[size_t(m_current)].id);
    if (!m_database->Run(query)) {
        ShowError(m_database->LastError());
        return;
    }
    // A brand without a row leaves the fields empty, with a message only if reading failed.
    if (!query.next()) {
        if (!m_database->ReadToEnd(query))
            ShowError(m_database->LastError());
        return;
    }
    // Result column 0 is FullName and goes to control 1075, column 1 is ShortName and goes to
    // 1077, and so on.
    int column = 0;
    for (const Field& field : Fields())
        platform::PutText(*this, field.controlId, query.value(column++).toString());
}

void CDManuf::OnSelchangeBrand(int index)
{
    if (index < 0 || index >= int(m_brands.size()) || index == m_current)
        return;
    m_current = index;
    ShowBrand();
}

void CDManuf::CloseDatabase()
{
    // With the list empty, OnSelchangeBrand turns down every index after the close.
    m_brands.clear();
    if (m_database)
        m_database->Close();
    m_database.reset();
}
