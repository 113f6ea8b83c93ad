#pragma once
// What the desktop shows for a file: its icon (a program's own, else its type's icon from
// the icon theme), its display name, its type's name and what kind of program it is.
// Every file argument may be left out for the object's File.
#include <QImage>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>

class clsGetIcon {
public:
    std::string File;
    // An icon handle (IconHandle) for IconEx when it is given none.
    std::int32_t Handle = 0;
    // 0 the large icon, any other value the small one.
    std::int32_t IconType = 0;
    // The icon with the link arrow, as the folder's open icon, as shown selected.
    bool LinkOverlay = false;
    bool OpenState = false;
    bool Selected = false;

    // A null image when the file has no icon.
    QImage Icon(const std::optional<std::string>& file = {}, std::optional<std::int32_t> iconType = {}) const;
    // The picture of an icon handle (0: Handle), which owns the icon from then on: the
    // handle names nothing afterwards. A null image for 0 or a handle that names nothing.
    QImage IconEx(std::int32_t iconHandle) const;
    // Empty when the file does not exist.
    QString DisplayName(const std::optional<std::string>& file = {}) const;
    QString TypeName(const std::optional<std::string>& file = {}) const;
    // 1 a windowed program, 2 a DOS program, 3 a console program, 0 anything else.
    std::int32_t ExeType(const std::optional<std::string>& file = {}) const;

    // A handle for an icon, until IconEx takes it.
    static std::int32_t IconHandle(const QImage& icon);

private:
    const std::string& fileOr(const std::optional<std::string>& file) const { return file ? *file : File; }
};
