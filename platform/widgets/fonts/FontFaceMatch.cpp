#include "fonts/FontFaceMatch.h"

#include <fontconfig/fontconfig.h>

namespace platform {
namespace {

// The family fontconfig picks for the face name; empty when it knows none.
QString MatchedFamily(const QString& face)
{
    FcPattern* pattern = FcPatternCreate();
    if (!face.isEmpty())
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.toUtf8().constData()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    QString family;
    FcChar8* name = nullptr;
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch)
        family = QString::fromUtf8(reinterpret_cast<const char*>(name));
    if (match)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return family;
}

int EntryOf(const QStringList& families, const QString& name)
{
    for (int i = 0; i < families.size(); ++i) {
        if (families[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace

int FontFamilyEntry(const QString& face, const QStringList& families)
{
    if (face.isEmpty())
        return -1;
    int entry = EntryOf(families, face);
    for (int i = 0; entry < 0 && i < families.size(); ++i) {
        if (families[i].startsWith(face, Qt::CaseInsensitive))
            entry = i;
    }
    if (entry < 0) {
        // fontconfig always answers; its answer for an unknown face is the
        // default family, which stands in for nothing.
        const QString substitute = MatchedFamily(face);
        if (!substitute.isEmpty() && substitute != MatchedFamily(QString()))
            entry = EntryOf(families, substitute);
    }
    return entry;
}

} // namespace platform
