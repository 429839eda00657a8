/*
 * Gets AI readings of lexemes, either a comparison of several words or the history of one, and
 * turns the JSON replies into typed values. Both services take the same path: build a key from
 * normalised ids, look for a kept result, and only on a miss await the finder index, write a text
 * digest, send the request and pass the parsed reply to keepFinal. The caches are function-local
 * statics, so a service instance carries nothing but its dependencies. Comparison keys and digests
 * are both sorted by id, so the order in which words were pinned does not matter.
 */
#include "features/lexicon/application/lexeme_insight_service.h"

#include "features/lexicon/data/lexicon_finder_index.h"
#include "features/lexicon/domain/lexicon_source_selection.h"
#include "utils/errors.h"

#include <QSet>

#include <algorithm>

namespace {

// A function-local static, built on first use, so that the static cachedCompare can reach the same
// entries as the member coroutines without an instance.
LexemeInsightCache<LexemeCompareInsight> &compareInsightMemory()
{
    static LexemeInsightCache<LexemeCompareInsight> memory(QStringLiteral("[LexemeInsight]"));
    return memory;
}

LexemeInsightCache<LexemeHistoryInsight> &historyInsightMemory()
{
    static LexemeInsightCache<LexemeHistoryInsight> memory(QStringLiteral("[LexemeHistoryInsight]"));
    return memory;
}

// The comparison's request reference, memory and store key.
QString compareRequestKey(const QStringList &strongIds)
{
    return QStringLiteral("compare:") + LexemeInsightService::compareKey(strongIds);
}

// Both fromJson functions call this before any field lookup, so a reply that is an array, a string
// or null fails as a decode error instead of passing for an insight with nothing in it.
void requireInsightObject(const Json &json)
{
    if (!json.is_object()) {
        throw JsonDecodeError(QStringLiteral("insight"), QStringLiteral("is not an object"));
    }
}

} // namespace

LexemeCompareInsight LexemeCompareInsight::fromJson(const Json &json)
{
    using LexemeInsightCommon::optionalText;
    requireInsightObject(json);
    LexemeCompareInsight insight;
    const auto words = json.find("words");
    // A missing "words", or one that is not an array, leaves the list empty without throwing; only
    // the text fields are strict about their type.
    if (words != json.end() && words->is_array()) {
        for (const Json &element : *words) {
            if (!element.is_object()) {
                continue;
            }
            // Checked for its type only: the ids asked about are the request's own.
            optionalText(element, "strong");
            LexemeCompareWord word{optionalText(element, "lemma"), optionalText(element, "line")};
            // The line alone decides whether a word is kept; an empty lemma is accepted.
            if (!word.line.isEmpty()) {
                insight.words.append(std::move(word));
            }
        }
    }
    insight.divergence = optionalText(json, "divergence");
    const auto passage = json.find("key_passage");
    if (passage != json.end() && passage->is_object()) {
        insight.keyPassageRef = optionalText(*passage, "ref");
        insight.keyPassageNote = optionalText(*passage, "note");
    }
    return insight;
}

// The positions carry meaning: fromJson uses them as slots, which sets the order of the periods,
// and treats slots 0 and 1 as beyond the corpus. Moving or inserting a name changes both.
const QStringList &LexemeHistoryInsight::eraOrder()
{
    static const QStringList order{QStringLiteral("classical"), QStringLiteral("septuagint"), QStringLiteral("nt"), QStringLiteral("reception")};
    return order;
}

LexemeHistoryInsight LexemeHistoryInsight::fromJson(const Json &json)
{
    using LexemeInsightCommon::optionalText;
    requireInsightObject(json);
    const QStringList &order = eraOrder();
    // One slot per period puts the result in eraOrder whatever order the reply used. Entries
    // "reception", "nt", "nt" land in slots 3, 2 and 2, so the outcome is the second "nt" followed
    // by "reception".
    QList<std::optional<LexemeHistoryEra>> byEra(order.size());
    const auto eras = json.find("eras");
    if (eras != json.end() && eras->is_array()) {
        for (const Json &element : *eras) {
            if (!element.is_object()) {
                continue;
            }
            LexemeHistoryEra era;
            // Both texts are read before the entry is judged, so a wrongly typed "text" throws
            // even when the period name is unknown.
            era.era = optionalText(element, "era");
            era.text = optionalText(element, "text");
            const qsizetype slot = order.indexOf(era.era);
            if (slot < 0 || era.text.isEmpty()) {
                continue;
            }
            const auto refs = element.find("refs");
            if (refs != element.end() && refs->is_array()) {
                for (const Json &ref : *refs) {
                    // References are treated leniently: one that is not a string, or is blank once
                    // trimmed, is skipped and the period is kept.
                    if (ref.is_string()) {
                        const QString text = QString::fromStdString(ref.get<std::string>()).trimmed();
                        if (!text.isEmpty()) {
                            era.refs.append(text);
                        }
                    }
                }
            }
            // The classical and Septuagint periods lie outside the tagged texts whatever the
            // reply says; the others only on an explicit JSON true.
            const auto beyond = element.find("beyond_corpus");
            era.beyondCorpus = slot < 2 || (beyond != element.end() && beyond->is_boolean() && beyond->get<bool>());
            byEra[slot] = std::move(era);
        }
    }
    LexemeHistoryInsight insight;
    for (std::optional<LexemeHistoryEra> &era : byEra) {
        if (era) {
            insight.eras.append(std::move(*era));
        }
    }
    insight.summary = optionalText(json, "summary");
    return insight;
}

