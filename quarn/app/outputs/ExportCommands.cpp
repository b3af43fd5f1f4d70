/*
 * Runs the exports of the project from the question for a target to the message about a failure.
 * Each handler asks the user for a path or folder, where an empty answer ends it silently, lets
 * the document or the view do the work, and reports a refusal through WithReason. The DXF export
 * goes one step further: after a result of zero it passes the path to OpenExportedDxf, which
 * starts a program on the drawing as the settings say. Settings are read through the const
 * document and changed through ChangeSettings.
 */
#include "ExportCommands.h"

#include "IOutputView.h"
#include "OutputDialogs.h"
#include "doc/CQuarnDoc.h"

#include "filewrite/OutputFiles.h"
#include "strings/ResStrings.h"
#include "ui/ProcessLauncher.h"
#include "ui/UiServices.h"
#include "ExportsStringIds.h"
#include "FrameStringIds.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <optional>
#include <utility>

using platform::LoadStr;
using platform::MessageIcon;

namespace {

// The editor named in the settings can be started: an existing executable.
bool IsExecutable(const QString& path)
{
    const QFileInfo file(path);
    // isFile is needed beside isExecutable: folders usually carry the execute permission on Unix
    // and would pass for an editor.
    return !path.isEmpty() && file.isFile() && file.isExecutable();
}

// Where the per-area pictures go by default: beside the project file, in a
// folder named like it without ".xml" (made when missing), else the
// project's folder.
QString ProposedPictureFolder(const CQuarnDoc& doc)
{
    // A project without a file of its own has nothing to put a folder beside.
    if (doc.Project().noFile || doc.PathName().isEmpty())
        return doc.Settings().defaultPaths.projectDir;
    const QFileInfo project(doc.PathName());
    QString folder = project.filePath();
    // /work/house.XML proposes /work/house; /work/plan.v2.quarn proposes /work/plan.v2, as
    // completeBaseName cuts only the last suffix.
    if (folder.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive))
        folder.chop(4);
    else
        folder = project.dir().filePath(project.completeBaseName());
    // mkpath succeeds for a folder that is already there but fails where a file has that name, as
    // with a project file without a suffix, whose own path is proposed; the project's folder is
    // then taken.
    return QDir().mkpath(folder) ? folder : project.absolutePath();
}

// An export's message, then the file and why the disk refused it when it did.
QString WithReason(const QString& message, const QString& why)
{
    return why.isEmpty() ? message : message + QStringLiteral("\n\n") + why;
}

} // namespace

ExportCommands::ExportCommands(CQuarnDoc& document, IOutputView& view, const OutputDialogFactories& dialogs)
    : m_doc(document), m_view(view), m_dialogs(dialogs)
{
}

void ExportCommands::OnExportDxf()
{
    if (!m_dialogs.dxfExportSettings || !m_dialogs.dxfExportSettings())
        return;

    platform::UiServices& ui = m_doc.Ui();
    platform::FileDialogOptions options;
    options.title = LoadStr(kStrDxfSaveTitle);
    options.filter = LoadStr(kStrDxfFilter);
    options.folder = std::as_const(m_doc).Settings().defaultPaths.dxfDir;
    options.fileName = m_doc.Title();
    options.defaultSuffix = QStringLiteral("dxf");
    const QString path = ui.saveFileName(options);
    if (path.isEmpty())
        return;

    QString why;
    // A negative result is a failure, with the reason in why when there is one. A positive one is
    // a number of errors: 3 is shown as 3 in the message and the drawing is not opened. Only zero
    // goes on to open it.
    const int32_t result = m_doc.ExportDxf(path, &why);
    if (result < 0) {
        ui.messageBox(kStrDxfFailed, WithReason(LoadStr(kStrDxfFailed), why), MessageIcon::Exclamation);
        return;
    }
    if (result > 0) {
        ui.messageBox(kStrDxfErrors, LoadStr(kStrDxfErrors).arg(result), MessageIcon::Exclamation);
        return;
    }
    OpenExportedDxf(path);
}

