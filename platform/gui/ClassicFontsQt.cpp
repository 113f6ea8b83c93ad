// The classic faces and their free stand-ins.
#include "platform/gui/ClassicFonts.h"

#include <QApplication>
#include <array>

namespace platform {

namespace {

    // One row per face: the classic family name, the free family that stands in for it, and a
    // second free family tried when the first free one is missing too.
    struct StandIn {
        Face face;
        const char* classic;
        const char* free;
        const char* fallback;
    };

    constexpr std::array<StandIn, 5> StandIns { {
        { Face::Tahoma, "Tahoma", "Liberation Sans", "DejaVu Sans" },
        { Face::MsSansSerif, "MS Sans Serif", "Liberation Sans", "DejaVu Sans" },
        { Face::Arial, "Arial", "Liberation Sans", "DejaVu Sans" },
        { Face::TimesNewRoman, "Times New Roman", "Liberation Serif", "DejaVu Serif" },
        { Face::LucidaConsole, "Lucida Console", "DejaVu Sans Mono", "Liberation Mono" },
    } };

    // Linear search over the five rows; a face with no row gets the first row rather than failing.
    const StandIn& standInOf(Face face)
    {
        for (const auto& standIn : StandIns) {
            if (standIn.face == face)
                return standIn;
        }
        return StandIns.front();
    }

    QStringList familiesOf(const StandIn& standIn)
    {
        // Order is preference: the font tries the classic family first and only then falls back
        // along the list.
        return { QString::fromLatin1(standIn.classic), QString::fromLatin1(standIn.free),
            QString::fromLatin1(standIn.fallback) };
    }

} // namespace

QFont ClassicFont(Face face, double points, bool bold, bool underline)
{
    QFont font;
    font.setFamilies(familiesOf(standInOf(face)));
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setUnderline(underline);
    return font;
}

QFont FormsFont() { return ClassicFont(Face::Tahoma, 8.25); }

void UseFormsFont()
{
    for (const auto& standIn : StandIns) {
        // Substitutions also reach fonts that name a classic family on its own, without this
        // families list, such as a face set by name elsewhere.
        QFont::insertSubstitutions(QString::fromLatin1(standIn.classic),
            { QString::fromLatin1(standIn.free), QString::fromLatin1(standIn.fallback) });
    }
    // Set after the substitutions so the application font resolves through them; widgets made
    // afterwards take it as their default.
    QApplication::setFont(FormsFont());
}

} // namespace platform
