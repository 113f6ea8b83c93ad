// Where the desktop's choosers open: the file chooser in the program's current folder
// (the tray starts the tools in the root of C:), the folder chooser at the root of C:.
#include "platform/gui/FileChooser.h"
#include "platform/gui/FolderChooser.h"
#include "tests/support/TempFolder.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Runs the chooser, reads the folder its dialog opened in and cancels it.
QString OpenedIn(const std::function<void()>& choose)
{
    QString folder;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            folder = dialog->directory().absolutePath();
            dialog->reject();
        }
    });
    poll.start(20);
    choose();
    return folder;
}

} // namespace

TEST(ChooserStartFolder, TheFileChooserOpensInTheCurrentFolderAndTheFolderChooserAtTheRootOfC)
{
    ovtest::TempFolder folder;
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(folder.path().string())));
    const auto files = platform::MakeDesktopFileChooser();
    const auto folders = platform::MakeDesktopFolderChooser();
    EXPECT_EQ(OpenedIn([&] { EXPECT_FALSE(files->chooseFile()); }),
        QDir(QString::fromStdString(folder.path().string())).absolutePath());
    EXPECT_EQ(OpenedIn([&] { EXPECT_FALSE(folders->chooseFolder("Lock the Folder")); }), QStringLiteral("/"));
    QDir::setCurrent(before);
}
