/*
 * Shows the floating control that starts a document's narration and, while that document is loaded
 * in the player, turns into a pill for stopping it, opening the full player and pausing. Taps go
 * out to the player or to the narration launcher; the player answers through its changed signal,
 * and refresh then rewrites the pill and picks which of the two faces shows. The tap handlers
 * switch no face themselves. A coroutine started by the constructor asks whether narration exists
 * and mutes the round button when it does not.
 */
#include "features/confessions/presentation/widgets/confession_listen_button.h"

#include "features/confessions/application/confession_narration_availability.h"
#include "features/confessions/application/confession_narration_track.h"
#include "features/confessions/presentation/widgets/confession_now_playing_sheet.h"
#include "services/audio/hymn_audio_playback_store.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/reader_rail_player.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTimer>

using namespace std::chrono_literals;

namespace {

constexpr int kListenPillHeight = 44;
constexpr int kListenPillPad = 4;

// The round "Listen" button: a raised circle with a play icon, muted for a document that
// has no narration (a tap then only says so).
class ListenCircle : public QAbstractButton
{
public:
    // Changes only the texts and the painting. The button stays enabled, so a tap still emits
    // clicked and reaches the launcher.
    void setUnavailable(bool unavailable)
    {
        m_unavailable = unavailable;
        setToolTip(unavailable ? kConfessionNarrationUnavailable : QStringLiteral("Listen"));
        setAccessibleDescription(unavailable ? kConfessionNarrationUnavailable : QString());
        update();
    }
    bool unavailable() const { return m_unavailable; }

    explicit ListenCircle(QWidget *parent)
        : QAbstractButton(parent)
    {
        setObjectName(QStringLiteral("confession-listen-circle"));
        setAccessibleName(QStringLiteral("Listen"));
        setToolTip(QStringLiteral("Listen"));
        setCursor(Qt::PointingHandCursor);
        setFixedSize(ConfessionListenButton::kCircleSize + 6, ConfessionListenButton::kCircleSize + 6);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The widget is 6 pixels larger each way than the 44 pixel disc. From y 2 the disc ends at
        // 46 and its shadow, 2 lower, at 48, inside the height of 50.
        const QRectF circle(3, 2, ConfessionListenButton::kCircleSize, ConfessionListenButton::kCircleSize);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, m_unavailable ? 16 : 40));
        painter.drawEllipse(circle.translated(0, 2));
        painter.setBrush(toQColor(m_unavailable ? AppColors::surfaceLight() : AppColors::primary()));
        painter.drawEllipse(circle);
        // Taking 10 off each side of the disc leaves a 24 pixel square, the size asked of the
        // icon.
        MaterialIcons::paint(painter, circle.adjusted(10, 10, -10, -10), QStringLiteral("play_arrow"),
            m_unavailable ? toQColor(AppColors::textMuted()) : QColor(Qt::white), 24);
    }

private:
    bool m_unavailable = false;
};

// The arguments are taken by value so that they live in the coroutine while it waits. The button
// may be destroyed in that time, so it is held by a QPointer and tested after the await.
Task<> markConfessionNarrationAvailability(QPointer<ConfessionListenButton> button, ConfessionNarrationLaunch launch, QString id)
{
    auto asking = confessionLaunchHasNarration(launch, std::move(id));
    const bool available = co_await asking;
    if (button) {
        button->setNarrationAvailable(available);
    }
}

} // namespace

ConfessionListenPill::ConfessionListenPill(const QString &label, bool playing, Actions actions, QWidget *parent)
    : QWidget(parent)
    , m_actions(std::move(actions))
    , m_stop(new RailIconButton(QStringLiteral("close"), 32, false, this))
    , m_label(new NarrationPillTitle(fontPx(14, QFont::Bold), 0.36, kListenPillHeight - 2 * kListenPillPad, 4, this))
    , m_play(new RailIconButton(QStringLiteral("play_arrow"), 36, true, this))
{
    setObjectName(QStringLiteral("confession-listen-pill"));
    m_stop->setAccessibleName(QStringLiteral("Stop listening"));
    m_stop->setToolTip(QStringLiteral("Stop listening"));
    wireNarrationPillActions(this, m_actions, m_stop, m_label, m_play);
    setState(label, playing);
}

// The label text goes in before the size is asked for, because the label's size hint is part of
// the pill's own.
void ConfessionListenPill::setState(const QString &label, bool playing)
{
    m_label->setText(label);
    m_label->setAccessibleName(label + QStringLiteral(". Open full player"));
    m_play->setIconName(playing ? QStringLiteral("pause") : QStringLiteral("play_arrow"));
    m_play->setAccessibleName(playing ? QStringLiteral("Pause") : QStringLiteral("Play"));
    updateGeometry();
    resize(sizeHint());
    // A resize to the same size sends no resize event, and one on a hidden widget waits until it
    // is shown, so the parts are placed here as well.
    placeParts();
}

QSize ConfessionListenPill::sizeHint() const
{
    // These gaps must agree with placeParts. With hints of 32 for stop, 100 for the label and 36
    // for play the sum is 4 + 32 + 6 + 100 + 6 + 36 + 4 = 188, and 194 with the 6 pixels around
    // the pill.
    const int width
        = kListenPillPad + m_stop->sizeHint().width() + 6 + m_label->sizeHint().width() + 6 + m_play->sizeHint().width() + kListenPillPad;
    return QSize(width + 6, kListenPillHeight + 6);
}

