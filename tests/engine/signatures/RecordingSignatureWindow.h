/*
 * Stands in for the signature-list window. Each row the loader adds, each caption it sets and each
 * damage report's message are kept in public fields for tests to read. A later caption for the
 * same label replaces the earlier one.
 */
#pragma once
// A signature-list window that records what the loader writes into it.
#include "engine/signatures/SignatureListWindow.h"

#include <map>
#include <string>
#include <vector>

namespace sigtest {

class RecordingSignatureWindow final : public SignatureListWindow {
public:
    void addVirusListRow(const std::string& name) override { rows.push_back(name); }
    void setLabelCaption(SignatureLabel label, const std::string& caption) override { captions[label] = caption; }
    // Tests add the entry count to this fixed text: 2 entries show as " 100002" and 40000 as "
    // 140000".
    std::string countBaseText() override { return "100000"; }
    void reportDamagedList(const ListDamage& damage) override { reports.push_back(damage.message()); }

    std::vector<std::string> rows;
    std::map<SignatureLabel, std::string> captions;
    std::vector<std::string> reports;
};

} // namespace sigtest
