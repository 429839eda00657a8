#pragma once

#include "features/confessions/domain/confession_reading_place.h"
#include "utils/scheduler.h"

#include <QList>
#include <QString>

#include <chrono>
#include <optional>
#include <utility>

class PreferenceStore;

// The reading places of the documents open in pinned creed tabs, by document id, stored as
// one JSON object under one per-user key. A change is written 400 ms after the first
// change not yet written (a throttle: later changes ride along, they do not push the
// write back), or at once by `flush`.
class ConfessionReadingPlaces
{
public:
    static constexpr std::chrono::milliseconds kFlushDelay{400};

    // Left out, the scheduler is the app's.
    explicit ConfessionReadingPlaces(Scheduler *scheduler = nullptr);
    ~ConfessionReadingPlaces();
    ConfessionReadingPlaces(const ConfessionReadingPlaces &) = delete;
    ConfessionReadingPlaces &operator=(const ConfessionReadingPlaces &) = delete;

    // Writes a pending change under the previous key, then reads the places under `key`
    // (the namespaced key, as given). A text that is not a JSON object is kept aside
    // (PerUserJsonStore::keepDamagedValue) and read as no places; an entry that is not a
    // place is skipped.
    void load(PreferenceStore &prefs, const QString &key);
    bool isLoaded() const { return m_prefs != nullptr; }
    const QString &key() const { return m_key; }

    std::optional<ConfessionReadingPlace> placeFor(const QString &documentId) const;
    // The document ids in stored order.
    QList<QString> documentIds() const;

    // Ignored before `load`. Keeps the place and starts the write timer when none runs.
    void remember(const QString &documentId, ConfessionReadingPlace place);
    // Writes a pending change now; nothing when none is pending.
    void flush();
    bool hasPendingWrite() const { return m_pending.has_value(); }

private:
    void write();

    Scheduler &m_scheduler;
    PreferenceStore *m_prefs = nullptr;
    QString m_key;
    // Insertion order, as the stored object reads.
    QList<std::pair<QString, ConfessionReadingPlace>> m_places;
    std::optional<Scheduler::TimerId> m_pending;
};
