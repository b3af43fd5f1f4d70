/*
 * Shows one area's facts and lets the user edit its note, coefficient and two crop switches. The
 * constructor builds the controls, copies the area's values into members and puts them on screen,
 * with static functions turning stored millimetres into the metres shown. An edited coefficient or
 * a clicked switch goes to the members first and then to the dialog's working copy, if there is
 * one. ReadControls takes the note, coefficient and switches together, and OnShown replaces the
 * tile surface with one counted from the working copy.
 */
#include "CDAreaPropsGeometry.h"

#include "CDAreaProps.h"
#include "DialogLayout.h"

#include "area/CPolygonTileArea.h"
#include "area/CRectTileArea.h"
#include "counts/LaidTiles.h"
#include "doc/CQuarnDoc.h"
#include "doc/parts/DocumentOffer.h"
#include "numbers/NumberText.h"
#include "strings/ResStrings.h"
#include "tile/CAreaTile.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <functional>

using platform::ControlName;

namespace {

QLineEdit* ReadOnlyField(QWidget* parent, int id, bool rightAligned)
{
    QLineEdit* field = MakeReadOnlyField(parent, id);
    if (rightAligned)
        field->setAlignment(Qt::AlignRight);
    return field;
}

// Each counted tile's whole surface (width × height, mm²) is added to surface.
std::function<void(const LaidTileUse&)> AddTileSurface(double& surface)
{
    // The function keeps a reference to surface, so that variable must outlive the count; both
    // callers use a local for a single call. Each factor becomes a double before multiplying,
    // because 50000 tiles of 300 × 300 mm give 4500000000 mm², too much for a 32-bit integer.
    return [&surface](const LaidTileUse& use) {
        if (use.tile)
            surface += double(use.count) * double(use.tile->width) * double(use.tile->height);
    };
}

// Twelve tiles of 300 × 200 mm are 720000 mm², shown as 0.720.
QString SquareMetres(double squareMillimetres) { return platform::FormatFixed(squareMillimetres * 0.000001, 3); }

} // namespace

CDAreaPropsGeometry::CDAreaPropsGeometry(CDAreaProps& owner) : QWidget(&owner), m_owner(owner)
{
    setObjectName(QStringLiteral("CDAreaPropsGeometry"));
    const CTileArea& area = owner.Area();
    auto* grid = new QGridLayout(this);
    int row = 0;
    // The row advances after the field is placed, so a label and its field share one row.
    const auto addRow = [&](const QString& label, QWidget* field) {
        grid->addWidget(new QLabel(label, this), row, 0);
        grid->addWidget(field, row++, 1);
    };
    addRow(QStringLiteral("ID:"), ReadOnlyField(this, kId, true));
    addRow(QStringLiteral("Poznámka:"), MakeField(this, kNote));
    addRow(QStringLiteral("Typ:"), ReadOnlyField(this, kType, false));
    auto* vertices = new QListWidget(this);
    vertices->setObjectName(ControlName(kVertices));
    addRow(QStringLiteral("Vrcholy [mm]:"), vertices);
    addRow(QStringLiteral("Plocha [m2]:"), ReadOnlyField(this, kSurface, true));
    addRow(QStringLiteral("Obvod [m]:"), ReadOnlyField(this, kPerimeter, true));
    addRow(QStringLiteral("Plocha dlaždic [m2]:"), ReadOnlyField(this, kTileSurface, true));
    grid->addWidget(new QLabel(QStringLiteral("(neořezané dlaždice)"), this), row++, 1);
    addRow(QStringLiteral("Koeficient přirážka (KP):"), MakeField(this, kCoefficient));
    grid->addWidget(new QLabel(QStringLiteral("Speciální případy ořezu:"), this), row++, 0, 1, 2);
    grid->addWidget(MakeCheck(this, kNoWallCrop, QStringLiteral("Neořezávat plochu stěnou")), row++, 0, 1, 2);
    grid->addWidget(MakeCheck(this, kNoHoleCrop, QStringLiteral("Neořezávat plochu otvory")), row++, 0, 1, 2);
    auto* angleLabel = new QLabel(QStringLiteral("Úhel vůči konstrukčnímu elementu [°]:"), this);
    angleLabel->hide();
    grid->addWidget(angleLabel, row, 0);
    grid->addWidget(MakeField(this, kElementAngle), row, 1);
    platform::ShowControl(*this, kElementAngle, false);

    platform::PutText(*this, kSurface, SurfaceText(area));
    platform::PutText(*this, kTileSurface,
                      TileSurfaceText(area, owner.Document()));
    platform::PutText(*this, kPerimeter, PerimeterText(area));
    m_coefficient = area.coefWork;
    m_noWallCrop = area.noWallCrop;
    m_noHoleCrop = area.noHoleCrop;
    m_note = area.sID;
    platform::PutText(*this, kId, QString::number(uint32_t(area.iID)));
    // A polygon takes string 1011; any other type falls to 1010.
    platform::PutText(*this, kType, platform::LoadStr(area.type == CTileArea::kPolygon ? 1011 : 1010));
    vertices->addItems(VertexLines(area, owner.Document()));
    platform::PutText(*this, kNote, m_note);
    platform::PutReal(*this, kCoefficient, m_coefficient);
    platform::PutCheck(*this, kNoWallCrop, m_noWallCrop);
    platform::PutCheck(*this, kNoHoleCrop, m_noHoleCrop);

    connect(findChild<QCheckBox*>(ControlName(kNoWallCrop)), &QCheckBox::clicked, this,
            &CDAreaPropsGeometry::OnCropClicked);
    connect(findChild<QCheckBox*>(ControlName(kNoHoleCrop)), &QCheckBox::clicked, this,
            &CDAreaPropsGeometry::OnCropClicked);
    // textEdited comes from typing, not from setText, so filling the field does not run this.
    // ReadControls reads the whole page, so the note and the crop members are refreshed along with
    // the coefficient.
    connect(findChild<QLineEdit*>(ControlName(kCoefficient)), &QLineEdit::textEdited, this, [this] {
        // An empty field or a refused number leaves the copy as it is.
        if (findChild<QLineEdit*>(ControlName(kCoefficient))->text().trimmed().isEmpty() || !ReadControls())
            return;
        if (CTileArea* copy = m_owner.WorkingCopy())
            copy->coefWork = m_coefficient;
    });
}

