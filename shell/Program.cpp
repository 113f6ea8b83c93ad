// The per-process object: window lifetimes and the way the program ends.
#include "shell/Program.h"

#include "engine/fixes/basFix.h"
#include "engine/verdict/basEqualizer.h"
#include "platform/gui/MessageBoxes.h"
#include "shell/FileFailures.h"
#include "shell/Form1.h"
#include "shell/ProgramTitle.h"
#include "shell/frMain.h"
#include "shell/frRTP.h"

#include <QApplication>

Program::Program(ProgramEnvironment environment)
    : m_walk { m_engine.scan, scanWindow,
        [this](const std::string& path, const platform::WalkedFile& file) {
            return basEqualizer::CheckFile(m_engine, scanWindow, path, file);
        },
        [this](const std::string& path, const platform::WalkedFile& file) {
            return basEqualizer::CheckFileRealtime(m_engine, scanWindow, path, file);
        } }
    , m_env(std::move(environment))
{
}

Program::~Program() { delete m_main.data(); }

bool Program::FixItems(std::int32_t mode, ResultList list, std::int32_t action)
{
    // The protection window stays above every other window: a box of its own commands
    // must stand over it, and must not load a hidden main window to stand over.
    QWidget* const asker = list == ResultList::Protection ? &protectionWindow() : nullptr;
    const auto fixing = startFix(asker);
    if (!fixing)
        return false;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    FixTarget target { detectionLists, scanWindow, quarantineFolder(), random };
    FileFailures failures;
    FileFailures livingOn;
    for (const auto& failure : basFix::FixItems(target, mode, list, action))
        (failure.fixed ? livingOn : failures).add(failure.path, failure.reason);
    QApplication::restoreOverrideCursor();
    if (!failures.empty())
        failures.show(messageBoxes(), ProgramTitle, "These File[s] were not fixed :", asker);
    if (!livingOn.empty())
        livingOn.show(
            messageBoxes(), ProgramTitle, "These File[s] were fixed, but other names still hold them :", asker);
    return true;
}

std::optional<EngineWork::Fixing> Program::startFix(QWidget* asker)
{
    auto fixing = work.startFix();
    if (!fixing)
        sayAFixIsRunning(asker);
    return fixing;
}

void Program::sayAFixIsRunning(QWidget* asker)
{
    messageBoxes().show("A fix is running. Please wait until it has ended.", ProgramTitle,
        platform::vbExclamation | platform::vbOKOnly, asker);
}

frMain& Program::mainWindow()
{
    if (!m_main)
        loadMainWindow();
    return *m_main;
}

// Two steps, in this order. The start-up reaches its own window through mainWindow()
// (the protection window takes its icon, the lists and settings are written into it);
// were the window not the main window yet, each such use would load and start another.
void Program::loadMainWindow()
{
    m_main = new frMain(*this);
    m_main->Form_Load();
}

void Program::unloadMainWindow()
{
    if (m_main)
        m_main->close();
}

bool Program::mainWindowLoaded() const { return !m_main.isNull(); }

void Program::forgetMainWindow() { m_main = nullptr; }

frRTP& Program::protectionWindow()
{
    if (!m_protection) {
        m_protection = std::make_unique<frRTP>(*this);
        m_protection->Form_Load();
    }
    return *m_protection;
}

// Unloads may come from the window's own handlers; the object goes once they return.
void Program::unloadProtectionWindow()
{
    if (m_protection)
        m_protection.release()->deleteLater();
}

void Program::loadForm1()
{
    if (m_form1)
        return;
    m_form1 = std::make_unique<Form1>(*this);
    m_form1->Form_Load();
}

void Program::unloadForm1()
{
    if (m_form1)
        m_form1.release()->deleteLater();
}

void Program::End()
{
    m_ended = true;
    m_env.endProgram();
}