LexemeInsightService::LexemeInsightService()
    : LexemeInsightService(LexemeInsightDeps{})
{ }

LexemeInsightService::LexemeInsightService(LexemeInsightDeps deps)
    : m_deps(std::move(deps))
{ }

QStringList LexemeInsightService::normalizedIds(const QStringList &strongIds)
{
    // The list keeps the first-seen order while the set answers the duplicate check. Duplicates
    // are judged on the normal form, so two spellings of one id count as one word.
    QStringList ids;
    QSet<QString> seen;
    for (const QString &raw : strongIds) {
        const QString id = normalizeStrongId(raw, QLatin1Char('G'));
        if (!id.isEmpty() && !seen.contains(id)) {
            seen.insert(id);
            ids.append(id);
        }
    }
    return ids;
}

QString LexemeInsightService::compareKey(const QStringList &strongIds)
{
    // Normalises for itself, so callers may pass raw ids or, as generateCompare does, ids that
    // were already normalised.
    QStringList ids = normalizedIds(strongIds);
    // As text: "G10000" before "G2000".
    std::sort(ids.begin(), ids.end());
    return ids.join(QLatin1Char('+'));
}

QString LexemeInsightService::compareDigest(const QList<FinderLemma> &lemmas)
{
    QList<FinderLemma> sorted = lemmas;
    // Sorts a copy in the same text order as compareKey, so equal sets of words give equal
    // digests. The stable sort leaves entries with equal ids in the order given.
    std::stable_sort(sorted.begin(), sorted.end(), [](const FinderLemma &a, const FinderLemma &b) { return a.id < b.id; });
    // all_of is true for an empty list, hence the separate check, which makes an empty list
    // "greek". One id without the "H" prefix is enough for "greek" too.
    const bool hebrew = !sorted.isEmpty()
        && std::all_of(sorted.cbegin(), sorted.cend(), [](const FinderLemma &lemma) { return lemma.id.startsWith(QLatin1Char('H')); });
    QStringList lines{QStringLiteral("MODE:compare"), QStringLiteral("corpus:") + (hebrew ? QStringLiteral("hebrew") : QStringLiteral("greek"))};
    for (const FinderLemma &lemma : sorted) {
        QString line = LexemeInsightCommon::identityLine(lemma) + QStringLiteral("; occurrences: ") + QString::number(lemma.count);
        const QString renderings = LexemeInsightCommon::renderingList(lemma);
        if (!renderings.isEmpty()) {
            line += QStringLiteral("; top renderings: ") + renderings;
        }
        lines.append(line);
    }
    return lines.join(QLatin1Char('\n'));
}

std::optional<LexemeCompareInsight> LexemeInsightService::cachedCompare(const QStringList &strongIds)
{
    return compareInsightMemory().cached(compareRequestKey(strongIds));
}

// Takes the ids by value so that the coroutine frame owns them, however long the caller's list
// lives.
Task<std::optional<LexemeCompareInsight>> LexemeInsightService::persistedCompare(QStringList strongIds)
{
    co_return compareInsightMemory().persisted(LexemeInsightCommon::prefsOf(m_deps), compareRequestKey(strongIds));
}

