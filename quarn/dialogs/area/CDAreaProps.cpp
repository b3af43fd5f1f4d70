/*
 * Holds the four pages of the area dialog in tabs and turns their settings into one change of the
 * area on OK. Tab index, Page value and position in m_pages are the same number, which PageAt and
 * OnTabChanged rely on. The pages share the laying page's working copy, handed to each page as its
 * tab is shown. The flag m_undoStarted joins changes made while the dialog is open and the final
 * one into a single undo step: whichever comes first starts it.
 */
#include "CDAreaProps.h"

#include "AreaChangeMask.h"
#include "CDAreaPropsDecors.h"
#include "CDAreaPropsGeometry.h"
#include "CDAreaPropsPave.h"
#include "DialogLayout.h"
#include "tilepanel/CDialogTileProperties.h"

#include "area/CTileArea.h"
#include "doc/CQuarnDoc.h"
#include "strings/ResStrings.h"
#include "ui/UiServices.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The budget's tab until its page is given.
class EmptyPage : public IAreaPropsPage
{
public:
    explicit EmptyPage(QWidget* parent) : m_widget(new QWidget(parent)) {}
    QString Caption() const override
    {
        const QString text = platform::LoadStr(1037);
        return text.isEmpty() ? QStringLiteral("Rozpočet") : text;
    }
    QWidget* Widget() override { return m_widget; }

private:
    QWidget* m_widget;
};

} // namespace

CDAreaProps::CDAreaProps(platform::UiServices& ui, CQuarnDoc& document, const CTileArea& area, QWidget* parent)
    : CFieldDialog(ui, QStringLiteral("CDAreaProps"), QStringLiteral("Vlastnosti plochy"), parent),
      m_document(document), m_area(area), m_tabs(new QTabWidget(this))
{
    auto* layout = new QVBoxLayout(this);
    m_tabs->setObjectName(platform::ControlName(kTabWindow));
    layout->addWidget(m_tabs);

    auto pave = std::make_unique<CDAreaPropsPave>(*this);
    // Set before the next page is built, so that WorkingCopy() can already reach the laying page
    // from the later constructors.
    m_pave = pave.get();
    m_pages[kPavePage] = std::move(pave);
    auto geometry = std::make_unique<CDAreaPropsGeometry>(*this);
    m_geometry = geometry.get();
    m_pages[kGeometryPage] = std::move(geometry);
    m_pages[kBudgetPage] = std::make_unique<EmptyPage>(this);
    auto decors = std::make_unique<CDAreaPropsDecors>(*this);
    m_decors = decors.get();
    m_pages[kDecorsPage] = std::move(decors);
    for (const auto& page : m_pages)
        m_tabs->addTab(page->Widget(), page->Caption());
    m_tabs->setCurrentIndex(kPavePage);
    // Connected after the tabs are added and the first one is chosen, so building the dialog calls
    // no page's OnShown.
    connect(m_tabs, &QTabWidget::currentChanged, this, &CDAreaProps::OnTabChanged);
    AddOkCancel(*this, *layout);
}

// The pages are children of the dialog; they go before it, their widgets
// with them.
CDAreaProps::~CDAreaProps()
{
    // Removing a page's widget moves the current tab: no page may be told
    // while the others are going.
    const QSignalBlocker blocker(m_tabs);
    // From here WorkingCopy() returns null instead of reaching into a page that is being deleted.
    m_pave = nullptr;
    for (auto& page : m_pages) {
        QWidget* widget = page ? page->Widget() : nullptr;
        // A page that is its own widget is deleted once, by the reset below. Only a separate
        // widget, such as that of EmptyPage, is deleted here; doing both for the same object would
        // free it twice.
        if (widget && widget != dynamic_cast<QWidget*>(page.get()))
            delete widget;
        page.reset();
    }
}

