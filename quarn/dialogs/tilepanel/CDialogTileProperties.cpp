/*
 * Builds a dialog that shows the data of one tile and can hand back a changed cut coefficient. The
 * constructor creates the controls, SetTile copies the tile's values into them, and OnOk reads
 * back just the coefficient. The dialog keeps the pointer given to SetTile and reads the tile
 * again at OK, so the tile must live until the dialog is done. Controls are looked up by the name
 * ControlName makes from their id, which ties the building of the fields to their filling. AskTrim
 * wraps the whole sequence for a caller that wants only the resulting number.
 */
#include "CDialogTileProperties.h"

#include "CTilePictureCanvas.h"
#include "DialogLayout.h"
#include "TileShapePreview.h"

#include "catalogue/CTileDatabase.h"
#include "doc/CQuarnDoc.h"
#include "doc/parts/DocumentTileDatabases.h"
#include "strings/ResStrings.h"
#include "tile/CAreaTile.h"
#include "AreaPropsStringIds.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <memory>

using platform::ControlName;

namespace {

// The corner boxes in the order of kCornerCodeBits.
constexpr int kCornerBoxes[] = {CDialogTileProperties::kTopLeft, CDialogTileProperties::kTopRight,
                                CDialogTileProperties::kBottomLeft, CDialogTileProperties::kBottomRight};

// A disabled box still shows its tick, so SetTile can display corners and reversals through it
// while the user cannot change them.
QCheckBox* Box(QWidget* parent, int id, const QString& text)
{
    QCheckBox* box = MakeCheck(parent, id, text);
    box->setEnabled(false);
    return box;
}

} // namespace

CDialogTileProperties::CDialogTileProperties(platform::UiServices& ui, const CQuarnDoc& document, QWidget* parent)
    : CFieldDialog(ui, QStringLiteral("CDialogTileProperties"), QStringLiteral("Vlastnosti dlaždice"), parent),
      m_document(document), m_picture(new CTilePictureCanvas(this))
{
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    m_picture->setObjectName(ControlName(kPicture));
    m_picture->setMinimumSize(120, 120);
    top->addWidget(m_picture);
    auto* geometry = new QGroupBox(QStringLiteral("Geometrie [mm]"), this);
    auto* g = new QGridLayout(geometry);
    g->addWidget(new QLabel(QStringLiteral("šířka"), geometry), 0, 0);
    g->addWidget(MakeReadOnlyField(geometry, kWidth), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("výška"), geometry), 0, 2);
    g->addWidget(MakeReadOnlyField(geometry, kHeight), 0, 3);
    g->addWidget(MakeReadOnlyField(geometry, kShape), 1, 0, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("úkos"), geometry), 2, 0);
    g->addWidget(MakeReadOnlyField(geometry, kChamfer), 2, 1);
    g->addWidget(new QLabel(QStringLiteral("x,y"), geometry), 2, 2);
    g->addWidget(MakeReadOnlyField(geometry, kCornerXY), 2, 3);
    g->addWidget(new QLabel(QStringLiteral("ořezání rohů"), geometry), 3, 0);
    g->addWidget(Box(geometry, kTopLeft, QStringLiteral("LH")), 3, 1);
    g->addWidget(Box(geometry, kTopRight, QStringLiteral("PH")), 3, 2);
    g->addWidget(Box(geometry, kBottomLeft, QStringLiteral("LD")), 4, 1);
    g->addWidget(Box(geometry, kBottomRight, QStringLiteral("PD")), 4, 2);
    g->addWidget(new QLabel(QStringLiteral("inverze"), geometry), 5, 0);
    g->addWidget(Box(geometry, kLeftReversed, QStringLiteral("L")), 5, 1);
    g->addWidget(Box(geometry, kRightReversed, QStringLiteral("P")), 5, 2);
    top->addWidget(geometry);
    layout->addLayout(top);

    auto* texts = new QGridLayout;
    int row = 0;
    // The label goes to column 0, the field to column 1 and an optional second field to column 2.
    // A secondId of 0 means no second field, which works because no control has that id. row is
    // captured by reference, so each call moves on to the next grid line.
    const auto addRow = [&](const QString& label, int id, int secondId = 0) {
        texts->addWidget(new QLabel(label, this), row, 0);
        texts->addWidget(MakeReadOnlyField(this, id), row, 1);
        if (secondId)
            texts->addWidget(MakeReadOnlyField(this, secondId), row, 2);
        ++row;
    };
    addRow(QStringLiteral("Označení:"), kTitle);
    addRow(QStringLiteral("Databáze:"), kAlias, kDatabaseFile);
    addRow(QStringLiteral("Značka:"), kBrand, kBrandFull);
    addRow(QStringLiteral("Program:"), kFamily);
    addRow(QStringLiteral("Série:"), kSerie);
    addRow(QStringLiteral("Katalogové číslo:"), kSupplyNumber);
    addRow(QStringLiteral("Popis:"), kDescription);
    addRow(QStringLiteral("Textura:"), kTexture);
    addRow(QStringLiteral("Cena"), kPrice, kCurrency);
    addRow(QStringLiteral("materiál"), kMaterial);
    addRow(QStringLiteral("mat/lesk"), kGloss);
    addRow(QStringLiteral("struktura"), kStructure);
    addRow(QStringLiteral("typ"), kType);
    addRow(QStringLiteral("Natočení [°]:"), kRotation);
    texts->addWidget(new QLabel(QStringLiteral("Koeficient ořezu:"), this), row, 0);
    // Made with MakeField because this field may become editable later. It starts read only, and
    // SetTile switches it.
    QLineEdit* coefficient = MakeField(this, kCoefficient);
    coefficient->setReadOnly(true);
    texts->addWidget(coefficient, row, 1);
    layout->addLayout(texts);
    AddOkCancel(*this, *layout, false);
}

