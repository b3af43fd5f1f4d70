/*
 * Turns a WinHelp style request into a HelpRequest and hands it to the viewer that is set, or else
 * to the desktop. ShowMacroHelp checks the file name and then goes through ShowLibraryHelp, which
 * chooses between the two kinds of help. The viewer is shared by the whole library.
 */
#include "LibraryHelp.h"

#include "LibraryEnvironment.h"
#include "LibraryMessages.h"
#include "HostText.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace dmconn {

namespace {

// WinHelp commands and their HTML Help counterparts.
constexpr uint32_t kHelpContext = 1;
constexpr uint32_t kHelpQuit = 2;
constexpr uint32_t kHelpContents = 3;
constexpr uint32_t kHelpContextPopup = 15;
constexpr uint32_t kHelpPartialKey = 0x105;
constexpr uint32_t kHtmlHelpTableOfContents = 1;
constexpr uint32_t kHtmlHelpSearch = 3;
constexpr uint32_t kHtmlHelpContext = 15;

HelpViewer g_viewer;

void OpenWithDesktop(const HelpRequest& request)
{
    // The desktop only gets the path, so command and data are lost here. A quit request can still
    // arrive on the WinHelp way and must not open the file.
    if (request.command != kHelpQuit)
        QDesktopServices::openUrl(QUrl::fromLocalFile(request.path));
}

void Show(const HelpRequest& request)
{
    if (g_viewer)
        g_viewer(request);
    else
        OpenWithDesktop(request);
}

bool IsHelpFile(const QFileInfo& info)
{
    const QString suffix = info.suffix().toLower();
    return info.isFile() && (suffix == QLatin1String("hlp") || suffix == QLatin1String("chm"));
}

} // namespace

void SetHelpViewer(HelpViewer viewer) { g_viewer = std::move(viewer); }

void ShowLibraryHelp(const char* helpFile, uint32_t command, uintptr_t data)
{
    if (!helpFile)
        return;
    const QString path = FromHostText(helpFile);
    // Swaps the last three characters: "x.hlp" becomes "x.chm", and "x.chm" stays as it is.
    const QString chm = path.left(path.size() - 3) + QLatin1String("chm");
    if (!QFileInfo::exists(chm)) {
        Show({HelpRequest::Viewer::WinHelp, path, command, data});
        return;
    }
    switch (command) {
    case kHelpContext:
    case kHelpContextPopup:
        Show({HelpRequest::Viewer::HtmlHelp, chm, kHtmlHelpContext, data});
        break;
    case kHelpContents:
        Show({HelpRequest::Viewer::HtmlHelp, chm, kHtmlHelpTableOfContents, data});
        break;
    case kHelpPartialKey:
        // A full-text search with an empty query.
        Show({HelpRequest::Viewer::HtmlHelp, chm, kHtmlHelpSearch, 0});
        break;
    case kHelpQuit:
        break;
    default:
        TraceLine(QString::asprintf("_coWinHelp %i %i", int(command), int(data)));
    }
}

bool ShowMacroHelp(const QString& helpFile, uint32_t context)
{
    const QFileInfo info(QDir(LibraryEnvironment::ProgramFolder()), helpFile);
    if (helpFile.isEmpty() || !IsHelpFile(info))
        return false;
    TraceLine(QStringLiteral("WinHelp: %1 context %2").arg(helpFile).arg(context));
    const QByteArray path = QFile::encodeName(info.absoluteFilePath());
    // With a .chm beside the file, command 1 leaves ShowLibraryHelp as 15 with the same context.
    ShowLibraryHelp(path.constData(), kHelpContext, uintptr_t(context));
    return true;
}

} // namespace dmconn
