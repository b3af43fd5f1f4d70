#pragma once

#include "drawaids/CImageRecord.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

// The order and offer record of one HTML calculation: what the user enters in
// the calculation dialog (order, customer, VAT rate, switches, the
// information block), the preview pictures with the user's selections, and
// the working data of one calculation run. The project file and the
// host-project list keep the order, customer and information texts and the
// VAT rate; everything else lives only while the program runs.
class COrderInfo
{
public:
    COrderInfo();
    ~COrderInfo();
    COrderInfo(const COrderInfo&) = delete;
    COrderInfo& operator=(const COrderInfo&) = delete;

    // Back to the values of a new offer. The seller stays: it is the same
    // person from one offer to the next.
    void Reset();
    // Drops both preview lists with their pictures, empties both selections
    // and switches both lists off.
    void FreePreviews();
    // The plan preview of a stand-alone project: the previews dropped, the
    // picture fitted into the preview box and written as "preview.jpg" into
    // the output folder, then the only, selected entry of the first list
    // (without its picture). Nothing for a missing picture.
    void MakePreviewImage(const QImage* picture);
    // Writes the record's picture fitted into the preview box into the output
    // folder under the record's file name; the fitted size goes into the
    // record. A failed save also drops the record's picture. True on success.
    bool SavePreview(CImageRecord& record) const;
    // Whether the first (second) selection holds the 0-based position.
    bool IsSelected(int32_t position) const;
    bool IsSelected2(int32_t position) const;
    // The VAT rate as the files keep it: one decimal ("20.0", "19.6").
    QString FormatVat() const;
    // The VAT rate as FormatVat prints it, in tenths of a per cent (196 for
    // "19.6"): the offer's VAT is computed at the rate it shows.
    int64_t VatRateTenths() const;

    // ---- Working data of a calculation run ----
    QString outputFolder; // ends with a separator
    QString htmlPath;     // outputFolder + "calculation.html"
    // File names (no folder) of the pictures the last calculation refers to.
    QStringList writtenFiles;
    // Boxes the pictures are fitted into, and the size of the company logo
    // as last made; pixels.
    QSize logoBox{200, 200};
    QSize previewBox{800, 800};
    QSize tilePictureBox{100, 100};
    QSize logoSize{200, 200};
    QString projectName;

    // ---- Order and customer ----
    QString date; // today's date is filled in by the calculation when empty
    QString orderNumber;
    QString customerName;
    std::array<QString, 4> customerLines;
    QString seller;

    // ---- Switches of the offer ----
    bool showPrices = false;
    float vatRate = 20.0f; // percent
    bool showTilePictures = true;
    bool previewsOn = false;
    bool previews2On = false;
    bool showInformation = false;

    // ---- Information block ----
    QString informationTitle;
    QStringList informationLines;

    // ---- Preview pictures ----
    // The plan preview of a stand-alone project, or the host's 3D views.
    std::vector<CImageRecord> previews;
    std::vector<int32_t> selection; // 0-based positions in previews
    // The project's 2D views in a host calculation.
    std::vector<CImageRecord> previews2;
    std::vector<int32_t> selection2;
};