QString CDAreaPropsGeometry::Caption() const
{
    const QString text = platform::LoadStr(1018);
    return text.isEmpty() ? QStringLiteral("Plocha") : text;
}

void CDAreaPropsGeometry::OnCropClicked()
{
    // Both boxes are read whichever was clicked, so one slot serves the two. The members are set
    // even without a working copy.
    m_noWallCrop = findChild<QCheckBox*>(ControlName(kNoWallCrop))->isChecked();
    m_noHoleCrop = findChild<QCheckBox*>(ControlName(kNoHoleCrop))->isChecked();
    if (CTileArea* copy = m_owner.WorkingCopy()) {
        copy->noWallCrop = m_noWallCrop;
        copy->noHoleCrop = m_noHoleCrop;
    }
}

bool CDAreaPropsGeometry::ReadControls()
{
    // The fields are read into locals that start from the members, and the members change only
    // after the reader accepts the whole page. One refused field therefore leaves the note,
    // coefficient and switches as they were.
    platform::FieldReader reader(*this, m_owner.Services());
    QString note = m_note;
    float coefficient = m_coefficient;
    bool noWallCrop = m_noWallCrop, noHoleCrop = m_noHoleCrop;
    reader.Text(kNote, note);
    reader.Real(kCoefficient, coefficient, kMinCoefficient, kMaxCoefficient);
    reader.Check(kNoWallCrop, noWallCrop);
    reader.Check(kNoHoleCrop, noHoleCrop);
    if (!reader.ok())
        return false;
    m_note = note;
    m_coefficient = coefficient;
    m_noWallCrop = noWallCrop;
    m_noHoleCrop = noHoleCrop;
    return true;
}

void CDAreaPropsGeometry::OnShown(CTileArea* workingCopy)
{
    // Without a working copy the text the constructor counted for the project's area stays.
    if (!workingCopy)
        return;
    platform::PutText(*this, kTileSurface, WorkingCopyTileSurfaceText(*workingCopy, m_owner.Document()));
}

QStringList CDAreaPropsGeometry::VertexLines(const CTileArea& area, const CQuarnDoc& document)
{
    std::vector<QPoint> points;
    // Two opposite corners define a rectangle, so it gives two lines, while a polygon gives one
    // per vertex. An area of neither class leaves points empty and the list blank.
    if (const auto* rectangle = dynamic_cast<const CRectTileArea*>(&area)) {
        points = {QPoint(rectangle->x1, rectangle->y1), QPoint(rectangle->x2, rectangle->y2)};
    } else if (const auto* polygon = dynamic_cast<const CPolygonTileArea*>(&area)) {
        points = polygon->vertices;
    }
    QStringList lines;
    for (const QPoint& point : points) {
        // Stored points are in view coordinates; MakeDocPoint turns them into the ones the user
        // works with.
        const QPoint shown = document.MakeDocPoint(point.x(), point.y());
        lines << QStringLiteral("%1, %2").arg(shown.x()).arg(shown.y());
    }
    return lines;
}

QString CDAreaPropsGeometry::SurfaceText(const CTileArea& area)
{
    // A stored surface of 2500000 mm² becomes 2.500 m².
    return platform::FormatFixed(double(area.surface) * 0.000001, 3);
}

QString CDAreaPropsGeometry::PerimeterText(const CTileArea& area)
{
    // A stored perimeter of 6400 mm becomes 6.400 m.
    return platform::FormatFixed(double(area.perimeter) * 0.001, 3);
}

QString CDAreaPropsGeometry::TileSurfaceText(const CTileArea& area, CQuarnDoc& document)
{
    double surface = 0.0;
    // The project's area goes through the count of held tiles, the working copy below through the
    // count of laid ones; the same adder serves both, so the two figures are comparable.
    document.Offer().CountHeldAreaTiles(area, AddTileSurface(surface));
    return SquareMetres(surface);
}

QString CDAreaPropsGeometry::WorkingCopyTileSurfaceText(CTileArea& copy, CQuarnDoc& document)
{
    double surface = 0.0;
    document.Offer().CountLaidTiles(copy, AddTileSurface(surface));
    return SquareMetres(surface);
}
