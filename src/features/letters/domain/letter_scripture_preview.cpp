/*
 * Supplies a letter's scripture preview: the verse text for references it can show in the card, a
 * fixed message for the others, and the reader location that opens the passage.
 */
#include "features/letters/domain/letter_scripture_preview.h"

#include "services/bible/bible_text_source.h"
#include "shared/verse_text/verse_landing_flash.h"
#include "utils/log.h"

#include <QUrlQuery>

#include <exception>

// The reference and translation id come by value because the coroutine may suspend; the text
// source is held by reference and must outlive the task.
Task<QString> letterScripturePreviewText(BibleTextSource &text, LetterScriptureRef ref, QString translationId)
{
    try {
        // Loading comes first and inside the try, so a load that throws ends in kLoadFailed and is
        // not mistaken for a missing book.
        co_await text.loadBibleData(translationId);
        if (!text.translationHasBook(ref.bookId, translationId)) {
            co_return LetterScripturePreview::kBookMissing;
        }
        // An end chapter equal to the start chapter passes this test. The return also guarantees a
        // start verse for the dereferences below.
        if (!ref.verseStart || (ref.chapterEnd && *ref.chapterEnd != ref.chapterStart)) {
            co_return LetterScripturePreview::kSpansMore;
        }
        if (ref.verseEnd && *ref.verseEnd != *ref.verseStart) {
            co_return co_await text.getVerseRange(ref.bookId, ref.chapterStart, *ref.verseStart, *ref.verseEnd, translationId);
        }
        co_return co_await text.getVerse(ref.bookId, ref.chapterStart, *ref.verseStart, translationId);
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[LetterScripturePreview] load failed for %1 %2 in %3: %4")
                       .arg(ref.bookId)
                       .arg(ref.chapterStart)
                       .arg(translationId, QString::fromUtf8(error.what())));
    } catch (...) {
        debugPrint(QStringLiteral("[LetterScripturePreview] load failed for %1 %2 in %3")
                       .arg(ref.bookId)
                       .arg(ref.chapterStart)
                       .arg(translationId));
    }
    co_return LetterScripturePreview::kLoadFailed;
}

QString _openInBible(const LetterScriptureRef &ref, const QString &translationId)
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("book"), ref.bookId);
    query.addQueryItem(QStringLiteral("chapter"), QString::number(ref.chapterStart));
    query.addQueryItem(QStringLiteral("translation"), translationId);
    if (ref.verseStart) {
        query.addQueryItem(QStringLiteral("verse"), QString::number(*ref.verseStart));
    }
    return withVerseLandingFlash(QStringLiteral("/bible?") + query.toString(QUrl::FullyEncoded));
}
