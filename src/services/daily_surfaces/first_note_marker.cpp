/*
 * Passes the first saved note on to the review service, guarded twice. A flag in memory stops
 * repeats within the run before preferences are touched, and a stored preference stops them in
 * later runs.
 */
#include "services/daily_surfaces/first_note_marker.h"

#include "services/daily_surfaces/app_review_service.h"
#include "services/preferences/preference_store.h"
#include "utils/errors.h"
#include "utils/log.h"

FirstNoteMarker &FirstNoteMarker::instance()
{
    static FirstNoteMarker marker;
    return marker;
}

FirstNoteMarker::FirstNoteMarker()
    : FirstNoteMarker(FirstNoteMarkerDeps{})
{ }

FirstNoteMarker::FirstNoteMarker(FirstNoteMarkerDeps deps)
    : m_deps(deps)
{ }

Task<> FirstNoteMarker::record()
{
    if (m_ranThisProcess) {
        co_return;
    }
    // Set before any work, so a second call during the wait returns at once, and a failed attempt
    // is not repeated in this run.
    m_ranThisProcess = true;
    PreferenceStore &prefs = m_deps.prefs ? *m_deps.prefs : PreferenceStore::instance();
    AppReviewService &review = m_deps.review ? *m_deps.review : AppReviewService::instance();
    QString failure;
    try {
        if (prefs.getBool(kRecordedKey).value_or(false)) {
            co_return;
        }
        // The marker is written before the moment is recorded, so a failure in recording does not
        // lead to a second try on a later run.
        prefs.setBool(kRecordedKey, true);
        co_await review.recordDelight(AppReviewTrigger::firstNoteSaved);
    } catch (const std::exception &error) {
        failure = errorMessage(error);
    }
    if (!failure.isEmpty()) {
        debugPrint(QStringLiteral("AppReviewFirstNote: skipped (") + failure + QLatin1Char(')'));
    }
}

Task<> recordFirstNoteSaved()
{
    co_await FirstNoteMarker::instance().record();
}
