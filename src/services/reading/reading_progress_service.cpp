/*
 * Keeps one reading position per user as a JSON text in the preference store. Both load and save
 * build the key through UserSession at the moment of the call, so a change of user redirects them
 * at once and nothing is cached here.
 */
#include "services/reading/reading_progress_service.h"

#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "utils/clock.h"

ReadingProgressService &ReadingProgressService::instance()
{
    static ReadingProgressService service;
    return service;
}

ReadingProgressService::ReadingProgressService()
    : ReadingProgressService(ReadingProgressServiceDeps{})
{ }

// The clock is held by reference, so an injected one must outlive the service.
ReadingProgressService::ReadingProgressService(ReadingProgressServiceDeps deps)
    : m_prefs(deps.prefs)
    , m_clock(deps.clock ? *deps.clock : Clock::system())
{ }

PreferenceStore &ReadingProgressService::prefs() const
{
    // Resolved at each call, so a service built without a store does not ask for the shared one
    // before its first read or write.
    return m_prefs ? *m_prefs : PreferenceStore::instance();
}

std::optional<ReadingProgress> ReadingProgressService::load() const
{
    const auto text = prefs().getString(UserSession::key(kBaseKey));
    if (!text || text->isEmpty()) {
        return std::nullopt;
    }
    return ReadingProgress::fromJson(parseJsonObject(*text));
}

void ReadingProgressService::save(const QString &bookId, int chapter, const QString &translationId, std::optional<int> verse)
{
    ReadingProgress progress;
    progress.bookId = bookId;
    progress.chapter = chapter;
    progress.translationId = translationId;
    progress.verse = verse;
    progress.updatedAt = m_clock.nowMs();
    prefs().setString(UserSession::key(kBaseKey), toJsonString(progress.toJson()));
}
