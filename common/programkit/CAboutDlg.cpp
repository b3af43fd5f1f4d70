/*
 * Builds an about box from a picture, lines of text and a layout, and runs it as a modal dialog.
 * The constructor stacks a label for the picture, a read-only field for each line and an OK
 * button, and has AboutPicture scale the picture first. When scaling gives an empty picture the
 * label stays blank and the rest is built as usual.
 */
#include "CAboutDlg.h"

#include "ResampleBitmap.h"
#include "ui/ActiveModal.h"
#include "ui/UiServices.h"

#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

QString ControlName(int controlId)
{
    return QStringLiteral("ctl_%1").arg(controlId);
}

} // namespace

QImage AboutPicture(const QImage& picture, const AboutBoxLayout& layout)
{
    if (picture.isNull())
        return QImage();
    int32_t width = layout.pictureBox.width();
    int32_t height = layout.pictureBox.height();
    // The box's size goes in and is replaced by the fitted size; without this step the picture is
    // stretched over the whole box.
    if (layout.keepAspect)
        FitSizeKeepAspect(width, height, picture.width(), picture.height());
    QImage scaled;
    if (ResamplePicture(&scaled, &picture, width, height, kResampleHalftone) != 0)
        return QImage();
    return scaled;
}

CAboutDlg::CAboutDlg(const QImage& picture, const QStringList& lines, const AboutBoxLayout& layout,
                     QWidget* parent)
    : QDialog(parent)
{
    setObjectName(dialogName());
    setWindowTitle(layout.title);
    auto* column = new QVBoxLayout(this);
    auto* image = new QLabel(this);
    image->setObjectName(ControlName(layout.pictureId));
    // The label keeps the box's size even with no picture or a smaller one, so the lines below do
    // not move.
    image->setFixedSize(layout.pictureBox);
    const QImage scaled = AboutPicture(picture, layout);
    if (!scaled.isNull())
        image->setPixmap(QPixmap::fromImage(scaled));
    column->addWidget(image);
    int id = layout.firstLineId;
    for (const QString& line : lines) {
        auto* field = new QLineEdit(line, this);
        // Ids count up from firstLineId: 1001 with three lines gives ctl_1001 to ctl_1003, so
        // pictureId has to lie outside that run for the names to stay distinct.
        field->setObjectName(ControlName(id++));
        field->setReadOnly(true);
        field->setFrame(false);
        column->addWidget(field);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    column->addWidget(buttons);
}

int CAboutDlg::execModal()
{
    return platform::ExecActive(*this) == QDialog::Accepted ? platform::kDialogOk : platform::kDialogCancel;
}
