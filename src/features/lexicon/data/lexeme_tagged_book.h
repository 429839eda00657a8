#pragma once

#include "utils/async.h"
#include "utils/task.h"

#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class AssetSource;

// One word of a tagged book as stored.
struct LexemeToken
{
    static constexpr int kAllEditions = 511;

    // As tagged: "/" between Hebrew morphemes, a backslash before trailing punctuation or a
    // maqaf ("κόσμον\,", "לִ֭בִּי\־").
    QString text;
    // As tagged, not normalised; may be empty.
    QString strong;
    QString morph = {};
    QString gloss = {};
    QString translit = {};
    // The Greek editions that hold the word: 1 the Nestle-Aland 28th edition, 64 the Textus
    // Receptus, 128 the Byzantine text; 511 when the row gives none.
    int editions = kAllEditions;

    // The word as shown: cut before its first backslash, without "/", without a trailing
    // run of characters that are neither letters nor combining marks.
    QString displayForm() const { return displayFormOf(text); }
    static QString displayFormOf(const QString &tagged);

    bool operator==(const LexemeToken &) const = default;
};

// One tagged verse; never without tokens.
struct LexemeVerse
{
    int chapter = 0;
    int verse = 0;
    QList<LexemeToken> tokens;

    bool operator==(const LexemeVerse &) const = default;
};

// A book's verses, shared by everyone who asked: the same list for every later call.
using LexemeBookVerses = std::shared_ptr<const QList<LexemeVerse>>;

// A tagged book file: chapter -> verse -> rows, in chapter and verse order. Keys that are
// not plain integers ("intro", "01") and malformed rows are skipped; a document that is not
// an object is the empty list. Throws FormatError on text that is not JSON. Runs on a worker.
QList<LexemeVerse> parseTaggedBook(const QByteArray &utf8);

// The tagged Greek New Testament ("TAGNT") and Hebrew Old Testament ("TAHOT") books, read
// from "assets/tagged_text/<corpus>_<book>.json" (an installed pack's copy first) once each
// and kept for the process. A book that cannot be read is the empty list, kept until the
// asset packs change; concurrent callers share one read.
class LexemeTaggedBook
{
public:
    struct Deps
    {
        // Default: the process's asset source. Read on a worker.
        const AssetSource *assets = nullptr;
        // Registers a callback for asset-pack changes. Default: the asset-pack change signal.
        std::function<QMetaObject::Connection(std::function<void()>)> listenForPackChanges;
    };

    static LexemeTaggedBook &instance();
    LexemeTaggedBook();
    explicit LexemeTaggedBook(Deps deps);
    ~LexemeTaggedBook();
    LexemeTaggedBook(const LexemeTaggedBook &) = delete;
    LexemeTaggedBook &operator=(const LexemeTaggedBook &) = delete;

    static inline const QString kGreek = QStringLiteral("TAGNT");
    static inline const QString kHebrew = QStringLiteral("TAHOT");
    // The Nestle-Aland text: the edition the finder and the concordance read.
    static constexpr int kDefaultEdition = 1;

    // The book's verses. A Greek book with an edition keeps only the words of that edition
    // and the verses left with words; nullopt, or a Hebrew book, keeps every word.
    Task<LexemeBookVerses> book(QString bookId, QString corpus, std::optional<int> edition = kDefaultEdition);
    // Drops every cached empty list, so that books that failed are read again.
    void forgetEmptyBooks();

private:
    Task<LexemeBookVerses> all(QString corpus, QString bookId);
    Task<LexemeBookVerses> read(QString corpus, QString bookId);

    Deps m_deps;
    QMetaObject::Connection m_packChanges;
    // "TAGNT|john" and, for an edition view, "TAGNT|john|1".
    QHash<QString, LexemeBookVerses> m_resolved;
    QHash<QString, SharedFuture<LexemeBookVerses>> m_inFlight;
};
