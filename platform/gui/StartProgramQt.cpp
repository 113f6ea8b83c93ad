// Starting a program with QProcess.
#include "platform/gui/StartProgram.h"

#include <QProcess>
#include <QString>

namespace platform {

// startDetached is passed an empty argument list and the working folder; it returns false when the
// process could not be started.
bool StartProgram(const std::filesystem::path& program, const std::filesystem::path& workingFolder)
{
    return QProcess::startDetached(
        QString::fromStdString(program.string()), {}, QString::fromStdString(workingFolder.string()));
}

} // namespace platform
