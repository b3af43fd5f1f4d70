#pragma once

#include <QString>

// Where a project's pattern is stored: the project's pattern prefix (its
// path without ".xml" and with "_"), the pattern's name and the extension
// (".xml" for the pattern file, ".jpg" for its preview).
//
// The name is made one file-name component first: path separators (either
// kind), control characters and every dot of a run of dots become "_", so
// the file always lies in the project's folder. Saving and loading use the
// same rule, so a project saved with such a name opens again.
QString PatternFilePath(const QString& prefix, const QString& patternName, const QString& extension);

// Where the project file really lies (platform::LinkTarget): the project's
// pattern files, the temporaries and the journal of a save belong beside
// the file a link leads to, also before that file exists, not beside the
// link. The path as it is when the links make a loop.
QString ProjectFileOnDisk(const QString& path);

// The project path (of the file a link to it leads to) without ".xml"
// (any case) and with "_": the pattern files are named by it.
QString PatternFilePrefix(const QString& projectPath);

// The extension of a project's file and of its patterns' files.
inline const QString kPatternFileExtension = QStringLiteral(".xml");

// The longest file name the file systems take, in bytes.
inline constexpr qsizetype kFileNameBytes = 255;

// True when the pattern's file name (prefix's last part, the name and
// ".xml", as PatternFilePath makes it) has at most kFileNameBytes bytes;
// its preview's name is as long.
bool PatternFileNameFits(const QString& prefix, const QString& patternName);

// The bytes a pattern's name may take in its file's name beside the prefix
// (a Czech letter takes two); 0 when the prefix leaves none.
qsizetype PatternNameBytesLeft(const QString& prefix);
