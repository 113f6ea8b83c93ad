// A file's icon at the size asked for by the call, and its names.
#include "tools/process-manager/clsGetIcon.h"
#include "platform/icons/ShellIcons.h"
#include "tests/support/PeImageBuilder.h"
#include "tests/support/SandboxDrive.h"
#include "tests/support/TempFolder.h"

#include <QIcon>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// Fixture for the icon tests: it gives each test a sandbox drive and a fake icon provider that
// records every size it is asked for, so a test can check which size each call chose.
class GetIcon : public ::testing::Test {
protected:
    ovtest::SandboxDrive drive;
    std::vector<int> sizes;
    GetIcon()
    {
        // The fake provider returns a square whose side equals the requested size, in the colour
        // 0x123456, with an all-zero mask except at the first pixel.
        platform::SetFileIconProvider([this](const std::filesystem::path&, int size) {
            sizes.push_back(size);
            const auto pixels = static_cast<std::size_t>(size * size);
            std::vector<std::uint8_t> mask(pixels, 0);
            mask[0] = 1; // the top-left pixel lets what lies underneath through
            return std::optional(
                platform::IconImage { size, size, std::vector<std::uint32_t>(pixels, 0x123456), mask, false });
        });
    }
    // Clearing the provider on teardown keeps this fake out of later tests that use the real icon
    // lookup.
    ~GetIcon() override { platform::SetFileIconProvider({}); }
};

TEST_F(GetIcon, TheCallsIconTypeChoosesTheSizeWhateverTheObjectHolds)
{
    const auto file = drive.write("notes.txt", "text");
    clsGetIcon icons;
    icons.IconType = 0;
    // IconType on the object is 0, but the argument 1 gives 16×16. The argument picks the size: 1
    // gives 16 and 0 gives 32.
    const QImage small = icons.Icon(file, 1);
    ASSERT_EQ(small.size(), QSize(16, 16));
    // Where the mask is 0, the colour 0x123456 comes back opaque (alpha 0xFF). The set mask bit at
    // (0,0) comes back fully transparent.
    EXPECT_EQ(small.pixel(5, 5), 0xFF123456u);
    EXPECT_EQ(qAlpha(small.pixel(0, 0)), 0);
    icons.IconType = 1;
    EXPECT_EQ(icons.Icon(file, 0).size(), QSize(32, 32));
    icons.File = file;
    // The argument-less form reads the path from File and still gives 16×16, even though IconType
    // is now 1.
    EXPECT_EQ(icons.Icon().size(), QSize(16, 16));
    // The sizes 16, 32, 16 arrive in call order, so each Icon call asked the provider exactly
    // once, at the size it chose.
    EXPECT_EQ(sizes, (std::vector<int> { 16, 32, 16 }));
}

TEST_F(GetIcon, AMissingFileHasNoIconAndNoNames)
{
    clsGetIcon icons;
    // A path that does not exist gives a null image and empty names rather than an error.
    EXPECT_TRUE(icons.Icon(ovtest::SandboxDrive::win("missing.txt"), 1).isNull());
    EXPECT_TRUE(icons.DisplayName(ovtest::SandboxDrive::win("missing.txt")).isEmpty());
    EXPECT_TRUE(icons.TypeName(ovtest::SandboxDrive::win("missing.txt")).isEmpty());
    const auto file = drive.write("dir\\notes.txt", "text");
    // DisplayName is only the last path component: "notes.txt", not the dir it sits in.
    EXPECT_EQ(icons.DisplayName(file), "notes.txt");
    EXPECT_FALSE(icons.TypeName(file).isEmpty());
}

// An icon theme of its own whose folder-open and link emblem are plain squares.
class IconTheme {
public:
    // The current theme search paths and theme name are saved in the initializer list, before the
    // body replaces them, so the destructor can put them back.
    IconTheme()
        : m_searchPaths(QIcon::themeSearchPaths())
        , m_name(QIcon::themeName())
    {
        const auto theme = m_folder.path() / "test-theme";
        std::filesystem::create_directories(theme / "16x16");
        // A minimal index.theme with one fixed 16-pixel directory is enough for the theme lookup
        // to find the two PNGs written next.
        std::ofstream(theme / "index.theme") << "[Icon Theme]\nName=Test\nDirectories=16x16\n\n[16x16]\nSize=16\nType=Fixed\n";
        square(Qt::green).save(QString::fromStdString((theme / "16x16" / "folder-open.png").string()));
        square(Qt::red).save(QString::fromStdString((theme / "16x16" / "emblem-symbolic-link.png").string()));
        // The search path holds only the temporary folder, so "test-theme" is resolved from the
        // files just written.
        QIcon::setThemeSearchPaths({ QString::fromStdString(m_folder.path().string()) });
        QIcon::setThemeName(QStringLiteral("test-theme"));
    }
    ~IconTheme()
    {
        QIcon::setThemeName(m_name);
        QIcon::setThemeSearchPaths(m_searchPaths);
    }
    // Returns a 16×16 opaque image of one colour. It is used both to write the theme files and as
    // an expected picture.
    static QImage square(Qt::GlobalColor colour)
    {
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(colour);
        return image;
    }

private:
    // The folder is declared before the saved settings. The destructor body restores the theme
    // before any member is destroyed, so the folder is removed only after the theme no longer
    // points at it.
    ovtest::TempFolder m_folder;
    QStringList m_searchPaths;
    QString m_name;
};

