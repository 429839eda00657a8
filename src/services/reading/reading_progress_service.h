#pragma once

#include "models/reading_progress.h"

#include <optional>

class Clock;
class PreferenceStore;

struct ReadingProgressServiceDeps
{
    PreferenceStore *prefs = nullptr;
    const Clock *clock = nullptr;
};

// Stores the last chapter read, per user, under the namespaced key "reading_progress".
class ReadingProgressService
{
public:
    static inline const QString kBaseKey = QStringLiteral("reading_progress");

    static ReadingProgressService &instance();
    ReadingProgressService();
    explicit ReadingProgressService(ReadingProgressServiceDeps deps);

    // The current user's record; none when nothing (or an empty text) is stored. A stored
    // value that does not decode throws its decoding error, and stays stored.
    std::optional<ReadingProgress> load() const;
    // Replaces the record, stamped now.
    void save(const QString &bookId, int chapter, const QString &translationId, std::optional<int> verse = std::nullopt);

private:
    PreferenceStore &prefs() const;

    PreferenceStore *m_prefs;
    const Clock &m_clock;
};
