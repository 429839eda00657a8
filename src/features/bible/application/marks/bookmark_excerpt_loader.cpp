/*
 * Fetches the text of one bookmarked verse, cleaned for display, through read functions a caller
 * can replace. Translations with an onlineBibleId are answered from a chapter already in memory,
 * the others by an awaited single-verse read. An unknown translation, a chapter not in memory or a
 * std::exception gives an empty string, so the caller can't tell these apart.
 */
#include "features/bible/application/marks/bookmark_excerpt_loader.h"

#include "constants/bible_translations.h"
#include "services/bible/bible_heading_service.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/bible_text_source.h"
#include "services/word_study/word_study_service.h"
#include "utils/log.h"

namespace {

Task<QString> appVerse(QString bookId, int chapter, int verse, QString translationId)
{
    co_return co_await BibleJsonService::instance().getVerse(std::move(bookId), chapter, verse, std::move(translationId));
}

} // namespace

BookmarkExcerptReads BookmarkExcerptReads::withDefaults() const
{
    // Works on a copy and fills only the empty functions, so a caller may replace one read and
    // keep the app's for the rest.
    BookmarkExcerptReads reads = *this;
    if (!reads.chapterInMemory) {
        reads.chapterInMemory = [](const QString &bookId, int chapter, const QString &translationId) {
            return BibleTextSource::app().getChapterVersesSync(bookId, chapter, translationId);
        };
    }
    if (!reads.withoutHeadings) {
        reads.withoutHeadings = [](const QString &bookId, int chapter, const QString &translationId, const QList<BibleVerseData> &verses) {
            return BibleHeadingService::instance().withoutHeadings(bookId, chapter, translationId, verses);
        };
    }
    if (!reads.getVerse) {
        reads.getVerse = appVerse;
    }
    return reads;
}

Task<QString> loadBookmarkExcerpt(QString translationId, QString bookId, int chapter, int verse, BookmarkExcerptReads reads)
{
    // Filled in once here, so the calls below never meet an empty std::function, which would throw
    // std::bad_function_call.
    reads = reads.withDefaults();
    QString text;
    try {
        const BibleTranslation *translation = translationById(translationId);
        if (!translation) {
            co_return QString();
        }
        if (translation->onlineBibleId) {
            const std::optional<QList<BibleVerseData>> verses = reads.chapterInMemory(bookId, chapter, translationId);
            if (!verses) {
                co_return QString();
            }
            // Headings are taken out of the whole chapter before the verse is picked; a number not
            // in the list leaves text empty.
            for (const auto &[number, verseText] : reads.withoutHeadings(bookId, chapter, translationId, *verses)) {
                if (number == verse) {
                    text = verseText;
                    break;
                }
            }
        } else {
            auto getVerse = reads.getVerse;
            text = co_await getVerse(bookId, chapter, verse, translationId);
        }
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[BookmarkExcerpt] verse failed: ") + QString::fromUtf8(error.what()));
        co_return QString();
    }
    co_return WordStudyService::cleanDisplayText(text).trimmed();
}
