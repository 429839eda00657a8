#include "features/bible/application/translation/linked_translation.h"

#include "constants/bible_translations.h"
#include "features/bible/domain/reader_route_query.h"
#include "services/bible/bible_text_source.h"
#include "services/bible/translation_store.h"
#include "utils/errors.h"
#include "utils/log.h"

#include <QPointer>
#include <QUrl>
#include <QUrlQuery>

std::optional<QString> linkedTranslation(const QString &location)
{
    const QUrl url(location);
    if (url.path() != QLatin1String("/bible")) {
        return std::nullopt;
    }
    const QString id = QUrlQuery(url).queryItemValue(QStringLiteral("translation"), QUrl::FullyDecoded).toLower();
    if (id.isEmpty() || !translationById(id)) {
        return std::nullopt;
    }
    return id;
}

namespace {

// The chapter a "/bible" location opens in a loaded translation: its book (the index's
// first when it names none the index holds) and its chapter within that book.
std::pair<QString, int> linkedChapter(const BibleTextSource &text, const QString &id, const QString &location)
{
    const ReaderRouteQuery query = ReaderRouteQuery::fromLocation(location);
    const BibleIndex &index = text.getBibleIndex(id);
    const BibleBookMeta *book = index.books.isEmpty() ? nullptr : &index.books.first();
    for (const BibleBookMeta &candidate : index.books) {
        if (query.book && candidate.id == *query.book) {
            book = &candidate;
            break;
        }
    }
    if (!book) {
        return {query.book.value_or(QStringLiteral("genesis")), query.chapter.value_or(1)};
    }
    return {book->id, clampReaderChapter(query.chapter.value_or(1), book->chapterCount)};
}

} // namespace

Task<> followLinkedTranslation(TranslationStore *store, BibleTextSource *text, QString location)
{
    const QPointer<TranslationStore> guard(store);
    const std::optional<QString> id = linkedTranslation(location);
    if (!guard || !id || *id == guard->translationId()) {
        co_return;
    }
    const QString before = guard->translationId();
    // The visit itself reads the link's translation from the route; it becomes the saved
    // choice only once its text reads here. An online text's index is always there (it is
    // another translation's book list), so the chapter the link opens must load too.
    try {
        co_await text->loadBibleData(*id);
        const auto [bookId, chapter] = linkedChapter(*text, *id, location);
        const QList<BibleVerseData> verses = co_await text->getChapterVerses(bookId, chapter, *id);
        if (verses.isEmpty()) {
            throw StateError(QStringLiteral("%1 %2 has no text").arg(bookId).arg(chapter));
        }
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[LinkedTranslation] %1 did not load, the choice stays %2: %3")
                       .arg(*id, before, QString::fromUtf8(error.what())));
        co_return;
    }
    if (guard && guard->translationId() == before) {
        guard->setTranslationId(*id);
    }
}
