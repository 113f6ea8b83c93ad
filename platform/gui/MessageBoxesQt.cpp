// Message boxes drawn by Qt.
#include "platform/gui/AnsiText.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/TitleRoom.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QScreen>
#include <QSpacerItem>
#include <QStringList>
#include <QStyle>
#include <algorithm>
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

    // A line whose unbroken runs (a path) may wrap between the folders: the box wraps a
    // run wider than itself at any character, and its label then runs past its right
    // edge. An invisible break goes after each separator of such a run, and after every
    // character of a run with none.
    QString breakable(const QString& line, const QFontMetrics& metrics, int rowWidth)
    {
        const QChar mayBreak(0x200B);
        QStringList runs = line.split(QLatin1Char(' '));
        for (QString& run : runs) {
            if (metrics.horizontalAdvance(run) <= rowWidth)
                continue;
            const bool separated = run.contains(QLatin1Char('\\')) || run.contains(QLatin1Char('/'));
            QString broken;
            for (const QChar c : run) {
                broken += c;
                if (!separated || c == QLatin1Char('\\') || c == QLatin1Char('/'))
                    broken += mayBreak;
            }
            run = broken;
        }
        return runs.join(QLatin1Char(' '));
    }

    // The rows a line takes, wrapped at its words (and its breaks) at the given width.
    int rowsOf(const QString& line, const QFontMetrics& metrics, int rowWidth)
    {
        const QRect wrapped = metrics.boundingRect(QRect(0, 0, rowWidth, 1 << 24), Qt::TextWordWrap, line);
        return std::max(1, (wrapped.height() + metrics.lineSpacing() - 1) / std::max(1, metrics.lineSpacing()));
    }

    // The text as a box shows it, wrapping at most rowWidth wide on a screen this high. A
    // box grows with its text and would put its buttons off the screen: a line too long
    // for a few rows (a deep path) is cut in its middle, where it says least, and a text
    // of too many rows loses the lines of its middle, leaving room for the title, the
    // buttons and the details that then hold the whole text. The text of a box that fits
    // is kept as it shows.
    QString fittedText(const QString& text, const QFontMetrics& metrics, int rowWidth, int screenHeight)
    {
        constexpr int RowsPerLine = 8;
        constexpr int FrameRows = 8;
        constexpr int DetailsRows = 8;
        rowWidth = std::max(metrics.averageCharWidth() * 10, rowWidth);
        const int rows = std::max(RowsPerLine, screenHeight / std::max(1, metrics.lineSpacing()) - FrameRows);
        QStringList lines = text.split(QLatin1Char('\n'));
        int total = 0;
        for (QString& line : lines) {
            line = breakable(line, metrics, rowWidth);
            if (rowsOf(line, metrics, rowWidth) > RowsPerLine) {
                line.remove(QChar(0x200B));
                line = breakable(
                    metrics.elidedText(line, Qt::ElideMiddle, rowWidth * (RowsPerLine - 1)), metrics, rowWidth);
            }
            total += rowsOf(line, metrics, rowWidth);
        }
        if (total <= rows)
            return lines.join(QLatin1Char('\n'));
        // Lines are kept from the start and from the end in turn, around one row that says
        // lines were left out, while they fit.
        QStringList head;
        QStringList tail;
        int used = 1;
        qsizetype first = 0;
        qsizetype last = lines.size() - 1;
        for (bool fromStart = true; first <= last; fromStart = !fromStart) {
            const QString& next = fromStart ? lines[first] : lines[last];
            used += rowsOf(next, metrics, rowWidth);
            if (used > std::max(1, rows - DetailsRows))
                break;
            if (fromStart)
                head.push_back(lines[first++]);
            else
                tail.push_front(lines[last--]);
        }
        return (head + QStringList { QString(QChar(0x2026)) } + tail).join(QLatin1Char('\n'));
    }

    class DesktopMessageBoxes final : public MessageBoxes {
    public:
        std::int32_t show(
            QWidget* owner, const std::string& text, const std::string& title, std::int32_t style) override
        {
            const QString whole = FromAnsi(text);
            QMessageBox box(iconOf(style), FromAnsi(title), whole, QMessageBox::NoButton, owner);
            // A box wraps its text about as wide as half the screen, at most 500 pixels,
            // less its icon and margins.
            const QRect screen = box.screen()->availableGeometry();
            const int rowWidth = std::min(screen.width() / 2, 500)
                - box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box)
                - 4 * box.fontMetrics().height();
            const QString shown = fittedText(whole, box.fontMetrics(), rowWidth, screen.height());
            box.setText(shown);
            // What was cut stays at hand, to read, to copy and for a screen reader.
            if (QString(shown).remove(QChar(0x200B)) != whole)
                box.setDetailedText(whole);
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
