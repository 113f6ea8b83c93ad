// The browser engine will not start its sandbox as root, and tests run as root in CI:
// for the tests only, the engine runs without it there. The program never does this.
#include <QByteArray>
#include <QtGlobal>
#include <unistd.h>

namespace {

const bool SandboxOffForRoot = [] {
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    return true;
}();

}
