#pragma once

#include "services/bible/bible_text_source.h"
#include "utils/errors.h"

#include <QHash>

// Bible text whose chapters a test sets by "translation:book:chapter"; any other chapter
// fails to load.
class ScriptedBibleText final : public BibleTextSource
{
public:
    QHash<QString, QList<BibleVerseData>> chapters;
    // What every translation's book index lists (empty by default).
    BibleIndex index;

    QCoro::Task<> loadBibleData(QString) override { co_return; }
    bool isBibleLoaded(const QString &) const override { return true; }
    const BibleIndex &getBibleIndex(const QString &) const override { return index; }
    bool translationHasBook(const QString &, const QString &) const override { return true; }
    QCoro::Task<QList<BibleVerseData>> getChapterVerses(QString bookId, int chapter, QString translationId) override
    {
        const QString key = translationId + ':' + bookId + ':' + QString::number(chapter);
        if (!chapters.contains(key)) {
            throw StateError("no chapter " + key);
        }
        co_return chapters.value(key);
    }
    std::optional<QList<BibleVerseData>> getChapterVersesSync(const QString &, int, const QString &) const override { return std::nullopt; }
};
