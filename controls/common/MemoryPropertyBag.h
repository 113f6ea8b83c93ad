#pragma once
// Property bag held in memory, for containers that keep their controls' state
// themselves and for copying a control.
#include "controls/common/PropertyBag.h"

#include <QMap>

class MemoryPropertyBag : public PropertyBag {
public:
    // The stored entries by name; a default-equal write leaves none.
    const QMap<QString, QVariant>& entries() const { return m_entries; }
    void setRawEntry(const QString& name, const QVariant& value) { m_entries.insert(name, value); }

protected:
    std::optional<QVariant> entry(const QString& name) const override;
    bool setEntry(const QString& name, const QVariant& value) override;
    void removeEntry(const QString& name) override;

private:
    QMap<QString, QVariant> m_entries;
};
