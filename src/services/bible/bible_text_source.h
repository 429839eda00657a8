#pragma once

#include "models/bible_models.h"
#include "utils/task.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

class BibleJsonService;

// What a screen reads of the text service: indexes and chapters. Screens hold this
// rather than the service, so a test can watch which chapters they ask for.
class BibleTextSource
{
public:
    virtual ~BibleTextSource() = default;

    virtual Task<> loadBibleData(QString translationId) = 0;
    virtual bool isBibleLoaded(const QString &translationId) const = 0;
    // Throws StateError while the translation's index is not loaded.
    virtual const BibleIndex &getBibleIndex(const QString &translationId) const = 0;
    // The indexes in memory, in the order they were first loaded; none unless the source
    // keeps several.
    virtual QList<std::shared_ptr<const BibleIndex>> loadedIndexes() const { return {}; }
    virtual bool translationHasBook(const QString &bookId, const QString &translationId) const = 0;
    virtual Task<QList<BibleVerseData>> getChapterVerses(QString bookId, int chapter, QString translationId) = 0;
    virtual std::optional<QList<BibleVerseData>> getChapterVersesSync(
        const QString &bookId, int chapter, const QString &translationId) const = 0;

    // The reads a passage is built from. Without their own, a source answers them from its
    // index and chapters.
    // The first book of the loaded index whose id is exactly `bookId`; throws StateError
    // while the index is not loaded.
    virtual std::optional<BibleBookMeta> getBookMeta(const QString &bookId, const QString &translationId) const;
    // The verse's text, empty when the chapter has none such.
    virtual Task<QString> getVerse(QString bookId, int chapter, int verse, QString translationId);
    // Each non-blank verse of the range as its number, a space and its text, joined by spaces.
    virtual Task<QString> getVerseRange(QString bookId, int chapter, int firstVerse, int lastVerse, QString translationId);
    // The text of "book_chapter_verse" or "book_chapter_first-last"; ArgumentError
    // "Invalid passage ID: ..." for fewer than three parts, FormatError for a part that is
    // no number.
    virtual Task<QString> getPassageById(QString passageId, QString translationId);
    // The number of verses of each chapter of the book, in chapter order (its length is the
    // book's number of chapters), loading the book as needed.
    virtual Task<QList<int>> getChapterVerseCounts(QString bookId, QString translationId);

    // The app's text service (BibleJsonService::instance()).
    static BibleTextSource &app();
};

// The text service itself as a text source.
class BibleJsonTextSource : public BibleTextSource
{
public:
    explicit BibleJsonTextSource(BibleJsonService &service);

    Task<> loadBibleData(QString translationId) override;
    bool isBibleLoaded(const QString &translationId) const override;
    const BibleIndex &getBibleIndex(const QString &translationId) const override;
    QList<std::shared_ptr<const BibleIndex>> loadedIndexes() const override;
    bool translationHasBook(const QString &bookId, const QString &translationId) const override;
    Task<QList<BibleVerseData>> getChapterVerses(QString bookId, int chapter, QString translationId) override;
    std::optional<QList<BibleVerseData>> getChapterVersesSync(
        const QString &bookId, int chapter, const QString &translationId) const override;
    std::optional<BibleBookMeta> getBookMeta(const QString &bookId, const QString &translationId) const override;
    Task<QList<int>> getChapterVerseCounts(QString bookId, QString translationId) override;
    Task<QString> getVerse(QString bookId, int chapter, int verse, QString translationId) override;
    Task<QString> getVerseRange(QString bookId, int chapter, int firstVerse, int lastVerse, QString translationId) override;
    Task<QString> getPassageById(QString passageId, QString translationId) override;

private:
    BibleJsonService &m_service;
};
