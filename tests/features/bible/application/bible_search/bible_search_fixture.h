#pragma once

#include "features/bible/application/bible_search/bible_search_index.h"
#include "services/assets/asset_source.h"
#include "utils/json.h"

#include <QList>
#include <QPair>
#include <QString>

// Small translations for the search tests: book indexes and book files built from a few
// verses, and search indexes built from them.
namespace BibleSearchFixture {

struct Verse
{
    int chapter;
    int verse;
    QString text;
};

// An index entry: id, name, testament, chapter count.
struct Book
{
    QString id;
    QString name;
    QString testament;
    int chapterCount;
};

// Genesis, Psalms, John, 1 John, Jude and Revelation with their real chapter counts.
QList<Book> canonSample();
Json indexJson(const QString &translationId, const QList<Book> &books);
Json bookJson(const QString &bookId, const QList<Verse> &verses);
// Adds the index and the given books under "assets/bible/translations/<id>/".
void addTranslation(
    FakeAssetSource &assets, const QString &translationId, const QList<Book> &books, const QList<QPair<QString, QList<Verse>>> &bookFiles);

// An index built in place from books and their verses; a book without verses gets no file.
BibleSearchIndex buildIndex(const QList<QPair<BibleSearchBook, QList<Verse>>> &books, const QString &translationId = QStringLiteral("kjv"));

} // namespace BibleSearchFixture
