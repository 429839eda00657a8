#pragma once

#include "features/analyze/domain/analyze_records.h"
#include "models/featured_verse.h"

#include <QList>
#include <QObject>

#include <optional>

// What the analyze hub's passages make: one passage weighs a verse, two weigh a reference,
// three to six make a synthesis.
enum class AnalyzeMode { verseWeight, reference, synthesis };
// The kind of analysis of one passage.
enum class WeightKind { interpretive, topic };

// The passages of the next analysis (the first is the anchor) and the two choices that
// refine it. Immutable.
struct AnalyzeQueryState
{
    static constexpr int kMaxPassages = 6;

    QList<PassageRef> passages;
    WeightKind weightKind = WeightKind::interpretive;
    AnalyzeHub::ReferenceType referenceType = AnalyzeHub::ReferenceType::samePerson;

    AnalyzeQueryState copyWith(std::optional<QList<PassageRef>> passages = std::nullopt,
        std::optional<AnalyzeHub::ReferenceType> referenceType = std::nullopt, std::optional<WeightKind> weightKind = std::nullopt) const;

    std::optional<PassageRef> anchor() const;
    // From the number of passages alone.
    AnalyzeMode mode() const;

    bool operator==(const AnalyzeQueryState &) const = default;
};

// Whether two passages cover the same verses: the same book id, chapter, first verse and
// last verse (the first when none is given); the display name plays no part.
bool analyzeSameVerses(const PassageRef &a, const PassageRef &b);

// The hub's one selection, the only way to change it: the picker, the mode chips and My
// Analyses all act on it. An operation that changes it stores a new state and emits
// changed(); one that is refused changes nothing and emits nothing. Kept in memory for the
// process (the app's lives in AppStores), never persisted.
class AnalyzeQueryController : public QObject
{
    Q_OBJECT

public:
    explicit AnalyzeQueryController(QObject *parent = nullptr);

    const AnalyzeQueryState &state() const { return m_state; }

    // One passage; the weight kind only when given.
    void setSingle(const PassageRef &passage, std::optional<WeightKind> kind = std::nullopt);
    // The two as given (curated pairs), the type replaced.
    void setPair(const PassageRef &first, const PassageRef &second, AnalyzeHub::ReferenceType type);
    // In order, each passage covering the verses of one taken before skipped, and every one
    // after the sixth taken.
    void setCluster(const QList<PassageRef> &passages);
    // Refused at six passages or when the passage is held.
    void addPassage(const PassageRef &passage);
    // Refused outside the list or when another position holds the passage.
    void replacePassage(int index, const PassageRef &passage);
    // Nothing outside the list; removing the anchor makes the next one the anchor.
    void removePassage(int index);
    // Moves the passage at `index` to the front; refused at 0 or outside the list.
    void makeAnchor(int index);
    // Whether a position other than `except` covers the passage's verses.
    bool holds(const PassageRef &passage, int except = -1) const;
    void setReferenceType(AnalyzeHub::ReferenceType type);
    void setWeightKind(WeightKind kind);

Q_SIGNALS:
    void changed();

private:
    void store(AnalyzeQueryState state);

    AnalyzeQueryState m_state;
};
