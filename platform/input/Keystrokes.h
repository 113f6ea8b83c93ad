#pragma once
// Keystrokes typed into whichever window of the desktop holds the keyboard focus, as
// the keyboard would type them, without the typing program taking the focus.
#include <memory>

namespace platform {

enum class NamedKey { Enter, Tab, Backspace };

class Keystrokes {
public:
    virtual ~Keystrokes() = default;
    // Press and release, sent without waiting for the receiver; false when the
    // desktop refused or the character has no key and none could be lent to it.
    virtual bool TypeCharacter(char32_t character) = 0;
    virtual bool TypeKey(NamedKey key) = 0;
    // Puts back what typing lent from the keyboard map (a free key code given a
    // character the layout lacks). The receiver reads the map when its keystroke
    // arrives, so call this once it has had a moment to do so.
    virtual void RestoreKeymap() = 0;
};

// Typing through the X display's test extension; nothing where there is none, as on
// a Wayland desktop, which lets no program type into another's windows.
std::unique_ptr<Keystrokes> MakeDesktopKeystrokes();

} // namespace platform
