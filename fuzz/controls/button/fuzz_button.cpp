// Fuzz target: the button driven by arbitrary bytes. Every property takes values from
// the bytes (each enumeration's members, -1, one past its end, the 32-bit extremes or
// any number; colours of every kind; captions and pictures larger than the control),
// at sizes from 1 to 2,000 pixels and starting on each of the twelve shapes, then input
// events and a load from a property bag whose entries, pictures included, come from the
// bytes. The button must paint every state and cut every shape without failing, reading
// or writing outside its images, or hanging.
#include "controls/button/Button.h"
#include "controls/common/MemoryPropertyBag.h"

#include <QApplication>
#include <QMouseEvent>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>

namespace {

class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size)
        : m_data(data)
        , m_size(size)
    {
    }
    bool empty() const { return m_at >= m_size; }
    std::uint8_t byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    std::uint32_t u32()
    {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value = (value << 8) | byte();
        return value;
    }
    // A size: mostly small, now and then up to `large`.
    int size(int large) { return (byte() & 7) == 0 ? 1 + static_cast<int>(u32() % large) : 1 + byte() % 120; }
    // A value of an enumeration with `members` members, or one just outside it, or any.
    std::int32_t enumeration(std::int32_t members)
    {
        switch (byte() % 6) {
        case 0:
            return -1;
        case 1:
            return members;
        case 2:
            return std::numeric_limits<std::int32_t>::min();
        case 3:
            return std::numeric_limits<std::int32_t>::max();
        case 4:
            return static_cast<std::int32_t>(u32());
        default:
            return static_cast<std::int32_t>(byte() % members);
        }
    }
    QString text(int longest)
    {
        const int length = size(longest) - 1;
        QString text;
        for (int i = 0; i < length && !empty(); ++i)
            text += QChar(byte());
        return text;
    }
    QImage picture()
    {
        if (byte() % 3 == 0)
            return QImage();
        QImage picture(size(2500), size(2500), (byte() & 1) != 0 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        if (!picture.isNull())
            picture.fill(QColor::fromRgba(u32()));
        return picture;
    }
    QByteArray block()
    {
        QByteArray bytes;
        const int length = byte();
        for (int i = 0; i < length && !empty(); ++i)
            bytes.append(static_cast<char>(byte()));
        return bytes;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

void SetProperty(Button& b, Bytes& in)
{
    switch (in.byte() % 29) {
    case 0:
        b.setButtonShape(EnumButtonShape { in.enumeration(12) });
        break;
    case 1:
        b.setButtonStyle(EnumButtonStyle { in.enumeration(9) });
        break;
    case 2:
        b.setButtonStyleColors(EnumButtonStyleColors { in.enumeration(8) });
        break;
    case 3:
        b.setButtonTheme(EnumButtonTheme { in.enumeration(9) });
        break;
    case 4:
        b.setButtonType(EnumButtonType { in.enumeration(2) });
        break;
    case 5:
        b.setCaptionAlignment(EnumCaptionAlignment { in.enumeration(5) });
        break;
    case 6:
        b.setCaptionEffect(EnumCaptionEffect { in.enumeration(4) });
        break;
    case 7:
        b.setCaptionStyle(EnumCaptionStyle { in.enumeration(3) });
        break;
    case 8:
        b.setDropDown(EnumDropDown { in.enumeration(3) });
        break;
    case 9:
        b.setPictureAlignment(EnumPictureAlignment { in.enumeration(5) });
        break;
    case 10:
        b.setBackColor(in.u32());
        break;
    case 11:
        b.setBackColorPressed(in.u32());
        break;
    case 12:
        b.setBackColorHover(in.u32());
        break;
    case 13:
        b.setBorderColor(in.u32());
        break;
    case 14:
        b.setBorderColorPressed(in.u32());
        break;
    case 15:
        b.setBorderColorHover(in.u32());
        break;
    case 16:
        b.setForeColor(in.u32());
        break;
    case 17:
        b.setForeColorPressed(in.u32());
        break;
    case 18:
        b.setForeColorHover(in.u32());
        break;
    case 19:
        b.setEffectColor(in.u32());
        break;
    case 20:
        b.setCaption(in.text(3000));
        break;
    case 21:
        b.setFocusRect((in.byte() & 1) != 0);
        break;
    case 22:
        b.setValue((in.byte() & 1) != 0);
        break;
    case 23:
        b.setHandPointer((in.byte() & 1) != 0);
        break;
    case 24:
        b.setPicture(in.picture());
        break;
    case 25:
        b.setPictureGray((in.byte() & 1) != 0);
        break;
    case 26:
        b.setEnabled((in.byte() & 1) != 0);
        break;
    case 27: {
        QFont font(QStringLiteral("Tahoma"));
        font.setPixelSize(1 + in.byte() % 120);
        b.setFont(font);
        break;
    }
    default:
        b.resize(in.size(2000), in.size(2000));
        break;
    }
}

void Event(Button& b, Bytes& in)
{
    const QPointF at(static_cast<int>(in.u32() % 4100) - 50, static_cast<int>(in.u32() % 4100) - 50);
    const auto which = (in.byte() & 1) != 0 ? Qt::LeftButton : Qt::RightButton;
    auto mouse = [&](QEvent::Type type, Qt::MouseButtons held) {
        QMouseEvent event(
            type, at, b.mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : which, held, Qt::NoModifier);
        QApplication::sendEvent(&b, &event);
    };
    auto key = [&](QEvent::Type type) {
        const int keys[] = { Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_A, Qt::Key_Tab };
        QKeyEvent event(type, keys[in.byte() % 5], Qt::NoModifier, QStringLiteral(" "), (in.byte() & 1) != 0);
        QApplication::sendEvent(&b, &event);
    };
    switch (in.byte() % 9) {
    case 0:
        mouse(QEvent::MouseMove, {});
        break;
    case 1:
        mouse(QEvent::MouseButtonPress, which);
        break;
    case 2:
        mouse(QEvent::MouseButtonRelease, {});
        break;
    case 3:
        mouse(QEvent::MouseButtonDblClick, which);
        break;
    case 4:
        key(QEvent::KeyPress);
        break;
    case 5:
        key(QEvent::KeyRelease);
        break;
    case 6: {
        QFocusEvent focus((in.byte() & 1) != 0 ? QEvent::FocusIn : QEvent::FocusOut);
        QApplication::sendEvent(&b, &focus);
        break;
    }
    case 7: {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&b, &leave);
        break;
    }
    default: {
        QEnterEvent enter(at, at, b.mapToGlobal(at));
        QApplication::sendEvent(&b, &enter);
        break;
    }
    }
}

// Stored entries as a container might hold them: numbers, texts, truth words and bytes.
void Load(Button& b, Bytes& in)
{
    static const char* const keys[] = { "ButtonShape", "ButtonStyle", "ButtonStyleColors", "ButtonTheme", "ButtonType",
        "CaptionAlignment", "CaptionEffect", "CaptionStyle", "DropDown", "PictureAlignment", "BackColor",
        "BackColorPressed", "BackColorHover", "BorderColor", "BorderColorPressed", "BorderColorHover", "ForeColor",
        "ForeColorPressed", "ForeColorHover", "EffectColor", "Caption", "FocusRect", "Value", "HandPointer", "Picture",
        "PictureGray", "Enabled", "Font", "MouseIcon", "MousePointer" };
    MemoryPropertyBag bag;
    const int entries = in.byte() % 12;
    for (int i = 0; i < entries && !in.empty(); ++i) {
        const QString key = QLatin1String(keys[in.byte() % 30]);
        switch (in.byte() % 4) {
        case 0:
            bag.setRawEntry(key, static_cast<qlonglong>(static_cast<std::int64_t>(in.u32()) << (in.byte() % 33)));
            break;
        case 1:
            bag.setRawEntry(key, in.text(200));
            break;
        case 2:
            bag.setRawEntry(key, QStringLiteral("true"));
            break;
        default:
            bag.setRawEntry(key, in.block());
            break;
        }
    }
    b.ReadProperties(bag);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_button";
    static char* argv[] = { name, nullptr };
    static const bool offscreen = qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: the application must outlive Qt's own statics, which go at exit.
    static QApplication* app = new QApplication(argc, argv);
    // Font fallback notes for odd characters would drown the fuzzer's own output.
    static const QtMessageHandler quiet
        = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    (void)offscreen;
    (void)app;
    (void)quiet;

    Bytes in(data, size);
    auto button = std::make_unique<Button>(nullptr, QStringLiteral("Button1"));
    button->show();
    button->resize(in.size(2000), in.size(2000));
    // Every run starts on one of the twelve shapes, so each cut and outline gets its share.
    button->setButtonShape(EnumButtonShape { static_cast<std::int32_t>(in.byte() % 12) });
    for (int step = 0; step < 24 && !in.empty(); ++step) {
        const std::uint8_t kind = in.byte() % 8;
        if (kind < 4)
            SetProperty(*button, in);
        else if (kind < 7)
            Event(*button, in);
        else
            Load(*button, in);
    }
    return 0;
}
