// The checksum signature list in memory and its lookup by checksum text.
#include "engine/signatures/SignatureList.h"

SignatureList::SignatureList() { clear(); }

void SignatureList::clear()
{
    m_checksums.assign(1, std::string());
    m_names.assign(1, std::string());
    m_version.clear();
    m_index.clear();
}

void SignatureList::add(std::string checksum, std::string name)
{
    const auto index = static_cast<std::int32_t>(m_checksums.size());
    // A checksum already indexed keeps its entry: the lower index names the detection.
    m_index.try_emplace(checksum, index);
    m_checksums.push_back(std::move(checksum));
    m_names.push_back(std::move(name));
}

std::int32_t SignatureList::find(std::string_view checksum) const
{
    const auto found = m_index.find(checksum);
    return found == m_index.end() ? 0 : found->second;
}

const std::string& SignatureList::nameOf(std::string_view checksum) const
{
    return m_names[static_cast<std::size_t>(find(checksum))];
}
