#pragma once
// Node bookkeeping of the tree view: one record per node added (its handle, key and tag)
// numbered from 1, and the index from key to handle. Keys are unique without regard to
// letter case. A deleted node's record stays, handle 0, with its key still taken, until
// the table is compacted; compaction renumbers the live records in order.
//
// The table grows in blocks of 100 records and shrinks back to whole blocks when
// compacted.
#include <QHash>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

using NodeHandle = std::uint32_t;

class TreeNodeTable {
public:
    struct Record {
        NodeHandle handle = 0;
        QString key;
        QString tag;
    };

    static constexpr int Block = 100;

    TreeNodeTable();

    int count() const { return m_count; }
    // Records the table has room for, not counting the unused record 0.
    int capacity() const { return static_cast<int>(m_records.size()) - 1; }

    bool isValidKey(const QString& key) const;
    std::optional<NodeHandle> keyNode(const QString& key) const;
    // Takes the key for the node and appends its record; its number, or nothing when the
    // key is taken.
    std::optional<int> add(NodeHandle handle, const QString& key, const QString& tag);
    // The record of a number between 1 and count; nothing for any other.
    Record* record(int number);
    const Record* record(int number) const;
    void markDeleted(int number);
    // Frees the keys of deleted records and closes the gaps; renumber is told the new
    // number of every live record that moved.
    void compact(const std::function<void(NodeHandle handle, int number)>& renumber);
    void clear();

private:
    static QString folded(const QString& key) { return key.toCaseFolded(); }
    void resize(int recordsBeyondZero) { m_records.resize(static_cast<std::size_t>(recordsBeyondZero) + 1); }

    std::vector<Record> m_records;
    int m_count = 0;
    QHash<QString, NodeHandle> m_keys;
};
