#pragma once

#include "features/lexicon/data/lexicon_asset_loader.h"
#include "features/lexicon/domain/lexicon_search_normalize.h"
#include "utils/task.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class AssetSource;

// One word of the finder: what a result row shows of it and how often it occurs.
struct FinderLemma
{
    // The normalised Strong's id ("G0026").
    QString id;
    // In the original script.
    QString lemma;
    QString translit;
    // A second transliteration; views that show one take this one when it is not empty.
    QString altTranslit;
    QString gloss;
    // A respelling, shown as "say " and the respelling.
    QString pronunciation;
    // Occurrences; prefix matches are ordered by it.
    int count = 0;
    // Translation id -> the word's most frequent English rendering there.
    QHash<QString, QString> renderings;

    bool operator==(const FinderLemma &) const = default;
};

// How often a translation renders a lemma with one English word.
struct EnglishRendering
{
    QString strong;
    int count = 0;

    bool operator==(const EnglishRendering &) const = default;
};

// The word finder's index: every lemma's display data, the search keys it is found under
// and, per translation, the English words that render each lemma. Immutable once parsed;
// searches and lookups never fail, the empty index answers empty lists and nulls.
class LexiconFinderIndex
{
public:
    static inline const QString kAssetPath = QStringLiteral("assets/lexicons/finder_index.json");
    static constexpr int kMaxResults = 40;

    const LexiconSearchNormalize::FoldTable &fold() const { return m_fold; }
    const QHash<QString, FinderLemma> &lemmas() const { return m_lemmas; }
    // Search key -> ids in the asset's order; the keys sorted.
    const QMap<QString, QStringList> &keys() const { return m_keys; }
    // Translation id -> lower-case English word -> renderings, in the asset's order.
    const QHash<QString, QHash<QString, QList<EnglishRendering>>> &english() const { return m_english; }
    bool isEmpty() const { return m_lemmas.isEmpty() && m_keys.isEmpty() && m_english.isEmpty() && m_fold.isEmpty(); }

    const FinderLemma *lemma(const QString &strong) const;
    // The typed text as a search key, through this index's fold table.
    QString normalize(const QString &text) const;
    // The lemmas of the key's exact hits in the asset's order, then of the keys it begins,
    // most frequent first; at most 40, and fewer where an id has no lemma.
    QList<FinderLemma> searchOriginal(const QString &text) const;
    // The renderings of the word (trimmed, lower-cased) in the translation; a translation
    // without English lists reads the "kjv" ones. Never null.
    QList<EnglishRendering> searchEnglish(const QString &word, const QString &translationId) const;
    // The lemma's rendering in the translation, else in "kjv"; none when neither is known.
    std::optional<QString> topRenderingFor(const QString &strong, const QString &translationId) const;
    // At most three other words of the same language that the word's top rendering in the
    // translation (else in "kjv") renders at least three times, in the index's order.
    QList<FinderLemma> sharedEnglishWith(const QString &strong, const QString &translationId) const;

    // The process's index, read once per run.
    static Task<std::shared_ptr<const LexiconFinderIndex>> load();

private:
    friend LexiconFinderIndex parseFinderIndex(const QByteArray &utf8);

    LexiconSearchNormalize::FoldTable m_fold;
    QHash<QString, FinderLemma> m_lemmas;
    // Sorted, so that the keys a query begins lie side by side.
    QMap<QString, QStringList> m_keys;
    QHash<QString, QHash<QString, QList<EnglishRendering>>> m_english;
};

// The whole document, on a worker: malformed entries are skipped one by one, a document of
// the wrong shape is the empty index. Throws FormatError only on text that is not JSON.
LexiconFinderIndex parseFinderIndex(const QByteArray &utf8);

class LexiconFinderIndexLoader : public LexiconAssetLoader<LexiconFinderIndex>
{
public:
    explicit LexiconFinderIndexLoader(const AssetSource *assets = nullptr)
        : LexiconAssetLoader(LexiconFinderIndex::kAssetPath, &parseFinderIndex, assets)
    { }
};
