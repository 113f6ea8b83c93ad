// Button gallery: contact sheets of buttons, each tile drawn through the button's
// window mask over a checkerboard so that see-through parts show, written as PNG files
// into the folder given on the command line.
#include "controls/button/Button.h"
#include "controls/common/MemoryPropertyBag.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QPainter>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

const char* const StyleNames[]
    = { "Custom", "Visual", "Flat", "OverFlat", "Java", "XPOffice", "WinXp", "Vista", "Glass" };
const char* const ShapeNames[] = { "Rectangle", "RoundedRectangle", "Round", "Diamond", "Top_Triangle",
    "Left_Triangle", "Right_Triangle", "Down_Triangle", "top_Arrow", "Left_Arrow", "Right_Arrow", "Down_Arrow" };
const char* const FillNames[] = { "Transparent", "SingleColor", "Gradient_H", "Gradient_V", "TubeCenter_H",
    "TubeTopBottom_H", "TubeCenter_V", "TubeTopBottom_V" };

constexpr int Gap = 6;
constexpr int LabelHeight = 14;

struct Tile {
    QString label;
    QSize size;
    // Sets the button up; runs after the button is shown at its size.
    std::function<void(Button&)> setUp;
};

void Send(Button& button, QEvent::Type type, QPoint at, Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(at), button.mapToGlobal(QPointF(at)),
        type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(&button, &event);
}

void Hover(Button& button) { Send(button, QEvent::MouseMove, { button.width() / 2, button.height() / 2 }, {}); }

void Press(Button& button)
{
    Hover(button);
    Send(button, QEvent::MouseButtonPress, { button.width() / 2, button.height() / 2 }, Qt::LeftButton);
}

void Focus(Button& button)
{
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(&button, &in);
}

QImage Checkerboard(QSize size)
{
    QImage board(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x)
            board.setPixel(x, y, ((x / 6 + y / 6) % 2) != 0 ? qRgb(204, 204, 204) : qRgb(255, 255, 255));
    }
    return board;
}

// A row-major sheet of tiles, `columns` wide.
bool WriteSheet(const QDir& folder, const QString& name, int columns, const std::vector<Tile>& tiles)
{
    int cellWidth = 0, cellHeight = 0;
    for (const auto& tile : tiles) {
        cellWidth = std::max(cellWidth, tile.size.width());
        cellHeight = std::max(cellHeight, tile.size.height());
    }
    cellWidth = std::max(cellWidth, 96) + Gap;
    cellHeight += LabelHeight + Gap;
    const int rows = (static_cast<int>(tiles.size()) + columns - 1) / columns;
    QImage sheet(Gap + columns * cellWidth, Gap + rows * cellHeight, QImage::Format_RGB32);
    sheet.fill(QColor(96, 96, 96));
    QPainter painter(&sheet);
    QFont labelFont = QApplication::font();
    labelFont.setPixelSize(10);
    painter.setFont(labelFont);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const QPoint at(
            Gap + static_cast<int>(i % columns) * cellWidth, Gap + static_cast<int>(i / columns) * cellHeight);
        auto button = std::make_unique<Button>(nullptr, QStringLiteral("Button1"));
        button->show();
        button->resize(tiles[i].size);
        tiles[i].setUp(*button);
        const QRect area(at, button->size());
        painter.drawImage(at, Checkerboard(button->size()));
        painter.save();
        if (!button->mask().isEmpty())
            painter.setClipRegion(button->mask().translated(at));
        painter.drawImage(at, button->faceImage());
        painter.restore();
        painter.setPen(Qt::white);
        painter.drawText(QRect(at.x(), area.bottom() + 1, cellWidth - Gap, LabelHeight),
            Qt::AlignLeft | Qt::AlignVCenter, tiles[i].label);
    }
    painter.end();
    const QString file = folder.filePath(name + QStringLiteral(".png"));
    if (!sheet.save(file)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return false;
    }
    return true;
}

