/*
 * Holds the state of one offer and writes its preview pictures as files. The constructor and Reset
 * share one set of starting values, and Reset ends in FreePreviews, which MakePreviewImage also
 * uses to clear the way for its single entry. Both saving methods write into outputFolder, so that
 * must be set first.
 */
#include "order/COrderInfo.h"

#include "numbers/Cents.h"
#include "numbers/NumberText.h"
#include "pictures/PictureFit.h"
#include "strings/ResStrings.h"
#include "OutputStringIds.h"

#include <QDir>

#include <algorithm>

namespace {

bool Holds(const std::vector<int32_t>& selection, int32_t position)
{
    return std::find(selection.begin(), selection.end(), position) != selection.end();
}

} // namespace

COrderInfo::COrderInfo()
{
    Reset();
}

COrderInfo::~COrderInfo() = default;

void COrderInfo::Reset()
{
    outputFolder.clear();
    htmlPath.clear();
    writtenFiles.clear();
    logoBox = QSize(200, 200);
    previewBox = QSize(800, 800);
    tilePictureBox = QSize(100, 100);
    logoSize = QSize(200, 200);
    projectName.clear();
    date.clear();
    orderNumber.clear();
    customerName.clear();
    customerLines.fill(QString());
    showPrices = false;
    vatRate = 20.0f;
    showTilePictures = true;
    previewsOn = false;
    previews2On = false;
    showInformation = false;
    informationTitle.clear();
    informationLines.clear();
    FreePreviews();
}

void COrderInfo::FreePreviews()
{
    previews.clear();
    previews2.clear();
    selection.clear();
    selection2.clear();
    previewsOn = false;
    previews2On = false;
}

void COrderInfo::MakePreviewImage(const QImage* picture)
{
    // Tested before FreePreviews, so a missing picture leaves the earlier previews and selections
    // in place.
    if (!picture)
        return;
    FreePreviews();
    CImageRecord record;
    record.caption = platform::LoadStr(kStrCurrentView);
    record.viewIndex = -1;
    record.fileName = QStringLiteral("preview.jpg");
    // SaveFittedPicture works out the same size from the same box, so the record agrees with the
    // file.
    const QSize size = FitIntoBox(picture->size(), previewBox);
    record.width = size.width();
    record.height = size.height();
    SaveFittedPicture(*picture, previewBox, QDir(outputFolder).filePath(record.fileName));
    previews.push_back(record);
    // FreePreviews emptied the list, so the new entry stands at position 0.
    selection.push_back(0);
}

bool COrderInfo::SavePreview(CImageRecord& record) const
{
    // The size is stored before the save and stays in the record even when the save fails.
    const QSize size = FitIntoBox(record.picture.size(), previewBox);
    record.width = size.width();
    record.height = size.height();
    const bool saved = SaveFittedPicture(record.picture, previewBox, QDir(outputFolder).filePath(record.fileName));
    if (!saved)
        record.picture = QImage();
    return saved;
}

bool COrderInfo::IsSelected(int32_t position) const
{
    return Holds(selection, position);
}

bool COrderInfo::IsSelected2(int32_t position) const
{
    return Holds(selection2, position);
}

QString COrderInfo::FormatVat() const
{
    // The rate is single precision: widen it exactly, so 19.6f still shows
    // as 19.6 with one decimal.
    return platform::FormatFixed(static_cast<double>(vatRate), 1);
}

// Rounds as the printed text does: 19.66 is shown as 19.7 and gives 197 here, not 196.
int64_t COrderInfo::VatRateTenths() const
{
    return platform::TenthsAsPrinted(static_cast<double>(vatRate));
}
