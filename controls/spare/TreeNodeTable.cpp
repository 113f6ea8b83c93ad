// Tree view node bookkeeping: records, key index, growth and compaction.
#include "controls/spare/TreeNodeTable.h"

TreeNodeTable::TreeNodeTable()
{
    clear();
}

bool TreeNodeTable::isValidKey(const QString& key) const
{
    // Keys are compared case-folded, so "Node" and "NODE" are the same key; true means the key is
    // still free.
    return !m_keys.contains(folded(key));
}

std::optional<NodeHandle> TreeNodeTable::keyNode(const QString& key) const
{
    const auto it = m_keys.constFind(folded(key));
    if (it == m_keys.constEnd())
        return std::nullopt;
    return it.value();
}

std::optional<int> TreeNodeTable::add(NodeHandle handle, const QString& key, const QString& tag)
{
    if (!isValidKey(key))
        return std::nullopt;
    m_keys.insert(folded(key), handle);
    ++m_count;
    // Growth comes at counts 1, 101, 201 and so on: from the two records clear leaves, count 1
    // resizes to 101 beyond record 0, and count 101 resizes to 201.
    if (m_count % Block == 1)
        resize(m_count + Block);
    // Numbers index the vector directly, and record 0 is never used.
    m_records[static_cast<std::size_t>(m_count)] = Record { handle, key, tag };
    return m_count;
}

TreeNodeTable::Record* TreeNodeTable::record(int number)
{
    return number >= 1 && number <= m_count ? &m_records[static_cast<std::size_t>(number)] : nullptr;
}

const TreeNodeTable::Record* TreeNodeTable::record(int number) const
{
    return number >= 1 && number <= m_count ? &m_records[static_cast<std::size_t>(number)] : nullptr;
}

void TreeNodeTable::markDeleted(int number)
{
    if (Record* deleted = record(number))
        deleted->handle = 0;
}

void TreeNodeTable::compact(const std::function<void(NodeHandle handle, int number)>& renumber)
{
    int write = 0;
    for (int j = 1; j <= m_count; ++j) {
        Record& current = m_records[static_cast<std::size_t>(j)];
        // A deleted record frees its key, and the first gap becomes the place the next live record
        // moves to.
        if (current.handle == 0) {
            m_keys.remove(folded(current.key));
            if (write == 0)
                write = j;
            continue;
        }
        // Records before the first gap keep their numbers and are not reported to renumber.
        if (write != 0) {
            m_records[static_cast<std::size_t>(write)] = std::move(current);
            renumber(m_records[static_cast<std::size_t>(write)].handle, write);
            ++write;
        }
    }
    if (write != 0)
        m_count = write - 1;
    // Room shrinks to the block holding the count, plus one: a count of 150 keeps 201 records
    // beyond 0, as growth would have left it.
    resize(m_count - m_count % Block + Block + 1);
    // Records past the count are reset, emptying what the moves left behind there.
    for (std::size_t j = static_cast<std::size_t>(m_count) + 1; j < m_records.size(); ++j)
        m_records[j] = Record {};
}

void TreeNodeTable::clear()
{
    m_records.assign(2, Record {});
    m_count = 0;
    m_keys.clear();
}
