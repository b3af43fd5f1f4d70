#pragma once

#include "ui/ModalDialog.h"
#include "ui/UiServices.h"

#include <QFileDialog>
#include <QRect>

class CPreviewPicture;
class QCheckBox;
class QWidget;

// The open-file dialog with a picture preview: Qt's own (non-native) file
// dialog with a "&Náhled" check box above a 102 × 102 box. Whenever the
// selected file changes, the previewer (the caller's, borrowed; it must
// outlive the dialog) loads the picture that belongs to it and the box shows
// it fitted inside its one-pixel frame. After a change of folder the box is
// empty and the first selection change is ignored.
class CPreviewFileDialog final : public QFileDialog, public platform::ModalDialog
{
    Q_OBJECT
public:
    static constexpr int kBoxSide = 102;

    CPreviewFileDialog(CPreviewPicture& previewer, const platform::FileDialogOptions& options,
                       QWidget* parent = nullptr);

    // The chosen file after OK.
    QString ChosenPath() const { return m_chosenPath; }
    bool IsPreviewOn() const { return m_previewOn; }
    QWidget* PreviewBox() const { return m_box; }
    QCheckBox* PreviewCheck() const { return m_check; }

    // The hooks of the file dialog's notifications.
    void OnSelectionChanged(const QString& path);
    void OnFolderChanged();
    void OnPreviewToggled(bool on);

    // Paints the frame and, with the preview on, the picture into the box.
    void PaintPreview(QPainter& painter) const;

    // ---- platform::ModalDialog ----
    QString dialogName() const override { return QStringLiteral("CPreviewFileDialog"); }
    int execModal() override;
    // "path": the file chosen.
    bool setFieldValue(const QString& field, const QVariant& value) override;

private:
    CPreviewPicture& m_previewer;
    QCheckBox* m_check = nullptr;
    QWidget* m_box = nullptr;
    bool m_previewOn = true;
    bool m_folderChanged = false;
    QString m_chosenPath;
};
