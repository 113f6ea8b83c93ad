// Keystrokes through the X test extension, in the terms of the keyboard map in force
// at each keystroke: the key code that carries the character in the current group,
// with the modifiers of its shift level held around it. A character the map lacks
// goes through a key code the map leaves empty, lent to it for that keystroke.
#include "platform/input/Keystrokes.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <bit>
#include <cstdlib>
#include <optional>
#include <vector>

namespace platform {

namespace {

    struct KeyChoice {
        KeyCode code = 0;
        unsigned mods = 0; // real modifiers that select the shift level
    };

    KeySym KeySymOf(char32_t character)
    {
        if ((character >= 0x20 && character <= 0x7E) || (character >= 0xA0 && character <= 0xFF))
            return character;
        if (character > 0xFF && character <= 0x10FFFF)
            return 0x01000000 | character;
        return NoSymbol;
    }

    // The modifiers that reach the level on a key of this type, the fewest that do.
    // Caps Lock is never one: pressing it would leave the lock on.
    std::optional<unsigned> ModsForLevel(const XkbKeyTypeRec& type, int level)
    {
        if (level == 0)
            return 0u;
        std::optional<unsigned> best;
        for (int i = 0; i < type.map_count; ++i) {
            const XkbKTMapEntryRec& entry = type.map[i];
            if (!entry.active || entry.level != level || (entry.mods.mask & LockMask) != 0)
                continue;
            if (!best || std::popcount(entry.mods.mask) < std::popcount(*best))
                best = entry.mods.mask;
        }
        return best;
    }

    // The key that types the symbol in the given group, preferring the fewest modifiers.
    std::optional<KeyChoice> FindKey(XkbDescPtr map, int group, KeySym wanted)
    {
        std::optional<KeyChoice> best;
        for (int code = map->min_key_code; code <= map->max_key_code; ++code) {
            const int groups = XkbKeyNumGroups(map, code);
            if (groups == 0)
                continue;
            // A key with fewer groups than the one in force wraps round, as the server does.
            const int keyGroup = group % groups;
            const XkbKeyTypePtr type = XkbKeyKeyType(map, code, keyGroup);
            for (int level = 0; level < type->num_levels; ++level) {
                if (XkbKeySymEntry(map, code, level, keyGroup) != wanted)
                    continue;
                const auto mods = ModsForLevel(*type, level);
                if (mods && (!best || std::popcount(*mods) < std::popcount(best->mods)))
                    best = KeyChoice { static_cast<KeyCode>(code), *mods };
            }
        }
        return best;
    }

    class XTestKeystrokes final : public Keystrokes {
    public:
        explicit XTestKeystrokes(Display* display)
            : m_display(display)
        {
        }
        ~XTestKeystrokes() override
        {
            RestoreKeymap();
            XCloseDisplay(m_display);
        }
        XTestKeystrokes(const XTestKeystrokes&) = delete;
        XTestKeystrokes& operator=(const XTestKeystrokes&) = delete;

        bool TypeCharacter(char32_t character) override
        {
            const KeySym symbol = KeySymOf(character);
            return symbol != NoSymbol && Type(symbol, true);
        }

        bool TypeKey(NamedKey key) override
        {
            switch (key) {
            case NamedKey::Enter:
                return Type(XK_Return, false);
            case NamedKey::Tab:
                return Type(XK_Tab, false);
            case NamedKey::Backspace:
                return Type(XK_BackSpace, false);
            }
            return false;
        }

        void RestoreKeymap() override
        {
            if (!m_lent)
                return;
            XChangeKeyboardMapping(m_display, m_lent->code, m_lent->perCode, m_lent->original.data(), 1);
            XSync(m_display, False);
            DropEvents();
            m_lent.reset();
        }

    private:
        struct LentKey {
            KeyCode code;
            int perCode;
            std::vector<KeySym> original;
        };

