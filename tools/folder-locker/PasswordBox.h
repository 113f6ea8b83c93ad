#pragma once
// The password boxes of both dialogs: "+" for every character and a label with its
// access key.
#include <QString>

class QDialog;
class QLineEdit;

namespace PasswordBox {

// A box below its label, at the given pixel row.
QLineEdit* Make(QDialog& dialog, const char* objectName, const QString& label, int top);
void ShowPlain(QLineEdit& box, bool plain);

} // namespace PasswordBox
