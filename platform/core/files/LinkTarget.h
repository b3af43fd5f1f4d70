#pragma once

#include <QString>

#include <optional>

namespace platform {

// Where a file of the path really lies, as an absolute path: when the path
// is a symbolic link, the file its links lead to, also when nothing is
// there yet (a link made before its file), in its folder's canonical form;
// else the path itself, made absolute, its bytes as they are (no "\" is
// turned into "/"). None, with errno EILSEQ, for a path or a link whose
// bytes the text cannot hold unaltered. A relative link is read from the folder of the link
// that holds it. None, with errno ELOOP, past 40 links; a folder that is
// missing is left as it is spelled. Every file written or read beside a
// file (a project's pattern files, a drawing made aside) belongs beside
// this one, so a link is followed once for all of them.
std::optional<QString> LinkTarget(const QString& path);

} // namespace platform
