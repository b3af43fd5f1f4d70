// Fuzzes the project document's load and save around the sections: parsing,
// emptying the project, the sections kept for later parts, the pattern files,
// the rebuild, the re-laying, the removal of invalid objects and the notices,
// then writing the project and its pattern files back. One document lives
// across inputs, as the program's does.

#include "FuzzDocumentServices.h"

#include <QByteArray>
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
        const QDir seeds(QStringLiteral(QUARN_FUZZ_PATTERN_SEEDS));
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
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString path = session.folder.filePath(QStringLiteral("input.xml"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return 0;
    file.close();
    if (session.document->OnOpenDocument(path))
        session.document->OnSaveDocument(session.folder.filePath(QStringLiteral("output.xml")));
    return 0;
}
