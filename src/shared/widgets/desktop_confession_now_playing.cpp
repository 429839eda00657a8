/*
 * Shows the title and author of the narrated confession and follows the playback store. Each
 * change signal leads to refresh(), which reads the current track afresh and either fills the two
 * labels or empties and hides them.
 */
#include "shared/widgets/desktop_confession_now_playing.h"

#include "services/audio/hymn_audio_playback_store.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"

#include <QVBoxLayout>

// The store is held by reference and must outlive this widget.
DesktopConfessionNowPlaying::DesktopConfessionNowPlaying(HymnAudioPlaybackStore &store, QWidget *parent)
    : QWidget(parent)
    , m_store(store)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 12, 20, 20);
    column->setSpacing(4);
    m_title = new ElidedTextLabel(QString(), fontPx(20, QFont::Bold), toQColor(AppColors::text()), 3, 1.25, this);
    m_note = new ElidedTextLabel(QString(), fontPx(13), toQColor(AppColors::textSecondary()), 2, 1.3, this);
    column->addWidget(m_title);
    column->addWidget(m_note);
    column->addStretch();
    connect(&m_store, &HymnAudioPlaybackStore::changed, this, &DesktopConfessionNowPlaying::refresh);
    // The signal reports only later changes, so a track already loaded is picked up here.
    refresh();
}

void DesktopConfessionNowPlaying::refresh()
{
    const auto &track = m_store.track();
    // No track at all counts as no confession.
    const bool confession = track && track->kind == HymnTrack::kConfession;
    m_title->setText(confession ? track->title : QString());
    m_note->setText(confession ? track->author.value_or(QString()) : QString());
    m_title->setVisible(confession);
    // Reads the text set just above, so a track without an author leaves no empty line.
    m_note->setVisible(confession && !m_note->text().isEmpty());
}
