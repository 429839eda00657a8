/*
 * Fetches the verse text shown beside a confession's proof citation and holds the small rules for
 * a list that can be expanded. The preview is built by an inner coroutine that may throw, and the
 * public one turns a standard exception into an empty preview. An empty preview therefore stands
 * for both a failed load and a proof with no text to quote.
 */
#include "features/devotional/application/devotional_scripture_support.h"

#include "constants/bible_translations.h"
#include "services/bible/bible_text_source.h"
#include "services/versification.h"
#include "services/word_study/word_study_service.h"

#include <algorithm>
#include <exception>

namespace {

Task<ProofTextPreview> proofPreviewOrThrow(ConfessionProofText proof, QString translationId, BibleTextSource &source)
{
    co_await source.loadBibleData(translationId);
    if (!source.translationHasBook(proof.bookId, translationId)) {
        co_return ProofTextPreview{};
    }
    // A card quotes one chapter's verses; wider proofs show their citation alone.
    if ((proof.chapterEnd && *proof.chapterEnd != proof.chapterStart) || !proof.verseStart) {
        co_return ProofTextPreview{};
    }
    const int firstVerse = *proof.verseStart;
    const int lastVerse = proof.verseEnd.value_or(firstVerse);
    // Psalm numbering can differ between translations. Where a converted span comes back, the
    // verses are fetched by it; otherwise the proof's own chapter and verses are used.
    const std::optional<PsalmSpan> converted
        = PsalmVersification::resolve(proof.bookId, proof.chapterStart, translationId, firstVerse, lastVerse);
    const PsalmSpan span = converted.value_or(PsalmSpan{proof.chapterStart, firstVerse, lastVerse});

    QString text;
    if (span.firstVerse == span.lastVerse) {
        text = co_await source.getVerse(proof.bookId, span.psalm, span.firstVerse, translationId);
    } else {
        text = co_await source.getVerseRange(proof.bookId, span.psalm, span.firstVerse, span.lastVerse, translationId);
    }
    text = WordStudyService::cleanDisplayText(text).trimmed();
    if (text.isEmpty()) {
        co_return ProofTextPreview{};
    }
    ProofTextPreview preview;
    preview.text = text;
    // The note appears only for a converted span, so the reader can see why the numbers differ
    // from the citation.
    if (converted) {
        const BibleTranslation *translation = translationById(translationId);
        const QString abbreviation = translation ? translation->abbreviation : translationId;
        preview.versificationNote = abbreviation + QLatin1Char(' ') + PsalmVersification::citationFor(proof.citation, span);
    }
    co_return preview;
}

} // namespace

Task<ProofTextPreview> loadProofTextPreview(ConfessionProofText proof, QString translationId, BibleTextSource *text)
{
    BibleTextSource &source = text ? *text : BibleTextSource::app();
    try {
        // Awaited inside the try block so that an exception thrown while the text loads is caught
        // here and does not reach the card.
        auto loading = proofPreviewOrThrow(std::move(proof), std::move(translationId), source);
        co_return co_await loading;
    } catch (const std::exception &) {
        // A card without its verse still shows its citation; nothing to tell the reader.
        co_return ProofTextPreview{};
    }
}

namespace DevotionalScriptureSupportRules {

int shownCount(int total, bool expanded, int initial)
{
    if (expanded) {
        return total;
    }
    // With an initial count of 3, a list of 5 shows 3 and the button offers 2 more; a list of 2
    // shows both and gets no button. A negative initial count is taken as 0.
    return std::min(total, std::max(initial, 0));
}

std::optional<QString> buttonLabel(int total, bool expanded, int initial)
{
    if (expanded) {
        return QStringLiteral("Show less");
    }
    const int hidden = total - shownCount(total, false, initial);
    if (hidden <= 0) {
        return std::nullopt;
    }
    return QStringLiteral("Show %1 more").arg(hidden);
}

QString translationName(const QString &translationId)
{
    if (const BibleTranslation *translation = translationById(translationId)) {
        return translation->name;
    }
    return translationId.toUpper();
}

} // namespace DevotionalScriptureSupportRules
