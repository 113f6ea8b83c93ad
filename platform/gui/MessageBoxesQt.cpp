// Message boxes drawn by Qt.
#include "platform/gui/AnsiText.h"
#include "platform/gui/MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <utility>
#include <vector>

namespace platform {

namespace {

    using Choice = std::pair<QMessageBox::StandardButton, std::int32_t>;

    std::vector<Choice> buttonsOf(std::int32_t style)
    {
        switch (style & 0x0F) {
        case vbOKCancel:
            return { { QMessageBox::Ok, vbOK }, { QMessageBox::Cancel, vbCancel } };
        case vbAbortRetryIgnore:
            return { { QMessageBox::Abort, vbAbort }, { QMessageBox::Retry, vbRetry },
                { QMessageBox::Ignore, vbIgnore } };
        case vbYesNoCancel:
            return { { QMessageBox::Yes, vbYes }, { QMessageBox::No, vbNo }, { QMessageBox::Cancel, vbCancel } };
        case vbYesNo:
            return { { QMessageBox::Yes, vbYes }, { QMessageBox::No, vbNo } };
        case vbRetryCancel:
            return { { QMessageBox::Retry, vbRetry }, { QMessageBox::Cancel, vbCancel } };
        default:
            return { { QMessageBox::Ok, vbOK } };
        }
    }

    QMessageBox::Icon iconOf(std::int32_t style)
    {
        switch (style & 0x70) {
        case vbCritical:
            return QMessageBox::Critical;
        case vbQuestion:
            return QMessageBox::Question;
        case vbExclamation:
            return QMessageBox::Warning;
        case vbInformation:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
        }
    }

    class DesktopMessageBoxes final : public MessageBoxes {
    public:
        std::int32_t show(const std::string& text, const std::string& title, std::int32_t style) override
        {
            QMessageBox box(
                iconOf(style), FromAnsi(title), FromAnsi(text), QMessageBox::NoButton, QApplication::activeWindow());
            const auto choices = buttonsOf(style);
            for (const auto& [button, code] : choices)
                box.addButton(button);
            box.setDefaultButton(choices.front().first);
            const auto pressed = static_cast<QMessageBox::StandardButton>(box.exec());
            for (const auto& [button, code] : choices) {
                if (button == pressed)
                    return code;
            }
            // Closed with the window's close box: the box's cancel answer, else its only or first one.
            return choices.back().second == vbCancel ? vbCancel : choices.front().second;
        }
    };

}

std::unique_ptr<MessageBoxes> MakeDesktopMessageBoxes() { return std::make_unique<DesktopMessageBoxes>(); }

} // namespace platform
