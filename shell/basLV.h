#pragma once
// The lists of the main and protection windows: their set-up, their icons and the
// writers of detection and quarantine rows.
#include <cstdint>
#include <qnamespace.h>
#include <string>

class ListView;
class QTreeWidgetItem;
class Program;

namespace basLV {

// Sets up the six lists, the protection window's last (which loads that window
// on first use), then their icons.
void SetupListViews(Program& program);
void LoadListIcons(Program& program);

// Rows beyond the threshold scroll the list down by 25 pixels each.
QTreeWidgetItem* AddDetectionRow(ListView& list, const std::string& name, const std::string& path,
    const std::string& size, const std::string& status, std::int32_t icon, std::int32_t threshold);
// Each column's text as bytes, under this role of its row.
constexpr int QuarantineBytesRole = Qt::UserRole + 1;
// Why the row's file cannot be restored (empty when it can), under this role of its first
// column; shown when the pointer rests on the row.
constexpr int QuarantineRefusalRole = Qt::UserRole + 4;
void AddQuarantineRow(ListView& list, const std::string& name, const std::string& formerPath,
    const std::string& quarantinePath, const std::string& refusal, std::int32_t icon, std::int32_t threshold);

} // namespace basLV
