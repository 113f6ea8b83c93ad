// The mask character comes from the style sheet, so the box keeps its own style.
#include "tools/folder-locker/PasswordBox.h"

#include "platform/gui/Twips.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>

namespace PasswordBox {

QLineEdit* Make(QDialog& dialog, const char* objectName, const QString& label, int top)
{
    auto* box = new QLineEdit(&dialog);
    box->setObjectName(QString::fromLatin1(objectName));
    box->setStyleSheet(QStringLiteral("lineedit-password-character: 43"));
    ShowPlain(*box, false);
    box->setGeometry(8, top + 18, px(2760) - 16, 22);
    auto* caption = new QLabel(label, &dialog);
    caption->setBuddy(box);
    caption->setGeometry(8, top, px(2760) - 16, 16);
    return box;
}

void ShowPlain(QLineEdit& box, bool plain) { box.setEchoMode(plain ? QLineEdit::Normal : QLineEdit::Password); }

} // namespace PasswordBox
