#pragma once

#include "utils/task.h"

#include <QString>

class AppReviewService;
class PreferenceStore;

struct FirstNoteMarkerDeps
{
    PreferenceStore *prefs = nullptr; // default: PreferenceStore::instance()
    AppReviewService *review = nullptr; // default: AppReviewService::instance()
};

// Records the device's first saved note as a review moment, once: at most once per run,
// and never again on the device once the device-wide marker is set.
class FirstNoteMarker
{
public:
    static inline const QString kRecordedKey = QStringLiteral("app_review_first_note_recorded");

    static FirstNoteMarker &instance();
    FirstNoteMarker();
    explicit FirstNoteMarker(FirstNoteMarkerDeps deps);

    // Never fails: errors are logged as "AppReviewFirstNote: skipped (<error>)".
    Task<> record();

private:
    FirstNoteMarkerDeps m_deps;
    bool m_ranThisProcess = false;
};

// Called by the note editor when a note is saved.
Task<> recordFirstNoteSaved();
