/*
 * Builds the word finder's lookup tables from one JSON document and answers searches from them.
 * Original-script searches turn the typed text into a key, collect ids from the sorted key table
 * and resolve them to lemmas; English searches go from translation to word to renderings. The
 * tables refer to each other only by id, so an id may lack a lemma, and the searches that return
 * lemmas skip it. Nothing changes after the parse, which is why lookups can hand out pointers into
 * the tables.
 */
#include "features/lexicon/data/lexicon_finder_index.h"

#include <QSet>

#include <algorithm>
#include <vector>

namespace {

// Stands in at two levels: for a translation without word lists, and for a lemma without a
// rendering in the translation asked for.
const QString kFallbackTranslation = QStringLiteral("kjv");

FinderLemma lemmaOf(const QString &id, const JsonTable &value)
{
    FinderLemma lemma;
    lemma.id = id;
    // A missing field and a null one both read as the empty text, so an incomplete entry still
    // gives a lemma.
    const auto field = [&value](const char *key) {
        const auto it = value.find(key);
        return it == value.end() ? QString() : LexiconJson::text(*it);
    };
    lemma.lemma = field("l");
    lemma.translit = field("t");
    lemma.altTranslit = field("a");
    lemma.gloss = field("g");
    lemma.pronunciation = field("p");
    if (const auto n = value.find("n"); n != value.end()) {
        // A count that is not a number becomes 0, which places the lemma last among prefix
        // matches.
        lemma.count = LexiconJson::truncated(*n).value_or(0);
    }
    if (const JsonTable *renderings = LexiconJson::objectAt(value, "e")) {
        for (auto it = renderings->begin(); it != renderings->end(); ++it) {
            lemma.renderings.insert(qs(it.key()), LexiconJson::text(*it));
        }
    }
    return lemma;
}

} // namespace

// The four sections are read independently: one that is missing or of the wrong type leaves its
// table empty and the others intact.
LexiconFinderIndex parseFinderIndex(const QByteArray &utf8)
{
    LexiconFinderIndex index;
    const std::optional<JsonTable> document = LexiconJson::parseDocument(utf8);
    if (!document) {
        return index;
    }
    if (const JsonTable *fold = LexiconJson::objectAt(*document, "fold")) {
        for (auto it = fold->begin(); it != fold->end(); ++it) {
            index.m_fold.insert(qs(it.key()), LexiconJson::text(*it));
        }
    }
    if (const JsonTable *lemmas = LexiconJson::objectAt(*document, "lemmas")) {
        index.m_lemmas.reserve(qsizetype(lemmas->size()));
        for (auto it = lemmas->begin(); it != lemmas->end(); ++it) {
            if (it->is_object()) {
                const QString id = qs(it.key());
                index.m_lemmas.insert(id, lemmaOf(id, *it));
            }
        }
    }
    if (const JsonTable *keys = LexiconJson::objectAt(*document, "keys")) {
        for (auto it = keys->begin(); it != keys->end(); ++it) {
            if (!it->is_array()) {
                continue;
            }
            QStringList ids;
            ids.reserve(qsizetype(it->size()));
            for (const JsonTable &id : *it) {
                // Ids are not checked against the lemmas here; lemma() answers null for an unknown
                // one.
                ids.append(LexiconJson::text(id));
            }
            index.m_keys.insert(qs(it.key()), std::move(ids));
        }
    }
    if (const JsonTable *english = LexiconJson::objectAt(*document, "english")) {
        for (auto translation = english->begin(); translation != english->end(); ++translation) {
            if (!translation->is_object()) {
                continue;
            }
            QHash<QString, QList<EnglishRendering>> words;
            words.reserve(qsizetype(translation->size()));
            for (auto word = translation->begin(); word != translation->end(); ++word) {
                if (!word->is_array()) {
                    continue;
                }
                QList<EnglishRendering> renderings;
                for (const JsonTable &rendering : *word) {
                    // A rendering is a pair of id and count. Shorter rows are skipped, further
                    // elements are ignored, and a count that is not a number is 0.
                    if (rendering.is_array() && rendering.size() >= 2) {
                        renderings.append(
                            EnglishRendering{LexiconJson::text(rendering[0]), LexiconJson::truncated(rendering[1]).value_or(0)});
                    }
                }
                words.insert(qs(word.key()), std::move(renderings));
            }
            index.m_english.insert(qs(translation.key()), std::move(words));
        }
    }
    return index;
}

// The pointer leads into this index, so a caller must keep the index alive while using it.
const FinderLemma *LexiconFinderIndex::lemma(const QString &strong) const
{
    const auto it = m_lemmas.constFind(strong);
    return it == m_lemmas.constEnd() ? nullptr : &it.value();
}

QString LexiconFinderIndex::normalize(const QString &text) const
{
    return LexiconSearchNormalize::query(text, m_fold);
}

