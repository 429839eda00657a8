/*
 * Plays a sound for a right or wrong quiz answer when the stored switch allows it. play first
 * awaits load, then makes the player if there is none, stops it, resolves the sound's URL and
 * starts it. Once load or setEnabled has set the switch, it is answered from memory.
 */
#include "services/quiz_sfx/quiz_sfx.h"

#include "services/assets/asset_source.h"
#include "services/audio/media_backend.h"
#include "services/hymns/hymn_audio_source.h"
#include "services/preferences/preference_store.h"
#include "utils/app_paths.h"
#include "utils/errors.h"
#include "utils/log.h"

namespace {

std::function<std::unique_ptr<MediaBackend>()> &appPlayerFactory()
{
    // Built on first use, so a factory can be installed even during static initialisation.
    static std::function<std::unique_ptr<MediaBackend>()> factory;
    return factory;
}

} // namespace

QString quizSoundAsset(QuizSound sound)
{
    return sound == QuizSound::correct ? QStringLiteral("review/correct.wav") : QStringLiteral("review/wrong.wav");
}

QuizSfx &QuizSfx::instance()
{
    static QuizSfx sfx;
    return sfx;
}

void QuizSfx::installAppPlayer(std::function<std::unique_ptr<MediaBackend>()> makePlayer)
{
    // Affects only players made later: one already held by a QuizSfx stays in use.
    appPlayerFactory() = std::move(makePlayer);
}

QuizSfx::QuizSfx()
    : QuizSfx(QuizSfxDeps{})
{ }

QuizSfx::QuizSfx(QuizSfxDeps deps, QObject *parent)
    : QObject(parent)
    , m_deps(std::move(deps))
{ }

QuizSfx::~QuizSfx() = default;

PreferenceStore &QuizSfx::prefs() const
{
    return m_deps.prefs ? *m_deps.prefs : PreferenceStore::instance();
}

QUrl QuizSfx::urlOf(QuizSound sound) const
{
    if (m_deps.urlOf) {
        return m_deps.urlOf(sound);
    }
    // The player reads files, not the built-in assets: each sound is copied out once.
    return hymnPlayableUrl(
        QStringLiteral("assets/") + quizSoundAsset(sound), AssetSource::instance(), AppPaths::cache() + QStringLiteral("/quiz_sfx"));
}

Task<> QuizSfx::load()
{
    if (m_loaded) {
        co_return;
    }
    // A stored value of another kind reads as none, which is on.
    m_enabled = prefs().getBool(kEnabledKey).value_or(true);
    m_loaded = true;
    Q_EMIT changed();
}

Task<> QuizSfx::setEnabled(bool enabled)
{
    m_enabled = enabled;
    // Counts as read, so a later load returns early and cannot replace this choice with the stored
    // one.
    m_loaded = true;
    Q_EMIT changed();
    try {
        prefs().setBool(kEnabledKey, enabled);
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[QuizSfx] switch not stored: ") + errorMessage(error));
    }
    co_return;
}

Task<> QuizSfx::play(QuizSound sound)
{
    co_await load();
    if (!m_enabled) {
        co_return;
    }
    try {
        if (!m_player) {
            const auto &make = m_deps.makePlayer ? m_deps.makePlayer : appPlayerFactory();
            // Without a factory m_player stays null, so a later play looks again and can succeed
            // once one is installed.
            if (!make) {
                co_return;
            }
            m_player = make();
            if (!m_player) {
                co_return;
            }
        }
        // Stopped before the URL is resolved, so the previous sound ends even when the new one has
        // no URL.
        m_player->stop();
        const QUrl url = urlOf(sound);
        if (url.isEmpty()) {
            co_return;
        }
        m_player->setSource(url);
        m_player->play();
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[QuizSfx] sound not played: ") + errorMessage(error));
    }
}
