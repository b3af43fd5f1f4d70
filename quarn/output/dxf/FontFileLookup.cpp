#include "FontFileLookup.h"

#include <QFileInfo>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>

namespace {

QString PatternText(FcPattern* pattern, const char* object)
{
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || !value)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char*>(value));
}

bool IsRegular(const QString& style)
{
    return style.compare(QLatin1String("Regular"), Qt::CaseInsensitive) == 0
           || style.compare(QLatin1String("Normal"), Qt::CaseInsensitive) == 0
           || style.compare(QLatin1String("Book"), Qt::CaseInsensitive) == 0;
}

} // namespace

std::vector<InstalledFont> InstalledFonts()
{
    struct Entry {
        InstalledFont font;
        QString family;
        bool regular;
    };
    std::vector<Entry> entries;
    // The library's current configuration, loaded once per process.
    if (!FcInit())
        return {};
    const std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(FcPatternCreate(), FcPatternDestroy);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    const std::unique_ptr<FcObjectSet, decltype(&FcObjectSetDestroy)> objects(
        FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_FILE, nullptr), FcObjectSetDestroy);
    const std::unique_ptr<FcFontSet, decltype(&FcFontSetDestroy)> set(
        FcFontList(nullptr, pattern.get(), objects.get()), FcFontSetDestroy);
    for (int i = 0; set && i < set->nfont; ++i) {
        const QString family = PatternText(set->fonts[i], FC_FAMILY);
        const QString style = PatternText(set->fonts[i], FC_STYLE);
        const QString file = PatternText(set->fonts[i], FC_FILE);
        if (family.isEmpty() || file.isEmpty())
            continue;
        entries.push_back({{family + QStringLiteral(" (") + style + QLatin1Char(')'), QFileInfo(file).fileName()},
                           family,
                           IsRegular(style)});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.family != b.family)
            return a.family < b.family;
        if (a.regular != b.regular)
            return a.regular;
        return a.font.displayName < b.font.displayName;
    });
    std::vector<InstalledFont> fonts;
    fonts.reserve(entries.size());
    for (Entry& entry : entries)
        fonts.push_back(std::move(entry.font));
    return fonts;
}

bool FindFontFile(const QString& faceName, const std::vector<InstalledFont>& fonts, QString& displayName,
                  QString& fileName)
{
    fileName.clear();
    for (const InstalledFont& font : fonts) {
        if (font.displayName.left(faceName.size()).compare(faceName, Qt::CaseInsensitive) == 0) {
            displayName = font.displayName;
            fileName = font.fileName;
            return true;
        }
    }
    return false;
}

QString DxfFontFile(const QString& faceName, const std::vector<InstalledFont>& fonts)
{
    QString displayName;
    QString fileName;
    if (!FindFontFile(faceName, fonts, displayName, fileName))
        fileName = faceName + QStringLiteral(".TTF");
    return fileName.toUpper();
}
