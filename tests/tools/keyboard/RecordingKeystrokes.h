#pragma once
// Keystrokes a test reads back: what was typed, in order, and how often the keyboard
// map was given back.
#include "platform/input/Keystrokes.h"

#include <string>
#include <vector>

namespace ovtest {

class RecordingKeystrokes final : public platform::Keystrokes {
public:
    // Characters as they are; the named keys as "{ENTER}", "{TAB}" and "{BACKSPACE}".
    std::vector<std::string> typed;
    int restores = 0;

    bool TypeCharacter(char32_t character) override
    {
        typed.push_back(std::string(1, static_cast<char>(character)));
        return true;
    }
    bool TypeKey(platform::NamedKey key) override
    {
        typed.push_back(key == platform::NamedKey::Enter ? "{ENTER}"
                : key == platform::NamedKey::Tab         ? "{TAB}"
                                                         : "{BACKSPACE}");
        return true;
    }
    void RestoreKeymap() override { ++restores; }
};

} // namespace ovtest
