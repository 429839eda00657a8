#pragma once

#include "features/lexicon/application/lexeme_insight_cache.h"
#include "utils/json.h"
#include "utils/task.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

struct FinderLemma;

// One word of a comparison as the AI tells it apart.
struct LexemeCompareWord
{
    QString lemma;
    // Never empty.
    QString line;

    bool operator==(const LexemeCompareWord &) const = default;
};

// The AI's reading of what separates the words the reader pinned. Its texts come from the
// AI function or the preference store and are shown as plain text only.
struct LexemeCompareInsight
{
    QList<LexemeCompareWord> words;
    QString divergence;
    QString keyPassageRef;
    QString keyPassageNote;

    bool isEmpty() const { return words.isEmpty() && divergence.trimmed().isEmpty(); }

    // The function's output object (also the stored form): "words" (objects with a
    // non-empty "line"; other entries dropped), "divergence" and the "key_passage" object's
    // "ref" and "note". A present text field ("lemma", "line", "strong", "divergence",
    // "ref", "note") that is not a text throws JsonDecodeError.
    static LexemeCompareInsight fromJson(const Json &json);

    bool operator==(const LexemeCompareInsight &) const = default;
};

// One period of a word's history.
struct LexemeHistoryEra
{
    // "classical", "septuagint", "nt" or "reception".
    QString era;
    // Never empty.
    QString text;
    QStringList refs;
    // Whether the period lies outside the tagged texts: always for the classical and
    // Septuagint periods.
    bool beyondCorpus = false;

    bool operator==(const LexemeHistoryEra &) const = default;
};

// The AI's history of one word from before Scripture to its reception.
struct LexemeHistoryInsight
{
    // In the order of kEraOrder, each period at most once.
    QList<LexemeHistoryEra> eras;
    QString summary;

    // A summary alone tells no history.
    bool isEmpty() const { return eras.isEmpty(); }

    static const QStringList &eraOrder();

    // The function's output object (also the stored form): "eras" (objects whose "era" is
    // one of the four names, exactly, and whose "text" is not blank; a later entry of a
    // period replaces an earlier one) and "summary". A present "era", "text" or "summary"
    // that is not a text throws JsonDecodeError.
    static LexemeHistoryInsight fromJson(const Json &json);

    bool operator==(const LexemeHistoryInsight &) const = default;
};

// Compares the words the reader pinned, once per device: finished comparisons are kept for
// the process in one memory map that every instance shares, and device-wide under
// "li_cache_v1:compare:<ids>". Holds no state of its own.
class LexemeInsightService
{
public:
    static inline const QString kFallbackError = QStringLiteral("Couldn't analyze this comparison — try again.");
    static inline const QString kTooFewWordsMessage = QStringLiteral("Pin at least two words to compare.");
    static inline const QString kEmptyMessage = QStringLiteral("Analysis unavailable for this comparison.");

    LexemeInsightService();
    explicit LexemeInsightService(LexemeInsightDeps deps);

    // The ids in their normal form ("G0026"), those that have none dropped, each once, in
    // the order given. Only these are ever sent.
    static QStringList normalizedIds(const QStringList &strongIds);
    // The normalised ids sorted as text and joined by "+": "G10000+G2000". One key for the
    // same words in any order.
    static QString compareKey(const QStringList &strongIds);
    // "MODE:compare", "corpus:hebrew" (every word Hebrew) or "corpus:greek", then a line per
    // word sorted by id: identity, "; occurrences: " and, when it has some, "; top
    // renderings: " and its rendering list.
    static QString compareDigest(const QList<FinderLemma> &lemmas);

    // The memory entry, or none.
    static std::optional<LexemeCompareInsight> cachedCompare(const QStringList &strongIds);
    // The memory entry, else the stored one (then kept in memory).
    Task<std::optional<LexemeCompareInsight>> persistedCompare(QStringList strongIds);

    // The cached comparison, else the AI function's. `onPartial` gets each non-empty preview
    // while the reply streams. Throws StateError with the sentence the panel shows (fewer
    // than two words known to the finder, an empty reading, the client's failures); a
    // reply whose texts have the wrong type throws JsonDecodeError. A failure keeps nothing.
    Task<LexemeCompareInsight> generateCompare(
        QStringList strongIds, std::function<void(const LexemeCompareInsight &)> onPartial = {});

private:
    LexemeInsightDeps m_deps;
};

// Traces one word's history once per device, kept as the comparisons are, under
// "li_cache_v1:history:<id>". Holds no state of its own.
class LexemeHistoryInsightService
{
public:
    static inline const QString kFallbackError = QStringLiteral("Couldn't trace this word's history — try again.");
    static inline const QString kUnavailableMessage = QStringLiteral("History unavailable for this word.");

    LexemeHistoryInsightService();
    explicit LexemeHistoryInsightService(LexemeInsightDeps deps);

    // "history:" + the id's normal form.
    static QString historyKey(const QString &strongId);

    // The memory entry, or none.
    static std::optional<LexemeHistoryInsight> cached(const QString &strongId);
    // The memory entry, else the stored one (then kept in memory).
    Task<std::optional<LexemeHistoryInsight>> persisted(QString strongId);

    // The cached history, else the AI function's, asked with the word's identity, its
    // renderings and `statsDigest` (the lexeme page's history rows, sent as given, last).
    // Throws StateError "History unavailable for this word." for a word the finder lacks
    // or a reply without periods, and the client's failures as they are.
    Task<LexemeHistoryInsight> generate(
        QString strongId, QString statsDigest, std::function<void(const LexemeHistoryInsight &)> onPartial = {});

private:
    LexemeInsightDeps m_deps;
};