std::vector<Tile> Fills()
{
    std::vector<Tile> tiles;
    for (int style = 0; style <= 8; ++style) {
        for (int fill = 0; fill <= 7; ++fill) {
            tiles.push_back({ QStringLiteral("%1 %2").arg(StyleNames[style], FillNames[fill]), { 96, 34 },
                [style, fill](Button& b) {
                    b.setButtonStyle(EnumButtonStyle { style });
                    b.setButtonStyleColors(EnumButtonStyleColors { fill });
                    if (style == 0) {
                        b.setBackColor(0x00C08040);
                        b.setBackColorPressed(0x00F0E0D0);
                        b.setBorderColor(0x00804020);
                    }
                    b.setCaption(QString::fromLatin1(StyleNames[style]));
                } });
        }
    }
    return tiles;
}

struct State {
    const char* name;
    std::function<void(Button&)> apply;
};

std::vector<Tile> States()
{
    const State states[] = {
        { "rest", [](Button&) {} },
        { "hover", Hover },
        { "pressed", Press },
        { "focused", Focus },
        { "disabled", [](Button& b) { b.setEnabled(false); } },
        { "checked",
            [](Button& b) {
                b.setButtonType(EnumButtonType::CheckBox);
                b.setValue(true);
            } },
    };
    std::vector<Tile> tiles;
    for (int style = 0; style <= 8; ++style) {
        for (const auto& state : states) {
            tiles.push_back({ QStringLiteral("%1 %2").arg(StyleNames[style], state.name), { 96, 34 },
                [style, apply = state.apply](Button& b) {
                    b.setButtonStyle(EnumButtonStyle { style });
                    b.setButtonTheme(style == 0 ? EnumButtonTheme::XpBlue : EnumButtonTheme::NoTheme);
                    b.setCaption(QString::fromLatin1(StyleNames[style]));
                    apply(b);
                } });
        }
    }
    return tiles;
}

// Every style in every state of one shape, without a caption so the outline shows whole.
std::vector<Tile> Shape(int shape)
{
    const State states[] = {
        { "rest", [](Button&) {} },
        { "hover", Hover },
        { "pressed", Press },
        { "focused", Focus },
        { "pressed focused",
            [](Button& b) {
                Focus(b);
                Press(b);
            } },
        { "disabled", [](Button& b) { b.setEnabled(false); } },
    };
    std::vector<Tile> tiles;
    const QSize size = shape == 1 ? QSize(96, 40) : QSize(64, 64);
    for (int style = 0; style <= 8; ++style) {
        for (const auto& state : states) {
            tiles.push_back({ QStringLiteral("%1 %2").arg(StyleNames[style], state.name), size,
                [shape, style, apply = state.apply](Button& b) {
                    b.setButtonShape(EnumButtonShape { shape });
                    b.setButtonStyle(EnumButtonStyle { style });
                    b.setButtonTheme(style == 0 ? EnumButtonTheme::XpBlue : EnumButtonTheme::NoTheme);
                    b.setCaption(QString());
                    apply(b);
                } });
        }
    }
    return tiles;
}

// A 32 x 32 picture with a see-through background: a disc in four colours.
QImage Picture()
{
    QImage picture(32, 32, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    const QColor quarters[] = { QColor(220, 40, 40), QColor(40, 160, 40), QColor(40, 80, 220), QColor(240, 200, 0) };
    for (int i = 0; i < 4; ++i) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(quarters[i]);
        painter.drawPie(QRect(2, 2, 28, 28), i * 90 * 16, 90 * 16);
    }
    return picture;
}

