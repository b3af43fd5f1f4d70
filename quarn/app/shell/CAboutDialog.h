#pragma once

#include "ui/ModalDialog.h"

#include <QDialog>

class QPixmap;

// The about box: the program's long title, its version and a picture.
class CAboutDialog : public QDialog, public platform::ModalDialog {
    Q_OBJECT
public:
    CAboutDialog(const QString& longTitle, const QPixmap& picture, QWidget* parent = nullptr);

    QString dialogName() const override;
    int execModal() override;
    bool setFieldValue(const QString& field, const QVariant& value) override;
};
