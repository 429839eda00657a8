/*
 * Shows one journal recording as a button, a seek slider and a time label, and passes the user's
 * input to a shared player. Data comes in through refresh(), which recomputes the values after a
 * change of the player or the entry and hands them to the three children. Clicks and slider moves
 * go out to the player, but only seek or toggle when it holds this entry's track. Otherwise a
 * click starts loadAndPlay(), which waits for a link, builds a track from it and has the player
 * play it. m_loading spans that wait, and m_syncing tells refresh()'s own slider moves from the
 * user's.
 */
#include "features/journal/presentation/widgets/journal_audio_play_bar.h"

#include "features/journal/application/journal_audio_service.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/snack_host.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"
#include "utils/log.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QSlider>
#include <QTimer>

#include <cmath>

namespace {

constexpr int kPlayBarButtonSize = 38;
constexpr int kPlayBarHeight = 44;
constexpr int kPlayBarSpinnerStepMs = 40;

QFont journalPlayBarTimesFont()
{
    return fontPx(12, QFont::DemiBold);
}

} // namespace

// The round button: a spinner while loading, else pause or play in the colour legible on
// the primary colour.
class JournalPlayBarButton final : public QAbstractButton
{
public:
    explicit JournalPlayBarButton(QWidget *parent)
        : QAbstractButton(parent)
    {
        setFixedSize(kPlayBarButtonSize, kPlayBarButtonSize);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        m_spin.setInterval(kPlayBarSpinnerStepMs);
        connect(&m_spin, &QTimer::timeout, this, [this] {
            // 24 degrees every 40 ms is 15 steps, or 600 ms, for a full turn; after 336 the angle
            // wraps to 0.
            m_spinAngle = (m_spinAngle + 24) % 360;
            update();
        });
    }

    void setState(bool loading, bool playing)
    {
        // refresh() calls this on each change of the player, so an unchanged state must neither
        // restart the timer nor repaint.
        if (loading == m_loading && playing == m_playing)
            return;
        m_loading = loading;
        m_playing = playing;
        setAccessibleName(loading ? QStringLiteral("Loading") : playing ? QStringLiteral("Pause") : QStringLiteral("Play"));
        if (loading)
            m_spin.start();
        else
            m_spin.stop();
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const Color fill = AppColors::primary();
        const QColor onFill = toQColor(legibleOn(fill));
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(isDown() ? AppColors::primaryDark() : fill));
        painter.drawEllipse(QRectF(rect()));
        if (m_loading) {
            QPen pen(onFill, 2.2);
            pen.setCapStyle(Qt::RoundCap);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            // Qt counts arc angles in sixteenths of a degree, counter-clockwise, so the minus sign
            // turns the spinner clockwise. The span of 270 * 16 = 4320 draws three quarters of a
            // circle.
            painter.drawArc(QRectF(rect()).adjusted(12, 12, -12, -12), -m_spinAngle * 16, 270 * 16);
            return;
        }
        // The inset of 8 on both sides of the 38-pixel button leaves 22, the size of the icon.
        MaterialIcons::paint(painter, QRectF(rect()).adjusted(8, 8, -8, -8),
            m_playing ? QStringLiteral("pause") : QStringLiteral("play_arrow_rounded"), onFill, 22);
    }

private:
    QTimer m_spin;
    int m_spinAngle = 0;
    bool m_loading = false;
    bool m_playing = false;
};

// "12:07 / 48:30", repainted only when the text changes.
class JournalPlayBarTimes final : public QWidget
{
public:
    explicit JournalPlayBarTimes(QWidget *parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_OpaquePaintEvent, false);
        const QFontMetricsF metrics(journalPlayBarTimesFont());
        // Room for two hour-long times, so the slider does not twitch as digits change.
        setFixedWidth(int(std::ceil(metrics.horizontalAdvance(QStringLiteral("0:00:00 / 0:00:00")))) + 2);
    }

    void setText(const QString &text)
    {
        if (text == m_text)
            return;
        m_text = text;
        setAccessibleName(text);
        update();
    }
    const QString &text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setFont(journalPlayBarTimesFont());
        painter.setPen(toQColor(AppColors::textSecondary()));
        painter.drawText(QRectF(rect()), Qt::AlignRight | Qt::AlignVCenter, m_text);
    }

private:
    QString m_text;
};

