#pragma once
// What the signature-list loader writes into the main window: the name list, the
// count and version labels, and the damaged-list message.
#include "engine/signatures/SignatureListWindow.h"

class Program;

class ShellSignatureListWindow final : public SignatureListWindow {
public:
    explicit ShellSignatureListWindow(Program& program)
        : m_program(program)
    {
    }

    void addVirusListRow(const std::string& name) override;
    void setLabelCaption(SignatureLabel label, const std::string& caption) override;
    std::string countBaseText() override;
    void reportDamagedList(const ListDamage& damage) override;

private:
    Program& m_program;
};
