/*
 * Builds the control column of the now-playing screen: title and download, subtitle, slider with
 * times, restart and play, and a row of instruments. The constructor creates the widgets empty and
 * setState() fills them, both at the end of construction and on each later change. User input
 * takes the other way: it is passed to the optional callbacks and changes nothing in the stored
 * state, so the owner answers with a new setState().
 */
#include "features/hymns/presentation/widgets/hymn_now_playing_controls.h"

#include "features/hymns/application/hymn_now_playing_rules.h"
#include "features/hymns/presentation/widgets/hymn_instrument_toggle.h"
#include "features/hymns/presentation/widgets/hymn_playback_slider.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/hymn_download_button.h"
#include "shared/widgets/hymn_glyph_button.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/plain_scroll_area.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The raised round play button: a disc in the primary colour with a soft shadow in its
// own colour, a 36 px pause or play symbol in the colour's ink.
class HymnNowPlayingPlayButton : public QAbstractButton
{
public:
    explicit HymnNowPlayingPlayButton(QWidget *parent)
        : QAbstractButton(parent)
    {
        setFixedSize(68, 68);
        setCursor(Qt::PointingHandCursor);
        setPlaying(false);
    }

    // The name tells what a press will do, not what is going on: "Pause" while playing. It serves
    // both screen readers and the tooltip.
    void setPlaying(bool playing)
    {
        m_playing = playing;
        const QString name = playing ? QStringLiteral("Pause") : QStringLiteral("Play");
        setAccessibleName(name);
        setToolTip(name);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const Color disc = AppColors::primary();
        // In the 68 px button this leaves a 64 px disc from y = 1 to 65. The shadow, 2 px lower,
        // ends at 67 and so is not cut off by the widget's edge.
        const QRectF face = QRectF(rect()).adjusted(2, 1, -2, -3);
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(disc.withOpacity(0.25)));
        painter.drawEllipse(face.translated(0, 2));
        // A pressed disc turns slightly see-through, which is the only sign of the press.
        painter.setBrush(toQColor(isDown() ? disc.withOpacity(0.85) : disc));
        painter.drawEllipse(face);
        MaterialIcons::paint(
            painter, face, m_playing ? QStringLiteral("pause") : QStringLiteral("play_arrow"), toQColor(HymnNowPlaying::inkOn(disc)), 36);
    }

private:
    bool m_playing = false;
};

QLabel *hymnControlsTimeLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    QFont font = fontPx(11);
    label->setFont(font);
    // Keeps Qt from guessing the format of the text set later.
    label->setTextFormat(Qt::PlainText);
    setTextColor(label, AppColors::textMuted());
    return label;
}

} // namespace

