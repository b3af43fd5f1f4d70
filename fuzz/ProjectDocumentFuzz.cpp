// Fuzzes the project document's load and save around the sections: parsing,
// emptying the project, the sections kept for later parts, the pattern files,
// the rebuild, the re-laying, the removal of invalid objects and the notices,
// then writing the project and its pattern files back. One document lives
// across inputs, as the program's does.

#include "BuildPaths.h"
#include "FuzzDocumentServices.h"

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
        // Every save draws the patterns' previews too.
        QFile ini(context.iniPath);
        if (ini.open(QIODevice::WriteOnly))
            ini.write("[JPG export]\nAutoPatternSave=1\n");
        ini.close();
        document = std::make_unique<CQuarnDoc>(std::move(context));
        document->OnNewDocument();
        CopyPatternSeeds();
    }

    // The seed pattern files "<project>_<pattern>.xml" beside every input,
    // as "input_<pattern>.xml": a project naming the pattern reads it.
    void CopyPatternSeeds() const
    {
        const QDir seeds(QString::fromUtf8(QUARN_FUZZ_PATTERN_SEEDS));
        for (const QString& name : seeds.entryList({QStringLiteral("*_*.xml")}, QDir::Files)) {
            const QString pattern = name.mid(name.indexOf(QLatin1Char('_')));
            QFile::copy(seeds.filePath(name), folder.filePath(QStringLiteral("input") + pattern));
        }
    }

    std::unique_ptr<CQuarnDoc> document;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Session session;
    const QString path = session.WriteInput(QStringLiteral("input.xml"), data, size);
    if (path.isEmpty())
        return 0;
    if (session.document->OnOpenDocument(path))
        session.document->OnSaveDocument(session.folder.filePath(QStringLiteral("output.xml")));
    return 0;
}
