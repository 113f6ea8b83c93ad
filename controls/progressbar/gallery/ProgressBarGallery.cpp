// Progress bar gallery: paints the bar in every theme, horizontal and vertical, and
// writes each picture as a PNG into the folder given on the command line.
#include "controls/progressbar/ProgressBar.h"

#include <QApplication>
#include <QDir>
#include <cstdio>

namespace {

// A theme to draw and the name its files are saved under.
struct Sample {
    U_Themes theme;
    const char* name;
};

// All ten themes, Custome included; it paints from the two custom colours that WriteSample sets.
constexpr Sample Themes[] = { { U_Themes::IceOrange, "IceOrange" }, { U_Themes::IceYellow, "IceYellow" },
    { U_Themes::IceGreen, "IceGreen" }, { U_Themes::IceCyan, "IceCyan" }, { U_Themes::IceBangel, "IceBangel" },
    { U_Themes::IcePurple, "IcePurple" }, { U_Themes::IceRed, "IceRed" }, { U_Themes::IceBlue, "IceBlue" },
    { U_Themes::Vista, "Vista" }, { U_Themes::Custome, "Custome" } };

// Paints one bar, 295 x 25 when horizontal and 40 x 160 when vertical, at value 60 with percentage
// text. Saves it as "<name>-horizontal.png" or "<name>-vertical.png" and returns false when the
// save fails.
bool WriteSample(const QDir& folder, const Sample& sample, U_OrientationsS orientation)
{
    ProgressBar bar;
    const bool horizontal = orientation == U_OrientationsS::Horizontal;
    bar.resize(horizontal ? 295 : 40, horizontal ? 25 : 160);
    bar.setTheme(sample.theme);
    // Every sample gets the custom colours, but only the Custome theme uses them.
    bar.setPBSCustomeColor1(0x3C8C00);
    bar.setPBSCustomeColor2(0x503C28);
    bar.setOrientations(orientation);
    bar.setValue(60);
    bar.setTextStyle(U_TextStyles::PBPercentage);
    const QString file = folder.filePath(
        QStringLiteral("%1-%2.png").arg(QLatin1String(sample.name), horizontal ? "horizontal" : "vertical"));
    if (!bar.image().save(file)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Uses the folder given as the first argument, else gallery/progressbar under the working
    // directory; mkpath also makes any missing parents.
    const QString target = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("gallery/progressbar");
    QDir folder;
    if (!folder.mkpath(target)) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(target));
        return 1;
    }
    folder.setPath(target);
    bool ok = true;
    for (const auto& sample : Themes) {
        // WriteSample comes before && so that every picture is still tried after a failure, while
        // ok stays false once any write has failed.
        ok = WriteSample(folder, sample, U_OrientationsS::Horizontal) && ok;
        ok = WriteSample(folder, sample, U_OrientationsS::Vertical) && ok;
    }
    return ok ? 0 : 1;
}
