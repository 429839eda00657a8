#pragma once

#include "models/bible_models.h"
#include "services/bible/bible_heading_service.h"
#include "services/bible/chapter_marks.h"
#include "utils/async.h"
#include "utils/task.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class AssetSource;
class OnlineBibleChapters;
class RemoteBibleService;

// The one text source of the system: translation indexes, books, chapters, verses, verse
// ranges and stored passages, from built-in assets, downloaded translation packs, licensed
// packs or chapters fetched online. Everything loaded stays in memory for the process.
//
// Translation ids are lower-cased on entry; book ids are used as given. Book JSON is
// always decoded on a background worker, and one load per book runs at a time; a failed
// load is not remembered, so the next call tries again.
class BibleJsonService
{
public:
    using IndexPtr = std::shared_ptr<const BibleIndex>;
    using BookPtr = std::shared_ptr<const BibleBookData>;
    // The JSON text of one book of a licensed translation's pack; fails when the pack
    // does not hold the book.
    using LicensedBookReader = std::function<Task<QString>(QString translationId, QString bookId)>;

    struct Deps
    {
        const AssetSource *assets = nullptr; // default: AssetSource::instance()
        RemoteBibleService *packs = nullptr; // default: the shared instance
        OnlineBibleChapters *online = nullptr; // default: a cache owned by this service
        LicensedBookReader readLicensedBook = {}; // default: readLicensedBookFromDevice
        BibleMarkServices marks = {}; // default: the shared mark services
    };

    static BibleJsonService &instance();
    BibleJsonService();
    explicit BibleJsonService(Deps deps);
    ~BibleJsonService();
    BibleJsonService(const BibleJsonService &) = delete;
    BibleJsonService &operator=(const BibleJsonService &) = delete;

    // Loads the translation's book index once. Ids outside the translation table borrow
    // the KJV index object; online and licensed translations use the KJV index (its New
    // Testament part under their own id when they cover only that).
    Task<> loadBibleData(QString translationId);
    bool isBibleLoaded(const QString &translationId) const;
    // Throws StateError "Bible index not loaded for <id as given>".
    const BibleIndex &getBibleIndex(const QString &translationId) const;
    IndexPtr bibleIndexPointer(const QString &translationId) const;
    // In the order in which they were first stored.
    QList<IndexPtr> loadedIndexes() const;
    std::optional<BibleBookMeta> getBookMeta(const QString &bookId, const QString &translationId) const;
    bool translationHasBook(const QString &bookId, const QString &translationId) const;

    // The chapter's verses in source order; empty when there is no such chapter.
    Task<QList<BibleVerseData>> getChapterVerses(QString bookId, int chapter, QString translationId);
    // The same from memory only; none while the chapter's book (or an online chapter) is
    // not loaded. A chapter the loaded book lacks is the empty list, as above.
    std::optional<QList<BibleVerseData>> getChapterVersesSync(const QString &bookId, int chapter, const QString &translationId) const;
    Task<QList<int>> getChapterVerseCounts(QString bookId, QString translationId);
    // Verse number → text with section headings taken off (verse 1 of a psalm keeps its
    // superscription).
    Task<VerseTexts> getChapterScripture(QString bookId, int chapter, QString translationId);
    // The verse's text, or "" when it is missing.
    Task<QString> getVerse(QString bookId, int chapter, int verse, QString translationId);
    // "16 <text> 17 <text>": the non-blank verses from first to last, joined by spaces.
    Task<QString> getVerseRange(QString bookId, int chapter, int firstVerse, int lastVerse, QString translationId);
    // "<book>_<chapter>_<verse>" or "<book>_<chapter>_<first>-<last>"; throws ArgumentError
    // "Invalid passage ID: <id>" for fewer than three parts, FormatError for a part that
    // is not an integer.
    Task<QString> getPassageById(QString passageId, QString translationId);

private:
    Task<BookPtr> loadBook(QString translationId, QString bookId);
    Task<BookPtr> readAndParseBook(QString translationId, QString bookId, QString key);
    Task<QString> readIndexText(QString translationId, bool downloadable);
    void storeIndex(const QString &translationId, IndexPtr index);
    RemoteBibleService &packs() const;

    Deps m_deps;
    std::unique_ptr<OnlineBibleChapters> m_ownOnline;
    QHash<QString, IndexPtr> m_indexes;
    QStringList m_indexOrder;
    QHash<QString, BookPtr> m_books;
    QHash<QString, SharedFuture<BookPtr>> m_bookLoads;
    // "<translation>:<book>:<chapter>" → the chapter's heading-free texts, for loaded books.
    QHash<QString, VerseTexts> m_scripture;
    // False once the service is gone; a read that was waiting then stores nothing.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// The default licensed pack on the device: "<app support>/licensed_bibles/<id>/books/<book id>.json".
Task<QString> readLicensedBookFromDevice(QString translationId, QString bookId);
