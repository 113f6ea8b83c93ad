#pragma once
// The media player control of the music player window: a picture area for video above
// the full set of player controls (play and pause, stop, position, time, volume), a
// context menu with the same commands, and no error dialogs: what went wrong shows in
// the player's own status text.
#include <QUrl>
#include <QWidget>

class QAudioOutput;
class QLabel;
class QMediaPlayer;
class QSlider;
class QToolButton;
class QVideoWidget;

class MediaPlayer : public QWidget {
    Q_OBJECT
public:
    explicit MediaPlayer(const QString& name, QWidget* parent);

    // The file or address to play. Setting it loads the media, and plays it when
    // automatic start is on; the empty text unloads what was loaded.
    QString URL() const { return m_url; }
    void setURL(const QString& url);
    bool autoStart() const { return m_autoStart; }
    void setAutoStart(bool on) { m_autoStart = on; }

    // What a text names: a path in Windows or Linux form is a local file, anything else
    // an address.
    static QUrl SourceOf(const QString& text);

    QMediaPlayer* player() const { return m_player; }
    QAudioOutput* audioOutput() const { return m_audio; }
    QLabel* statusText() const { return m_status; }
    QToolButton* playButton() const { return m_play; }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void playOrPause();
    void showTime();
    void showStatus();

    QString m_url;
    bool m_autoStart = false;
    QMediaPlayer* m_player;
    QAudioOutput* m_audio;
    QVideoWidget* m_video;
    QSlider* m_position;
    QToolButton* m_play;
    QToolButton* m_stop;
    QLabel* m_time;
    QSlider* m_volume;
    QLabel* m_status;
};
