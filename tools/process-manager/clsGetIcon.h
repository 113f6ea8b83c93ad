#pragma once
// What the desktop shows for a file: its icon (a program's own, else its type's icon from
// the icon theme), its display name and its type's name. Every file argument may be left
// out for the object's File.
#include <QImage>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>

class clsGetIcon {
public:
    std::string File;
    // 0 the large icon, any other value the small one.
    std::int32_t IconType = 0;

    // A null image when the file has no icon.
    QImage Icon(const std::optional<std::string>& file = {}, std::optional<std::int32_t> iconType = {}) const;
    // Empty when the file does not exist.
    QString DisplayName(const std::optional<std::string>& file = {}) const;
    QString TypeName(const std::optional<std::string>& file = {}) const;

private:
    const std::string& fileOr(const std::optional<std::string>& file) const { return file ? *file : File; }
};
