/*
 * Lists the area's decors and has the document remove them at once, without waiting for the
 * dialog's OK. The list is filled in the order of m_area.decors, one row for each decor, so a
 * row's index is also the decor's position there; both removing and double-clicking depend on
 * this. The page sees the area only as const: the document makes the change, then the list is
 * filled again from the same area. StartUndo takes the undo state from the owner, so removals
 * share one step with the dialog's other changes.
 */
#include "CDAreaPropsDecors.h"

#include "CDAreaProps.h"

#include "area/CDecorating.h"
#include "area/CTileArea.h"
#include "catalogue/CTileDatabase.h"
#include "doc/CQuarnDoc.h"
#include "doc/parts/DocumentTileDatabases.h"
#include "strings/ResStrings.h"
#include "tile/CAreaTile.h"
#include "ui/UiServices.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <iterator>

using platform::ControlName;

CDAreaPropsDecors::CDAreaPropsDecors(CDAreaProps& owner)
    : QWidget(&owner), m_owner(owner), m_area(owner.Area()), m_list(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("CDAreaPropsDecors"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Dekory:"), this));
    m_list->setObjectName(ControlName(kList));
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setHeaderLabels({platform::LoadStr(1093), platform::LoadStr(1058), platform::LoadStr(1016),
                             platform::LoadStr(1014), platform::LoadStr(1013)});
    m_list->header()->setSectionsClickable(false);
    layout->addWidget(m_list);
    auto* buttons = new QHBoxLayout;
    auto* remove = new QPushButton(QStringLiteral("Odstranit"), this);
    remove->setObjectName(ControlName(kRemove));
    // Keeps Enter for the dialog's default button, so that it does not remove a decor.
    remove->setAutoDefault(false);
    auto* removeInvalid = new QPushButton(QStringLiteral("Odstranit neplatné"), this);
    removeInvalid->setObjectName(ControlName(kRemoveInvalid));
    removeInvalid->setAutoDefault(false);
    auto* note = new QVBoxLayout;
    note->addWidget(remove);
    note->addWidget(new QLabel(QStringLiteral("(vybraný druh dekoru)"), this));
    buttons->addLayout(note);
    buttons->addWidget(removeInvalid);
    buttons->addStretch();
    layout->addLayout(buttons);

    connect(remove, &QPushButton::clicked, this, &CDAreaPropsDecors::OnRemove);
    connect(removeInvalid, &QPushButton::clicked, this, &CDAreaPropsDecors::OnRemoveInvalid);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, &CDAreaPropsDecors::OnDoubleClicked);
    EnableButtons();
    FillList();
}

QString CDAreaPropsDecors::Caption() const
{
    const QString text = platform::LoadStr(1094);
    return text.isEmpty() ? QStringLiteral("Dekory") : text;
}

// A decor without a tile still gets a row, with empty texts beside its placement count; skipping
// it would shift the index of each row below. Clearing the list also drops the current item.
void CDAreaPropsDecors::FillList()
{
    m_list->clear();
    for (const CDecorating* decor : m_area.decors) {
        const CAreaTile* tile = decor->tile.get();
        const CTileDatabase* database = tile ? m_owner.Document().TileDatabases().Database(tile->databaseNumber) : nullptr;
        m_list->addTopLevelItem(new QTreeWidgetItem(
            {tile ? tile->title : QString(), QString::asprintf("%i", int(decor->placements.size())),
             database ? database->fileName : QString(), tile ? tile->family : QString(),
             tile ? tile->serie : QString()}));
    }
}

void CDAreaPropsDecors::EnableButtons()
{
    const bool any = !m_area.decors.empty();
    platform::EnableControl(*this, kRemove, any);
    platform::EnableControl(*this, kRemoveInvalid, any && m_area.CountDecors() > 0);
}

// Returns true only for the first change of the dialog and marks the step as started in the same
// call. It must therefore be called once per removal, and only after the checks that may give up;
// a click with no row chosen starts no step.
bool CDAreaPropsDecors::StartUndo()
{
    const bool starts = !m_owner.UndoStarted();
    m_owner.SetUndoStarted();
    return starts;
}

void CDAreaPropsDecors::OnRemove()
{
    QTreeWidgetItem* item = m_list->currentItem();
    if (!item) {
        m_owner.Services().beep();
        return;
    }
    const int index = m_list->indexOfTopLevelItem(item);
    // The list is rebuilt and the page marked as changed only when the document reports that it
    // removed the decor.
    if (m_owner.Document().RemoveAreaDecor(m_area, index, StartUndo())) {
        m_changed = true;
        FillList();
    }
    EnableButtons();
}

void CDAreaPropsDecors::OnRemoveInvalid()
{
    if (m_area.decors.empty() || m_area.CountDecors() == 0)
        return;
    m_owner.Document().RemoveInvalidAreaDecors(m_area, StartUndo());
    m_changed = true;
    FillList();
    EnableButtons();
    // Has to come after EnableButtons, which goes by CountDecors() and could switch this button on
    // again.
    platform::EnableControl(*this, kRemoveInvalid, false);
}

void CDAreaPropsDecors::OnDoubleClicked()
{
    // With no current item the index is -1 and the check below returns.
    const int index = m_list->indexOfTopLevelItem(m_list->currentItem());
    if (index < 0 || size_t(index) >= m_area.decors.size())
        return;
    const CDecorating* decor = *std::next(m_area.decors.begin(), index);
    if (!decor->tile)
        return;
    // The list has no column for the trim, so it is not filled again, and m_changed stays as it
    // is: the owner keeps track of the undo step itself.
    m_owner.AskTileTrim(*decor->tile, this);
}
