/*
 * Plays one fixed sound through a player that each instance owns, while the factory for those
 * players is shared by the process and looked up at play time, so it may be installed after a
 * chime is constructed.
 */
#include "features/devotional/presentation/widgets/devotional_chime.h"

#include "services/assets/asset_source.h"
#include "services/audio/media_backend.h"
#include "services/hymns/hymn_audio_source.h"
#include "services/quiz_sfx/quiz_sfx.h"
#include "utils/app_paths.h"
#include "utils/log.h"

#include <exception>

namespace {

DevotionalChime::PlayerFactory &chimePlayerFactory()
{
    static DevotionalChime::PlayerFactory factory;
    return factory;
}

} // namespace

// Both are defined here, where MediaBackend is a complete type, because the unique_ptr member
// needs that to delete its player.
DevotionalChime::DevotionalChime() = default;
DevotionalChime::~DevotionalChime() = default;

void DevotionalChime::installPlayer(PlayerFactory factory)
{
    chimePlayerFactory() = std::move(factory);
}

void DevotionalChime::play()
{
    try {
        if (!m_player) {
            if (!chimePlayerFactory()) {
                return;
            }
            m_player = chimePlayerFactory()();
            // A factory that returns null leaves m_player empty, so the next play asks it again.
            if (!m_player) {
                return;
            }
        }
        m_player->stop();
        // The player reads files, not the built-in assets: the chime is copied out once.
        m_player->setSource(hymnPlayableUrl(QStringLiteral("assets/") + quizSoundAsset(QuizSound::correct), AssetSource::instance(),
            AppPaths::cache() + QStringLiteral("/quiz_sfx")));
        m_player->play();
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[DevotionalChime] chime not played: ") + QString::fromUtf8(error.what()));
    }
}
