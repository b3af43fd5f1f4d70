#include "ProcessActivity.h"

#include <QByteArray>
#include <QFile>

namespace dmconn {

// /proc/<id>/stat is "<id> (<name>) <state> ...", and the name may itself
// hold spaces and parentheses: the state follows the last ") ". The state is
// that of the main thread. "S" is an interruptible sleep, where a program
// waits in its event loop; "Z" and "X" have ended.
ProcessActivity ReadProcessActivity(uint32_t processId)
{
    if (processId == 0)
        return ProcessActivity::Gone;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(processId));
    if (!stat.open(QIODevice::ReadOnly))
        return ProcessActivity::Gone;
    const QByteArray line = stat.readAll();
    const qsizetype nameEnd = line.lastIndexOf(") ");
    if (nameEnd < 0 || nameEnd + 2 >= line.size())
        return ProcessActivity::Gone;
    switch (line.at(nameEnd + 2)) {
    case 'Z':
    case 'X':
        return ProcessActivity::Gone;
    case 'S':
        return ProcessActivity::Waiting;
    default:
        return ProcessActivity::Busy;
    }
}

} // namespace dmconn
