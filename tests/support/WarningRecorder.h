/*
 * Installs a Qt message handler for the recorder's lifetime and puts the previous handler back on
 * destruction. Only warning-level messages are kept, and none are passed on to the previous
 * handler.
 */
#pragma once
// Collects the warnings Qt prints while it lives.
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace ovtest {

class WarningRecorder {
public:
    WarningRecorder()
        : m_previous(qInstallMessageHandler(&record))
    {
        s_warnings = &warnings;
    }
    ~WarningRecorder()
    {
        qInstallMessageHandler(m_previous);
        s_warnings = nullptr;
    }
    WarningRecorder(const WarningRecorder&) = delete;
    WarningRecorder& operator=(const WarningRecorder&) = delete;

    std::string printed() const { return warnings.join(QLatin1Char('\n')).toStdString(); }

    QStringList warnings;

private:
    static void record(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        if (type == QtWarningMsg && s_warnings != nullptr)
            s_warnings->push_back(message);
    }

    // Lets the free function record reach the live recorder's list. It is null when no recorder is
    // alive.
    static inline QStringList* s_warnings = nullptr;
    QtMessageHandler m_previous;
};

} // namespace ovtest
