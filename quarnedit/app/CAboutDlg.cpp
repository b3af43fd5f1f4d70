/*
 * Fits a picture into the fixed box and builds the about dialog around it. The constructor takes
 * the scaled copy from AboutPicture and stacks the picture's label, a read-only field for each
 * text line and the buttons in one column.
 */
#include "CAboutDlg.h"

#include "kernel/PlanGeometry.h"
#include "ResampleBitmap.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QVBoxLayout>

QImage AboutPicture(const QImage& picture)
{
    if (picture.isNull())
        return QImage();
    int32_t width = CAboutDlg::kPictureWidth;
    int32_t height = CAboutDlg::kPictureHeight;
    // The box goes in as the limit and the fitted size comes back in the same variables: a 600 x
    // 300 picture gives 150 x 75.
    FitSizeKeepAspect(width, height, picture.width(), picture.height());
    QImage scaled;
    if (ResamplePicture(&scaled, &picture, width, height, kResampleHalftone) != 0)
        return QImage();
    return scaled;
}

CAboutDlg::CAboutDlg(const QImage& picture, const QStringList& lines, QWidget* parent)
    : CEditorDialog(QStringLiteral("CAboutDlg"), QStringLiteral("O aplikaci QuarnEdit"), parent)
{
    auto* layout = new QVBoxLayout(this);
    auto* image = new QLabel(this);
    image->setObjectName(ControlName(1270));
    image->setFixedSize(kPictureWidth, kPictureHeight);
    const QImage scaled = AboutPicture(picture);
    if (!scaled.isNull())
        image->setPixmap(QPixmap::fromImage(scaled));
    layout->addWidget(image);
    // Ids run on from 1272, so a line's place in the list decides its field's name.
    int id = 1272;
    for (const QString& line : lines) {
        auto* field = new QLineEdit(line, this);
        field->setObjectName(ControlName(id++));
        field->setReadOnly(true);
        field->setFrame(false);
        layout->addWidget(field);
    }
    AddButtons(*layout);
}
