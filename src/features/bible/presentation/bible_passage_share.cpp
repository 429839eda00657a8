/*
 * Loads verse text, takes section headings off it and opens the share card composer. Both tasks
 * read through verseTextOrEmpty, so a failed load arrives as empty text and ends in a snack
 * instead of a composer. For a range, fitPassageToCard decides what goes on the card, and the
 * reference and the trim notice are derived from its result, not from the range asked for.
 */
#include "features/bible/presentation/bible_passage_share.h"

#include "features/bible/domain/passage_copy.h"
#include "features/bible/presentation/bible_passage_copy.h"
#include "features/share_card/application/share_card_content.h"
#include "features/share_card/application/share_card_headings.h"
#include "features/share_card/application/share_card_passage.h"
#include "services/bible/bible_heading_service.h"
#include "shared/widgets/feature_views/share_card_views.h"
#include "shared/widgets/view_factory.h"

namespace {

ShareCardContent passageContent(const QString &text, const QString &reference, const QString &translationId, const QString &link)
{
    ShareCardContent content;
    content.text = text;
    content.reference = reference;
    content.translation = shareTranslationLabel(translationId);
    content.link = link;
    return content;
}

} // namespace

Task<> openVerseShareComposer(QPointer<QWidget> context, BibleTextSource &text, const BibleHeadingService &headings,
    QString bookName, QString bookId, int chapter, QString translationId, int verse)
{
    auto fetching = verseTextOrEmpty(text, bookId, chapter, translationId, verse);
    const QString raw = (co_await fetching).trimmed();
    if (!context) {
        co_return;
    }
    const QString reference = singleVerseReference(bookName, chapter, verse);
    const QString shown = stripShareCardHeading(raw, bookId, chapter, translationId, verse, &headings);
    // Tested after the heading is taken off, so it covers both a failed load and a text that
    // stripping leaves empty.
    if (shown.isEmpty()) {
        showActionSnack(context, QStringLiteral("Couldn't load ") + reference);
        co_return;
    }
    auto opening = ViewFactory<ShareCardComposerView>::make(context.data(),
        passageContent(shown, reference, translationId, passageShareLink(bookId, chapter, translationId, verse)), std::nullopt);
    co_await opening;
}

Task<> openVerseRangeShareComposer(QPointer<QWidget> context, BibleTextSource &text, const BibleHeadingService &headings,
    QString bookName, QString bookId, int chapter, QString translationId, int lastVerse, int firstVerse)
{
    QList<ShareCardVerse> kept;
    for (int verse = firstVerse; verse <= lastVerse; ++verse) {
        auto fetching = verseTextOrEmpty(text, bookId, chapter, translationId, verse);
        const QString raw = co_await fetching;
        // Each verse is split on its own and stored with its number, even when its text is empty;
        // dealing with empty entries is left to fitPassageToCard.
        kept.append(ShareCardVerse{headings.splitTitle(bookId, chapter, raw, translationId, verse).text.trimmed(), verse});
    }
    const std::optional<ShareCardPassage> passage = fitPassageToCard(kept);
    if (!context) {
        co_return;
    }
    if (!passage) {
        showActionSnack(context, QStringLiteral("Couldn't load ") + verseRangeReference(bookName, chapter, firstVerse, lastVerse));
        co_return;
    }
    // The reference comes from the fitted passage, so it names the verses the card shows.
    const QString reference = passage->reference(bookName, chapter);
    std::optional<QString> notice;
    // If verses 1 to 10 were asked for and the card ends at 7, the notice is given 10 - 7 = 3
    // verses left out.
    if (passage->lastVerse < lastVerse) {
        notice = shareTrimNotice(reference, lastVerse - passage->lastVerse);
    }
    // The link points at the first verse asked for, whatever was trimmed from the end.
    auto opening = ViewFactory<ShareCardComposerView>::make(context.data(),
        passageContent(passage->text, reference, translationId, passageShareLink(bookId, chapter, translationId, firstVerse)), notice);
    co_await opening;
}
