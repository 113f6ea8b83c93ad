#pragma once
// Icon images as Qt images: transparent where the mask keeps what lies underneath.
#include "platform/icons/IconImage.h"

#include <QImage>

namespace platform {

QImage ImageOf(const IconImage& icon);

} // namespace platform
