/*
 * Shows the long title, the version and, if there is one, a picture in a modal box. The
 * constructor stacks them in one column above a single OK button; execModal then runs the box and
 * turns Qt's result into the platform's dialog codes. Nothing in it can be filled in, so
 * setFieldValue refuses every field.
 */
#include "CAboutDialog.h"

#include "ui/ActiveModal.h"
#include "ui/UiServices.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

const QString kVersion = QStringLiteral("ver. " QUARN_VERSION);

} // namespace

CAboutDialog::CAboutDialog(const QString& longTitle, const QPixmap& picture, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CAboutDialog"));
    setWindowTitle(longTitle);
    auto* layout = new QVBoxLayout(this);
    if (!picture.isNull()) {
        auto* image = new QLabel(this);
        image->setPixmap(picture);
        layout->addWidget(image);
    }
    auto* title = new QLabel(longTitle, this);
    title->setObjectName(QStringLiteral("title"));
    auto* version = new QLabel(kVersion, this);
    version->setObjectName(QStringLiteral("version"));
    layout->addWidget(title);
    layout->addWidget(version);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

QString CAboutDialog::dialogName() const
{
    return QStringLiteral("CAboutDialog");
}

int CAboutDialog::execModal()
{
    // Escape or the window's close button rejects a QDialog, which gives kDialogCancel here.
    return platform::ExecActive(*this) == QDialog::Accepted ? platform::kDialogOk : platform::kDialogCancel;
}

bool CAboutDialog::setFieldValue(const QString&, const QVariant&)
{
    return false;
}
