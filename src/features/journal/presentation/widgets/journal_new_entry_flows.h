#pragma once

#include "features/journal/application/journal_new_entries.h"
#include "utils/task.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class BibleStudyStore;
class Clock;
class JournalAudioService;
class JournalIngestService;
class JournalStore;

// What the new-entry flows use; each left out is the app's own. The views are replaceable
// so that tests drive a flow without its sheet, dialog or page.
struct JournalNewEntryDeps
{
    JournalStore *journal = nullptr;
    BibleStudyStore *studies = nullptr;
    JournalAudioService *audio = nullptr;
    JournalIngestService *ingest = nullptr;
    const Clock *clock = nullptr;
    // Live recording; this desktop build has no recorder.
    bool recordingAvailable = JournalNewEntries::kRecordingOnThisPlatform;
    // The passage picker of a new study: the passage's id, or none.
    std::function<Task<std::optional<QString>>(QWidget *context)> pickPassage = {};
    // The video-link dialog.
    std::function<Task<std::optional<QString>>(QWidget *context)> askVideoLink = {};
    // The record sheet.
    std::function<Task<std::optional<RecordResult>>(QWidget *context)> record = {};
    // Shows the sketch pad and completes when it closed.
    std::function<Task<>(QWidget *context)> draw = {};
};

// Runs the flow of `kind` from the journal screen `context`: a note or study is added and
// opened, an audio or video entry added, opened and sent to the ingest (not awaited), a
// drawing made on its own page. Nothing when `context` has gone before it starts; after an
// entry was added, only the opening and the messages need `context`.
Task<> handleNewJournalEntry(QPointer<QWidget> context, JournalEntryKind kind, JournalNewEntryDeps deps = {});
