/*
 * Decides what the reader's page shows and returns it as plain values for the widgets to draw.
 * confessionReaderOpening gives the starting state, confessionResultPlan turns the current state
 * into toggles and either a no-match line, full text or cards, and the picker functions translate
 * between chapters and integer values. In those values 0 stands for the whole document, so picker
 * code tests for 0 before looking up a chapter. Nothing is kept between calls except constant id
 * sets.
 */
#include "features/confessions/domain/confession_reader_page.h"

#include "features/confessions/domain/confession_reader_helpers.h"

#include <QSet>

namespace {

// Returns a pointer into the document's own chapter list, valid only while that document lives
// unchanged, or null when no chapter has the number. With duplicate numbers the first one wins.
const ConfessionChapter *chapterNumbered(const ConfessionDocument &document, int number)
{
    for (const ConfessionChapter &chapter : document.chapters) {
        if (chapter.number == number)
            return &chapter;
    }
    return nullptr;
}

QString chapterItemText(const ConfessionChapter &chapter)
{
    return chapter.label + QStringLiteral(" · ") + chapter.title;
}

} // namespace

// Membership here switches both the AI note in confessionResultPlan and the badge wording in
// confessionSourceAttribution.
bool isAiRenderedConfession(const QString &documentId)
{
    static const QSet<QString> kAiRendered{
        QStringLiteral("bcp-1662"), QStringLiteral("bcp-1662-collects"), QStringLiteral("first-helvetic-confession")};
    return kAiRendered.contains(documentId);
}

ConfessionReaderOpening confessionReaderOpening(
    const QString &documentId, const std::optional<QString> &sectionId, const std::optional<QString> &highlightQuery, bool openFullText)
{
    // Wider than the AI-rendered set: it adds the Scots Confession, which opens in modern wording
    // but gets no AI note.
    static const QSet<QString> kOpensModern{QStringLiteral("scots-confession"), QStringLiteral("first-helvetic-confession"),
        QStringLiteral("bcp-1662"), QStringLiteral("bcp-1662-collects")};

    ConfessionReaderOpening opening;
    opening.activeSectionId = sectionId;
    opening.arrivalHighlight = highlightQuery.value_or(QString()).trimmed();
    opening.modern = kOpensModern.contains(documentId);
    opening.viewMode = (!sectionId || openFullText) ? ConfessionViewMode::fullText : ConfessionViewMode::sections;
    // An explicit 0 is needed because an unset chapter falls back to the active section's own,
    // which would narrow the full text to one chapter. Without a section there is nothing to fall
    // back to, so the chapter stays unset.
    if (sectionId && openFullText)
        opening.chapter = 0;
    return opening;
}

// Works through early returns: a null document gives the default plan, an empty section list gives
// the no-match text without cards, and full text gives no cards either. The query must arrive
// trimmed, since a lone blank would count as searching.
ConfessionResultPlan confessionResultPlan(const ConfessionResultInputs &inputs)
{
    ConfessionResultPlan plan;
    if (!inputs.document)
        return plan;
    const ConfessionDocument &document = *inputs.document;
    const bool searching = !inputs.query.isEmpty();
    const bool anyVisible = !inputs.visibleSections.isEmpty();

    // Several later flags build on this one, so a search or an empty list turns off the modern
    // toggle, the AI note and the full text together.
    plan.showToggles = !searching && anyVisible;
    plan.aiRendered = isAiRenderedConfession(document.meta.id);
    plan.showModernToggle = plan.showToggles && document.hasModernText();
    plan.showAiNote = plan.showToggles && inputs.modern && plan.aiRendered;

    if (!anyVisible) {
        plan.noMatchText = QStringLiteral("No matching ") + confessionEntryLabel(document) + QStringLiteral(" found.");
        return plan;
    }
    // Because the toggles are off while searching, a search lists cards even when the chosen view
    // is full text.
    plan.fullText = plan.showToggles && inputs.viewMode == ConfessionViewMode::fullText;
    if (plan.fullText)
        return plan;

    // Headers help only where cards can come from several chapters. Requiring more than one
    // chapter also guarantees that first() below has an element to return.
    const bool headers = (searching || inputs.wholeDocument) && document.chapters.size() > 1;
    const QString marked = searching ? inputs.query : inputs.arrivalHighlight;
    plan.cards.reserve(inputs.visibleSections.size());
    for (const ConfessionSection &section : inputs.visibleSections) {
        ConfessionCardPlan card;
        card.sectionId = section.id;
        card.showChapterHeader = headers;
        if (headers) {
            const ConfessionChapter *chapter = chapterNumbered(document, section.chapter);
            if (!chapter)
                chapter = &document.chapters.first();
            card.chapterLabel = chapter->label;
            card.chapterTitle = chapter->title;
        }
        // An unset id is tested before it is dereferenced, so no card is selected when nothing is;
        // the audio flag follows the same pattern.
        card.selected = inputs.selectedSectionId && *inputs.selectedSectionId == section.id;
        card.audioActive = inputs.audioSectionId && *inputs.audioSectionId == section.id;
        card.query = marked;
        // Hides a title that the summary row already shows as its heading, so the same words do
        // not appear twice.
        card.hideTitle = section.title == inputs.summaryHeading;
        plan.cards.append(card);
    }
    return plan;
}

