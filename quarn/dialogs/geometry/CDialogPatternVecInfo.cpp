/*
 * Shows the two shift vectors of a pattern with their lengths, components, directions and the
 * angle between them. SetPatternVectors has DescribePatternVectors compute a fresh
 * PatternVectorInfo, stores it and lets ShowInfo write it to the fields. The computation is a free
 * function, so it can be used without a dialog.
 */
#include "CDialogPatternVecInfo.h"

#include "DialogLayout.h"
#include "kernel/PlanGeometry.h"
#include "pattern/CPattern.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

PatternVectorInfo DescribePatternVectors(const CPattern& pattern)
{
    PatternVectorInfo info;
    // Until the origin is set, nextH and nextV are ignored and the defaults, all zero, are
    // returned.
    if (!pattern.originUpdated)
        return info;
    const QPoint h = pattern.nextH;
    const QPoint v = pattern.nextV;
    info.dxH = h.x();
    info.dyH = h.y();
    info.dxV = v.x();
    info.dyV = v.y();
    info.lengthH = PointDistance(QPoint(0, 0), h);
    info.lengthV = PointDistance(QPoint(0, 0), v);
    // Plan y grows downwards while angles turn towards -y, so (0, 300) gives 270 degrees and (300,
    // -300) gives 45.
    info.angleH = VectorAngleDeg(h.x(), h.y());
    info.angleV = VectorAngleDeg(v.x(), v.y());
    // The angle is taken at the origin between the two end points and converted from radians to
    // degrees: pi / 2 becomes 90.
    info.between = float(AngleAtVertex(h, QPoint(0, 0), v) / 3.1415926535 * 180.0);
    return info;
}

CDialogPatternVecInfo::CDialogPatternVecInfo(platform::UiServices& ui, QWidget* parent)
    : CFieldDialog(ui, QStringLiteral("CDialogPatternVecInfo"), QStringLiteral("Informace o vektorech posunu"), parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    const char* headers[] = {"délka [mm]", "dx [mm]", "dy [mm]", "úhel [°]"};
    for (int column = 0; column < 4; ++column)
        grid->addWidget(new QLabel(QString::fromUtf8(headers[column]), this), 0, column + 1);
    // The columns follow the order of the headers; the grid positions are shifted by one because
    // row 0 holds the headers and column 0 stays empty.
    const int rows[2][4] = {{kLengthH, kDxH, kDyH, kAngleH}, {kLengthV, kDxV, kDyV, kAngleV}};
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 4; ++column) {
            QLineEdit* field = MakeField(this, rows[row][column]);
            field->setReadOnly(true);
            grid->addWidget(field, row + 1, column + 1);
        }
    // Row 3 lies below both vectors, and column 4 puts this angle under the other two.
    grid->addWidget(new QLabel(QStringLiteral("svírají"), this), 3, 3);
    QLineEdit* between = MakeField(this, kBetween);
    between->setReadOnly(true);
    grid->addWidget(between, 3, 4);
    layout->addLayout(grid);
    AddOkCancel(*this, *layout, false);
    // Shows zeros until SetPatternVectors is called.
    ShowInfo();
}

void CDialogPatternVecInfo::SetPatternVectors(const CPattern& pattern)
{
    m_info = DescribePatternVectors(pattern);
    ShowInfo();
}

void CDialogPatternVecInfo::ShowInfo()
{
    platform::PutReal(*this, kLengthH, m_info.lengthH);
    platform::PutReal(*this, kLengthV, m_info.lengthV);
    platform::PutWhole(*this, kDxH, m_info.dxH);
    platform::PutWhole(*this, kDyH, m_info.dyH);
    platform::PutWhole(*this, kDxV, m_info.dxV);
    platform::PutWhole(*this, kDyV, m_info.dyV);
    platform::PutReal(*this, kAngleH, m_info.angleH);
    platform::PutReal(*this, kAngleV, m_info.angleV);
    platform::PutReal(*this, kBetween, m_info.between);
}
