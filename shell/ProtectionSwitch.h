#pragma once
// Real-time protection switched on or off, held in one place: the tray item, the Home
// page's label and the setting's check box follow it. A scan pauses the protection
// without switching it off; switching it on or off is the user's word and ends the pause.
#include <QObject>

class ProtectionSwitch : public QObject {
    Q_OBJECT

public:
    // Holds the protection paused for as long as it lives.
    class Pause {
    public:
        explicit Pause(ProtectionSwitch& protection)
            : m_protection(protection)
        {
            m_protection.m_paused = true;
        }
        ~Pause() { m_protection.m_paused = false; }
        Pause(const Pause&) = delete;
        Pause& operator=(const Pause&) = delete;

    private:
        ProtectionSwitch& m_protection;
    };

    bool on() const { return m_on; }
    // Whether the watchers act: switched on and not paused.
    bool acting() const { return m_on && !m_paused; }
    void set(bool on);

signals:
    void changed(bool on);

private:
    bool m_on = false;
    bool m_paused = false;
};
