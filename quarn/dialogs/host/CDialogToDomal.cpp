/*
 * Asks how a laying is to be transferred, with a message and three buttons. The changed flag
 * selects both the message and the text of the middle button. Each button closes the dialog with
 * its own result code, which AskTransferToDomal passes on to its caller.
 */
#include "CDialogToDomal.h"

#include "strings/ResStrings.h"
#include "ui/UiServices.h"
#include "HostLinkStringIds.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace {

QPushButton* AddButton(QDialog& dialog, QHBoxLayout& row, int controlId, const QString& text, int result)
{
    auto* button = new QPushButton(text, &dialog);
    button->setObjectName(platform::ControlName(controlId));
    // The dialog is captured by reference, which holds because it is the button's parent and
    // destroys the button with itself.
    QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog, result] { dialog.done(result); });
    row.addWidget(button);
    return button;
}

} // namespace

CDialogToDomal::CDialogToDomal(platform::UiServices& ui, bool changed, QWidget* parent)
    : CFieldDialog(ui, QStringLiteral("CDialogToDomal"), QStringLiteral("Přenos pokládky do Domalu"), parent)
{
    auto* grid = new QGridLayout(this);
    auto* picture = new QLabel(this);
    picture->setObjectName(platform::ControlName(kPicture));
    picture->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
    grid->addWidget(picture, 0, 0);
    auto* message = new QLabel(platform::LoadStr(changed ? kStrChanged : kStrUnchanged), this);
    message->setObjectName(platform::ControlName(kMessage));
    grid->addWidget(message, 0, 1);
    auto* buttons = new QHBoxLayout;
    AddButton(*this, *buttons, kOk, QStringLiteral("OK"), platform::kDialogOk)->setDefault(true);
    // The result code is the same for both texts, so the caller must combine kThirdAnswer with the
    // changed flag it passed in to know which offer was accepted.
    AddButton(*this, *buttons, kThird, platform::LoadStr(changed ? kStrNoChange : kStrUpdate), kThirdAnswer);
    AddButton(*this, *buttons, kCancel, QStringLiteral("Storno"), platform::kDialogCancel);
    grid->addLayout(buttons, 1, 0, 1, 2);
}

int AskTransferToDomal(platform::UiServices& ui, bool changed)
{
    CDialogToDomal dialog(ui, changed);
    return dialog.Run();
}
