// The interface screen readers get for lists, trees and tables.
#include "platform/gui/ItemViewAccessible.h"
#include "tests/support/SeenByUsers.h"
#include "tests/support/WarningRecorder.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string_view>

using platform::ItemViewAccessible;

namespace {

struct ViewCase {
    const char* kind;
    std::function<std::unique_ptr<QAbstractItemView>()> make;
};

const std::vector<ViewCase>& Views()
{
    static const std::vector<ViewCase> views = {
        { "tree", [] { return std::make_unique<QTreeWidget>(); } },
        { "list", [] { return std::make_unique<QListWidget>(); } },
        { "table", [] { return std::make_unique<QTableWidget>(0, 2); } },
    };
    return views;
}

} // namespace

TEST(ItemViewAccessible, EveryKindOfEmptyViewAnswersRowQuestionsWithoutWarnings)
{
    ItemViewAccessible::InstallFactory();
    for (const ViewCase& each : Views()) {
        SCOPED_TRACE(each.kind);
        const std::unique_ptr<QAbstractItemView> view = each.make();
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(view.get());
        ASSERT_NE(dynamic_cast<ItemViewAccessible*>(face), nullptr);
        ovtest::WarningRecorder recorder;
        EXPECT_EQ(face->tableInterface()->cellAt(0, 0), nullptr);
        EXPECT_FALSE(face->tableInterface()->isRowSelected(0));
        EXPECT_FALSE(face->tableInterface()->unselectRow(0));
        EXPECT_EQ(face->child(face->childCount()), nullptr);
        EXPECT_EQ(face->child(-1), nullptr);
        EXPECT_TRUE(recorder.warnings.isEmpty()) << recorder.printed();
    }
}

// The interface goes with its view, and the desktop's interface it holds is deleted once,
// whichever of the two the registry deletes first.
TEST(ItemViewAccessible, AViewTakesItsInterfaceAlongWhenItGoes)
{
    ItemViewAccessible::InstallFactory();
    for (const ViewCase& each : Views()) {
        SCOPED_TRACE(each.kind);
        std::unique_ptr<QAbstractItemView> view = each.make();
        view->model()->insertRows(0, 1);
        view->model()->insertColumns(0, view->model()->columnCount() == 0 ? 1 : 0);
        view->show();
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(view.get());
        QAccessibleInterface* cell = face->tableInterface()->cellAt(0, 0);
        ASSERT_NE(cell, nullptr);
        const QAccessible::Id viewId = QAccessible::uniqueId(face);
        view.reset();
        EXPECT_EQ(QAccessible::accessibleInterface(viewId), nullptr);
    }
}

namespace {

bool Showing(QAccessibleInterface& face)
{
    const QAccessible::State state = face.state();
    return !state.invisible && !state.offscreen;
}

} // namespace

// A view whose visible rows end exactly where its horizontal scroll bar starts, and whose
// visible columns end where its vertical bar starts: the next row lies under the one bar,
// the next column under the other. Only cells inside the visible rows show.
TEST(ItemViewAccessible, ACellUnderTheViewsScrollBarsIsNotShowing)
{
    ItemViewAccessible::InstallFactory();
    for (const ViewCase& each : Views()) {
        if (std::string_view(each.kind) == "list")
            continue; // one column, no horizontal bar to lie under
        SCOPED_TRACE(each.kind);
        const std::unique_ptr<QAbstractItemView> view = each.make();
        QAbstractItemModel& model = *view->model();
        model.insertColumns(model.columnCount(), 4 - model.columnCount());
        model.insertRows(0, 13);
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        constexpr int ColumnWidth = 100;
        for (int column = 0; column < 4; ++column) {
            if (auto* tree = qobject_cast<QTreeView*>(view.get()))
                tree->setColumnWidth(column, ColumnWidth);
            else
                static_cast<QTableView*>(view.get())->setColumnWidth(column, ColumnWidth);
        }
        view->resize(400, 300);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        const int rowHeight = view->visualRect(model.index(1, 0)).top() - view->visualRect(model.index(0, 0)).top();
        const QSize frame = view->size() - view->viewport()->size();
        view->resize(frame + QSize(2 * ColumnWidth, 5 * rowHeight));
        QApplication::processEvents();
        const QSize rows = view->viewport()->size();
        ASSERT_EQ(view->visualRect(model.index(5, 2)).topLeft(), QPoint(rows.width(), rows.height()));

        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(view.get());
        QAccessibleTableInterface* table = face->tableInterface();
        const QRect onScreen(view->mapToGlobal(QPoint(0, 0)), view->size());
        for (int row = 0; row <= 5; ++row) {
            for (int column = 0; column <= 2; ++column) {
                SCOPED_TRACE(testing::Message() << "row " << row << ", column " << column);
                QAccessibleInterface* cell = table->cellAt(row, column);
                ASSERT_NE(cell, nullptr);
                // Inside the view's rectangle all, most of it under a bar for the last row and column.
                EXPECT_TRUE(onScreen.intersects(cell->rect()));
                EXPECT_EQ(Showing(*cell), row < 5 && column < 2);
            }
        }
        // The column headers stand outside the rows and show.
        QAccessibleInterface* header = nullptr;
        for (int i = 0; i < face->childCount() && header == nullptr; ++i) {
            if (face->child(i)->role() == QAccessible::ColumnHeader)
                header = face->child(i);
        }
        ASSERT_NE(header, nullptr);
        EXPECT_TRUE(Showing(*header));
    }
}

// The current cell of a view is focused while the view has the focus, and only then: once
// the focus moves on, the control that has it is the one focused object of the window.
TEST(ItemViewAccessible, TheCurrentCellIsFocusedOnlyWhileItsViewHasTheFocus)
{
    ItemViewAccessible::InstallFactory();
    for (const ViewCase& each : Views()) {
        SCOPED_TRACE(each.kind);
        QWidget window;
        std::unique_ptr<QAbstractItemView> made = each.make();
        QAbstractItemView* view = made.release();
        view->setParent(&window);
        view->setGeometry(0, 0, 300, 200);
        auto* button = new QPushButton(QStringLiteral("Next"), &window);
        button->setObjectName(QStringLiteral("next"));
        button->setGeometry(0, 210, 80, 30);
        QAbstractItemModel& model = *view->model();
        model.insertColumns(model.columnCount(), 2 - model.columnCount());
        model.insertRows(0, 3);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        view->setFocus();
        view->setCurrentIndex(model.index(1, 0));

        QAccessibleInterface* cell = QAccessible::queryAccessibleInterface(view)->tableInterface()->cellAt(1, 0);
        ASSERT_NE(cell, nullptr);
        EXPECT_TRUE(cell->state().focused);
        button->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), button);
        EXPECT_FALSE(cell->state().focused);
        EXPECT_EQ(ovtest::FocusedObjects(window), QStringList { button->objectName() });
    }
}
