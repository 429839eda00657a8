/*
 * Turns a hymn's recording addresses into a playable track and draws the pill that controls it. No
 * playing state is stored here: isCurrent() and showsPlaying() ask the store each time, and every
 * store change runs refresh(), which renames and repaints the pill. The store is held by reference
 * and must outlive the button. sizeHint() and paintEvent() share the same font and constants, so
 * they have to change together.
 */
#include "shared/widgets/hymn_instrument_play_button.h"

#include "services/audio/hymn_audio_playback_store.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_shadow.h"
#include "shared/widgets/semantic_button.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QPainter>

namespace {

constexpr double kPlayPillPadX = 12;
constexpr double kPlayPillPadY = 6;
constexpr double kPlayPillIcon = 14;
constexpr double kPlayPillGap = 6;
// Room for the raised pill's shadow.
constexpr int kPlayPillShadowRoom = 4;

// Used for both measuring and drawing; with different fonts the label would no longer fit the
// width reserved for it.
QFont playPillFont()
{
    QFont font = fontPx(11);
    font.setWeight(QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.2);
    return font;
}

// Light colours take near-black content, dark ones white (the platform's estimate of a
// colour's brightness).
bool playPillIsLight(Color color)
{
    const double luminance = color.relativeLuminance();
    // The threshold falls at a luminance of about 0.337: 0.4 gives 0.2025 and counts as light, 0.3
    // gives 0.1225 and counts as dark.
    return (luminance + 0.05) * (luminance + 0.05) > 0.15;
}

} // namespace

HymnInstrumentPlayButton::HymnInstrumentPlayButton(Inputs inputs, HymnAudioPlaybackStore &store, QWidget *parent)
    : PressableBase(parent)
    , m_inputs(std::move(inputs))
    , m_store(store)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setOnTap([this] { tap(); });
    connect(&m_store, &HymnAudioPlaybackStore::changed, this, [this] { refresh(); });
    // Checked only here, as the inputs are not changed after construction.
    if (instruments().isEmpty()) {
        hide();
    }
    refresh();
}

// Piano goes in before organ, and track() relies on that order when it takes the first label.
HymnInstruments HymnInstrumentPlayButton::instruments() const
{
    HymnInstruments instruments;
    if (m_inputs.pianoUrl && !m_inputs.pianoUrl->isEmpty()) {
        instruments.insert(kHymnPiano, *m_inputs.pianoUrl);
    }
    if (m_inputs.organUrl && !m_inputs.organUrl->isEmpty()) {
        instruments.insert(kHymnOrgan, *m_inputs.organUrl);
    }
    return instruments;
}

HymnTrack HymnInstrumentPlayButton::track() const
{
    const HymnInstruments available = instruments();
    HymnTrack track;
    // The suffix sets this track apart from one that uses the bare hymn id: "12" becomes
    // "12#inst", while track.hymnId stays "12". isCurrent() must build the same string.
    track.id = m_inputs.hymnId + QStringLiteral("#inst");
    track.title = m_inputs.title;
    track.instruments = available;
    track.instrument = available.firstLabel();
    // With no recording there is no label and the address stays empty; tap() checks for that
    // before it plays.
    track.uri = track.instrument ? *available.sourceFor(*track.instrument) : QString();
    track.author = m_inputs.subtitle;
    track.hymnId = m_inputs.hymnId;
    track.artwork = m_inputs.artwork;
    track.kind = HymnTrack::kHymn;
    return track;
}

bool HymnInstrumentPlayButton::isCurrent() const
{
    return m_store.isCurrentTrack(m_inputs.hymnId + QStringLiteral("#inst"));
}

bool HymnInstrumentPlayButton::showsPlaying() const
{
    return isCurrent() && m_store.isPlaying();
}

void HymnInstrumentPlayButton::refresh()
{
    const bool playing = showsPlaying();
    setToolTip(playing ? QStringLiteral("Pause") : QStringLiteral("Play hymn"));
    markAsSemanticButton(this, playing ? QStringLiteral("Pause") : QStringLiteral("Play"));
    updateGeometry();
    update();
}

void HymnInstrumentPlayButton::tap()
{
    // Once loaded, the track is toggled and not handed to play() again.
    if (isCurrent()) {
        m_store.togglePlayPause();
        return;
    }
    if (!instruments().isEmpty()) {
        m_store.play(track());
    }
}

QSize HymnInstrumentPlayButton::sizeHint() const
{
    const QFontMetricsF metrics(playPillFont());
    // The wider of the two labels sets the width, so the pill does not resize as it switches
    // between them.
    const double text = std::max(metrics.horizontalAdvance(QStringLiteral("Pause")), metrics.horizontalAdvance(QStringLiteral("Play")));
    // With a text width of 30.2 this is 24 + 14 + 6 + 30.2 = 74.2, rounded up to 75, and 83 with
    // the shadow room on both sides.
    const double width = kPlayPillPadX * 2 + kPlayPillIcon + kPlayPillGap + text;
    const double height = kPlayPillPadY * 2 + std::max(kPlayPillIcon, metrics.height());
    return QSize(int(std::ceil(width)) + kPlayPillShadowRoom * 2, int(std::ceil(height)) + kPlayPillShadowRoom * 2);
}

void HymnInstrumentPlayButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pill sits one pixel above centre, with 3 pixels free above and 5 below, because its
    // shadow is offset downwards.
    const QRectF pill
        = QRectF(rect()).adjusted(kPlayPillShadowRoom, kPlayPillShadowRoom - 1, -kPlayPillShadowRoom, -kPlayPillShadowRoom - 1);
    const Color primary = AppColors::primary();
    // Drawn before the fill, which covers the part of the shadow under the pill.
    paintBoxShadow(painter, pill, pill.height() / 2, BoxShadowSpec{primary.withOpacity(0.5), QPointF(0, 1.5), 3, 0});
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(primary));
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);

    const bool playing = showsPlaying();
    const QColor ink = playPillIsLight(primary) ? QColor(0, 0, 0, int(255 * 0.87)) : QColor(Qt::white);
    const QString label = playing ? QStringLiteral("Pause") : QStringLiteral("Play");
    const QFont font = playPillFont();
    const double textWidth = QFontMetricsF(font).horizontalAdvance(label);
    const double contentWidth = kPlayPillIcon + kPlayPillGap + textWidth;
    // Icon, gap and the current label are centred as one block, so the shorter label leaves more
    // room at both ends.
    double x = pill.center().x() - contentWidth / 2;
    MaterialIcons::paint(painter, QRectF(x, pill.center().y() - kPlayPillIcon / 2, kPlayPillIcon, kPlayPillIcon),
        playing ? QStringLiteral("pause") : QStringLiteral("play_arrow"), ink, kPlayPillIcon);
    x += kPlayPillIcon + kPlayPillGap;
    painter.setFont(font);
    painter.setPen(ink);
    // One extra pixel of width keeps rounding from cutting off the last letter.
    painter.drawText(QRectF(x, pill.top(), textWidth + 1, pill.height()), Qt::AlignVCenter | Qt::AlignLeft, label);
}
