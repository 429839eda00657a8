/*
 * Turns notes, marks and reading positions into the order, labels and reader targets of the study
 * pages. Labels and targets of marks share one precedence: book and chapter first, then the stored
 * passage, and a mark with neither gets a fixed label and no target. Book names depend on a
 * translation's loaded book list, and a lookup that throws falls back to the book id.
 * markVerseSpan puts a selection's ends in order for the label and for the landing verse alike, so
 * the two agree.
 */
#include "features/letters/domain/drawer_page_rules.h"

#include "features/bible/application/navigation/bible_location_nav.h"
#include "features/bible/domain/marks/mark_picker_state.h"
#include "services/bible/bible_text_source.h"
#include "services/bible/reference_format.h"
#include "services/study/bible_study_store.h"
#include "services/study/note_document.h"

#include <algorithm>
#include <exception>

namespace {

constexpr int kDrawerSnippetLimit = 120;
// The kept 117 characters and the three dots make exactly the limit of 120, so a shortened preview
// is never longer than an uncut one may be.
constexpr int kDrawerSnippetKept = 117;

// The book list of a translation that is not loaded throws; the pages show the id instead.
std::optional<BibleBookMeta> drawerBookMeta(const BibleTextSource &text, const QString &bookId, const QString &translationId)
{
    try {
        return text.getBookMeta(bookId, translationId);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

// "John 3", or "John 3:" and the start verse, then "-" and the end when `withRange` and
// it differs; none for a mark without a book and chapter.
std::optional<QString> drawerPlacedReference(const BibleTextSource &text, const Markup &mark, bool withRange)
{
    if (!mark.bookId || !mark.chapter) {
        return std::nullopt;
    }
    QString label = markBookName(text, mark) + QLatin1Char(' ') + QString::number(*mark.chapter);
    if (mark.selection) {
        const MarkVerseSpan span = markVerseSpan(*mark.selection);
        label += QLatin1Char(':') + QString::number(span.start);
        // A selection made from verse 18 back to 16 has the span 16 to 18: ":16-18" with the
        // range, ":16" without. A single verse gets no dash either way.
        if (withRange && span.end != span.start) {
            label += QLatin1Char('-') + QString::number(span.end);
        }
    }
    return label;
}

// A stored passage is consulted only when book or chapter is missing, even if the mark carries all
// three.
QString drawerMarkReference(const BibleTextSource &text, const BibleStudyStore &study, const Markup &mark, bool withRange)
{
    if (const std::optional<QString> placed = drawerPlacedReference(text, mark, withRange)) {
        return *placed;
    }
    if (!mark.passageId) {
        return QStringLiteral("Unplaced mark");
    }
    return referenceForPassage(study, *mark.passageId);
}

} // namespace

QList<StudyNote> notesNewestFirst(QList<StudyNote> notes)
{
    // The comparison must stay strict: with >= two equal times would each sort before the other,
    // which breaks the ordering std::stable_sort requires.
    std::stable_sort(notes.begin(), notes.end(), [](const StudyNote &a, const StudyNote &b) { return a.updatedAt > b.updatedAt; });
    return notes;
}

QString noteSnippet(const QString &content)
{
    QString text = plainTextProjection(content);
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text = text.trimmed();
    // Measured after the trim, so blanks at the ends don't use up the limit.
    if (text.size() > kDrawerSnippetLimit) {
        return text.left(kDrawerSnippetKept) + QStringLiteral("...");
    }
    return text;
}

QString referenceForPassage(const BibleStudyStore &study, const QString &passageId)
{
    const std::optional<BiblePassage> passage = study.getPassageById(passageId);
    return passage ? formatReference(*passage) : passageId;
}

QList<Markup> marksNewestFirst(QList<Markup> marks)
{
    std::stable_sort(marks.begin(), marks.end(), [](const Markup &a, const Markup &b) { return a.createdAt > b.createdAt; });
    return marks;
}

MarkVerseSpan markVerseSpan(const TextSelection &selection)
{
    // Without an end the verse stands for both: verse 5 alone gives 5 to 5.
    const int other = selection.verseEndIndex.value_or(selection.verseIndex);
    return {std::min(selection.verseIndex, other), std::max(selection.verseIndex, other)};
}

QString markBookName(const BibleTextSource &text, const Markup &mark)
{
    const QString bookId = mark.bookId.value_or(QString());
    const std::optional<BibleBookMeta> meta = drawerBookMeta(text, bookId, mark.translationId);
    return meta && !meta->name.isEmpty() ? meta->name : bookId;
}

QString markReference(const BibleTextSource &text, const BibleStudyStore &study, const Markup &mark)
{
    return drawerMarkReference(text, study, mark, true);
}

QString referenceForMarkup(const BibleTextSource &text, const BibleStudyStore &study, const Markup &mark)
{
    return drawerMarkReference(text, study, mark, false);
}

QString markKindLabel(MarkupType type)
{
    return markStyleName(type);
}

std::optional<MarkOpenTarget> markOpenTarget(const Markup &mark, MarkLandingFlash flash)
{
    if (mark.bookId && mark.chapter) {
        MarkOpenTarget target;
        target.bookId = *mark.bookId;
        target.chapter = *mark.chapter;
        target.verse = mark.selection ? markVerseSpan(*mark.selection).start : 1;
        // With withSelection, a mark on a chapter as a whole opens at verse 1 without a flash,
        // while one with a selection flashes at its start verse.
        target.flash = flash == MarkLandingFlash::always || mark.selection.has_value();
        return target;
    }
    if (mark.passageId) {
        // Book, chapter and verse keep their defaults here; openMarkTarget tests the passage id
        // first and never reads them for such a target.
        MarkOpenTarget target;
        target.passageId = mark.passageId;
        return target;
    }
    return std::nullopt;
}

void openMarkTarget(LocationNavigator &router, const BibleStudyStore &study, const MarkOpenTarget &target)
{
    // The passage id alone tells the two kinds of target apart. The flash setting is not passed on
    // for a passage.
    if (target.passageId) {
        openBibleForPassage(router, study, *target.passageId);
        return;
    }
    BibleAtOptions options;
    options.flash = target.flash;
    openBibleAt(router, target.bookId, target.chapter, target.verse, options);
}

void openBibleForMarkup(LocationNavigator &router, const BibleStudyStore &study, const Markup &mark)
{
    // A mark with neither place nor passage has no target, and the tap does nothing.
    if (const std::optional<MarkOpenTarget> target = markOpenTarget(mark, MarkLandingFlash::withSelection)) {
        openMarkTarget(router, study, *target);
    }
}

QString readingLabel(const BibleTextSource &text, const ReadingProgress &position)
{
    // Starts as the id, so that a list that throws, lacks the book or has no name for it still
    // leaves a usable label.
    QString book = position.bookId;
    try {
        for (const BibleBookMeta &meta : text.getBibleIndex(position.translationId).books) {
            // An entry with a blank name doesn't end the search; a later one with the same id may
            // still supply the name.
            if (meta.id == position.bookId && !meta.name.isEmpty()) {
                book = meta.name;
                break;
            }
        }
    } catch (const std::exception &) {
        // Not loaded: the id stands for the book.
    }
    QString label = book + QLatin1Char(' ') + QString::number(position.chapter);
    if (position.verse) {
        label += QLatin1Char(':') + QString::number(*position.verse);
    }
    return label;
}
