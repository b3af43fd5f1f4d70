#pragma once

#include "IAreaPropsPage.h"

#include "dialogs/FieldExchange.h"

#include <array>
#include <memory>

class CAreaTile;
class CDAreaPropsDecors;
class CDAreaPropsGeometry;
class CDAreaPropsPave;
class CQuarnDoc;
class CTileArea;
class QTabWidget;

// "Vlastnosti plochy": the properties of one tile area on four pages
// (laying, area, budget, decors). The dialog reads the area and never
// changes it itself: the pages work on a working copy of the area held by
// the laying page's preview; OK compares it with the area, refuses an
// incomplete laying and hands the document the new values, which it records
// for undo and gives the area. The decors page has the document change the
// area at once, and both the laying and the decors page a tile's trim; the
// document records each, and the caller takes them back on Storno.
class CDAreaProps : public platform::CFieldDialog
{
    Q_OBJECT
public:
    enum Page { kPavePage = 0, kGeometryPage = 1, kBudgetPage = 2, kDecorsPage = 3, kPageCount = 4 };
    static constexpr int kTabWindow = 1467;

    CDAreaProps(platform::UiServices& ui, CQuarnDoc& document, const CTileArea& area, QWidget* parent = nullptr);
    ~CDAreaProps() override;

    // Puts a page into its tab (the budget page is given this way); the
    // page is shown from now on under its caption.
    void SetPage(Page index, std::unique_ptr<IAreaPropsPage> page);
    IAreaPropsPage* PageAt(int index) const;

    CQuarnDoc& Document() { return m_document; }
    const CQuarnDoc& Document() const { return m_document; }
    const CTileArea& Area() const { return m_area; }
    platform::UiServices& Services() const { return Ui(); }
    // The laying page's working copy; null before the page made it.
    CTileArea* WorkingCopy() const;
    // A page put records into the undo buffer during this dialog: the
    // buffer was emptied then and is not emptied again.
    bool UndoStarted() const { return m_undoStarted; }
    void SetUndoStarted() { m_undoStarted = true; }
    // The tile properties dialog over the page with the tile's trim
    // editable; a new coefficient goes to the tile at once, recorded in this
    // dialog's undo step.
    void AskTileTrim(const CAreaTile& tile, QWidget* page);
    // OK found a difference between the area and the working copy.
    bool Changed() const { return m_changed; }
    int CurrentPage() const { return m_currentPage; }

    // Scripts name a control of a page as "<page class>/ctl_<id>".
    bool setFieldValue(const QString& field, const QVariant& value) override;

protected:
    bool OnOk() override;

private:
    void OnTabChanged(int index);

    CQuarnDoc& m_document;
    const CTileArea& m_area;
    QTabWidget* m_tabs;
    std::array<std::unique_ptr<IAreaPropsPage>, kPageCount> m_pages;
    CDAreaPropsPave* m_pave = nullptr;
    CDAreaPropsGeometry* m_geometry = nullptr;
    CDAreaPropsDecors* m_decors = nullptr;
    int m_currentPage = 0;
    bool m_undoStarted = false;
    bool m_changed = false;
};
