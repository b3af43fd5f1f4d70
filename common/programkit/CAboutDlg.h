#pragma once

#include "ui/ModalDialog.h"

#include <QDialog>
#include <QSize>
#include <QStringList>

class QImage;

// Where a program's about box puts its picture and lines.
struct AboutBoxLayout {
    QString title;
    QSize pictureBox;       // in pixels
    bool keepAspect = true; // fitted into the box, or stretched over it
    int pictureId = 0;      // control ids: the picture, then one per line
    int firstLineId = 0;
};

// A program's about box: its picture and the read-only lines (name,
// version, maker, copyright) under it, and OK. Controls are named "ctl_<id>".
class CAboutDlg : public QDialog, public platform::ModalDialog {
    Q_OBJECT
public:
    // An empty picture (one that could not be loaded) leaves its place empty.
    CAboutDlg(const QImage& picture, const QStringList& lines, const AboutBoxLayout& layout,
              QWidget* parent = nullptr);

    QString dialogName() const override { return QStringLiteral("CAboutDlg"); }
    int execModal() override;
    bool setFieldValue(const QString&, const QVariant&) override { return false; }
};

// The about box's picture: scaled with the halftone stretch into the box,
// keeping its aspect when the layout asks; an empty picture when it cannot be
// made.
QImage AboutPicture(const QImage& picture, const AboutBoxLayout& layout);
