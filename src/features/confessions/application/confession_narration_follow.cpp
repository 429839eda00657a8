#include "features/confessions/application/confession_narration_follow.h"

#include "services/audio/hymn_audio_playback_store.h"
#include "utils/clock.h"

namespace {

const QString kFollowTrackPrefix = QStringLiteral("confession:");

} // namespace

bool _isDocAudioTrack(const HymnAudioPlaybackStore &audio, const ConfessionDocument &document)
{
    const auto &track = audio.track();
    if (!track || track->kind != HymnTrack::kConfession)
        return false;
    const QString own = kFollowTrackPrefix + document.meta.id;
    return track->id == own || track->id.startsWith(own + QStringLiteral("::"));
}

std::optional<QString> _activeAudioSectionId(const HymnAudioPlaybackStore &audio, const ConfessionDocument &document)
{
    if (!_isDocAudioTrack(audio, document))
        return std::nullopt;
    const QList<ConfessionSection> sections = document.sections();
    const int index = audio.queueIndex();
    if (index < 0 || index >= sections.size())
        return std::nullopt;
    return sections.at(index).id;
}

void _seekAudioToSection(HymnAudioPlaybackStore &audio, const ConfessionDocument &document, const QString &sectionId)
{
    if (!_isDocAudioTrack(audio, document))
        return;
    const QList<ConfessionSection> sections = document.sections();
    for (qsizetype i = 0; i < sections.size(); ++i) {
        if (sections.at(i).id == sectionId) {
            audio.seekToQueueIndex(int(i));
            return;
        }
    }
}

ConfessionNarrationFollow::ConfessionNarrationFollow(const HymnAudioPlaybackStore &audio, const Clock &clock)
    : m_audio(audio)
    , m_hold(clock)
{ }

void ConfessionNarrationFollow::_noteUserSectionScroll()
{
    m_hold.noteUserScroll();
}

std::optional<QString> ConfessionNarrationFollow::_followNarratedSection(const ConfessionDocument &document)
{
    return m_hold.follow(_activeAudioSectionId(m_audio, document));
}
