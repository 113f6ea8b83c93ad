// The signature-list loader's view of the main window.
#include "shell/ShellSignatureListWindow.h"

#include "platform/gui/AnsiText.h"
#include "platform/gui/MessageBoxes.h"
#include "shell/ListView.h"
#include "shell/Program.h"
#include "shell/frMain.h"

#include <QLabel>
#include <QLineEdit>

void ShellSignatureListWindow::addVirusListRow(const std::string& name)
{
    // Each name becomes one row showing image 0, the only image the signature list is given; the
    // name's bytes are read as ANSI text, as the list stores them.
    m_program.mainWindow().lvVirLst->addRow({ platform::FromAnsi(name) }, 0);
}

void ShellSignatureListWindow::setLabelCaption(SignatureLabel label, const std::string& caption)
{
    frMain& window = m_program.mainWindow();
    // The target starts at lDB, so a label value outside the four cases below still writes lDB.
    QLabel* target = window.lDB;
    switch (label) {
    case SignatureLabel::lDB:
        target = window.lDB;
        break;
    case SignatureLabel::Label2:
        target = window.Label2;
        break;
    case SignatureLabel::Label14:
        target = window.Label14;
        break;
    case SignatureLabel::Label15:
        target = window.Label15;
        break;
    }
    target->setText(platform::FromAnsi(caption));
}

// Text1's current text, turned into bytes as UTF-8.
std::string ShellSignatureListWindow::countBaseText() { return m_program.mainWindow().Text1->text().toStdString(); }

void ShellSignatureListWindow::reportDamagedList(const ListDamage& damage)
{
    // A critical box with an OK button only; the text is whatever the damage record gives.
    m_program.messageBoxes().show(damage.message(), "Orvalis Error !", platform::vbCritical | platform::vbOKOnly);
}
