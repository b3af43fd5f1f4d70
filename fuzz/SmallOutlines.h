#pragma once

#include "numbers/NumberText.h"
#include "xml/XmlDocument.h"
#include "xml/XmlElement.h"

#include <cstdint>
#include <cstdlib>

// Model units either side of the origin that a fuzzed segment may reach.
// An outline's region takes time with its height (one band per scan line):
// larger outlines would make the fuzzer spend its time rasterising instead
// of reading. Inputs beyond it are left out of the corpus.
inline bool HasSmallOutlines(const platform::XmlDocument& document)
{
    constexpr int64_t kFuzzExtent = 1000;
    for (const platform::XmlElement& segment : document.elements(QStringLiteral("Segment"))) {
        for (const auto& [name, value] : segment.attributes()) {
            if (std::abs(static_cast<int64_t>(platform::LeadingInt(value))) > kFuzzExtent)
                return false;
        }
    }
    return true;
}
