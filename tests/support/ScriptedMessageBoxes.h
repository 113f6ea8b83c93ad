#pragma once
// Message boxes for tests: records every box and answers from a script, so no
// test ever waits on a modal window.
#include "platform/gui/MessageBoxes.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace ovtest {

struct ShownBox {
    std::string text;
    std::string title;
    std::int32_t style;
};

class ScriptedMessageBoxes final : public platform::MessageBoxes {
public:
    // Answers given in order; vbOK once the script has run out.
    std::deque<std::int32_t> answers;
    std::vector<ShownBox> shown;
    // The window each box was shown over, in the order of shown.
    std::vector<const QWidget*> owners;

    std::int32_t show(QWidget* owner, const std::string& text, const std::string& title, std::int32_t style) override
    {
        shown.push_back({ text, title, style });
        owners.push_back(owner);
        if (answers.empty())
            return platform::vbOK;
        const std::int32_t answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

} // namespace ovtest
