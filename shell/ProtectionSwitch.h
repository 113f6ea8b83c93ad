#pragma once
// Real-time protection switched on or off, held in one place: the tray item, the Home
// page's label and the setting's check box follow it. A scan pauses the protection
// without switching it off.
#include <QObject>

class ProtectionSwitch : public QObject {
    Q_OBJECT

public:
    bool on() const { return m_on; }
    // Whether the watchers act: switched on and not paused.
    bool acting() const { return m_on && !m_paused; }
    void set(bool on);
    void pause(bool paused) { m_paused = paused; }

signals:
    void changed(bool on);

private:
    bool m_on = false;
    bool m_paused = false;
};
