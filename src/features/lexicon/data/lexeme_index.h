#pragma once

#include "features/lexicon/data/lexicon_asset_loader.h"
#include "utils/json_table.h"
#include "utils/task.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class AssetSource;

// One inflected surface form of a lemma.
struct LexemeForm
{
    QString form;

    bool operator==(const LexemeForm &) const = default;
};

// One lemma of a corpus: how often it occurs, in how many verses, per book and in which
// surface forms.
struct LexemeRecord
{
    // The Strong's id as the index keys it ("G0025", "H0430").
    QString strong;
    int count = 0;
    int verseCount = 0;
    // Books with at least one occurrence, sorted by book id (as the generator writes them).
    QMap<QString, int> byBook;
    // In the asset's order (most frequent first, as generated).
    QList<LexemeForm> forms;

    bool operator==(const LexemeRecord &) const = default;
};

// A lemma's Strong's id and its total occurrences.
struct LexemeTotal
{
    QString strong;
    int count = 0;

    bool operator==(const LexemeTotal &) const = default;
};

// One tagged text: the Greek New Testament ("TAGNT") or the Hebrew Old Testament ("TAHOT").
struct LexemeCorpus
{
    QString id;
    int totalWords = 0;
    // Book ids in the corpus's canonical order.
    QStringList order;
    // Words of the corpus per book.
    QHash<QString, int> books;
    // The lemmas by Strong's id, each kept as its JSON text: a word study reads one lemma,
    // and decoded they would take several times the memory.
    std::shared_ptr<const JsonRowTable> lemmas;

    // The lemma under exactly that key, decoded; none when the corpus lacks it or its value
    // is damaged.
    std::optional<LexemeRecord> record(const QString &strong) const;
    // The same without its forms, which make up most of a frequent lemma's text: for the
    // counts and shares a list of words shows per row.
    std::optional<LexemeRecord> counts(const QString &strong) const;
    // Every lemma with its total, most frequent first (key order among equal totals).
    // Worked out by the index's parse, on its worker (else on the first call), and kept with
    // the corpus, whose copies share it. One thread at a time.
    const QList<LexemeTotal> &byFrequency() const;
    // A lemma's total occurrences (as its record counts them), 0 when the corpus lacks it:
    // for rankings that ask it of thousands of lemmas, which decoding each record would
    // make slow. Made from byFrequency on the first call and kept likewise.
    int totalOf(const QString &strong) const;

    std::shared_ptr<std::optional<QList<LexemeTotal>>> frequency = std::make_shared<std::optional<QList<LexemeTotal>>>();
    std::shared_ptr<std::optional<QHash<QString, int>>> totals = std::make_shared<std::optional<QHash<QString, int>>>();
};

// The lemma index of the tagged Greek and Hebrew texts: immutable once parsed (a lemma
// is decoded when it is asked for). A missing
// or broken asset is the empty index, never an error. Ids are looked up as given, so
// callers normalise them first ("G0025").
class LexemeIndex
{
public:
    static inline const QString kAssetPath = QStringLiteral("assets/lexicons/lexeme_index.json");

    bool isEmpty() const { return m_corpora.isEmpty(); }
    const QMap<QString, LexemeCorpus> &corpora() const { return m_corpora; }
    // "TAHOT" for an id beginning with "H", else "TAGNT"; null when the index lacks it.
    const LexemeCorpus *corpusFor(const QString &strong) const;
    std::optional<LexemeRecord> record(const QString &strong) const;
    // The record without its forms (LexemeCorpus::counts).
    std::optional<LexemeRecord> counts(const QString &strong) const;
    const LexemeCorpus *greek() const;
    const LexemeCorpus *hebrew() const;

    // The whole document; damaged parts are skipped entry by entry, a document of the
    // wrong shape is the empty index. Throws FormatError only on text that is not JSON.
    static LexemeIndex parse(const QByteArray &utf8);
    // A lemma value, or none when it is not an object.
    static std::optional<LexemeRecord> parseRecord(const QString &strong, const JsonTable &value);
    static std::optional<LexemeRecord> parseRecord(const QString &strong, const Json &value);

    // The process's index, read from the built-in assets (or an installed pack) once per run.
    static Task<std::shared_ptr<const LexemeIndex>> load();

private:
    QMap<QString, LexemeCorpus> m_corpora;
};

class LexemeIndexLoader : public LexiconAssetLoader<LexemeIndex>
{
public:
    explicit LexemeIndexLoader(const AssetSource *assets = nullptr)
        : LexiconAssetLoader(LexemeIndex::kAssetPath, &LexemeIndex::parse, assets)
    { }
};
