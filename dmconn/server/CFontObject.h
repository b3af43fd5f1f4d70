#pragma once
// The library's font object, as rooms, balconies and labels hand it out: the
// standard font properties at their usual DISPIDs (Name 0, Size 2 in points,
// Bold 3, Italic 4, Underline 5, Strikethrough 6, Weight 7, Charset 8). The
// host keeps a font as a 60-byte Windows LOGFONTA, which the object reads
// and writes by hand: the height is the point size at 96 dpi, negative; the
// face name at most 31 bytes.
#include "DispatchInterface.h"
#include "DispatchObject.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace dmconn {

struct FontDescription {
    QString name = QStringLiteral("Arial");
    double size = 12;  // points
    int32_t weight = 400;
    int32_t charset = 0;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
};

constexpr std::size_t kLogFontSize = 60;
using LogFontBytes = std::array<uint8_t, kLogFontSize>;

class CFontObject final : public platform::DispatchObject {
public:
    explicit CFontObject(FontDescription description = {});

    // A description from a LOGFONTA; none when it holds no face name.
    static std::optional<FontDescription> FromLogFont(const uint8_t* logFont);
    LogFontBytes ToLogFont() const;

    const FontDescription& Description() const { return m_description; }
    // A new font with the same description and no observer.
    platform::Ref<CFontObject> Clone() const;
    // Called after every property put; an empty function stops it.
    void SetObserver(std::function<void()> changed) { m_changed = std::move(changed); }

private:
    static const platform::DispatchInterface& Members();
    void Changed();

    FontDescription m_description;
    std::function<void()> m_changed;
};

} // namespace dmconn
