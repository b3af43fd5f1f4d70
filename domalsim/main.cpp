// domalsim: a stand-in for the CAD host that loads libdmconn.so. It is not
// the host program; it does what the library needs of a host, over a small
// building model read from a fixture file, and journals the library's calls.
#include "BuildingModel.h"
#include "DmConnLibrary.h"
#include "HostActions.h"
#include "World3D.h"
#include "HostInteraction.h"
#include "HostServices.h"
#include "HostViews.h"
#include "SimDesktop.h"
#include "SimHost.h"
#include "SimHostSlots.h"
#include "SlotJournal.h"
#include "ui/QtBusThreadExit.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QSocketNotifier>

#include <clocale>
#include <memory>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kDescription[] =
    "domalsim is a stand-in for the CAD host program, not the host itself.\n"
    "It loads libdmconn.so from its own folder through the library's exports,\n"
    "hands it the host's environment and 22 callback tables over an in-memory\n"
    "building model read from a fixture file, owns the process, its event loop\n"
    "and the session-bus connection on which the library serves\n"
    "\"Domal.Application\", and journals every call the library makes into the\n"
    "tables. It has no window and no user interface of its own; when its\n"
    "standard input is a pipe it ends as the pipe closes.";

// Runs the host actions that arrive on a piped input, one line each, and
// ends as the pipe closes. Started by the bus (input from /dev/null) it
// keeps running instead.
void ServeInput(QCoreApplication& app, domalsim::HostActions& actions)
{
    struct stat input{};
    if (fstat(STDIN_FILENO, &input) != 0 || !S_ISFIFO(input.st_mode))
        return;
    auto* notifier = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, &app);
    auto* pending = new QByteArray;
    QObject::connect(notifier, &QSocketNotifier::destroyed, [pending] { delete pending; });
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [notifier, pending, &actions] {
        char buffer[4096];
        const ssize_t count = read(STDIN_FILENO, buffer, sizeof buffer);
        if (count <= 0) {
            notifier->setEnabled(false);
            QCoreApplication::quit();
            return;
        }
        pending->append(buffer, count);
        // An action may run nested event loops (its events go out over the
        // bus); lines that arrive meanwhile wait for it.
        notifier->setEnabled(false);
        for (qsizetype end = pending->indexOf('\n'); end != -1; end = pending->indexOf('\n')) {
            const QByteArray line = pending->left(end);
            pending->remove(0, end + 1);
            QString error;
            if (line.trimmed().isEmpty())
                continue;
            if (actions.Run(line, &error))
                std::printf("done\n");
            else
                std::printf("error %s\n", qPrintable(error));
            std::fflush(stdout);
        }
        notifier->setEnabled(true);
    });
}

std::optional<domalsim::BuildingModel> ModelOf(const QString& fixture)
{
    if (fixture.isEmpty())
        return domalsim::BuildingModel{};
    QString error;
    std::optional<domalsim::BuildingModel> model = domalsim::BuildingModel::Read(fixture, &error);
    if (model && !domalsim::ReadWorld3DFile(fixture, &error))
        model.reset();
    if (model && !domalsim::ReadHostViewsFile(fixture, &error))
        model.reset();
    if (model && !domalsim::ReadHostInteractionFile(fixture, &error))
        model.reset();
    if (model && !domalsim::ReadHostServicesFile(fixture, &error))
        model.reset();
    if (!model)
        std::fprintf(stderr, "domalsim: %s\n", qPrintable(error));
    return model;
}

// The library registers the host it runs in as the bus's activation target
// for "Domal.Application" (files in $XDG_DATA_HOME/dbus-1/services). The
// stand-in is no host for the bus to start: it gives the library a data
// folder of its own under the runtime folder, removed when it ends, so that
// nothing it writes stays in the user's home.
std::unique_ptr<QTemporaryDir> RedirectLibraryDataFolder()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    auto folder = std::make_unique<QTemporaryDir>(QDir(runtime).filePath(QStringLiteral("domalsim-XXXXXX")));
    if (!folder->isValid() || !qputenv("XDG_DATA_HOME", QFile::encodeName(folder->path())))
        return nullptr;
    return folder;
}

} // namespace

