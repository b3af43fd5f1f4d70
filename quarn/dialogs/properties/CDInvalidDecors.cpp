/*
 * Lists the decors that have invalid placements and asks whether to remove them. InvalidDecorRows
 * turns the decors into rows and a total, SetDecors puts both into the dialog, and
 * AskRemoveInvalidDecors runs the dialog and reduces its result to yes or no. Nothing is removed
 * here; acting on the answer is left to the caller.
 */
#include "CDInvalidDecors.h"

#include "area/CDecorating.h"
#include "tile/CAreaTile.h"
#include "ui/UiServices.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

struct Column
{
    const char* header;
    int width; // pixels
};
// The order is tied to the texts built in InvalidDecorRows: the first column is the picture, and
// the twelve others take the twelve texts in turn. A column added or moved here needs the same
// change there.
constexpr Column kColumns[] = {
    {"Náhled", 50}, {"Plocha", 50}, {"Počet", 50}, {"ID", 50}, {"Dlaždice", 100}, {"Katalogové číslo", 100},
    {"Šířka (mm)", 50}, {"Výška (mm)", 50}, {"Série", 100}, {"Program", 100}, {"Značka", 100},
    {"Výrobce", 100}, {"Databáze", 100}};

const QString kQuestion = QStringLiteral("Odstranit nalezené neplatné dekory?");

} // namespace

std::vector<InvalidDecorRow> InvalidDecorRows(const std::list<PartPointer<CDecorating*>>& decors,
                                              const QString& areaLabel, int32_t& total)
{
    std::vector<InvalidDecorRow> rows;
    // The total is an output only; whatever the caller had in it is dropped.
    total = 0;
    for (const CDecorating* decor : decors) {
        int32_t invalid = 0;
        for (const CDecorPlacement* placement : decor->placements)
            invalid += placement->valid ? 0 : 1;
        // A decor without a tile gets no row, and its invalid placements are not added to the
        // total either. With 2 invalid placements on one decor, none on a second and 3 on a third
        // that has no tile, the result is one row and a total of 2.
        if (invalid == 0 || !decor->tile)
            continue;
        // The icon is made on a copy: the project's decor tile stays as it is.
        const std::unique_ptr<CAreaTile> shown = CopyOfTile(decor->tile.get());
        CAreaTile& tile = *shown;
        tile.MakeIcon();
        // Sizes are cut to whole millimetres, not rounded.
        rows.push_back({tile.Icon(),
                        {areaLabel, QString::number(invalid), QString::number(tile.catalogueId), tile.title,
                         tile.supplyNumber, QString::number(int32_t(tile.width)),
                         QString::number(int32_t(tile.height)), tile.serie, tile.family, tile.brand, tile.brandFull,
                         tile.databaseName + QStringLiteral(".mdb")}});
        total += invalid;
    }
    return rows;
}

CDInvalidDecors::CDInvalidDecors(platform::UiServices& ui, QWidget* parent)
    : CFieldDialog(ui, QStringLiteral("CDInvalidDecors"), kQuestion, parent)
{
    auto* layout = new QVBoxLayout(this);
    // The question stands in the box too: not every window manager shows
    // the title, and without it "Ano" and "Ne" answer nothing.
    auto* question = new QLabel(kQuestion, this);
    question->setObjectName(QStringLiteral("question"));
    layout->addWidget(question);
    auto* list = new QTreeWidget(this);
    list->setObjectName(platform::ControlName(kList));
    list->setRootIsDecorated(false);
    list->setIconSize(QSize(30, 30));
    list->setColumnCount(int(std::size(kColumns)));
    QStringList headers;
    for (const Column& column : kColumns)
        headers << QString::fromUtf8(column.header);
    list->setHeaderLabels(headers);
    for (int i = 0; i < int(std::size(kColumns)); ++i)
        list->setColumnWidth(i, kColumns[i].width);
    layout->addWidget(list);
    auto* summary = new QLabel(QStringLiteral("Celkem:"), this);
    summary->setObjectName(platform::ControlName(kSummary));
    layout->addWidget(summary);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("Ano"), QDialogButtonBox::AcceptRole)->setObjectName(platform::ControlName(1));
    buttons->addButton(QStringLiteral("Ne"), QDialogButtonBox::RejectRole)->setObjectName(platform::ControlName(2));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void CDInvalidDecors::SetDecors(const std::list<PartPointer<CDecorating*>>& decors, const QString& areaLabel)
{
    auto* list = ControlOf<QTreeWidget>(kList);
    // Rows of an earlier call go first, so the dialog can be filled again.
    list->clear();
    // The rows are built once, before the first pass, and that same call sets m_total, which the
    // summary below relies on.
    for (const InvalidDecorRow& row : InvalidDecorRows(decors, areaLabel, m_total)) {
        // The empty text in front fills the picture's column and moves the row's texts to column 1
        // and on, under their headers.
        auto* item = new QTreeWidgetItem(list, QStringList(QString()) + row.texts);
        item->setIcon(0, QIcon(QPixmap::fromImage(row.icon)));
    }
    platform::PutText(*this, kSummary, QStringLiteral("Souhrn: %1").arg(m_total));
}

// The dialog is run even when no decor has a row, so a caller that wants no question in that case
// must find out beforehand. Any result other than OK counts as "Ne".
bool AskRemoveInvalidDecors(platform::UiServices& ui, const QString& areaLabel,
                            const std::list<PartPointer<CDecorating*>>& decors)
{
    CDInvalidDecors dialog(ui);
    dialog.SetDecors(decors, areaLabel);
    return dialog.Run() == platform::kDialogOk;
}
