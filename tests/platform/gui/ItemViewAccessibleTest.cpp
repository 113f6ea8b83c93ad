// The interface screen readers get for lists, trees and tables.
#include "platform/gui/ItemViewAccessible.h"
#include "tests/support/WarningRecorder.h"

#include <QListWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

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
