/*
 * Lets the user pick one existing file while a preview is painted beside Qt's file list. Qt's
 * selection and folder signals and the check box lead to three hooks, which load or empty the
 * borrowed previewer and ask the box to repaint. The box itself holds no picture: its paint event
 * calls back into PaintPreview, which reads the dialog's palette, the preview flag and the
 * previewer. The chosen path is kept apart from this, and is set after an accepted run or through
 * setFieldValue.
 */
#include "CPreviewFileDialog.h"

#include "CPreviewPicture.h"
#include "PatternStringIds.h"
#include "strings/ResStrings.h"
#include "ui/ActiveModal.h"
#include "ui/QtUiServices.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariant>

namespace {

// The box the picture is drawn in; its painting is the dialog's.
class PreviewArea final : public QWidget
{
public:
    explicit PreviewArea(const CPreviewFileDialog& dialog) : m_dialog(dialog)
    {
        setFixedSize(CPreviewFileDialog::kBoxSide, CPreviewFileDialog::kBoxSide);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        m_dialog.PaintPreview(painter);
    }

private:
    const CPreviewFileDialog& m_dialog;
};

} // namespace

CPreviewFileDialog::CPreviewFileDialog(CPreviewPicture& previewer, const platform::FileDialogOptions& options,
                                       QWidget* parent)
    : QFileDialog(parent), m_previewer(previewer)
{
    // The preview controls need Qt's own dialog: a native one has no room
    // for them.
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::ExistingFile);
    platform::PrepareFileDialog(*this, options);

    auto* preview = new QWidget(this);
    auto* column = new QVBoxLayout(preview);
    m_check = new QCheckBox(platform::LoadStr(kStrPreviewCheck), preview);
    m_check->setObjectName(QStringLiteral("ctl_6001"));
    // Set before toggled is connected below, so OnPreviewToggled does not run during construction.
    m_check->setChecked(m_previewOn);
    m_box = new PreviewArea(*this);
    m_box->setParent(preview);
    column->addWidget(m_check);
    column->addWidget(m_box);
    column->addStretch();
    // Column columnCount() is the first free one, so the preview stands to the right of Qt's own
    // widgets and spans their rows.
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addWidget(preview, 0, grid->columnCount(), grid->rowCount(), 1);

    connect(this, &QFileDialog::currentChanged, this, &CPreviewFileDialog::OnSelectionChanged);
    connect(this, &QFileDialog::directoryEntered, this, [this] { OnFolderChanged(); });
    connect(m_check, &QCheckBox::toggled, this, &CPreviewFileDialog::OnPreviewToggled);
}

void CPreviewFileDialog::OnSelectionChanged(const QString& path)
{
    // The flag is cleared below even when the preview is off, so one selection change uses it up
    // either way.
    if (!m_folderChanged && m_previewOn) {
        m_previewer.Load(path);
        m_box->update();
    }
    m_folderChanged = false;
}

void CPreviewFileDialog::OnFolderChanged()
{
    m_folderChanged = true;
    // The empty path makes the previewer drop the picture of the folder just left.
    m_previewer.Load(QString());
    m_box->update();
}

// Turning the preview on shows what was loaded last; nothing is loaded.
void CPreviewFileDialog::OnPreviewToggled(bool on)
{
    m_previewOn = on;
    m_box->update();
}

void CPreviewFileDialog::PaintPreview(QPainter& painter) const
{
    const QRect box(0, 0, kBoxSide, kBoxSide);
    const QPalette& colours = palette();
    painter.setPen(colours.color(QPalette::Dark));
    // Dark above and left, light below and right, make the frame look sunken.
    painter.drawLine(box.topLeft(), box.topRight());
    painter.drawLine(box.topLeft(), box.bottomLeft());
    painter.setPen(colours.color(QPalette::Light));
    painter.drawLine(box.bottomLeft(), box.bottomRight());
    painter.drawLine(box.topRight(), box.bottomRight());
    if (!m_previewOn)
        return;
    // One pixel off each side of 102 leaves 100 × 100 from (1, 1), so the picture cannot cover the
    // frame.
    const QRect inside = box.adjusted(1, 1, -1, -1);
    painter.setClipRect(inside);
    m_previewer.Draw(painter, inside.x(), inside.y(), inside.width(), inside.height());
    painter.setClipping(false);
}

int CPreviewFileDialog::execModal()
{
    if (platform::ExecActive(*this) != QDialog::Accepted)
        return platform::kDialogCancel;
    // value(0) gives an empty string instead of failing if the selection is empty.
    m_chosenPath = selectedFiles().value(0);
    return platform::kDialogOk;
}

bool CPreviewFileDialog::setFieldValue(const QString& field, const QVariant& value)
{
    if (field != u"path")
        return false;
    m_chosenPath = value.toString();
    return true;
}
