#pragma once

#include "dialogs/FieldExchange.h"

class CAreaTile;
class CQuarnDoc;
class CTilePictureCanvas;

// "Vlastnosti dlaždice": everything the project knows of one tile, read
// only, except the cut coefficient when the caller allows editing it; OK
// writes only that coefficient into the tile.
class CDialogTileProperties : public platform::CFieldDialog
{
    Q_OBJECT
public:
    enum Control {
        kPicture = 1012, kWidth = 1065, kHeight = 1066, kShape = 1084, kChamfer = 1082, kCornerXY = 1083,
        kTopLeft = 1258, kTopRight = 1259, kBottomLeft = 1260, kBottomRight = 1261, kLeftReversed = 1262,
        kRightReversed = 1263, kTitle = 1069, kAlias = 1070, kDatabaseFile = 1071, kBrand = 1078, kBrandFull = 1080,
        kFamily = 1072, kSerie = 1031, kSupplyNumber = 1079, kDescription = 1081, kTexture = 1032, kPrice = 1067,
        kCurrency = 1068, kMaterial = 1073, kGloss = 1075, kStructure = 1074, kType = 1056, kRotation = 1076,
        kCoefficient = 1077
    };
    static constexpr double kMinCoefficient = 1.0;
    static constexpr double kMaxCoefficient = 100.0;

    CDialogTileProperties(platform::UiServices& ui, const CQuarnDoc& document, QWidget* parent = nullptr);

    // The tile stays the caller's and is only read; editable lets the user
    // change the cut coefficient the dialog hands back. Fills the fields.
    void SetTile(const CAreaTile* tile, bool editable);
    // The tile's cut coefficient, or the one the user confirmed with OK.
    float Coefficient() const { return m_coefficient; }
    // Shows a copy of the project's tile with its cut coefficient editable
    // and returns the coefficient it has when the dialog closes; the
    // caller hands it to the document.
    static float AskTrim(platform::UiServices& ui, const CQuarnDoc& document, const CAreaTile& tile,
                         QWidget* parent);

    // The database texts of a tile: its database's alias and "<file>.mdb
    // (<version>)", or no alias and its own database name with ".mdb"
    // when its database is not open.
    static QString AliasText(const CAreaTile& tile, const CQuarnDoc& document);
    static QString DatabaseFileText(const CAreaTile& tile, const CQuarnDoc& document);

protected:
    bool OnOk() override;

private:
    const CQuarnDoc& m_document;
    const CAreaTile* m_tile = nullptr;
    bool m_editable = false;
    float m_coefficient = 1.0f;
    CTilePictureCanvas* m_picture;
};