int main(int argc, char** argv)
{
    platform::JoinQtBusThreadAtExit();
    // Labels need the platform's fonts; the stand-in has no window, so it
    // needs no display either.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromLatin1(kDescription));
    parser.addHelpOption();
    parser.addOption({QStringLiteral("fixture"), QStringLiteral("The building model to serve (JSON)."), QStringLiteral("file")});
    parser.addOption({QStringLiteral("journal"), QStringLiteral("Write the journal of slot calls there."), QStringLiteral("file")});
    parser.addOption({QStringLiteral("program-folder"),
                      QStringLiteral("The host's program folder (macro registry, macro programs, modules); "
                                     "the folder of domalsim when not given."),
                      QStringLiteral("folder")});
    parser.process(app);

    std::optional<domalsim::BuildingModel> model = ModelOf(parser.value(QStringLiteral("fixture")));
    domalsim::SlotJournal journal;
    if (!model || !journal.Open(parser.value(QStringLiteral("journal"))))
        return 2;
    if (!QDBusConnection::sessionBus().isConnected()) {
        std::fprintf(stderr, "domalsim: no session bus\n");
        return 1;
    }
    const std::unique_ptr<QTemporaryDir> libraryData = RedirectLibraryDataFolder();
    if (!libraryData) {
        std::fprintf(stderr, "domalsim: no private folder under the runtime folder\n");
        return 1;
    }
    const QString folder = QCoreApplication::applicationDirPath();
    const QString programFolder = parser.isSet(QStringLiteral("program-folder"))
                                      ? parser.value(QStringLiteral("program-folder"))
                                      : folder;
    domalsim::SimHost host(std::move(*model), journal, programFolder);
    domalsim::DmConnLibrary library;
    QString error;
    if (!library.Load(folder + QStringLiteral("/libdmconn.so"), &error)) {
        std::fprintf(stderr, "domalsim: %s\n", qPrintable(error));
        return 1;
    }
    const int32_t registered = library.RegisterCallbacks(host);
    journal.Export(QStringLiteral("dqLinkRegisterCallbacks"), registered);
    if (registered != 1)
        return 1;
    library.SetDomalEnvironment(host.WindowEnvironment());
    host.SetHandleChangedExport(
        reinterpret_cast<void (*)(int32_t, uint32_t)>(library.Export("dqLinkNotifyHandleChanged")));
    domalsim::SetPrimitiveDestroyExport(reinterpret_cast<void (*)(uint32_t)>(library.Export("dqLinkKonstObjDestroy")));
    journal.Export(QStringLiteral("dqLinkSetDomalEnvironment"));
    if (!domalsim::ReadDesktopFile(parser.value(QStringLiteral("fixture")), host.WindowEnvironment().mainWindow,
                                   &error)) {
        std::fprintf(stderr, "domalsim: %s\n", qPrintable(error));
        return 1;
    }
    using DesktopRegistration = void (*)(const dmconn::HostFunction*);
    if (auto lend = reinterpret_cast<DesktopRegistration>(library.Export("dqLinkRegisterDesktopCallbacks"))) {
        lend(domalsim::DesktopSlots(journal));
        journal.Export(QStringLiteral("dqLinkRegisterDesktopCallbacks"));
    }
    std::printf("ready\n");
    std::fflush(stdout);
    domalsim::HostActions actions(library, journal);
    ServeInput(app, actions);
    const int result = app.exec();
    host.DeleteWrappedObjects();
    domalsim::FreeUndoEntries();
    library.Finish();
    journal.Export(QStringLiteral("dqLinkFinish"));
    return result;
}
