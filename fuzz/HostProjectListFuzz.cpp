// Fuzzes what a host project reads from a list file that it did not write:
// the list reader with its header, numbering and folder, the saving of the
// list read, the summary and the budget over the documents the list names,
// and the checks that tell a project, a pattern file and a list apart. The
// project folder holds one seed project file as "byt_0.xml", so a list that
// names it reads a real document.

#include "BuildPaths.h"
#include "CQuarnDomalProject.h"
#include "FuzzDocumentServices.h"
#include "ProjectSummary.h"
#include "StoredTileCounts.h"
#include "doc/parts/DocumentPatternDesign.h"

#include <QDir>
#include <QFile>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

struct Session : FuzzDocumentServices
{
    Session()
    {
        CQuarnDoc::Context context = DocumentContext();
        context.hostMacroMode = true;
        document = std::make_unique<CQuarnDoc>(std::move(context));
        document->OnNewDocument();
        project = std::make_unique<CQuarnDomalProject>(*document);
        QDir(folder.path()).mkdir(QStringLiteral("byt_soubory"));
        QFile::copy(QString::fromUtf8(QUARN_FUZZ_PROJECT_SEED), folder.filePath(QStringLiteral("byt_soubory/byt_0.xml")));
    }

    std::unique_ptr<CQuarnDoc> document;
    std::unique_ptr<CQuarnDomalProject> project;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Session session;
    const QString path = session.WriteInput(QStringLiteral("Byt.xml"), data, size);
    if (path.isEmpty())
        return 0;

    CQuarnDoc::IsProjectFile(path);
    DocumentPatternDesign::IsPatternFile(path);
    DomalProjectBudget(session.ui, path, [](const QString&, const CTileCountList&) {});
    CQuarnDomalProject& project = *session.project;
    if (project.ReadList(path, QStringLiteral("Byt"))) {
        project.open = true;
        ReadProjectSummary(project);
        project.SaveProjectList(session.folder.filePath(QStringLiteral("saved.xml")));
    }
    return 0;
}
