/*
 * Builds the whole about box in its constructor. It stacks labels named after their control ids,
 * fills most of them from string resources, adds the button row and fetches the product bitmap
 * last. The flag hostMacroMode picks title, version line and bitmap together, so the three agree.
 */
#include "DialogDomalAbout.h"

#include "DialogLayout.h"

#include "ResampleBitmap.h"

#include "strings/ResStrings.h"
#include "AppStringIds.h"
#include "DatabasesStringIds.h"

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

constexpr int kBitmapProduct = 288;
constexpr int kBitmapHostProduct = 289;
const QString kVersionText = QStringLiteral("ver. 3.1.0.23");
// The host release the program was made for.
const QString kHostVersion = QStringLiteral("Domal 3.1");
const QString kMakerAddress = QStringLiteral("https://www.vyomira.cz/quarn/");

} // namespace

DialogDomalAbout::DialogDomalAbout(platform::UiServices& ui, const AboutBoxContext& context, QWidget* parent)
    : CFieldDialog(ui, QStringLiteral("DialogDomalAbout"), QStringLiteral("O aplikaci"), parent)
{
    auto* layout = new QVBoxLayout(this);
    // Labels appear from top to bottom in the order of these calls. The dialog is their parent, so
    // Qt deletes them with it.
    const auto addLabel = [this, layout](int id, const QString& text) {
        auto* label = new QLabel(text, this);
        label->setObjectName(platform::ControlName(id));
        layout->addWidget(label);
        return label;
    };
    QLabel* picture = addLabel(kPicture, QString());
    addLabel(kTitle, platform::LoadStr(context.hostMacroMode ? kStrHostTitle : kStrTitle));
    addLabel(kVersion, context.hostMacroMode ? kVersionText + QLatin1Char(' ') + kHostVersion : kVersionText);
    addLabel(kRights, platform::LoadStr(kStrRights));
    // QString::arg replaces both %1 marks with the one address, so link target and visible text
    // are the same.
    QLabel* web = addLabel(kWebLink, QStringLiteral("<a href=\"%1\">%1</a>").arg(kMakerAddress));
    web->setOpenExternalLinks(true);
    const std::pair<int, uint32_t> extras[] = {{kExtra1, 1508}, {kExtra2, 1509}, {kExtra3, 1510}, {kExtraLink, 1511}};
    for (const auto& [id, stringId] : extras)
        addLabel(id, platform::LoadStr(stringId));
    AddOkCancel(*this, *layout, false);

    const QImage bitmap = context.picture ? context.picture(context.hostMacroMode ? kBitmapHostProduct : kBitmapProduct)
                                          : QImage();
    // Without a picture source, or with a null image, the label stays empty and the box still
    // opens.
    if (!bitmap.isNull()) {
        int32_t width = kPictureBoxWidth;
        int32_t height = kPictureBoxHeight;
        FitSizeKeepAspect(width, height, bitmap.width(), bitmap.height());
        // The scaled copy goes into m_picture, which Picture() returns; the label gets a pixmap
        // only on result 0.
        if (ResampleBitmap(&m_picture, &bitmap, width, height, kResampleHalftone) == 0)
            picture->setPixmap(QPixmap::fromImage(m_picture));
    }
}