        bool Type(KeySym symbol, bool mayLend)
        {
            XkbDescPtr map = XkbGetMap(m_display, XkbKeyTypesMask | XkbKeySymsMask, XkbUseCoreKbd);
            if (!map)
                return false;
            XkbStateRec state {};
            XkbGetState(m_display, XkbUseCoreKbd, &state);
            std::optional<KeyChoice> key = FindKey(map, state.group, symbol);
            XkbFreeKeyboard(map, 0, True);
            if (!key && mayLend)
                key = Lend(symbol);
            return key && Send(*key);
        }

        // Gives the symbol to a key code without symbols (the one lent before, if any).
        std::optional<KeyChoice> Lend(KeySym symbol)
        {
            if (!m_lent && !FindEmptyKey())
                return std::nullopt;
            std::vector<KeySym> symbols(static_cast<std::size_t>(m_lent->perCode), NoSymbol);
            symbols[0] = symbol;
            if (symbols.size() > 1)
                symbols[1] = symbol;
            XChangeKeyboardMapping(m_display, m_lent->code, m_lent->perCode, symbols.data(), 1);
            XSync(m_display, False);
            return KeyChoice { m_lent->code, 0 };
        }

        bool FindEmptyKey()
        {
            int first = 0;
            int last = 0;
            XDisplayKeycodes(m_display, &first, &last);
            int perCode = 0;
            KeySym* symbols = XGetKeyboardMapping(m_display, static_cast<KeyCode>(first), last - first + 1, &perCode);
            if (!symbols)
                return false;
            // From the top: low codes are the ones real keyboards have.
            for (int code = last; code >= first && !m_lent; --code) {
                const KeySym* row = symbols + static_cast<std::ptrdiff_t>(code - first) * perCode;
                bool empty = true;
                for (int i = 0; i < perCode; ++i)
                    empty = empty && row[i] == NoSymbol;
                if (empty)
                    m_lent = LentKey { static_cast<KeyCode>(code), perCode, std::vector<KeySym>(row, row + perCode) };
            }
            XFree(symbols);
            return m_lent.has_value();
        }

        KeyCode ModifierKey(int bit) const
        {
            XModifierKeymap* modifiers = XGetModifierMapping(m_display);
            if (!modifiers)
                return 0;
            KeyCode found = 0;
            for (int i = 0; i < modifiers->max_keypermod && found == 0; ++i)
                found = modifiers->modifiermap[bit * modifiers->max_keypermod + i];
            XFreeModifiermap(modifiers);
            return found;
        }

        bool Send(const KeyChoice& key)
        {
            std::vector<KeyCode> held;
            for (int bit = 0; bit < 8; ++bit) {
                if ((key.mods & (1u << bit)) == 0)
                    continue;
                const KeyCode modifier = ModifierKey(bit);
                if (modifier == 0)
                    return false;
                held.push_back(modifier);
            }
            bool sent = true;
            for (KeyCode modifier : held)
                sent = XTestFakeKeyEvent(m_display, modifier, True, CurrentTime) && sent;
            sent = XTestFakeKeyEvent(m_display, key.code, True, CurrentTime) && sent;
            sent = XTestFakeKeyEvent(m_display, key.code, False, CurrentTime) && sent;
            for (auto it = held.rbegin(); it != held.rend(); ++it)
                sent = XTestFakeKeyEvent(m_display, *it, False, CurrentTime) && sent;
            XSync(m_display, False);
            DropEvents();
            return sent;
        }

        // Every client hears of a map change; this connection reads the map afresh for
        // each keystroke and has no use for the notices.
        void DropEvents()
        {
            XEvent event;
            while (XPending(m_display) > 0)
                XNextEvent(m_display, &event);
        }

        Display* m_display;
        std::optional<LentKey> m_lent;
    };

} // namespace

std::unique_ptr<Keystrokes> MakeDesktopKeystrokes()
{
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (wayland && *wayland)
        return nullptr;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return nullptr;
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    int opcode = 0;
    int xkbMajor = XkbMajorVersion;
    int xkbMinor = XkbMinorVersion;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor)
        || !XkbQueryExtension(display, &opcode, &event, &error, &xkbMajor, &xkbMinor)) {
        XCloseDisplay(display);
        return nullptr;
    }
    return std::make_unique<XTestKeystrokes>(display);
}

} // namespace platform
