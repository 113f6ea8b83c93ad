// Where the desktop's choosers open: the file chooser in the program's current folder
// (the tray starts the tools in the root of C:), the folder chooser at the root of C:;
// each over the window that asks, with its columns fitted.
#include "platform/gui/FileChooser.h"
#include "platform/gui/FolderChooser.h"
#include "tests/support/TempFolder.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>

namespace {

struct Opened {
    QString folder;
    const QWidget* owner = nullptr;
};

// Runs the chooser, reads the folder its dialog opened in and its owner, and cancels it.
Opened OpenedIn(const std::function<void()>& choose)
{
    Opened opened;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            opened = { dialog->directory().absolutePath(), dialog->parentWidget() };
            dialog->reject();
        }
    });
    poll.start(20);
    choose();
    return opened;
}

} // namespace

TEST(ChooserStartFolder, TheFileChooserOpensInTheCurrentFolderAndTheFolderChooserAtTheRootOfC)
{
    ovtest::TempFolder folder;
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(folder.path().string())));
    QWidget asking;
    asking.show();
    const auto files = platform::MakeDesktopFileChooser();
    const auto folders = platform::MakeDesktopFolderChooser();
    const Opened file = OpenedIn([&] { EXPECT_FALSE(files->chooseFile(&asking)); });
    EXPECT_EQ(file.folder, QDir(QString::fromStdString(folder.path().string())).absolutePath());
    EXPECT_EQ(file.owner, &asking);
    const Opened chosenFolder = OpenedIn([&] { EXPECT_FALSE(folders->chooseFolder(&asking, "Lock the Folder")); });
    EXPECT_EQ(chosenFolder.folder, QStringLiteral("/"));
    EXPECT_EQ(chosenFolder.owner, &asking);
    QDir::setCurrent(before);
}

// In the details view the size, type and date columns show their texts whole, and the name
// takes the room that is left.
TEST(ChooserStartFolder, TheDetailsColumnsShowTheirTextsWhole)
{
    ovtest::TempFolder folder;
    std::ofstream(folder.path() / "report.txt") << "text";
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(folder.path().string())));
    QWidget asking;
    asking.resize(800, 600);
    asking.show();
    std::vector<std::string> cut;
    bool measured = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        dialog->setViewMode(QFileDialog::Detail);
        auto* details = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(details, nullptr);
        if (details->model()->rowCount(details->rootIndex()) == 0)
            return; // the folder is still being read
        QApplication::processEvents();
        QHeaderView& header = *details->header();
        for (int column = 1; column < header.count(); ++column) {
            int needed = header.sectionSizeHint(column);
            for (int row = 0; row < details->model()->rowCount(details->rootIndex()); ++row) {
                const QModelIndex cell = details->model()->index(row, column, details->rootIndex());
                needed = std::max(needed, details->sizeHintForIndex(cell).width());
            }
            if (!header.isSectionHidden(column) && header.sectionSize(column) < needed)
                cut.push_back(details->model()->headerData(column, Qt::Horizontal).toString().toStdString());
        }
        const int used = header.length();
        EXPECT_GE(used, details->viewport()->width() - 1) << "room left over";
        measured = true;
        dialog->reject();
    });
    poll.start(20);
    EXPECT_FALSE(platform::MakeDesktopFileChooser()->chooseFile(&asking));
    QDir::setCurrent(before);
    EXPECT_TRUE(measured);
    EXPECT_TRUE(cut.empty()) << cut.front();
}
