/*
 * Picks one of two fixed layouts by display width; both hold the same eight bars.
 */
#include "BarArrangement.h"

#include "CommandIds.h"

QList<QList<int>> DefaultBarRows(int displayWidth)
{
    using namespace cmd;
    // A width of exactly 1024 still gets the five rows.
    if (displayWidth > 1024)
        return {{kStandardBar, kQuickBar, kDatabaseBar},
                {kBasicBar},
                {kNumericBar, kCoordStackBar, kDecorBar},
                {kPatternBar}};
    return {{kStandardBar, kQuickBar},
            {kDatabaseBar, kDecorBar},
            {kBasicBar},
            {kNumericBar, kCoordStackBar},
            {kPatternBar}};
}
