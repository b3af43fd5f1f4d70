#pragma once

#include "IAreaPropsPage.h"

#include <QStringList>
#include <QWidget>

class CDAreaProps;
class CQuarnDoc;

// "Plocha": what the area is (id, type, vertices, surface, perimeter, the
// surface of its tiles) and its note, surcharge coefficient and crop
// exceptions. The coefficient and the crop switches go into the working
// copy at once; the note reaches the area through the dialog's OK.
class CDAreaPropsGeometry : public QWidget, public IAreaPropsPage
{
    Q_OBJECT
public:
    enum Control {
        kId = 1054, kNote = 1055, kType = 1056, kVertices = 1249, kSurface = 1023, kPerimeter = 1024,
        kTileSurface = 1025, kCoefficient = 1246, kNoWallCrop = 1030, kNoHoleCrop = 1031, kElementAngle = 1517
    };
    static constexpr double kMinCoefficient = 1.0;
    static constexpr double kMaxCoefficient = 100.0;

    explicit CDAreaPropsGeometry(CDAreaProps& owner);

    QString Caption() const override;
    QWidget* Widget() override { return this; }
    bool ReadControls() override;
    void OnShown(CTileArea* workingCopy) override;

    const QString& Note() const { return m_note; }
    float Coefficient() const { return m_coefficient; }
    bool NoWallCrop() const { return m_noWallCrop; }
    bool NoHoleCrop() const { return m_noHoleCrop; }

    // The outline's points in user coordinates ("x, y" a line): a
    // rectangle's two corners, a polygon's vertices, in the area's order.
    static QStringList VertexLines(const CTileArea& area, const CQuarnDoc& document);
    // "%.3f" of square metres and metres.
    static QString SurfaceText(const CTileArea& area);
    static QString PerimeterText(const CTileArea& area);
    // The laid tiles counted whole (count × width × height), square metres:
    // of one of the project's areas, recounted in the document, or of the
    // dialog's working copy.
    static QString TileSurfaceText(const CTileArea& area, CQuarnDoc& document);
    static QString WorkingCopyTileSurfaceText(CTileArea& copy, CQuarnDoc& document);

private:
    void OnCropClicked();

    CDAreaProps& m_owner;
    QString m_note;
    float m_coefficient = 1.0f;
    bool m_noWallCrop = false;
    bool m_noHoleCrop = false;
};