QList<FinderLemma> LexiconFinderIndex::searchOriginal(const QString &text) const
{
    const QString key = normalize(text);
    // Each key begins with the empty text, so without this return a blank query would match the
    // whole index.
    if (key.isEmpty()) {
        return {};
    }
    // A copy: the index itself never changes.
    QStringList ids = m_keys.value(key);
    // Prefix matches only fill the places that exact hits leave free. With exact hit A and longer
    // keys giving B (count 5), C (count 12) and A again, the result is A, C, B.
    if (ids.size() < kMaxResults) {
        struct Gathered
        {
            int count;
            // Points into m_keys, not into the ids copy, so it stays valid while ids grows.
            const QString *id;
        };
        std::vector<Gathered> gathered;
        // The keys sort, so those that begin with the key follow it without a gap.
        for (auto it = m_keys.lowerBound(key); it != m_keys.constEnd() && it.key().startsWith(key); ++it) {
            // The key itself is skipped, as its ids already head the list.
            if (it.key().size() > key.size()) {
                for (const QString &id : it.value()) {
                    const FinderLemma *found = lemma(id);
                    gathered.push_back(Gathered{found ? found->count : 0, &id});
                }
            }
        }
        // The stable sort keeps lemmas of equal count in key order, and in the asset's order
        // within a key, so that a query gives the same list each time.
        std::stable_sort(gathered.begin(), gathered.end(), [](const Gathered &a, const Gathered &b) { return a.count > b.count; });
        // An id can stand under several keys; the set lets each prefix match in once and holds
        // back those that were exact hits.
        QSet<QString> listed(ids.cbegin(), ids.cend());
        for (const Gathered &entry : gathered) {
            if (ids.size() >= kMaxResults) {
                break;
            }
            if (!listed.contains(*entry.id)) {
                listed.insert(*entry.id);
                ids.append(*entry.id);
            }
        }
    }
    QList<FinderLemma> found;
    // The limit applies to ids before they are resolved, so an id without a lemma uses up a place.
    for (qsizetype i = 0; i < ids.size() && i < kMaxResults; ++i) {
        if (const FinderLemma *entry = lemma(ids.at(i))) {
            found.append(*entry);
        }
    }
    return found;
}

// The fallback depends on the translation, not on the word: a translation that has lists but lacks
// this word answers an empty list.
QList<EnglishRendering> LexiconFinderIndex::searchEnglish(const QString &word, const QString &translationId) const
{
    auto words = m_english.constFind(translationId);
    if (words == m_english.constEnd()) {
        words = m_english.constFind(kFallbackTranslation);
    }
    if (words == m_english.constEnd()) {
        return {};
    }
    return words->value(word.trimmed().toLower());
}

std::optional<QString> LexiconFinderIndex::topRenderingFor(const QString &strong, const QString &translationId) const
{
    const FinderLemma *found = lemma(strong);
    if (!found) {
        return std::nullopt;
    }
    for (const QString &id : {translationId, kFallbackTranslation}) {
        if (const auto it = found->renderings.constFind(id); it != found->renderings.constEnd()) {
            // A stored empty rendering is returned as it is and does not lead on to the fallback;
            // sharedEnglishWith tests for it.
            return *it;
        }
    }
    return std::nullopt;
}

QList<FinderLemma> LexiconFinderIndex::sharedEnglishWith(const QString &strong, const QString &translationId) const
{
    static constexpr int kMaxShared = 3;
    static constexpr int kMinRendered = 3;
    QList<FinderLemma> shared;
    const FinderLemma *own = lemma(strong);
    const std::optional<QString> rendering = topRenderingFor(strong, translationId);
    if (!own || !rendering || rendering->isEmpty()) {
        return shared;
    }
    // The first letter of the id decides the language: "H" is Hebrew, anything else counts as the
    // other side.
    const bool hebrew = own->id.startsWith(QLatin1Char('H'));
    for (const EnglishRendering &hit : searchEnglish(*rendering, translationId)) {
        if (shared.size() >= kMaxShared) {
            break;
        }
        // Skipped hits use up none of the three places. A word rendered this way twice is passed
        // over, one with three qualifies.
        if (hit.strong == own->id || hit.count < kMinRendered || hit.strong.startsWith(QLatin1Char('H')) != hebrew) {
            continue;
        }
        if (const FinderLemma *other = lemma(hit.strong)) {
            shared.append(*other);
        }
    }
    return shared;
}

Task<std::shared_ptr<const LexiconFinderIndex>> LexiconFinderIndex::load()
{
    // Static because the loader itself holds the shared result: a loader made per call would read
    // the asset again each time.
    static LexiconFinderIndexLoader process;
    auto loading = process.load();
    co_return co_await loading;
}
