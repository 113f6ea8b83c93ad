// Property bag held in memory.
#include "controls/common/MemoryPropertyBag.h"

std::optional<QVariant> MemoryPropertyBag::entry(const QString& name) const
{
    // A name never stored yields nullopt, which differs from a stored null QVariant.
    auto it = m_entries.constFind(name);
    if (it == m_entries.constEnd())
        return std::nullopt;
    return *it;
}

bool MemoryPropertyBag::setEntry(const QString& name, const QVariant& value)
{
    // Insert replaces any earlier value under the same name, so writing never fails.
    m_entries.insert(name, value);
    return true;
}

void MemoryPropertyBag::removeEntry(const QString& name) { m_entries.remove(name); }
