#pragma once

#include "dialogs/FieldExchange.h"

// "Přenos pokládky do Domalu": before the laid surfaces go into the host, the
// user confirms whether the host's copy is updated. The message and the third
// button follow whether the project was changed; OK is always the answer the
// message recommends.
class CDialogToDomal : public platform::CFieldDialog
{
    Q_OBJECT
public:
    enum Control { kOk = 1, kCancel = 2, kThird = 3, kPicture = 1482, kMessage = 1483 };
    // The third button's end code (the "no" of a message box).
    static constexpr int kThirdAnswer = 7;

    CDialogToDomal(platform::UiServices& ui, bool changed, QWidget* parent = nullptr);
};

// Runs the dialog: 1 (OK), 7 (the third button) or 2 ("Storno", Esc).
int AskTransferToDomal(platform::UiServices& ui, bool changed);
