#include "LauncherButtons.h"

#include "dialogs/FieldExchange.h"

#include <QDialog>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

void AddLauncherButton(QDialog& dialog, QGridLayout& grid, int row, const LauncherButton& button)
{
    auto* push = new QPushButton(&dialog);
    push->setObjectName(platform::ControlName(button.controlId));
    push->setIcon(QIcon::fromTheme(QString::fromLatin1(button.themeIcon)));
    push->setIconSize(QSize(48, 48));
    push->setMinimumSize(64, 64);
    push->setAutoDefault(false);
    QObject::connect(push, &QPushButton::clicked, &dialog, [&dialog, result = button.result] { dialog.done(result); });
    grid.addWidget(push, row, 0);
    grid.addWidget(new QLabel(QString::fromUtf8(button.caption), &dialog), row, 1);
}
