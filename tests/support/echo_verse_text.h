#pragma once

#include "services/bible/bible_text_source.h"

#include <QStringList>

// Verse text that answers at once with the translation and reference it was asked for
// ("Text of kjv romans 5:8"), recording each request.
class EchoVerseText final : public BibleTextSource
{
public:
    QStringList asked;

    Task<> loadBibleData(QString) override { co_return; }
    bool isBibleLoaded(const QString &) const override { return true; }
    const BibleIndex &getBibleIndex(const QString &) const override { return m_index; }
    bool translationHasBook(const QString &, const QString &) const override { return true; }
    Task<QList<BibleVerseData>> getChapterVerses(QString, int, QString) override { co_return {}; }
    std::optional<QList<BibleVerseData>> getChapterVersesSync(const QString &, int, const QString &) const override { return std::nullopt; }
    Task<QString> getVerse(QString bookId, int chapter, int verse, QString translationId) override
    {
        const QString key = QStringLiteral("%1 %2 %3:%4").arg(translationId, bookId).arg(chapter).arg(verse);
        asked << key;
        co_return QStringLiteral("Text of ") + key;
    }

private:
    BibleIndex m_index;
};
