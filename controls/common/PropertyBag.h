#pragma once
// Property bag a control saves its properties into and loads them from. An entry is
// written with a default and kept only when it differs from it; reading a missing
// entry gives the reader's default.
#include <QString>
#include <QVariant>
#include <optional>

class PropertyBag {
public:
    virtual ~PropertyBag() = default;

    QVariant readProperty(const QString& name, const QVariant& defaultValue) const;
    // False when the store refused the entry; the entry is then not written.
    bool writeProperty(const QString& name, const QVariant& value, const QVariant& defaultValue);

protected:
    virtual std::optional<QVariant> entry(const QString& name) const = 0;
    virtual bool setEntry(const QString& name, const QVariant& value) = 0;
    virtual void removeEntry(const QString& name) = 0;
};
