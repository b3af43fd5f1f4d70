#pragma once

#include "CEditorDialog.h"

class QImage;

// The editor's about box: its picture fitted into 300 x 75 pixels and the
// program's name, version, maker and copyright.
class CAboutDlg : public CEditorDialog {
    Q_OBJECT
public:
    static constexpr int kPictureWidth = 300;
    static constexpr int kPictureHeight = 75;

    // An empty picture (one that could not be loaded) leaves its place empty.
    CAboutDlg(const QImage& picture, const QStringList& lines, QWidget* parent = nullptr);
};

// The about box's picture: scaled with the halftone stretch into the box
// keeping its aspect; an empty picture when it cannot be made.
QImage AboutPicture(const QImage& picture);
