#pragma once
// Open-file chooser for tests: answers from a script (nullopt for a cancel) and counts
// how often it was asked, so no test ever waits on a dialog.
#include "platform/gui/FileChooser.h"

#include <deque>
#include <optional>
#include <string>

namespace ovtest {

class ScriptedFileChooser final : public platform::FileChooser {
public:
    std::deque<std::optional<std::string>> answers;
    int asked = 0;
    const QWidget* lastOwner = nullptr;

    // A cancel once the script has run out.
    std::optional<std::string> chooseFile(QWidget* owner) override
    {
        ++asked;
        lastOwner = owner;
        if (answers.empty())
            return std::nullopt;
        auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

} // namespace ovtest