// Patches the builder's image at optional-header offset 48 with major and minor as little-endian
// 16-bit words, and at offset 68 with the subsystem's low byte. For example, (3, 5, 1) writes
// {5,0,1,0} at 0xC8 and {3,0} at 0xDC.
std::vector<std::uint8_t> PeWithSubsystem(std::uint16_t subsystem, std::uint8_t major, std::uint8_t minor)
{
    // The optional header starts 24 bytes after the header at 0x80.
    return ovtest::PeImageBuilder()
        .patch(0x80 + 24 + 48, { major, 0, minor, 0 })
        .patch(0x80 + 24 + 68, { static_cast<std::uint8_t>(subsystem), 0 })
        .build();
}

} // namespace

TEST_F(GetIcon, ExeTypeTellsWindowedDosAndConsoleProgramsFromTheirImageHeader)
{
    // A bare DOS image is the two-byte MZ signature padded with zeros to 64 bytes. Its new-header
    // offset at 0x3C is therefore 0.
    std::vector<std::uint8_t> dos { 'M', 'Z' };
    dos.resize(0x40);
    std::vector<std::uint8_t> ne = dos;
    // The NE image reuses that header, points the offset at 0x3C to 0x40, and puts an "NE"
    // signature there, followed by two set bytes at 0x3E and 0x3F of that header.
    ne[0x3C] = 0x40;
    ne.resize(0x40 + 0x40);
    ne[0x40] = 'N';
    ne[0x41] = 'E';
    ne[0x40 + 0x3E] = 10;
    ne[0x40 + 0x3F] = 3;
    // Each pair is the file's bytes and the expected ExeType. Subsystem 2 gives 1, 3 gives 3 and 1
    // gives 0; DOS gives 2 and NE gives 1; a reversed signature or an empty file gives 0.
    const std::pair<std::vector<std::uint8_t>, std::int32_t> cases[] = {
        { PeWithSubsystem(2, 4, 0), 1 },
        { PeWithSubsystem(3, 4, 0), 3 },
        { PeWithSubsystem(1, 4, 0), 0 }, // a driver
        { dos, 2 },
        { ne, 1 },
        { { 'Z', 'M', 0, 0 }, 0 },
        { {}, 0 },
    };
    clsGetIcon icons;
    int index = 0;
    for (const auto& [bytes, type] : cases) {
        // The index is incremented after it names the file, so the index streamed into a failure
        // message is one past the failing case's position.
        const auto file = drive.write("program" + std::to_string(index++) + ".exe", bytes);
        EXPECT_EQ(icons.ExeType(file), type) << index;
    }
    // With File set, the argument-less ExeType reads that path. Versions 5.1 still give 3 here, as
    // 4.0 did above.
    icons.File = drive.write("console.exe", PeWithSubsystem(3, 5, 1));
    EXPECT_EQ(icons.ExeType(), 3);
    // A missing file gives 0, the same as an unrecognized one.
    EXPECT_EQ(icons.ExeType(ovtest::SandboxDrive::win("missing.exe")), 0);
}

TEST_F(GetIcon, AnIconHandleGivesItsPictureOnceAndHandleStandsInForZero)
{
    clsGetIcon icons;
    // With no Handle set, passing 0 gives a null image.
    EXPECT_TRUE(icons.IconEx(0).isNull());
    const QImage icon = IconTheme::square(Qt::blue);
    // IconHandle registers a picture and returns an integer id. Two registrations give distinct
    // ids.
    icons.Handle = clsGetIcon::IconHandle(icon);
    const std::int32_t other = clsGetIcon::IconHandle(IconTheme::square(Qt::yellow));
    EXPECT_NE(other, icons.Handle);
    // Passing 0 makes IconEx use Handle. The first call returns the registered picture and the
    // second returns nothing, so a handle gives its picture only once.
    EXPECT_EQ(icons.IconEx(0), icon);
    EXPECT_TRUE(icons.IconEx(0).isNull()) << "the picture owns the icon";
    // An id can also be passed directly instead of going through Handle.
    EXPECT_EQ(icons.IconEx(other), IconTheme::square(Qt::yellow));
}

TEST_F(GetIcon, LinkOverlaySelectedAndOpenStateChangeTheIconAsTheDesktopDoes)
{
    // The theme must exist before the icon calls, so that folder-open and the link emblem come
    // from its plain squares.
    IconTheme theme;
    const auto file = drive.write("box\\notes.txt", "text");
    const std::string folder = ovtest::SandboxDrive::win("box");
    clsGetIcon icons;
    // The baseline uses no state flags. Each block below turns on one flag and then off again, so
    // each comparison isolates that flag.
    const QImage plain = icons.Icon(file, 1);

    icons.LinkOverlay = true;
    const QImage linked = icons.Icon(file, 1);
    // On the 16×16 icon, (2,13) lies in the lower-left quarter, where the red emblem is drawn.
    // (12,3) in the upper right is left as in the plain icon.
    EXPECT_EQ(linked.pixel(2, 13), qRgb(255, 0, 0)) << "the emblem in the lower left quarter";
    EXPECT_EQ(linked.pixel(12, 3), plain.pixel(12, 3));
    icons.LinkOverlay = false;

    icons.Selected = true;
    const QImage selected = icons.Icon(file, 1);
    EXPECT_EQ(selected.size(), plain.size());
    // Selected keeps the size but changes the colour of the icon's pixels.
    EXPECT_NE(selected.pixel(5, 5), plain.pixel(5, 5));
    icons.Selected = false;

    icons.OpenState = true;
    EXPECT_EQ(icons.Icon(file, 1), plain) << "a file has no open icon";
    // OpenState swaps in the theme's green folder-open picture for a folder path only. For a plain
    // file the result equals the plain icon.
    EXPECT_EQ(icons.Icon(folder, 1).pixel(8, 8), qRgb(0, 255, 0));
}
