// Message boxes drawn by Qt.
#include "platform/gui/AnsiText.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/TitleRoom.h"

#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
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

    // The button the style names as default; a number past the box's buttons means the first.
    std::size_t defaultIndexOf(std::int32_t style, std::size_t buttons)
    {
        const auto index = static_cast<std::size_t>((style >> 8) & 0x0F);
        return index < buttons ? index : 0;
    }

    // A box only as wide as its text would have the window manager cut its title.
    void fitTitle(QMessageBox& box, const QString& title)
    {
        const int width = TitleRoom(box, title);
        auto* grid = qobject_cast<QGridLayout*>(box.layout());
        if (grid)
            grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                grid->columnCount());
    }

    class DesktopMessageBoxes final : public MessageBoxes {
    public:
        std::int32_t show(
            QWidget* owner, const std::string& text, const std::string& title, std::int32_t style) override
        {
            QMessageBox box(iconOf(style), FromAnsi(title), FromAnsi(text), QMessageBox::NoButton, owner);
            const auto choices = buttonsOf(style);
            for (const auto& [button, code] : choices)
                box.addButton(button);
            box.setDefaultButton(choices[defaultIndexOf(style, choices.size())].first);
            fitTitle(box, box.windowTitle());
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
