#pragma once
// The button's stored properties in a property bag: keys named like the properties,
// a value equal to its default not stored, a missing key loaded as its default.
#include "controls/button/ButtonProperties.h"
#include "controls/common/PropertyBag.h"

#include <QImage>
#include <QVariant>
#include <optional>

namespace ButtonPersistence {

// Reads the 26 keys of the instance's own properties in their order, straight into
// the properties. A value that does not convert, does not fit or (a picture) does not
// decode is refused: that property keeps its value and the next key is read.
void Load(ButtonProperties& properties, const PropertyBag& bag);
// Writes the same keys in the same order; false at the first the bag refuses.
bool Save(const ButtonProperties& properties, PropertyBag& bag);

// A stored picture: image file bytes (any format the image readers know) or an image.
std::optional<QImage> ToPicture(const QVariant& value);
// A picture as stored: PNG bytes, or nothing at all for no picture.
QVariant FromPicture(const QImage& picture);

} // namespace ButtonPersistence