std::vector<Tile> CaptionsAndPictures()
{
    std::vector<Tile> tiles;
    const char* alignments[] = { "Top", "Left", "Center", "Right", "Bottom" };
    for (int a = 0; a <= 4; ++a) {
        tiles.push_back({ QStringLiteral("caption %1").arg(alignments[a]), { 110, 50 }, [a](Button& b) {
                             b.setCaptionAlignment(EnumCaptionAlignment { a });
                             b.setCaption(QStringLiteral("Caption"));
                         } });
    }
    const char* effects[] = { "Default", "Raised", "Sunken", "Outline" };
    for (int e = 0; e <= 3; ++e) {
        tiles.push_back({ QStringLiteral("effect %1").arg(effects[e]), { 110, 50 }, [e](Button& b) {
                             b.setButtonStyle(EnumButtonStyle::Glass);
                             b.setButtonTheme(EnumButtonTheme::BlueColor);
                             b.setCaptionEffect(EnumCaptionEffect { e });
                             b.setForeColor(0x0000D7FF);
                             b.setEffectColor(0x00FFFFFF);
                             b.setCaption(QStringLiteral("Effect"));
                         } });
    }
    tiles.push_back({ QStringLiteral("HorizontalFill"), { 110, 50 }, [](Button& b) {
                         b.setCaptionStyle(EnumCaptionStyle::HorizontalFill);
                         b.setFont(QFont(QStringLiteral("Tahoma"), 12, QFont::Bold));
                         b.setCaption(QStringLiteral("Across"));
                     } });
    tiles.push_back({ QStringLiteral("VerticalFill"), { 110, 50 }, [](Button& b) {
                         b.setCaptionStyle(EnumCaptionStyle::VerticalFill);
                         b.setFont(QFont(QStringLiteral("Tahoma"), 16, QFont::Bold));
                         b.setCaption(QStringLiteral("Down"));
                     } });
    for (int a = 0; a <= 4; ++a) {
        tiles.push_back({ QStringLiteral("picture %1").arg(alignments[a]), { 110, 50 }, [a](Button& b) {
                             b.setButtonStyle(EnumButtonStyle::Vista);
                             b.setPictureAlignment(EnumPictureAlignment { a });
                             b.setPicture(Picture());
                             b.setCaption(QString());
                         } });
    }
    tiles.push_back({ QStringLiteral("PictureGray"), { 110, 50 }, [](Button& b) {
                         b.setPicture(Picture());
                         b.setPictureGray(true);
                         b.setPictureAlignment(EnumPictureAlignment::LeftPicture);
                         b.setCaptionAlignment(EnumCaptionAlignment::RightCaption);
                         b.setCaption(QStringLiteral("Grey"));
                     } });
    tiles.push_back({ QStringLiteral("picture disabled"), { 110, 50 }, [](Button& b) {
                         b.setPicture(Picture());
                         b.setPictureAlignment(EnumPictureAlignment::LeftPicture);
                         b.setCaptionAlignment(EnumCaptionAlignment::RightCaption);
                         b.setCaption(QStringLiteral("Off"));
                         b.setEnabled(false);
                     } });
    tiles.push_back({ QStringLiteral("LeftDropDown"), { 110, 34 }, [](Button& b) {
                         b.setDropDown(EnumDropDown::LeftDropDown);
                         b.setCaption(QStringLiteral("Menu"));
                     } });
    tiles.push_back({ QStringLiteral("RightDropDown"), { 110, 34 }, [](Button& b) {
                         b.setButtonStyle(EnumButtonStyle::WinXp);
                         b.setDropDown(EnumDropDown::RightDropDown);
                         b.setCaption(QStringLiteral("Menu"));
                     } });
    tiles.push_back({ QStringLiteral("Java focused"), { 110, 34 }, [](Button& b) {
                         b.setButtonStyle(EnumButtonStyle::Java);
                         b.setCaption(QStringLiteral("Java"));
                         Focus(b);
                     } });
    return tiles;
}

