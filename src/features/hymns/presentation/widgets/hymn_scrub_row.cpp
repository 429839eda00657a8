/*
 * Puts a play button, a slider and a time label on one line and updates all three from setState. A
 * press on the button goes out through its callback and leaves the stored state alone, so the
 * glyph changes only when the owner passes in a new state.
 */
#include "features/hymns/presentation/widgets/hymn_scrub_row.h"

#include "features/hymns/application/hymn_now_playing_rules.h"
#include "features/hymns/presentation/widgets/hymn_playback_slider.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/hymn_glyph_button.h"
#include "shared/widgets/palette_colors.h"
#include "theme/color_conversion.h"

#include <QHBoxLayout>
#include <QLabel>

HymnScrubRow::HymnScrubRow(std::function<void()> onTogglePlay, std::function<void(std::chrono::milliseconds)> onSeek, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_play = new HymnGlyphButton(
        QStringLiteral("play_circle_filled"), 28, [] { return AppColors::primary(); }, QStringLiteral("Play"), QSize(36, 36), this);
    // The callback is captured by value, as the constructor's parameter is gone by the time of a
    // click.
    connect(m_play, &QAbstractButton::clicked, this, [onTogglePlay] {
        if (onTogglePlay) {
            onTogglePlay();
        }
    });
    // The seek callback moves into the slider, and the row keeps no copy of it.
    m_slider = new HymnPlaybackSlider(HymnPlaybackSlider::Look{2.5, 5, 10}, std::move(onSeek), this);
    m_time = new QLabel(this);
    QFont font = fontPx(10);
    m_time->setFont(font);
    m_time->setTextFormat(Qt::PlainText);
    row->addWidget(m_play);
    row->addWidget(m_slider, 1);
    row->addSpacing(4);
    row->addWidget(m_time);
    row->addSpacing(4);
    // Gives the row its first glyph and label through the same path as later updates. It has to
    // come last, since setState uses all three children.
    setState(State{});
}

void HymnScrubRow::setState(const State &state)
{
    m_state = state;
    m_play->setGlyph(state.playing ? QStringLiteral("pause_circle_filled") : QStringLiteral("play_circle_filled"),
        state.playing ? QStringLiteral("Pause") : QStringLiteral("Play"));
    m_slider->setTimes(state.position, state.duration);
    m_time->setText(HymnNowPlaying::formatTime(state.position) + QStringLiteral(" / ") + HymnNowPlaying::formatTime(state.duration));
    setTextColor(m_time, AppColors::textSecondary());
}
