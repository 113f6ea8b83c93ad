// A dialog made here rather than by Qt's static helpers, so that its columns can be fitted
// before it is shown; the desktop's own dialog is still used where the desktop has one.
#include "platform/gui/FileDialogs.h"

#include <QHeaderView>
#include <QTimer>
#include <QTreeView>

namespace platform {

void FitDetailColumns(QFileDialog& dialog)
{
    auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (details == nullptr || details->header() == nullptr)
        return;
    QHeaderView& header = *details->header();
    header.setStretchLastSection(false);
    header.setSectionResizeMode(QHeaderView::ResizeToContents);
    header.setSectionResizeMode(0, QHeaderView::Stretch);
}

QStringList ChooseInFileDialog(const FileDialogRequest& request)
{
    QFileDialog dialog(request.owner, request.title, request.folder, request.filters);
    dialog.setFileMode(request.mode);
    if (request.mode == QFileDialog::Directory)
        dialog.setOption(QFileDialog::ShowDirsOnly);
    // Qt makes the dialog's widgets as it is shown.
    QTimer::singleShot(0, &dialog, [&dialog] { FitDetailColumns(dialog); });
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

} // namespace platform