// The buttons of the browsing desktop and the process manager, loaded from the settings
// those programs store with them.
std::vector<Tile> ToolButtons()
{
    struct Look {
        const char* label;
        QSize size;
        std::vector<std::pair<const char*, QVariant>> entries;
        bool picture = false;
    };
    auto colours = [](int back, int pressed, int hover, bool bordersEqual) {
        std::vector<std::pair<const char*, QVariant>> entries
            = { { "BackColor", back }, { "BackColorPressed", pressed }, { "BackColorHover", hover } };
        if (bordersEqual) {
            entries.insert(entries.end(),
                { { "BorderColor", back }, { "BorderColorPressed", pressed }, { "BorderColorHover", hover } });
        }
        return entries;
    };
    auto with = [](std::vector<std::pair<const char*, QVariant>> entries,
                    std::vector<std::pair<const char*, QVariant>> more) {
        entries.insert(entries.end(), more.begin(), more.end());
        return entries;
    };
    const QFont times(QStringLiteral("Times New Roman"));
    const QFont tahoma(QStringLiteral("Tahoma"));
    const Look looks[] = {
        { "desktop bar", { 400, 33 },
            with(colours(0x578B2E, 0x80CD43, 0x9FFF54, true),
                { { "ButtonStyle", 8 }, { "ButtonTheme", 7 }, { "CaptionAlignment", 1 }, { "Caption", QString() } }) },
        { "Start", { 73, 33 },
            with(colours(0xB5A09D, 0xECE7E6, 0xF7F5F4, true),
                { { "ButtonStyle", 8 }, { "ButtonTheme", 3 }, { "ButtonStyleColors", 7 }, { "CaptionAlignment", 1 },
                    { "PictureAlignment", 3 }, { "EffectColor", 0x88A034 }, { "Font", times },
                    { "Caption", QStringLiteral("Start") } }),
            true },
        { "Open Music Player", { 209, 33 },
            with(colours(0x02C5F5, 0xAFEFFE, 0xE2F9FF, true),
                { { "ButtonStyle", 8 }, { "ButtonTheme", 5 }, { "Font", tahoma },
                    { "Caption", QStringLiteral("Open Music Player") } }) },
        { "Exit", { 81, 41 },
            with(colours(0x8B4027, 0xCD5F3A, 0xFF7648, true),
                { { "ButtonStyle", 8 }, { "ButtonTheme", 8 }, { "Font", tahoma },
                    { "Caption", QStringLiteral("Exit") } }) },
        { "Open (music)", { 81, 25 },
            { { "ButtonStyle", 4 }, { "ButtonTheme", 3 }, { "BackColorPressed", 0x999999 },
                { "BorderColor", static_cast<int>(0x80000010) }, { "BorderColorPressed", static_cast<int>(0x80000010) },
                { "BorderColorHover", static_cast<int>(0x80000010) }, { "Caption", QStringLiteral("Open") } } },
        { "Back (browser)", { 73, 33 },
            with(colours(0, 0, 0, true),
                { { "ButtonStyle", 8 }, { "ButtonTheme", 1 }, { "ForeColor", 0x88A034 }, { "EffectColor", 0x81A738 },
                    { "Font", times }, { "Caption", QStringLiteral("Back") } }) },
        { "Kill (processes)", { 105, 33 },
            with(colours(0x02C5F5, 0xAFEFFE, 0xE2F9FF, true),
                { { "ButtonStyle", 8 }, { "ButtonStyleColors", 3 }, { "ButtonTheme", 5 },
                    { "Caption", QStringLiteral("Kill") } }) },
    };
    std::vector<Tile> tiles;
    for (const auto& look : looks) {
        for (const char* state : { "", " hover", " pressed" }) {
            tiles.push_back(
                { QString::fromLatin1(look.label) + QLatin1String(state), look.size, [look, state](Button& b) {
                     MemoryPropertyBag bag;
                     for (const auto& [key, value] : look.entries)
                         bag.setRawEntry(QLatin1String(key), value);
                     if (look.picture)
                         bag.setRawEntry(QStringLiteral("Picture"), QVariant::fromValue(Picture()));
                     b.ReadProperties(bag);
                     if (std::string_view(state) == " hover")
                         Hover(b);
                     else if (std::string_view(state) == " pressed")
                         Press(b);
                 } });
        }
    }
    return tiles;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString target = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("gallery/button");
    QDir folder;
    if (!folder.mkpath(target)) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(target));
        return 1;
    }
    folder.setPath(target);
    bool ok = WriteSheet(folder, QStringLiteral("fills"), 8, Fills());
    ok = WriteSheet(folder, QStringLiteral("states"), 6, States()) && ok;
    ok = WriteSheet(folder, QStringLiteral("captions-pictures"), 5, CaptionsAndPictures()) && ok;
    ok = WriteSheet(folder, QStringLiteral("tool-buttons"), 3, ToolButtons()) && ok;
    for (int shape = 1; shape <= 11; ++shape)
        ok = WriteSheet(folder, QStringLiteral("shape-%1").arg(ShapeNames[shape]), 6, Shape(shape)) && ok;
    return ok ? 0 : 1;
}