Task<LexemeCompareInsight> LexemeInsightService::generateCompare(
    QStringList strongIds, std::function<void(const LexemeCompareInsight &)> onPartial)
{
    const QStringList ids = normalizedIds(strongIds);
    // Covers every normalised id, including those the finder turns out not to know. With three ids
    // of which one is unknown, the key names three words and the digest describes two.
    const QString key = compareRequestKey(ids);
    PreferenceStore &prefs = LexemeInsightCommon::prefsOf(m_deps);
    // Comes before the word count check, so a kept comparison is returned without loading the
    // finder index.
    if (std::optional<LexemeCompareInsight> known = compareInsightMemory().persisted(prefs, key)) {
        co_return *known;
    }

    auto loading = LexemeInsightCommon::loadFinder(m_deps);
    const std::shared_ptr<const LexiconFinderIndex> finder = co_await loading;
    QList<FinderLemma> lemmas;
    for (const QString &id : ids) {
        // Without an index every lookup yields null, the list stays empty and the check below
        // throws.
        if (const FinderLemma *lemma = finder ? finder->lemma(id) : nullptr) {
            lemmas.append(*lemma);
        }
    }
    // Counts the words found, not the ids passed in: the same id pinned twice was reduced to one
    // by normalizedIds and is refused here.
    if (lemmas.size() < 2) {
        throw StateError(kTooFewWordsMessage);
    }

    std::function<void(const Json &)> previews = compareInsightMemory().previews(std::move(onPartial));
    const QString digest = compareDigest(lemmas);
    auto fetching = LexemeInsightCommon::request(LexemeInsightCommon::aiOf(m_deps), key, digest, kFallbackError, std::move(previews));
    const Json output = co_await fetching;
    // The reply is parsed while the arguments are evaluated, so a JsonDecodeError leaves before
    // keepFinal runs and nothing is kept. The raw output goes along because it is also the stored
    // form.
    co_return compareInsightMemory().keepFinal(prefs, key, LexemeCompareInsight::fromJson(output), output, kEmptyMessage);
}

LexemeHistoryInsightService::LexemeHistoryInsightService()
    : LexemeHistoryInsightService(LexemeInsightDeps{})
{ }

LexemeHistoryInsightService::LexemeHistoryInsightService(LexemeInsightDeps deps)
    : m_deps(std::move(deps))
{ }

// An id without a normal form gives the bare prefix "history:", which is why generate rejects such
// ids before it asks for a key.
QString LexemeHistoryInsightService::historyKey(const QString &strongId)
{
    return QStringLiteral("history:") + normalizeStrongId(strongId, QLatin1Char('G'));
}

std::optional<LexemeHistoryInsight> LexemeHistoryInsightService::cached(const QString &strongId)
{
    return historyInsightMemory().cached(historyKey(strongId));
}

Task<std::optional<LexemeHistoryInsight>> LexemeHistoryInsightService::persisted(QString strongId)
{
    co_return historyInsightMemory().persisted(LexemeInsightCommon::prefsOf(m_deps), historyKey(strongId));
}

Task<LexemeHistoryInsight> LexemeHistoryInsightService::generate(
    QString strongId, QString statsDigest, std::function<void(const LexemeHistoryInsight &)> onPartial)
{
    const QString id = normalizeStrongId(strongId, QLatin1Char('G'));
    if (id.isEmpty()) {
        throw StateError(kUnavailableMessage);
    }
    const QString key = historyKey(id);
    PreferenceStore &prefs = LexemeInsightCommon::prefsOf(m_deps);
    // The key holds only the word's id, so a kept history is returned whatever statsDigest the
    // caller passes.
    if (std::optional<LexemeHistoryInsight> known = historyInsightMemory().persisted(prefs, key)) {
        co_return *known;
    }

    auto loading = LexemeInsightCommon::loadFinder(m_deps);
    const std::shared_ptr<const LexiconFinderIndex> finder = co_await loading;
    // The raw pointer comes from the index, so `finder` has to stay in scope until the last use of
    // `lemma` below.
    const FinderLemma *lemma = finder ? finder->lemma(id) : nullptr;
    if (!lemma) {
        throw StateError(kUnavailableMessage);
    }
    QStringList lines{QStringLiteral("MODE:history"), LexemeInsightCommon::identityLine(*lemma)};
    const QString renderings = LexemeInsightCommon::renderingList(*lemma);
    if (!renderings.isEmpty()) {
        lines.append(QStringLiteral("top renderings: ") + renderings);
    }
    lines.append(statsDigest);

    std::function<void(const Json &)> previews = historyInsightMemory().previews(std::move(onPartial));
    const QString passageText = lines.join(QLatin1Char('\n'));
    auto fetching = LexemeInsightCommon::request(LexemeInsightCommon::aiOf(m_deps), key, passageText, kFallbackError, std::move(previews));
    const Json output = co_await fetching;
    // A reply with a summary but no periods counts as empty and ends in the same message as an
    // unknown word.
    co_return historyInsightMemory().keepFinal(prefs, key, LexemeHistoryInsight::fromJson(output), output, kUnavailableMessage);
}
