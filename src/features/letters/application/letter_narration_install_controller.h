#pragma once

#include "models/letters/letter_collection_entries.h"
#include "services/library/bulk_install_state.h"
#include "utils/task.h"

#include <QList>
#include <QObject>

#include <functional>
#include <optional>

// What a run reads and changes; each left out is the app's own (the letter storage
// service, bundleCollectionAudio, the file's length on disk).
struct LetterNarrationInstallDeps
{
    std::function<QList<LetterCollectionManifestEntry>()> manifest;
    std::function<Task<>(LetterCollectionManifestEntry entry)> install;
    std::function<Task<qint64>(QString dataPath, std::function<void(double)> onProgress)> bundle;
    // The data file's length; none when it cannot be read.
    std::function<Task<std::optional<qint64>>(QString dataPath)> fileLength;
};

// Fetches the narration of every installed letter collection in one run that outlives
// the screen that started it; one for the whole app.
class LetterNarrationInstallController : public QObject
{
    Q_OBJECT

public:
    explicit LetterNarrationInstallController(LetterNarrationInstallDeps deps = {}, QObject *parent = nullptr);

    BulkInstallState state() const { return m_state; }
    // Collections finished in this run (with or without error), in the run, and failed.
    int completed() const { return m_completed; }
    int total() const { return m_total; }
    int failed() const { return m_failed; }
    // 0..1 over the whole run.
    double progress() const { return m_progress; }

    // One run at a time over a copy of the installed collections, in manifest order: each
    // collection's narration is fetched and the collection installed again with its size
    // grown by the narration's bytes. A collection whose step fails counts as failed and
    // the run goes on; the run fails only when every collection failed. A call during a
    // run does nothing. There is no cancel.
    Task<> run();

    // Back to idle with every number at zero (after the account's data was deleted); a
    // run in progress is not stopped.
    void reset();

Q_SIGNALS:
    void changed();

private:
    LetterNarrationInstallDeps m_deps;
    BulkInstallState m_state = BulkInstallState::idle;
    int m_completed = 0;
    int m_total = 0;
    int m_failed = 0;
    double m_progress = 0.0;
};
