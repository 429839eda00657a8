#pragma once

#include "features/lexicon/data/lexicon_asset_loader.h"
#include "utils/task.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class AssetSource;

// One sense of a lemma as the lexicon page shows it.
struct LexemeSense
{
    QString gloss;
    bool primary = false;
    // Where the sense is found: the book's display name, the chapter and verse ("John 3:16").
    QStringList refs;

    bool operator==(const LexemeSense &) const = default;
};

// The written copy about one lemma: a label (never empty), a usage note and its senses.
struct LexemeCopyEntry
{
    QString label;
    QString usage;
    QList<LexemeSense> senses;

    // One Strong's number covers senses a modern lexicon keeps apart: at least one sense
    // is not marked primary.
    bool isConflated() const;
    // The first sense marked primary, else the first sense; none without senses.
    std::optional<LexemeSense> primarySense() const;
    // The senses not marked primary, in stored order.
    QList<LexemeSense> secondarySenses() const;

    bool operator==(const LexemeCopyEntry &) const = default;
};

// Reader-facing copy per Strong's id, immutable once parsed. Ids are looked up as given.
class LexemeCopy
{
public:
    static inline const QString kAssetPath = QStringLiteral("assets/lexicons/lexeme_copy.json");

    const QHash<QString, LexemeCopyEntry> &entries() const { return m_entries; }
    bool isEmpty() const { return m_entries.isEmpty(); }
    // The entry under exactly that key, or null.
    const LexemeCopyEntry *forStrong(const QString &strong) const;

    // The process's copy, read once per run.
    static Task<std::shared_ptr<const LexemeCopy>> load();

private:
    friend LexemeCopy parseLexemeCopy(const QByteArray &utf8);

    QHash<QString, LexemeCopyEntry> m_entries;
};

// The whole document, on a worker: entries without a label and values of the wrong type are
// skipped, a document of the wrong shape is the empty copy. Throws FormatError only on text
// that is not JSON.
LexemeCopy parseLexemeCopy(const QByteArray &utf8);

class LexemeCopyLoader : public LexiconAssetLoader<LexemeCopy>
{
public:
    explicit LexemeCopyLoader(const AssetSource *assets = nullptr)
        : LexiconAssetLoader(LexemeCopy::kAssetPath, &parseLexemeCopy, assets)
    { }
};
