/*
 * Reads the phase names of the event stream into enum values and derives each new progress state
 * from the one before it. copyWith leaves the state it is called on untouched, and the hash covers
 * the same eight fields that the header's defaulted equality compares.
 */
#include "features/journal/domain/journal_ingest_progress.h"

#include <QHashFunctions>

std::optional<JournalIngestPhase> JournalIngestPhaseMeta::fromWire(const QString &wire)
{
    // The match is exact and case-sensitive: "Gate" gives none.
    if (wire == QLatin1String("transcript")) {
        return JournalIngestPhase::transcript;
    }
    if (wire == QLatin1String("cached")) {
        return JournalIngestPhase::cached;
    }
    if (wire == QLatin1String("gate")) {
        return JournalIngestPhase::gate;
    }
    if (wire == QLatin1String("summary")) {
        return JournalIngestPhase::summary;
    }
    return std::nullopt;
}

const JournalIngestProgress &JournalIngestProgress::initial()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const JournalIngestProgress value;
    return value;
}

JournalIngestProgress JournalIngestProgress::copyWith(const Changes &changes) const
{
    JournalIngestProgress next = *this;
    // Only an unset change keeps the old value; an empty text, an empty list or 0 is a change and
    // replaces it.
    next.phase = changes.phase.value_or(phase);
    next.source = changes.source.value_or(source);
    next.transcriptPreview = changes.transcriptPreview.value_or(transcriptPreview);
    next.transcriptWords = changes.transcriptWords.value_or(transcriptWords);
    next.title = changes.title.value_or(title);
    next.overview = changes.overview.value_or(overview);
    next.keyPoints = changes.keyPoints.value_or(keyPoints);
    next.referenceCount = changes.referenceCount.value_or(referenceCount);
    return next;
}

size_t qHash(const JournalIngestProgress &progress, size_t seed)
{
    // Equal states must hash alike, so only fields that equality compares may go in here.
    return qHashMulti(seed, static_cast<int>(progress.phase), progress.source, progress.transcriptPreview, progress.transcriptWords,
        progress.title, progress.overview, progress.keyPoints, progress.referenceCount);
}
