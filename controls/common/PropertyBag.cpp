// Defaults of the property bag: equal values are not stored.
#include "controls/common/PropertyBag.h"

QVariant PropertyBag::readProperty(const QString& name, const QVariant& defaultValue) const
{
    return entry(name).value_or(defaultValue);
}

bool PropertyBag::writeProperty(const QString& name, const QVariant& value, const QVariant& defaultValue)
{
    if (value == defaultValue) {
        // A bag saved again over an older save must not keep the older value.
        removeEntry(name);
        return true;
    }
    return setEntry(name, value);
}
