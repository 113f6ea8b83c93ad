// The player control on Qt Multimedia.
#include "tools/safe-desktop/MediaPlayer.h"

#include "platform/PathMapping.h"
#include "platform/gui/AnsiText.h"

#include <QAudioOutput>
#include <QContextMenuEvent>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMediaPlayer>
#include <QMenu>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVideoWidget>

namespace {

// A percentage: the slider starts here and the audio output gets 0.5.
constexpr int StartVolume = 50;

// The word a picture button or a bare slider goes by, for sighted users as its tip and
// for a screen reader as its name.
void Name(QWidget& control, const QString& word)
{
    control.setToolTip(word);
    control.setAccessibleName(word);
}

// Example: 125000 ms gives "02:05". Minutes never roll into hours, so 3725 s shows as "62:05".
QString Clock(qint64 milliseconds)
{
    const qint64 seconds = milliseconds / 1000;
    return QStringLiteral("%1:%2")
        .arg(seconds / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

}

MediaPlayer::MediaPlayer(const QString& name, QWidget* parent)
    : QWidget(parent)
    , m_player(new QMediaPlayer(this))
    , m_audio(new QAudioOutput(this))
    , m_video(new QVideoWidget(this))
    , m_position(new QSlider(Qt::Horizontal, this))
    , m_play(new QToolButton(this))
    , m_stop(new QToolButton(this))
    , m_time(new QLabel(this))
    , m_volume(new QSlider(Qt::Horizontal, this))
    , m_status(new QLabel(this))
{
    setObjectName(name);
    // The outputs are attached before any source is set, so the first file already plays through
    // them.
    m_player->setAudioOutput(m_audio);
    m_player->setVideoOutput(m_video);
    // The audio output takes 0.0 to 1.0, hence the division by 100.
    m_audio->setVolume(StartVolume / 100.0F);

    m_play->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    Name(*m_play, QStringLiteral("Play"));
    m_stop->setIcon(style()->standardIcon(QStyle::SP_MediaStop));
    Name(*m_stop, QStringLiteral("Stop"));
    Name(*m_position, QStringLiteral("Position"));
    Name(*m_volume, QStringLiteral("Volume"));
    m_volume->setRange(0, 100);
    m_volume->setValue(StartVolume);
    m_volume->setMaximumWidth(60);
    // The position slider stays off until a positive duration arrives; the durationChanged handler
    // turns it on.
    m_position->setEnabled(false);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(2, 0, 2, 0);
    buttons->addWidget(m_play);
    buttons->addWidget(m_stop);
    buttons->addWidget(m_time);
    buttons->addStretch();
    buttons->addWidget(m_volume);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Stretch 1 gives the video all spare height; the status, position and buttons keep their
    // natural heights.
    column->addWidget(m_video, 1);
    column->addWidget(m_status);
    column->addWidget(m_position);
    column->addLayout(buttons);

    connect(m_play, &QToolButton::clicked, this, &MediaPlayer::playOrPause);
    connect(m_stop, &QToolButton::clicked, m_player, &QMediaPlayer::stop);
    connect(m_volume, &QSlider::valueChanged, this, [this](int value) { m_audio->setVolume(value / 100.0F); });
    // sliderMoved fires only while the user drags, not on the setValue calls below, so seeking
    // never echoes back into itself.
    connect(m_position, &QSlider::sliderMoved, m_player, [this](int value) { m_player->setPosition(value); });
    connect(m_player, &QMediaPlayer::durationChanged, this, [this](qint64 duration) {
        // The slider's range is in milliseconds, the same unit as the player's position.
        m_position->setRange(0, static_cast<int>(duration));
        m_position->setEnabled(duration > 0);
        showTime();
    });
    connect(m_player, &QMediaPlayer::positionChanged, this, [this](qint64 position) {
        // While the user holds the slider, playback updates do not pull it away from where it is
        // being dragged.
        if (!m_position->isSliderDown())
            m_position->setValue(static_cast<int>(position));
        showTime();
    });
    // The one button doubles as Pause while playing. Its icon, tip and accessible name follow the
    // state, and so does the status line.
    connect(m_player, &QMediaPlayer::playbackStateChanged, this, [this](QMediaPlayer::PlaybackState state) {
        const bool playing = state == QMediaPlayer::PlayingState;
        m_play->setIcon(style()->standardIcon(playing ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
        Name(*m_play, playing ? QStringLiteral("Pause") : QStringLiteral("Play"));
        showStatus();
    });
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, &MediaPlayer::showStatus);
    connect(m_player, &QMediaPlayer::errorOccurred, this, &MediaPlayer::showStatus);
    // Before any source the time reads "00:00 / 00:00" and the status is blank.
    showTime();
    showStatus();
}

QUrl MediaPlayer::SourceOf(const QString& text)
{
    // Empty text gives an empty URL, which clears the player and never starts it.
    if (text.isEmpty())
        return {};
    // A path the platform mapping resolves wins over the other cases. Other absolute paths are
    // local files, and anything else is taken as URL text.
    if (const auto path = platform::LinuxPathOf(platform::ToAnsi(text)))
        return QUrl::fromLocalFile(QString::fromStdString(path->string()));
    if (QDir::isAbsolutePath(text))
        return QUrl::fromLocalFile(text);
    return QUrl(text);
}

void MediaPlayer::setURL(const QString& url)
{
    // The text is kept as given, not as the resolved source.
    m_url = url;
    const QUrl source = SourceOf(url);
    m_player->setSource(source);
    if (m_autoStart && !source.isEmpty())
        m_player->play();
}

void MediaPlayer::playOrPause()
{
    // With nothing loaded, the button does nothing rather than calling play.
    if (m_player->playbackState() == QMediaPlayer::PlayingState)
        m_player->pause();
    else if (!m_player->source().isEmpty())
        m_player->play();
}

void MediaPlayer::showTime()
{
    m_time->setText(Clock(m_player->position()) + QStringLiteral(" / ") + Clock(m_player->duration()));
}

void MediaPlayer::showStatus()
{
    // The first matching case wins, so an error shows over any playback state. A stopped player
    // whose media is neither loaded nor loading shows a blank line.
    QString text;
    if (m_player->error() != QMediaPlayer::NoError)
        text = m_player->errorString();
    else if (m_player->playbackState() == QMediaPlayer::PlayingState)
        text = QStringLiteral("Playing");
    else if (m_player->playbackState() == QMediaPlayer::PausedState)
        text = QStringLiteral("Paused");
    else if (m_player->mediaStatus() == QMediaPlayer::LoadedMedia)
        text = QStringLiteral("Ready");
    else if (m_player->mediaStatus() == QMediaPlayer::LoadingMedia)
        text = QStringLiteral("Opening media");
    m_status->setText(text);
}

void MediaPlayer::contextMenuEvent(QContextMenuEvent* event)
{
    // The menu lives on the stack; exec blocks until an item is chosen or the menu is dismissed.
    // Its actions go straight to the player.
    QMenu menu(this);
    menu.addAction(QStringLiteral("Play"), m_player, &QMediaPlayer::play);
    menu.addAction(QStringLiteral("Pause"), m_player, &QMediaPlayer::pause);
    menu.addAction(QStringLiteral("Stop"), m_player, &QMediaPlayer::stop);
    menu.exec(event->globalPos());
}
