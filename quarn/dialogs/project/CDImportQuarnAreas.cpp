/*
 * Asks for the project to import areas from, where to place them and whether to delete the
 * existing ones. OnBrowse checks the chosen file and keeps its path in m_values, and OK is enabled
 * only while that path is set. OnOk adds the two other choices, so m_values is complete only after
 * an accepted OK.
 */
#include "CDImportQuarnAreas.h"

#include "DialogLayout.h"
#include "doc/CQuarnDoc.h"
#include "strings/ResStrings.h"
#include "ui/UiServices.h"
#include "AppStringIds.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CDImportQuarnAreas::CDImportQuarnAreas(platform::UiServices& ui, const QString& projectDir, QWidget* parent)
    : CFieldDialog(ui, QStringLiteral("CDImportQuarnAreas"), QStringLiteral("Import ploch pokládky"), parent),
      m_projectDir(projectDir)
{
    auto* layout = new QVBoxLayout(this);
    auto* source = new QGroupBox(QStringLiteral("Zdrojový projekt"), this);
    auto* sourceLine = new QHBoxLayout(source);
    QLineEdit* path = MakeField(source, kPath);
    path->setReadOnly(true);
    sourceLine->addWidget(path, 1);
    auto* browse = new QPushButton(QStringLiteral("..."), source);
    browse->setObjectName(platform::ControlName(kBrowse));
    // Otherwise Enter in the dialog could press this button and open the file dialog.
    browse->setAutoDefault(false);
    sourceLine->addWidget(browse);
    layout->addWidget(source);
    auto* placement = new QGroupBox(QStringLiteral("Umístění ploch pokládky"), this);
    auto* placementLayout = new QVBoxLayout(placement);
    QButtonGroup* group = MakeRadioGroup(placement, {{kSamePlace, QStringLiteral("Stejné jako ve zdrojovém projektu")},
                                                     {kWithMouse, QStringLiteral("Pomocí myši")}});
    for (QAbstractButton* radio : group->buttons())
        placementLayout->addWidget(radio);
    layout->addWidget(placement);
    auto* remove = new QCheckBox(QStringLiteral("Smazat existující plochy pokládky v aktivním projektu"), this);
    remove->setObjectName(platform::ControlName(kDelete));
    layout->addWidget(remove);
    AddOkCancel(*this, *layout);
    connect(browse, &QPushButton::clicked, this, &CDImportQuarnAreas::OnBrowse);

    // button() looks up an id and not a position, and returns null for an unknown one, so the
    // group must contain id 0.
    group->button(0)->setChecked(true);
    // There is no source yet. This has to follow AddOkCancel, which creates the button.
    platform::EnableControl(*this, kOk, false);
}

void CDImportQuarnAreas::OnBrowse()
{
    platform::FileDialogOptions options;
    options.title = QStringLiteral("Vyberte QUARN projekt pro import ploch pokládky...");
    options.filter = platform::LoadStr(kStrProjectFilter);
    options.folder = m_projectDir;
    options.defaultSuffix = QStringLiteral("xml");
    const QString chosen = Ui().openFileName(options);
    // A cancelled file dialog keeps the source chosen before.
    if (chosen.isEmpty())
        return;
    if (CQuarnDoc::IsProjectFile(chosen)) {
        m_values.sourcePath = chosen;
    } else {
        Ui().messageBox(kStrNotAProject, platform::MessageIcon::Exclamation);
        // A wrong file also drops an earlier valid source, so the path field empties and OK is
        // disabled again below.
        m_values.sourcePath.clear();
    }
    platform::PutText(*this, kPath, m_values.sourcePath);
    platform::EnableControl(*this, kOk, !m_values.sourcePath.isEmpty());
}

bool CDImportQuarnAreas::OnOk()
{
    // A scripted OK before a valid source is what the disabled button prevents.
    if (m_values.sourcePath.isEmpty())
        return false;
    // Placement and deletion are read only here, while the source path was already stored by
    // OnBrowse.
    m_values.placement = ControlOf<QRadioButton>(kWithMouse)->isChecked() ? ImportAreasValues::kPlacedWithMouse
                                                                          : ImportAreasValues::kSourcePositions;
    m_values.deleteAreas = ControlOf<QCheckBox>(kDelete)->isChecked();
    return true;
}
