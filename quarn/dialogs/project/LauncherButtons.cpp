#include "LauncherButtons.h"

#include "dialogs/FieldExchange.h"
#include "ui/ThemedIcon.h"

#include <QDialog>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

void AddLauncherButton(QDialog& dialog, QGridLayout& grid, int row, const LauncherButton& button)
{
    auto* push = new QPushButton(&dialog);
    push->setObjectName(platform::ControlName(button.controlId));
    // The main program's bundle, registered under its name at start-up.
    const QIcon own(QStringLiteral(":/QuarnRes/bitmaps/%1.png").arg(button.bitmap));
    push->setIcon(platform::ThemedIcon(QString::fromLatin1(button.themeIcon), own));
    push->setIconSize(QSize(48, 48));
    push->setMinimumSize(64, 64);
    // Return presses the button that has the focus, as a click does.
    push->setAutoDefault(true);
    QObject::connect(push, &QPushButton::clicked, &dialog, [&dialog, result = button.result] { dialog.done(result); });
    grid.addWidget(push, row, 0);
    grid.addWidget(new QLabel(QString::fromUtf8(button.caption), &dialog), row, 1);
}