// Takes ownership of the page. A null page or an index outside 0 to 3 changes nothing. Signals are
// blocked because taking out and inserting a tab can move the current one, which is put back at
// the end without any OnShown call.
void CDAreaProps::SetPage(Page index, std::unique_ptr<IAreaPropsPage> page)
{
    if (!page || index < 0 || index >= kPageCount)
        return;
    const QSignalBlocker blocker(m_tabs);
    const int current = m_tabs->currentIndex();
    m_tabs->removeTab(index);
    if (IAreaPropsPage* old = m_pages[size_t(index)].get()) {
        QWidget* widget = old->Widget();
        // Worked out before the reset, as the cast needs the old page alive. QTabWidget::removeTab
        // does not delete the widget, so a separate one has to be deleted by hand.
        const bool pageIsWidget = widget == dynamic_cast<QWidget*>(old);
        m_pages[size_t(index)].reset();
        if (!pageIsWidget)
            delete widget;
    }
    m_tabs->insertTab(index, page->Widget(), page->Caption());
    m_pages[size_t(index)] = std::move(page);
    m_tabs->setCurrentIndex(current);
}

IAreaPropsPage* CDAreaProps::PageAt(int index) const
{
    return index >= 0 && index < kPageCount ? m_pages[size_t(index)].get() : nullptr;
}

CTileArea* CDAreaProps::WorkingCopy() const { return m_pave ? m_pave->WorkingCopy() : nullptr; }

void CDAreaProps::AskTileTrim(const CAreaTile& tile, QWidget* page)
{
    const float coefficient = CDialogTileProperties::AskTrim(Ui(), m_document, tile, page);
    // The step counts as started only when the document returns true; otherwise the next change
    // still starts it.
    if (m_document.SetAreaTileTrim(m_area, tile, coefficient, !m_undoStarted))
        m_undoStarted = true;
}

void CDAreaProps::OnTabChanged(int index)
{
    if (IAreaPropsPage* page = PageAt(index))
        page->OnShown(WorkingCopy());
    m_currentPage = index;
}

// For "CDAreaPropsDecors/ctl_5" the part before the first slash finds the page by its object name
// and "ctl_5" goes to the control on it. A name without a slash belongs to the dialog itself, and
// an unknown page gives false.
bool CDAreaProps::setFieldValue(const QString& field, const QVariant& value)
{
    const qsizetype slash = field.indexOf(u'/');
    if (slash < 0)
        return CFieldDialog::setFieldValue(field, value);
    QWidget* page = findChild<QWidget*>(field.left(slash));
    return page && platform::SetControlValue(*page, field.mid(slash + 1), value);
}

bool CDAreaProps::OnOk()
{
    // The pages read their controls before anything is compared, and the first one that refuses
    // ends the attempt. The budget page is not asked.
    for (IAreaPropsPage* page : {PageAt(kPavePage), PageAt(kGeometryPage), PageAt(kDecorsPage)})
        if (page && !page->ReadControls())
            return false;
    CTileArea* copy = WorkingCopy();
    if (!copy)
        return false;
    AreaPageState pages;
    pages.noWallCrop = m_geometry->NoWallCrop();
    pages.noHoleCrop = m_geometry->NoHoleCrop();
    pages.decorsChanged = m_decors->Changed();
    pages.tileRows = m_pave->TileRows();
    const AreaChange change = CompareAreaWithCopy(m_area, *copy, pages);
    m_changed = change.changed;
    // Stands before the early return, so the note and the coefficient reach the document even when
    // nothing else differs.
    m_document.DescribeArea(m_area, m_geometry->Note(), m_geometry->Coefficient());
    if (!change.changed)
        return true;
    LayingChoice choice;
    choice.layingType = m_pave->LayingType();
    choice.offsetKind = m_pave->OffsetKind();
    choice.dx = m_pave->Dx();
    choice.dy = m_pave->Dy();
    choice.gap = m_pave->Gap();
    choice.pattern = m_pave->SelectedPattern();
    // Checked only when something changed: an untouched area closes without a message, whatever
    // its laying.
    if (const uint32_t message = LayingSettingsMessage(*copy, choice)) {
        Ui().messageBox(message, platform::MessageIcon::Information);
        return false;
    }
    CQuarnDoc::AreaSettingsChange settings;
    settings.changedFields = change.mask;
    settings.noWallCrop = pages.noWallCrop;
    settings.noHoleCrop = pages.noHoleCrop;
    // False when a decor removal or a tile trim has already started the step, so this change joins
    // it.
    settings.startsUndoStep = !m_undoStarted;
    m_document.ChangeAreaSettings(m_area, *copy, settings);
    return true;
}
