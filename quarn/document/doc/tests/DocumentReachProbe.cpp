// Compiled by ConstDocumentCheck.cmake once per probe: each PROBE_* case
// tries to reach the changeable document, or what only a changeable one may
// do, from code handed a const document, without a cast, and must be
// refused by the compiler; PROBE_READ reads through what it was handed and
// must compile. All cases share these includes, so a case can only fail for
// its own line.
#include "doc/CQuarnDoc.h"

int ReachFromConstDocument(const CQuarnDoc& doc);

int ReachFromConstDocument(const CQuarnDoc& doc)
{
    int read = 0;
#if defined(PROBE_READ)
    read += doc.IsModified() ? 1 : 0;
    read += doc.Settings().paveSettings.gap;
#elif defined(PROBE_GLOBAL_DOCUMENT)
    QuarnDoc()->SetModifiedFlag(true);
#elif defined(PROBE_CONST_LAUNCHER)
    doc.Launcher()->openWithDesktop(QString());
#else
#error "no probe case chosen"
#endif
    return read;
}