ConfessionControlsPlan confessionControlsPlan(const ConfessionDocument &document, const QString &query)
{
    ConfessionControlsPlan plan;
    plan.showQuizCard = isQuizzableConfessionKind(document.meta.kind);
    // Trims the query itself, unlike confessionResultPlan, so a query of blanks leaves the picker
    // in place.
    plan.showPicker = query.trimmed().isEmpty() && document.chapters.size() > 1;
    plan.searchHint = confessionSearchHint(document);
    if (!document.hasModernText())
        plan.spellingNote = confessionSpellingNote(document);
    return plan;
}

QList<ConfessionPickerItem> confessionPickerItems(const ConfessionDocument &document)
{
    QList<ConfessionPickerItem> items;
    // One extra slot for the whole-document entry that precedes the chapters.
    items.reserve(document.chapters.size() + 1);
    items.append({0, QStringLiteral("All chapters · continuous")});
    for (const ConfessionChapter &chapter : document.chapters)
        items.append({chapter.number, chapterItemText(chapter)});
    return items;
}

int confessionPickerValue(bool wholeDocument, const ConfessionChapter &chapterInView)
{
    return wholeDocument ? 0 : chapterInView.number;
}

QString confessionPickerClosedText(const ConfessionDocument &document, int value)
{
    // Tested before the lookup, so 0 reads as all chapters even if a chapter has that number. An
    // unknown number gives an empty text.
    if (value == 0)
        return QStringLiteral("All chapters");
    const ConfessionChapter *chapter = chapterNumbered(document, value);
    return chapter ? chapterItemText(*chapter) : QString();
}

std::optional<ConfessionChapter> confessionPickerChoice(const ConfessionDocument &document, int value)
{
    if (value == 0)
        return std::nullopt;
    const ConfessionChapter *chapter = chapterNumbered(document, value);
    // Copies the chapter out, so the result does not depend on the document's lifetime.
    return chapter ? std::optional<ConfessionChapter>(*chapter) : std::nullopt;
}

std::optional<ConfessionAttributionTexts> confessionSourceAttribution(const ConfessionDocument &document, bool modern)
{
    const QString source = document.meta.source.trimmed();
    if (source.isEmpty())
        return std::nullopt;
    ConfessionAttributionTexts texts;
    texts.source = source;
    texts.url = document.meta.sourceUrl.trimmed();
    // Without modern text there is no wording to tell apart, so the source and link go back with
    // an empty badge and note.
    if (!document.hasModernText())
        return texts;
    if (isAiRenderedConfession(document.meta.id))
        texts.badge = modern ? QStringLiteral("MODERN ENGLISH · RENDERED BY AI") : QStringLiteral("ORIGINAL TEXT");
    else
        texts.badge = modern ? QStringLiteral("MODERN SPELLING") : QStringLiteral("ORIGINAL SPELLING");
    // The note belongs to the modern wording alone; in the original wording it stays empty even if
    // the document names a modern source.
    if (modern) {
        texts.note = document.meta.modernSource.trimmed();
        if (texts.note.isEmpty())
            texts.note = QStringLiteral("Spelling modernized by Vellumar from this public-domain edition; wording and syntax unchanged.");
    }
    return texts;
}

ConfessionAidsPlan confessionReaderAidsPlan(int anchorCount, bool pinned, bool desktopShell)
{
    ConfessionAidsPlan plan;
    // Returns before the floating aids are set, so on the desktop shell they keep their off
    // defaults and neither the anchor count nor the pinned state matters.
    if (desktopShell) {
        plan.rail = true;
        return plan;
    }
    plan.quickScroller = true;
    plan.quickScrollerLift = pinned ? 60 : 0;
    // A single anchor leaves nowhere else to jump, so contents needs two. The listen button
    // depends on this: it sits at 138 beside the contents control and at 10 without it, so this
    // line must come first.
    plan.contents = anchorCount >= 2;
    plan.listenButton = true;
    plan.listenBottom = 14;
    plan.listenLeft = plan.contents ? 138 : 10;
    plan.backToTop = true;
    plan.backToTopRight = pinned ? 16 : 44;
    plan.backToTopBottom = pinned ? 14 : 16;
    return plan;
}

ConfessionListPadding confessionReaderListPadding(bool desktopShell, double safeBottom, double pinnedClearance)
{
    // A safe inset of 34 and a clearance of 60 give a bottom of 34 + 32 + 60 = 126. The clearance
    // is added as passed, whatever the shell.
    return ConfessionListPadding{20, 0, desktopShell ? 264.0 : 20.0, safeBottom + 32 + pinnedClearance};
}

QString confessionReaderFallbackTitle(const std::optional<QString> &bundledTitle, bool failed)
{
    // A bundled title wins even after a failure; the failed flag matters only without one.
    if (bundledTitle)
        return *bundledTitle;
    return failed ? QStringLiteral("Creeds") : QString();
}