QString CDialogTileProperties::AliasText(const CAreaTile& tile, const CQuarnDoc& document)
{
    const CTileDatabase* database = document.TileDatabases().Database(tile.databaseNumber);
    return database ? database->alias : QString();
}

QString CDialogTileProperties::DatabaseFileText(const CAreaTile& tile, const CQuarnDoc& document)
{
    // With fileName "Katalog" and version "2" this gives "Katalog.mdb (2)"; the version in
    // brackets therefore also tells the user that the database is open.
    if (const CTileDatabase* database = document.TileDatabases().Database(tile.databaseNumber))
        return database->fileName + QStringLiteral(".mdb (") + database->version + QLatin1Char(')');
    return tile.databaseName + QStringLiteral(".mdb");
}

float CDialogTileProperties::AskTrim(platform::UiServices& ui, const CQuarnDoc& document, const CAreaTile& tile,
                                     QWidget* parent)
{
    // Must be declared before the dialog: locals are destroyed in reverse order, so the copy
    // outlives the dialog that holds a raw pointer to it.
    const std::unique_ptr<CAreaTile> shown = CopyOfTile(&tile);
    // A copy takes the catalogue's data, not the trim the area gave its tile:
    // the dialog offers the tile's own, so a cancel or an unchanged OK keeps it.
    shown->coefTrimm = tile.coefTrimm;
    CDialogTileProperties dialog(ui, document, parent);
    dialog.SetTile(shown.get(), true);
    // The result of Run can be ignored, because m_coefficient changes only in an accepted OnOk.
    // After a cancel Coefficient() still gives the trim that SetTile took over.
    dialog.Run();
    return dialog.Coefficient();
}

// May be called with null: the coefficient, the picture and the read-only state are set first, and
// only the steps that read the tile's data are left out.
void CDialogTileProperties::SetTile(const CAreaTile* tile, bool editable)
{
    m_tile = tile;
    m_editable = editable;
    // Coefficient() has a valid value before any OK: the tile's own, or 1.0 without a tile, which
    // is also the lower bound of the allowed range.
    m_coefficient = tile ? tile->coefTrimm : 1.0f;
    m_picture->SetTile(tile);
    m_picture->update();
    findChild<QLineEdit*>(ControlName(kCoefficient))->setReadOnly(!editable);
    if (!tile)
        return;
    platform::PutReal(*this, kWidth, tile->width);
    platform::PutReal(*this, kHeight, tile->height);
    // Only shapes 0 and 1 have a text; for another value the id stays 0 and the field is left
    // empty instead of loading a string.
    const uint32_t shapeText = tile->shape == 0 ? kStrRectangle : tile->shape == 1 ? kStrCutCorners : 0;
    platform::PutText(*this, kShape, shapeText ? platform::LoadStr(shapeText) : QString());
    platform::PutReal(*this, kChamfer, tile->chamfer);
    platform::PutReal(*this, kCornerXY, tile->cornerXY);
    // Box i belongs to bit i, so both arrays must keep the same order and length. A code of 10 is
    // 2 + 8 and ticks top right and bottom left.
    for (size_t i = 0; i < std::size(kCornerBoxes); ++i)
        platform::PutCheck(*this, kCornerBoxes[i], (tile->cornerCode & kCornerCodeBits[i]) != 0);
    platform::PutCheck(*this, kLeftReversed, tile->lRev);
    platform::PutCheck(*this, kRightReversed, tile->rRev);
    platform::PutText(*this, kTitle, tile->title);
    platform::PutText(*this, kAlias, AliasText(*tile, m_document));
    platform::PutText(*this, kDatabaseFile, DatabaseFileText(*tile, m_document));
    platform::PutText(*this, kBrand, tile->brand);
    platform::PutText(*this, kBrandFull, tile->brandFull);
    platform::PutText(*this, kFamily, tile->family);
    platform::PutText(*this, kSerie, tile->serie);
    platform::PutText(*this, kSupplyNumber, tile->supplyNumber);
    platform::PutText(*this, kDescription, tile->description);
    platform::PutText(*this, kTexture, tile->textureFile);
    platform::PutReal(*this, kPrice, tile->price);
    platform::PutText(*this, kCurrency, tile->currency);
    platform::PutText(*this, kMaterial, tile->material);
    platform::PutText(*this, kGloss, tile->gloss);
    platform::PutText(*this, kStructure, tile->structure);
    platform::PutText(*this, kType, tile->type);
    // Rounded to whole degrees for display only and not wrapped, so 359.6 appears as 360 and not
    // as 0.
    platform::PutText(*this, kRotation, QString::asprintf("%.0f", double(tile->tileRotation)));
    platform::PutReal(*this, kCoefficient, tile->coefTrimm);
}

// Accepts the dialog when the coefficient is readable and lies within kMinCoefficient and
// kMaxCoefficient. The tile itself is never written; the caller fetches the value with
// Coefficient().
bool CDialogTileProperties::OnOk()
{
    // A coefficient the user may not change is not checked either.
    if (!m_tile || !m_editable)
        return true;
    // Read into a local first, so that a refused entry leaves m_coefficient as SetTile set it.
    float coefficient = m_tile->coefTrimm;
    platform::FieldReader reader(*this, Ui());
    reader.Real(kCoefficient, coefficient, kMinCoefficient, kMaxCoefficient);
    if (!reader.ok())
        return false;
    m_coefficient = coefficient;
    return true;
}
