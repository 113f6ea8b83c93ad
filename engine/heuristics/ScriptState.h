#pragma once
// Values the script checks leave behind for the verdict: the text window of the last
// file the script check read and the name of its last hit.
#include <string>

struct ScriptState {
    // Upper-cased with its NUL characters removed; overwritten by every script check.
    std::string ScriptText;
    // "Malware Script" or "Malware Sricpt", set on a hit.
    std::string ScriptVerdict;
};
