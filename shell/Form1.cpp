// The invisible window.
#include "shell/Form1.h"

#include "platform/gui/Twips.h"
#include "shell/Program.h"
#include "shell/ProtectionServices.h"

Form1::Form1(Program& program)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint)
    , m_program(program)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
    setGeometry(twipsRect(0, 0, 210, 210));
}

void Form1::Form_Load()
{
    // Where no tray shows the icon, the closed window was the only way to the program.
    if (m_program.shell.CommandLineInstance != OvTrue && m_program.protection().TrayIconReachable(m_program))
        return;
    m_program.unloadProtectionWindow();
    m_program.unloadForm1();
    m_program.unloadMainWindow();
    m_program.End();
}