HymnNowPlayingControls::HymnNowPlayingControls(State state, Actions actions, QWidget *parent)
    : QWidget(parent)
    , m_actions(std::move(actions))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(8);
    m_title = new ElidedTextLabel(QString(), fontPx(22, QFont::ExtraBold), toQColor(AppColors::text()), 1, 1.2, this);
    m_download = new HymnDownloadButton(QString(), 26, this);
    titleRow->addWidget(m_title, 1);
    titleRow->addWidget(m_download, 0, Qt::AlignVCenter);
    column->addLayout(titleRow);
    m_subtitle = new ElidedTextLabel(QString(), fontPx(14), toQColor(AppColors::textMuted()), 1, 1.2, this);
    column->addSpacing(2);
    column->addWidget(m_subtitle);
    column->addSpacing(8);

    m_slider = new HymnPlaybackSlider(
        HymnPlaybackSlider::Look{3, 6, 14},
        [this](std::chrono::milliseconds at) {
            if (m_actions.onSeek) {
                m_actions.onSeek(at);
            }
        },
        this);
    column->addWidget(m_slider);
    auto *times = new QHBoxLayout;
    times->setContentsMargins(6, 0, 6, 0);
    m_position = hymnControlsTimeLabel(this);
    m_duration = hymnControlsTimeLabel(this);
    times->addWidget(m_position);
    times->addStretch();
    times->addWidget(m_duration);
    column->addLayout(times);
    column->addSpacing(6);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(0);
    m_restart = new HymnGlyphButton(
        QStringLiteral("replay"), 30, [] { return AppColors::textSecondary(); }, QStringLiteral("Restart"), QSize(48, 48), this);
    // Restart is a seek to zero through the same callback as the slider; it does not touch the
    // play state.
    connect(m_restart, &QAbstractButton::clicked, this, [this] {
        if (m_actions.onSeek) {
            m_actions.onSeek(std::chrono::milliseconds(0));
        }
    });
    // The class is local to this file, so the member keeps only a base pointer, and setState()
    // casts it back.
    auto *play = new HymnNowPlayingPlayButton(this);
    m_play = play;
    connect(m_play, &QAbstractButton::clicked, this, [this] {
        if (m_actions.onTogglePlay) {
            m_actions.onTogglePlay();
        }
    });
    buttons->addStretch();
    buttons->addWidget(m_restart, 0, Qt::AlignVCenter);
    buttons->addSpacing(18);
    buttons->addWidget(m_play, 0, Qt::AlignVCenter);
    buttons->addSpacing(18);
    // As wide as the restart button, so that the play button stays centred.
    buttons->addSpacing(48);
    buttons->addStretch();
    column->addLayout(buttons);

    // The scroll area lets a row of instruments wider than the column scroll sideways instead of
    // forcing the column wider.
    m_toggleRow = plainScrollArea(this);
    m_toggleRow->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *toggleHolder = new QWidget(m_toggleRow);
    auto *toggleLine = new QHBoxLayout(toggleHolder);
    toggleLine->setContentsMargins(0, 12, 0, 0);
    m_toggle = new HymnInstrumentToggle(
        {}, QString(),
        [this](const QString &label) {
            if (m_actions.onSelectInstrument) {
                m_actions.onSelectInstrument(label);
            }
        },
        toggleHolder);
    // Equal stretches on both sides centre the toggle as long as there is room to spare.
    toggleLine->addStretch();
    toggleLine->addWidget(m_toggle);
    toggleLine->addStretch();
    setPlainScrollContent(m_toggleRow, toggleHolder);
    // Of the 14 px, 12 are the holder's top margin and 2 are spare: a toggle 36 px high gives a
    // row of 50.
    m_toggleRow->setFixedHeight(m_toggle->sizeHint().height() + 14);
    column->addWidget(m_toggleRow);
    // Must come last, because it writes to every widget created above.
    setState(state);
}

// With one instrument or none there is nothing to choose. It reads the stored state, so setState()
// has to store the new one before asking.
bool HymnNowPlayingControls::showsInstrumentToggle() const
{
    return m_state.track.instruments.size() > 1;
}

void HymnNowPlayingControls::setState(const State &state)
{
    // Compared before the stored state is overwritten, or no change would ever be seen. `m_filled`
    // makes the first call fill the texts even if the track equals the default one.
    const bool trackChanged = !m_filled || !(state.track == m_state.track);
    m_filled = true;
    m_state = state;
    if (trackChanged) {
        m_title->setText(state.track.title);
        // A track without a hymn id of its own is downloaded under its track id.
        m_download->setHymnId(state.track.hymnId.value_or(state.track.id));
        const QString subtitle = state.track.displaySubtitle().value_or(QString());
        m_subtitle->setText(subtitle);
        // Hiding an empty subtitle gives its line back to the column.
        m_subtitle->setVisible(!subtitle.isEmpty());
    }
    // From here on everything is set on every call, since position and play state change while the
    // track stays the same.
    m_slider->setTimes(state.position, state.duration);
    m_position->setText(HymnNowPlaying::formatTime(state.position));
    m_duration->setText(HymnNowPlaying::formatTime(state.duration));
    // The cast holds because the constructor assigns only a HymnNowPlayingPlayButton to `m_play`.
    static_cast<HymnNowPlayingPlayButton *>(m_play)->setPlaying(state.playing);
    m_toggleRow->setVisible(showsInstrumentToggle());
    // The labels are set even while the row is hidden, so the toggle never keeps those of an
    // earlier track. A track without a chosen instrument passes an empty label.
    m_toggle->setLabels(state.track.instruments.labels(), state.track.instrument.value_or(QString()));
}
