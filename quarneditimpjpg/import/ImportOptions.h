#pragma once

#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>

// What one import run does, as the dialog fills it at Start. The worker gets
// its own copy.
struct ImportOptions {
    static constexpr int kLanguageSlots = 5;

    QString targetPath;
    // The root of the brand folders.
    QString sourceFolder;
    // Written to tl_Database as creator or modifier.
    QString identification = QStringLiteral("noname");
    QString widthSeparator = QStringLiteral("x");
    QString heightSeparator = QStringLiteral("_");
    bool dimensionsFromName = false;
    // Only with dimensionsFromName: rescale each picture to 1 pixel = 1 mm.
    bool resample = false;
    // Only with dimensionsFromName: the tile's title keeps the dimensions.
    bool fullNameWithDimensions = false;
    // The target existed before the run.
    bool updateMode = false;
    int32_t resampleMethod = 0;
    // The codes a new database's tl_Language receives.
    QStringList languageCodes{QString(), QString(), QString(), QString(), QString()};
    int32_t languagesUsed = 1;
    int32_t languageRowsKnown = kLanguageSlots;
};

// What a run has done so far. `processed` is read by the GUI thread while
// the worker runs; the others only after the run has ended.
struct ImportCounters {
    std::atomic<int32_t> processed{0};
    int32_t total = 0;
    int32_t added = 0;
    int32_t notLoaded = 0;
    int32_t removed = 0;
    int32_t notResampled = 0;
    int32_t namesWithoutDimensions = 0;
    // Pictures whose size the tile form would refuse: no tile added.
    int32_t outsideTheForm = 0;
    // Pictures whose name (or a folder's) holds a character that a project
    // file or an XML catalogue cannot carry: no tile added.
    int32_t unstorableName = 0;
};
