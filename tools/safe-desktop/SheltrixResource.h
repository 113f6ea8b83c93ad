#pragma once
// Where the browsing desktop's stored window settings and pictures lie among its resources.
#include <QString>

inline QString SheltrixResource(const QString& name) { return QStringLiteral(":/sheltrix/") + name; }
