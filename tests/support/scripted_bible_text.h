#pragma once

#include "services/bible/bible_text_source.h"
#include "utils/errors.h"

#include <QHash>
#include <QSet>
#include <QStringList>

// Bible text whose chapters a test sets by "translation:book:chapter"; any other chapter
// fails to load.
class ScriptedBibleText final : public BibleTextSource
{
public:
    QHash<QString, QList<BibleVerseData>> chapters;
    // What every translation's book index lists (empty by default).
    BibleIndex index;
    // Books that no translation has.
    QSet<QString> missingBooks;
    // The verse reads asked, in order: "verse translation:book:chapter:verse" and
    // "range translation:book:chapter:first-last".
    QStringList reads;

    Task<> loadBibleData(QString) override { co_return; }
    bool isBibleLoaded(const QString &) const override { return true; }
    const BibleIndex &getBibleIndex(const QString &) const override { return index; }
    bool translationHasBook(const QString &bookId, const QString &) const override { return !missingBooks.contains(bookId); }
    Task<QList<BibleVerseData>> getChapterVerses(QString bookId, int chapter, QString translationId) override
    {
        const QString key = translationId + ':' + bookId + ':' + QString::number(chapter);
        if (!chapters.contains(key)) {
            throw StateError("no chapter " + key);
        }
        co_return chapters.value(key);
    }
    std::optional<QList<BibleVerseData>> getChapterVersesSync(const QString &, int, const QString &) const override { return std::nullopt; }
    Task<QString> getVerse(QString bookId, int chapter, int verse, QString translationId) override
    {
        reads << QStringLiteral("verse %1:%2:%3:%4").arg(translationId, bookId).arg(chapter).arg(verse);
        co_return co_await BibleTextSource::getVerse(bookId, chapter, verse, translationId);
    }
    Task<QString> getVerseRange(QString bookId, int chapter, int firstVerse, int lastVerse, QString translationId) override
    {
        reads << QStringLiteral("range %1:%2:%3:%4-%5").arg(translationId, bookId).arg(chapter).arg(firstVerse).arg(lastVerse);
        co_return co_await BibleTextSource::getVerseRange(bookId, chapter, firstVerse, lastVerse, translationId);
    }
};