void ConfessionListenPill::resizeEvent(QResizeEvent *)
{
    placeParts();
}

void ConfessionListenPill::placeParts()
{
    const int mid = 2 + kListenPillHeight / 2;
    const QSize stop = m_stop->sizeHint();
    const QSize play = m_play->sizeHint();
    m_stop->setGeometry(3 + kListenPillPad, mid - stop.height() / 2, stop.width(), stop.height());
    // QRect::right() is the last pixel inside the rectangle, so adding 7 leaves a gap of 6. With
    // the pill 194 wide, stop covers 7 to 38 and the label starts at 45.
    const int labelX = m_stop->geometry().right() + 7;
    const int playX = width() - 3 - kListenPillPad - play.width();
    // The label takes what is left between the buttons: 151 - 6 - 45 = 100 at a width of 194, its
    // full hint. A narrower pill takes the space from the label alone, and the floor of 0 keeps
    // its width from going negative.
    m_label->setGeometry(labelX, mid - m_label->sizeHint().height() / 2, std::max(0, playX - 6 - labelX), m_label->sizeHint().height());
    m_play->setGeometry(playX, mid - play.height() / 2, play.width(), play.height());
}

void ConfessionListenPill::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF pill(3, 2, width() - 6, kListenPillHeight);
    const double radius = pill.height() / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 36));
    painter.drawRoundedRect(pill.translated(0, 3), radius, radius);
    painter.setBrush(toQColor(AppColors::surface()));
    painter.setPen(QPen(toQColor(AppColors::border()), 1));
    painter.drawRoundedRect(pill, radius, radius);
}

// The base class gets both faces while the members are still unset, so the callbacks, which
// capture this, must not run before construction is over. The faces are then looked up by object
// name among the children: the names set in their own constructors must match the ones searched
// for here, or refresh would use null pointers.
ConfessionListenButton::ConfessionListenButton(
    ConfessionDocument document, bool useModern, HymnAudioPlaybackStore &audio, ConfessionNarrationLaunch launch, QWidget *parent)
    : NarrationListenSwitch(new ListenCircle(nullptr),
        new ConfessionListenPill(QString(), false,
            {[this] { _stop(); },
                [this] {
                    if (m_onOpen)
                        m_onOpen();
                },
                [this] { m_audio.togglePlayPause(); }}),
        nullptr, parent)
    , m_document(std::move(document))
    , m_useModern(useModern)
    , m_audio(audio)
    , m_launch(std::move(launch))
    , m_circle(findChild<QAbstractButton *>(QStringLiteral("confession-listen-circle")))
    , m_pill(findChild<ConfessionListenPill *>(QStringLiteral("confession-listen-pill")))
{
    // Replaces any player in the launch settings, so that narration starts on the player this
    // control follows. It must come before the settings are copied for the availability question.
    m_launch.audio = &m_audio;
    // The pill's callback reads m_onOpen at each tap, so a function set later takes effect without
    // a new pill.
    m_onOpen = [this] { fireAndForget(showConfessionNowPlayingSheet(this, m_document), QStringLiteral("[ConfessionNarration]")); };
    connect(m_circle, &QAbstractButton::clicked, this, [this] { _play(); });
    connect(&m_audio, &HymnAudioPlaybackStore::changed, this, &ConfessionListenButton::refresh);
    refresh();
    fireAndForget(markConfessionNarrationAvailability(QPointer<ConfessionListenButton>(this), m_launch, m_document.meta.id),
        QStringLiteral("[ConfessionNarration]"));
}

void ConfessionListenButton::setNarrationAvailable(bool available)
{
    // The cast relies on m_circle being the ListenCircle given to the base; the header cannot name
    // that type, which is local to this file.
    static_cast<ListenCircle *>(m_circle)->setUnavailable(!available);
}

bool ConfessionListenButton::narrationUnavailable() const
{
    return static_cast<const ListenCircle *>(m_circle)->unavailable();
}

ConfessionListenButton::~ConfessionListenButton() = default;

bool ConfessionListenButton::_isThisDoc() const
{
    const auto &track = m_audio.track();
    return isConfessionTrack(track ? std::optional<QString>(track->id) : std::nullopt, m_document.meta.id);
}

void ConfessionListenButton::_play()
{
    launchConfessionNarration(this, m_document, m_useModern, m_launch);
}

void ConfessionListenButton::_stop()
{
    m_audio.stopAndClear();
}

void ConfessionListenButton::setUseModern(bool useModern)
{
    if (useModern == m_useModern)
        return;
    // Stored even when another track is loaded, so the next tap on Listen starts the new wording.
    m_useModern = useModern;
    // Looks at the loaded track and not at the playing flag, so a paused narration is launched
    // again too.
    if (!_isThisDoc())
        return;
    // _play reads m_useModern when the timer fires. Giving this as the context drops the call if
    // the button is destroyed first.
    QTimer::singleShot(0, this, [this] { _play(); });
}

void ConfessionListenButton::refresh()
{
    const QString label = m_document.meta.abbreviation.isEmpty() ? m_document.meta.title : m_document.meta.abbreviation;
    // The pill is updated before it may be shown, so it appears with its current label and size.
    m_pill->setState(label, m_audio.isPlaying());
    showPill(_isThisDoc());
}
