#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Where a sermon's processing on the backend has got to. The order is the order the
// backend goes through them, which the progress views label in turn.
enum class JournalIngestPhase { queued, transcript, cached, gate, summary };

namespace JournalIngestPhaseMeta {

// The phase a "phase" event names ("transcript", "cached", "gate", "summary"); none for
// any other text, `queued` included, since the backend never reports it.
std::optional<JournalIngestPhase> fromWire(const QString &wire);

} // namespace JournalIngestPhaseMeta

// The live state of one ingest as its event stream reports it. Immutable; equal values
// stand for the same screen, which is what keeps repeated events from redrawing anything.
struct JournalIngestProgress
{
    JournalIngestPhase phase = JournalIngestPhase::queued;
    // "youtube" for a video link, which the views word differently.
    QString source;
    QString transcriptPreview;
    int transcriptWords = 0;
    // The summary's parts, each only once it is complete.
    QString title;
    QString overview;
    QStringList keyPoints;
    // Never falls during one ingest.
    int referenceCount = 0;

    // Nothing reported yet.
    static const JournalIngestProgress &initial();

    struct Changes
    {
        std::optional<JournalIngestPhase> phase = std::nullopt;
        std::optional<QString> source = std::nullopt;
        std::optional<QString> transcriptPreview = std::nullopt;
        std::optional<int> transcriptWords = std::nullopt;
        std::optional<QString> title = std::nullopt;
        std::optional<QString> overview = std::nullopt;
        std::optional<QStringList> keyPoints = std::nullopt;
        std::optional<int> referenceCount = std::nullopt;
    };
    JournalIngestProgress copyWith(const Changes &changes) const;

    bool operator==(const JournalIngestProgress &) const = default;
};

size_t qHash(const JournalIngestProgress &progress, size_t seed = 0);
