// The repair tool's window and the message each outcome of a repair gets.
#include "tools/document-repair/frDoc.h"

#include "platform/gui/AnsiText.h"
#include "platform/gui/ProgramIcons.h"
#include "platform/gui/Twips.h"
#include "tools/document-repair/RepairDocument.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Each child is created with the window as its parent, so Qt deletes them with it; the references
// to the message boxes and the chooser are held, not owned, and must outlive the window.
frDoc::frDoc(platform::MessageBoxes& boxes, platform::FileChooser& chooser, QWidget* parent)
    : QWidget(parent)
    , m_boxes(boxes)
    , m_chooser(chooser)
    , m_label1(new QLabel(QStringLiteral("Yang mau disembuhin . ."), this))
    , m_text1(new QLineEdit(this))
    , m_command1(new QPushButton(QStringLiteral("Browse"), this))
    , m_command2(new QPushButton(QStringLiteral("Fix"), this))
{
    setWindowTitle(QStringLiteral("Fix Doc"));
    // Sizes and positions are given in twips and converted to pixels by px and twipsRect, so the
    // window is fixed at 4680 by 1995 twips.
    setFixedSize(px(4680), px(1995));
    setWindowIcon(ProgramIcons::Suite());
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_command1->setObjectName(QStringLiteral("Command1"));
    m_command2->setObjectName(QStringLiteral("Command2"));
    // The label above the path box is its name to a screen reader.
    m_label1->setBuddy(m_text1);
    m_label1->setGeometry(twipsRect(480, 240, 2895, 255));
    m_text1->setGeometry(twipsRect(480, 600, 3135, 495));
    m_command1->setGeometry(twipsRect(3720, 600, 735, 495));
    m_command2->setGeometry(twipsRect(480, 1200, 3975, 615));
    connect(m_command1, &QPushButton::clicked, this, &frDoc::Command1_Click);
    connect(m_command2, &QPushButton::clicked, this, &frDoc::Command2_Click);
}

void frDoc::Command1_Click()
{
    // A cancelled choice or an empty path leaves the box's text as it was.
    if (auto file = m_chooser.chooseFile(this); file && !file->empty())
        m_text1->setText(platform::FromAnsi(*file));
}

void frDoc::Command2_Click()
{
    // The box's text is converted with ToAnsi before the repair, and the ReadFailed message quotes
    // this converted path.
    const std::string path = platform::ToAnsi(m_text1->text());
    const auto result = RepairDocument::Repair(path);
    std::string message;
    // Each of the four outcomes gets its own text; both failure cases add the error's message, and
    // WriteFailed names the result's output path rather than the input.
    switch (result.outcome) {
    case RepairDocument::Outcome::Repaired:
        message = "File sukses disembuhkan";
        break;
    case RepairDocument::Outcome::NotADocument:
        message = "Bukan Pola file MsWord";
        break;
    case RepairDocument::Outcome::ReadFailed:
        message = "Could not read " + path + ": " + result.error.message();
        break;
    case RepairDocument::Outcome::WriteFailed:
        message = "Could not write " + result.outputPath + ": " + result.error.message();
        break;
    }
    // A single OK-only box under the window's Title reports whichever outcome came back.
    m_boxes.show(this, message, Title, platform::vbOKOnly);
}