// Run 2 opens the drawing with the desktop's program for it; Run 1 with the
// settings' editor, asked for (and stored) when it is not set or is gone.
// The drawing is handed over as one argument, never through a shell.
void ExportCommands::OpenExportedDxf(const QString& path)
{
    platform::ProcessLauncher* launcher = m_dialogs.launcher;
    const CQuarnSettings::DxfExport& dxfExport = std::as_const(m_doc).Settings().dxfExport;
    // Without a launcher, or with another Run value, the drawing stays saved and unopened, without
    // a message.
    if (!launcher || (dxfExport.run != 1 && dxfExport.run != 2))
        return;
    platform::UiServices& ui = m_doc.Ui();
    const auto reportFailure = [&ui](const QString& program, const QString& error) {
        ui.messageBox(kStrCannotStart, LoadStr(kStrCannotStart).arg(program) + QStringLiteral("\n\n") + error,
                      MessageIcon::Exclamation);
    };
    if (dxfExport.run == 2) {
        const platform::LaunchResult opened = launcher->openWithDesktop(path);
        // The pattern stands where the message names the program, since the desktop picks the
        // program and its name is not known here.
        if (!opened.started)
            reportFailure(QStringLiteral("*.dxf"), opened.errorText);
        return;
    }

    QString editor = dxfExport.editor;
    if (!IsExecutable(editor)) {
        // An editor not set gets a plain question; one set but not startable gets a message with
        // its path, so the user sees what is being replaced. No to either leaves the drawing
        // unopened.
        const bool choose = editor.isEmpty()
                                ? ui.question(kStrNoEditor)
                                : ui.messageBox(kStrEditorNotFound, LoadStr(kStrEditorNotFound).arg(editor),
                                                MessageIcon::Question, platform::MessageButtons::YesNo)
                                      == platform::MessageAnswer::Yes;
        if (!choose)
            return;
        platform::FileDialogOptions options;
        options.title = LoadStr(kStrChooseEditor);
        options.filter = LoadStr(kStrProgramFilter);
        editor = ui.openFileName(options);
        if (editor.isEmpty())
            return;
        // Stored before the start, so the choice is kept even when the program then fails to
        // start.
        m_doc.ChangeSettings([&editor](CQuarnSettings& settings) {
            settings.dxfExport.editor = editor;
            settings.WriteDxfExport();
        });
    }
    const platform::LaunchResult started = launcher->startDetached(editor, {path});
    if (!started.started)
        reportFailure(QFileInfo(editor).fileName(), started.errorText);
}

void ExportCommands::OnExportJpg()
{
    const CQuarnDoc& doc = m_doc;
    platform::UiServices& ui = m_doc.Ui();
    platform::FileDialogOptions options;
    options.title = LoadStr(kStrJpgSaveTitle);
    options.filter = LoadStr(kStrJpgFilter);
    options.folder = doc.Project().noFile || doc.PathName().isEmpty() ? doc.Settings().defaultPaths.projectDir
                                                                      : QFileInfo(doc.PathName()).absolutePath();
    options.fileName = doc.Title();
    options.defaultSuffix = QStringLiteral("jpg");
    const QString path = ui.saveFileName(options);
    if (path.isEmpty())
        return;

    // From here on the progress and the status must be put back on each way out: the failed
    // rendering and the normal end both do so before their message box.
    m_doc.BeginProgress(kStrProjectJpgRunning, 3);
    QImage picture;
    if (m_view.RenderImage(picture) != 0) {
        m_doc.EndProgress();
        m_doc.SetStatusReady();
        ui.messageBox(kStrJpgNoMemory, MessageIcon::Exclamation);
        return;
    }
    m_view.SetBusy(true);
    // No value means the picture was written. A refusal with an empty text is still a failure:
    // WithReason then shows the message alone.
    const std::optional<QString> refusal = WriteOutputPicture(picture, path);
    m_doc.StepProgress();
    m_doc.EndProgress();
    m_doc.SetStatusReady();
    m_view.SetBusy(false);
    if (refusal)
        ui.messageBox(kStrProjectPictureNotSaved, WithReason(LoadStr(kStrProjectPictureNotSaved).arg(path), *refusal),
                      MessageIcon::Exclamation);
}

void ExportCommands::OnExportAreasJpg()
{
    platform::UiServices& ui = m_doc.Ui();
    // The proposal is worked out before the dialog opens, so its folder may already have been made
    // whatever the user picks.
    const QString folder = ui.folderName(LoadStr(kStrAreaFolderTitle), ProposedPictureFolder(m_doc));
    if (folder.isEmpty())
        return;
    m_view.SetBusy(true);
    QString whyNotWritten;
    const int32_t failed = m_doc.ExportAreasJpg(folder, &whyNotWritten);
    m_view.SetBusy(false);
    if (failed > 0) {
        const int32_t areas = m_doc.Project().tileAreas.areaCount;
        // The first arg fills the lowest numbered place: with 2 of 5 areas failed, 2 goes in
        // first, then 5.
        ui.messageBox(kStrAreaPicturesFailed,
                      WithReason(LoadStr(kStrAreaPicturesFailed).arg(failed).arg(areas), whyNotWritten),
                      MessageIcon::Exclamation);
    }
}
