// Font stand-ins with metrics close to the classic faces.
#include "shell/Fonts.h"

QFont shellFont(Face face, double points, bool bold, bool underline)
{
    QFont font;
    // Only the family depends on face. Size, bold and underline apply the same way to every face,
    // and the size stays fractional, so 8.25 points is kept as given.
    switch (face) {
    case Face::Arial:
        font.setFamily(QStringLiteral("Liberation Sans"));
        break;
    case Face::TimesNewRoman:
        font.setFamily(QStringLiteral("Liberation Serif"));
        break;
    case Face::LucidaConsole:
        font.setFamily(QStringLiteral("DejaVu Sans Mono"));
        break;
    }
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}
