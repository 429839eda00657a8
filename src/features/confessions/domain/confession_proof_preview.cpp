/*
 * Prepares one proof text for display and for the jump into the Bible reader. The numbering line,
 * the preview and the link rely on the same mapping helper, so they agree on the psalm and verses
 * for a translation. Where the helper gives no span, the numbering line is left out, while the
 * preview and the link use the proof's own numbers.
 */
#include "features/confessions/domain/confession_proof_preview.h"

#include "constants/bible_translations.h"
#include "services/bible/bible_text_source.h"
#include "shared/verse_text/verse_landing_flash.h"
#include "utils/log.h"

#include <QUrlQuery>

#include <exception>

std::optional<PsalmSpan> _mappedSpan(const ConfessionProofText &proof, const QString &translationId)
{
    if (!proof.verseStart)
        return std::nullopt;
    // A proof without an end verse is mapped as a range of one verse.
    return PsalmVersification::resolve(
        proof.bookId, proof.chapterStart, translationId, *proof.verseStart, proof.verseEnd.value_or(*proof.verseStart));
}

std::optional<QString> confessionProofNumberingLine(const ConfessionProofText &proof, const QString &translationId)
{
    const std::optional<PsalmSpan> span = _mappedSpan(proof, translationId);
    if (!span)
        return std::nullopt;
    const BibleTranslation *translation = translationById(translationId);
    const QString name = translation ? translation->name : translationId;
    return name + QStringLiteral(" numbers this ") + PsalmVersification::citationFor(proof.citation, *span);
}

// The proof and the translation id are taken by value, so the coroutine holds its own copies while
// suspended. The text source is a reference and must outlive the task.
Task<QString> confessionProofPreviewText(BibleTextSource &text, ConfessionProofText proof, QString translationId)
{
    try {
        co_await text.loadBibleData(translationId);
        if (proof.bookId.isEmpty() || !text.translationHasBook(proof.bookId, translationId))
            co_return ConfessionProofPreview::kBookMissing;
        // An end chapter equal to the start still counts as one chapter: 3 to 3 goes on, 3 to 4
        // gives the message.
        if (!proof.verseStart || (proof.chapterEnd && *proof.chapterEnd != proof.chapterStart))
            co_return ConfessionProofPreview::kSpansMore;

        int chapter = proof.chapterStart;
        int first = *proof.verseStart;
        int last = proof.verseEnd.value_or(first);
        // Chapter and verses are replaced together, since a mapped span names its own psalm and
        // mixing the two numberings would point at other verses.
        if (const std::optional<PsalmSpan> mapped = _mappedSpan(proof, translationId)) {
            chapter = mapped->psalm;
            first = mapped->firstVerse;
            last = mapped->lastVerse;
        }
        // The reads are awaited inside the try, so a failure in them reaches the handlers below.
        if (first == last)
            co_return co_await text.getVerse(proof.bookId, chapter, first, translationId);
        co_return co_await text.getVerseRange(proof.bookId, chapter, first, last, translationId);
    } catch (const std::exception &error) {
        debugPrint(QStringLiteral("[ConfessionProofPreview] load failed for %1 in %2: %3")
                       .arg(proof.citation, translationId, QString::fromUtf8(error.what())));
    } catch (...) {
        debugPrint(QStringLiteral("[ConfessionProofPreview] load failed for %1 in %2").arg(proof.citation, translationId));
    }
    // Reached only after a handler has logged, because each path through the try returns.
    co_return ConfessionProofPreview::kLoadFailed;
}

QString _openInBible(const ConfessionProofText &proof, const QString &translationId)
{
    const std::optional<PsalmSpan> mapped = _mappedSpan(proof, translationId);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("book"), proof.bookId);
    query.addQueryItem(QStringLiteral("chapter"), QString::number(mapped ? mapped->psalm : proof.chapterStart));
    query.addQueryItem(QStringLiteral("translation"), translationId);
    // Without a verse there is no mapping either, and the link names the proof's chapter alone.
    if (proof.verseStart)
        query.addQueryItem(QStringLiteral("verse"), QString::number(mapped ? mapped->firstVerse : *proof.verseStart));
    return withVerseLandingFlash(QStringLiteral("/bible?") + query.toString(QUrl::FullyEncoded));
}
