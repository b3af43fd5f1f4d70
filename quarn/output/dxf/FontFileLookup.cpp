/*
 * Builds the list of installed scalable fonts through fontconfig and picks from such a list the
 * file name for a face. InstalledFonts compares the present state of fontconfig with the state its
 * stored list was made from, and has ListFonts run again when they differ. Callers hand the list
 * to FindFontFile or DxfFontFile, which take the first name that fits, so the sort order in
 * ListFonts decides which style a bare family name gets.
 */
#include "FontFileLookup.h"

#include <QFileInfo>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>
#include <mutex>

namespace {

// Takes the first value of the property. The string belongs to the pattern, so it is copied into a
// QString here; a property that is absent gives a null text.
QString PatternText(FcPattern* pattern, const char* object)
{
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || !value)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char*>(value));
}

// The whole style must match, so "Bold" or "Regular Italic" does not count as regular.
bool IsRegular(const QString& style)
{
    return style.compare(QLatin1String("Regular"), Qt::CaseInsensitive) == 0
           || style.compare(QLatin1String("Normal"), Qt::CaseInsensitive) == 0
           || style.compare(QLatin1String("Book"), Qt::CaseInsensitive) == 0;
}

std::vector<InstalledFont> ListFonts()
{
    struct Entry {
        InstalledFont font;
        QString family;
        bool regular;
    };
    std::vector<Entry> entries;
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
    // Sorted by name alone, "X (Bold)" would stand before "X (Regular)", and a search for "X"
    // would find the bold file.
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

// What the list is made of: the current configuration and the number of
// fonts in its sets, which fontconfig only changes on a new configuration
// or fonts that the program adds.
struct FontSource {
    FcConfig* config = nullptr;
    // A count is never negative, so the first comparison differs and the list is made even where
    // there are no fonts.
    int systemFonts = -1;
    int applicationFonts = -1;
    bool operator==(const FontSource&) const = default;
};

FontSource CurrentFontSource()
{
    FontSource source;
    source.config = FcConfigGetCurrent();
    const auto count = [&source](FcSetName set) {
        const FcFontSet* fonts = FcConfigGetFonts(source.config, set);
        return fonts ? fonts->nfont : 0;
    };
    source.systemFonts = count(FcSetSystem);
    source.applicationFonts = count(FcSetApplication);
    return source;
}

} // namespace

// Listing the fonts costs an export more than its tables: the list is made
// again only when fontconfig's fonts changed.
std::vector<InstalledFont> InstalledFonts()
{
    static std::mutex lock;
    static FontSource listedFrom;
    static std::vector<InstalledFont> listed;
    // The library's current configuration, loaded once per process.
    if (!FcInit())
        return {};
    // Held through the comparison, the refill and the copy that is returned, so that no other
    // thread replaces the list halfway.
    const std::lock_guard guard(lock);
    const FontSource source = CurrentFontSource();
    if (!(source == listedFrom)) {
        listed = ListFonts();
        listedFrom = source;
    }
    return listed;
}

bool FindFontFile(const QString& faceName, const std::vector<InstalledFont>& fonts, QString& displayName,
                  QString& fileName)
{
    fileName.clear();
    for (const InstalledFont& font : fonts) {
        // left() gives the whole name when the face is longer, and the comparison then fails. An
        // empty face fits the first font.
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
