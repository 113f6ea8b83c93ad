#pragma once
// The desktop's file and folder dialogs, modal over the window that asks. In the dialog
// Qt draws itself, the details view's columns are as wide as what they show, the name
// taking the room that is left.
#include <QFileDialog>
#include <QString>
#include <QStringList>

class QWidget;

namespace platform {

struct FileDialogRequest {
    QWidget* owner = nullptr;
    QString title;
    QString folder;
    // ExistingFile, ExistingFiles or Directory.
    QFileDialog::FileMode mode = QFileDialog::ExistingFile;
    // Qt's filter list, ";;" between filters; empty for all files.
    QString filters;
};

// What the user chose; empty when the dialog was cancelled.
QStringList ChooseInFileDialog(const FileDialogRequest& request);

// Makes the details view's columns fit, once the dialog is shown.
void FitDetailColumns(QFileDialog& dialog);

} // namespace platform
