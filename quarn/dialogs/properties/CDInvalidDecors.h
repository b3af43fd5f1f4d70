#pragma once

#include "dialogs/FieldExchange.h"
#include "kernel/PartPointer.h"

#include <QImage>
#include <QStringList>

#include <list>
#include <vector>

class CDecorating;

// One row of the invalid decors' list: a decor with placements that no
// laid tile took, and the texts of the list's columns after the picture.
struct InvalidDecorRow
{
    QImage icon; // 30 x 30
    QStringList texts;
};

// The rows of the decors with invalid placements, in list order, and the
// number of invalid placements over all of them.
std::vector<InvalidDecorRow> InvalidDecorRows(const std::list<PartPointer<CDecorating*>>& decors,
                                              const QString& areaLabel, int32_t& total);

// "Odstranit nalezené neplatné dekory?": "Ano" removes them (OK), "Ne" keeps
// them (Cancel).
class CDInvalidDecors : public platform::CFieldDialog
{
    Q_OBJECT
public:
    enum Control { kList = 1553, kSummary = 1554 };

    explicit CDInvalidDecors(platform::UiServices& ui, QWidget* parent = nullptr);
    void SetDecors(const std::list<PartPointer<CDecorating*>>& decors, const QString& areaLabel);
    int32_t Total() const { return m_total; }

private:
    int32_t m_total = 0;
};

// Asks whether the area's invalid decors are removed; true for "Ano".
bool AskRemoveInvalidDecors(platform::UiServices& ui, const QString& areaLabel,
                            const std::list<PartPointer<CDecorating*>>& decors);