JournalAudioPlayBar::JournalAudioPlayBar(JournalEntry entry, HymnAudioPlaybackStore *audio, QWidget *parent, LinkSigner signLink)
    : QWidget(parent)
    , m_entry(std::move(entry))
    , m_audio(audio)
    , m_signLink(std::move(signLink))
{
    // Replacing an empty signer here lets loadAndPlay() call it without a check.
    if (!m_signLink) {
        m_signLink = [](QString objectPath) { return JournalAudioService::instance().signedPlaybackUrl(std::move(objectPath)); };
    }
    setObjectName(QStringLiteral("journalAudioPlayBar"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    m_button = new JournalPlayBarButton(this);
    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setObjectName(QStringLiteral("journalAudioSlider"));
    m_slider->setAccessibleName(QStringLiteral("Position"));
    m_times = new JournalPlayBarTimes(this);
    row->addWidget(m_button);
    row->addWidget(m_slider, 1);
    row->addWidget(m_times);
    setFixedHeight(kPlayBarHeight);

    connect(m_button, &QAbstractButton::clicked, this, [this] { _onPlayPause(); });
    connect(m_slider, &QSlider::valueChanged, this, [this](int value) { onSliderValue(value); });
    // Without a player the bar still shows the entry's own length, while clicks and slider moves
    // return early.
    if (m_audio)
        connect(m_audio, &HymnAudioPlaybackStore::changed, this, [this] { refresh(); });
    refresh();
}

JournalAudioPlayBar::~JournalAudioPlayBar() = default;

// The track id is derived from m_entry on each use, so after an entry with another id the bar
// follows that entry's track.
void JournalAudioPlayBar::setEntry(JournalEntry entry)
{
    m_entry = std::move(entry);
    refresh();
}

QString JournalAudioPlayBar::_trackId() const
{
    return journalTrackId(m_entry.id);
}

QWidget *JournalAudioPlayBar::playButton() const
{
    return m_button;
}

// The player's state counts only while it holds this entry's track. While it plays another one,
// the inputs carry nothing but the entry's stored length, so the other recording's position does
// not appear here.
JournalPlayBarValues JournalAudioPlayBar::values() const
{
    JournalPlayBarInputs inputs;
    inputs.entryDurationMs = m_entry.durationMs;
    if (m_audio && m_audio->isCurrentTrack(_trackId())) {
        inputs.current = true;
        inputs.storePlaying = m_audio->isPlaying();
        inputs.storeDurationMs = m_audio->duration().count();
        inputs.storePositionMs = m_audio->position().count();
    }
    return journalPlayBarValues(inputs);
}

QSize JournalAudioPlayBar::sizeHint() const
{
    return QSize(360, kPlayBarHeight);
}

void JournalAudioPlayBar::refresh()
{
    const JournalPlayBarValues shown = values();
    m_button->setState(m_loading, shown.playing);
    if (shown.sliderEnabled != m_shown.sliderEnabled || !m_slider->isEnabled() != !shown.sliderEnabled)
        m_slider->setEnabled(shown.sliderEnabled);
    // Leave the slider where the user holds it; the player catches up on release.
    if (!m_slider->isSliderDown()) {
        // QSlider emits valueChanged from within setRange() and setValue(), so the flag has to
        // cover both, or showing the player's position would seek it.
        m_syncing = true;
        // The range goes first because setValue() clamps to it: moving from a maximum of 100 to
        // 1000 with a value of 500 would otherwise stop at 100.
        if (m_slider->maximum() != shown.sliderMaximum)
            m_slider->setRange(0, shown.sliderMaximum);
        if (m_slider->value() != shown.sliderValue)
            m_slider->setValue(shown.sliderValue);
        m_syncing = false;
    }
    m_times->setText(shown.label);
    m_shown = shown;
}

void JournalAudioPlayBar::onSliderValue(int value)
{
    if (m_syncing || !m_audio || !m_audio->isCurrentTrack(_trackId()))
        return;
    m_audio->seek(std::chrono::milliseconds(value));
}

void JournalAudioPlayBar::_onPlayPause()
{
    if (!m_audio)
        return;
    if (m_audio->isCurrentTrack(_trackId())) {
        m_audio->togglePlayPause();
        return;
    }
    const std::optional<QString> objectPath = m_entry.audioObjectPath();
    // An entry without a recording path is ignored silently; no loading state starts.
    if (!objectPath || objectPath->isEmpty() || m_loading)
        return;
    // Set before the load is launched, so that a second click is turned away and the end of the
    // load is what clears it.
    m_loading = true;
    refresh();
    fireAndForget(loadAndPlay(this, m_audio, m_entry, *objectPath, m_signLink), QStringLiteral("JournalAudioPlayBar"));
}

// The entry, path and signer are taken by value, so a setEntry() or the end of the bar during the
// wait does not change what is being loaded.
Task<> JournalAudioPlayBar::loadAndPlay(
    QPointer<JournalAudioPlayBar> self, HymnAudioPlaybackStore *audio, JournalEntry entry, QString objectPath, LinkSigner signLink)
{
    QPointer<HymnAudioPlaybackStore> store(audio);
    bool failed = false;
    try {
        const QUrl link = co_await signLink(objectPath);
        // The player may have been destroyed while the link was awaited; the load then ends
        // without a track or a message.
        if (store) {
            HymnTrack track = journalRecordingTrack(entry, link);
            // Awaited inside the try, so a failure to start playback is reported like a failure to
            // get the link.
            co_await store->playTrack(std::move(track));
        }
    } catch (const std::exception &error) {
        // The link is a credential: the message names the entry only.
        debugPrint(QStringLiteral("[JournalAudio] could not load the recording of %1: %2").arg(entry.id, QString::fromUtf8(error.what())));
        failed = true;
    }
    // With the bar gone there is no loading state to reset and no widget to show the message from.
    if (!self)
        co_return;
    if (failed)
        fireAndForget(SnackHost::show(self, SnackSpec{.text = kLoadFailed, .duration = SnackDuration::standard}));
    // Reached after success and failure alike, so a failed load can be tried again with another
    // click.
    self->m_loading = false;
    self->refresh();
}
