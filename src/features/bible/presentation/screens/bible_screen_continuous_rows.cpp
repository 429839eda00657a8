// The continuous window on screen: the two lists and what each row shows, the chapter
// dividers with the book-seam credit, and the chapter at the top of the viewport, which
// the header, the location, the reading progress and the top verse follow.

#include "features/bible/presentation/screens/bible_screen_state.h"
#include "features/bible/presentation/screens/bible_screen_verse_rows.h"

#include "constants/bible_translations.h"
#include "features/bible/application/navigation/bible_location_store.h"
#include "features/bible/domain/reader_route_query.h"
#include "features/bible/presentation/screens/marks/bible_screen_verse_marks.h"
#include "features/bible/presentation/screens/words/bible_screen_word_study.h"
#include "features/bible/presentation/widgets/reading_surface/continuous_rows.h"
#include "features/bible/presentation/widgets/reading_surface/reader_tail_rows.h"
#include "services/reading/reading_progress_service.h"
#include "shared/navigation/app_router.h"
#include "shared/platform/external_link.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/frame_scheduler.h"
#include "shared/widgets/reader_scroll_view.h"
#include "utils/log.h"

#include <QUrl>

// Row indices become widgets in one direction and built rows become a chapter number in the other,
// both through a shape value rebuilt from the current segments on each request. Positions are
// lines, a numbering that runs on across books and that placeOnLine turns into a book and chapter.
// When the chapter at the top changes, updateContinuousDisplayChapter stores its line, publishes
// it to the header, moves the kept row ranges, then saves location and progress. An unset display
// line stands for the requested chapter. Divider offsets cached in the segments answer when the
// built rows cannot, so they must be dropped whenever width or text style changes.
ContinuousWindowShape BibleScreenState::continuousShape() const
{
    ContinuousWindowShape shape;
    shape.requestedChapter = m_requestedChapter.value_or(0);
    shape.centreRows = m_continuousCentreRows;
    for (const ContinuousSegment &segment : m_continuousAbove) {
        shape.above.append(ContinuousSegmentShape{segment.line, continuousBodyRows(segment, m_continuousTiles)});
    }
    for (const ContinuousSegment &segment : m_continuousBelow) {
        shape.below.append(ContinuousSegmentShape{segment.line, continuousBodyRows(segment, m_continuousTiles)});
    }
    return shape;
}

// Must agree with what the row builders produce, since the shape uses this count to map indices:
// tiles take one row per verse, so 31 verses give 31 rows, while prose takes its count from
// proseRowCount for that line.
int BibleScreenState::continuousBodyRows(const ContinuousSegment &segment, bool tiles) const
{
    return tiles ? int(segment.verses.size()) : proseRowCount(segment.line);
}

// Frame for the upper list's rows, and for dividers and spacers in both lists. Until m_rows exists
// the frame keeps its default values, and the text size also stays at its default when there is no
// style.
ReaderColumnRow::Frame BibleScreenState::aboveRowFrame() const
{
    ReaderColumnRow::Frame frame;
    if (m_rows) {
        frame.left = m_rows->padding.left();
        frame.right = m_rows->padding.right();
        frame.desktopColumn = m_rows->desktop;
        frame.textPx = m_rows->style ? m_rows->style->textSize : frame.textPx;
    }
    return frame;
}

// Builds one row of the upper list. The requested chapter's own divider belongs to this list,
// which is why the builder for the rows below treats that kind as empty.
std::unique_ptr<ReaderRow> BibleScreenState::buildContinuousAboveRow(int index)
{
    const ContinuousRowRef ref = continuousShape().aboveRow(index);
    switch (ref.kind) {
    case ContinuousRowRef::Kind::requestedDivider:
        // The requested chapter has no segment of its own, so its key and names come from the
        // screen's state. The book name and chapter passed here are fallbacks that
        // continuousDivider uses only if the line has no place.
        return continuousDivider(
            m_anchorDividerKey, m_requestedChapter.value_or(1), m_rows ? m_rows->bookName : QString(), m_requestedChapter.value_or(1));
    case ContinuousRowRef::Kind::divider: {
        const ContinuousSegment &segment = m_continuousAbove[ref.segment];
        return continuousDivider(segment.dividerKey, segment.line, segment.place.book.name, segment.place.chapter);
    }
    case ContinuousRowRef::Kind::body:
        return buildContinuousSegmentBody(ref.row, m_continuousAbove[ref.segment]);
    case ContinuousRowRef::Kind::empty:
        break;
    }
    // An index that maps to nothing still gets a row, a spacer of zero height, so the result is
    // never null.
    return std::make_unique<ReaderSpacerRow>(aboveRowFrame(), 0.0);
}

// Builds a row that follows the requested chapter's own rows. The index counts from the first row
// after them, not from the start of the list.
std::unique_ptr<ReaderRow> BibleScreenState::buildContinuousExtraRow(int index)
{
    const ContinuousRowRef ref = continuousShape().extraRow(index);
    switch (ref.kind) {
    case ContinuousRowRef::Kind::divider: {
        const ContinuousSegment &segment = m_continuousBelow[ref.segment];
        return continuousDivider(segment.dividerKey, segment.line, segment.place.book.name, segment.place.chapter);
    }
    case ContinuousRowRef::Kind::body: {
        // Rows below share the centre list's frame.
        const ContinuousSegment &segment = m_continuousBelow[ref.segment];
        const QList<ProseBlock> plan = m_continuousProsePlans.value(segment.line);
        if (m_continuousTiles) {
            return buildVerseTileFor(segment.place.book.id, segment.place.book.name, segment.place.chapter, m_rows->translationId,
                segment.verses, ref.row, std::nullopt, rowFrame(m_continuousCentreRows + index));
        }
        // The plan cached for this line is used when there is one, otherwise the blocks are worked
        // out again from the verses. The index is shifted past the centre rows: with 12 centre
        // rows, extra row 3 is passed as row 15.
        return buildProseBlockRow(ref.row,
            plan.isEmpty() ? proseBlocksFor(segment.place.book.id, segment.place.chapter, m_rows->translationId, segment.verses) : plan,
            segment.place.book.id, segment.place.chapter, m_rows->translationId, segment.verses, std::nullopt, false,
            m_continuousCentreRows + index, true);
    }
    case ContinuousRowRef::Kind::requestedDivider:
    case ContinuousRowRef::Kind::empty:
        break;
    }
    return std::make_unique<ReaderSpacerRow>(aboveRowFrame(), 0.0);
}

// Body row for a segment above. It picks tiles or prose as the rows below do, but tiles take the
// upper list's frame, and prose passes 0 and false where the rows below pass their shifted index
// and true.
std::unique_ptr<ReaderRow> BibleScreenState::buildContinuousSegmentBody(int row, const ContinuousSegment &segment)
{
    if (m_continuousTiles) {
        return buildVerseTileFor(segment.place.book.id, segment.place.book.name, segment.place.chapter, m_rows->translationId,
            segment.verses, row, std::nullopt, aboveRowFrame());
    }
    QList<ProseBlock> plan = m_continuousProsePlans.value(segment.line);
    if (plan.isEmpty()) {
        plan = proseBlocksFor(segment.place.book.id, segment.place.chapter, m_rows->translationId, segment.verses);
    }
    return buildProseBlockRow(
        row, plan, segment.place.book.id, segment.place.chapter, m_rows->translationId, segment.verses, std::nullopt, false, 0, false);
}

// The place found on the line wins over the book name and chapter passed in, which serve only when
// the line resolves to nothing.
std::unique_ptr<ReaderRow> BibleScreenState::continuousDivider(const AnchorKey &key, int position, const QString &bookName, int chapter)
{
    const ReadingPreferencesStore &reading = *m_deps.reading;
    const std::optional<ChapterPlace> place = placeOnLine(position);
    const int shownChapter = place ? place->chapter : chapter;
    // A book seam needs a chapter 1 with another chapter before it on the line. The very first
    // chapter of the line is also a chapter 1, but position - 1 has no place there, so it is not a
    // seam.
    const bool opensBook = shownChapter == 1 && placeOnLine(position - 1).has_value();
    ChapterDividerStyle style;
    style.fontFamily = m_rows && m_rows->style ? m_rows->style->text->font().family() : style.fontFamily;
    style.readingFontPx = reading.fontSize();
    // Drop caps belong to prose, so tiles turn them off whatever the preference says.
    style.dropCap = reading.chapterDropCap() && !m_continuousTiles;
    auto divider = std::make_unique<BibleChapterDivider>(place ? place->book.name : bookName, shownChapter, opensBook, key, style);
    std::unique_ptr<BookSeamCredit> credit;
    std::function<void()> creditTap;
    const BibleTranslation *translation = m_rows ? translationById(m_rows->translationId) : nullptr;
    // The credit needs all three: a seam, a known translation and one that keeps the credit.
    // Otherwise the credit and its tap handler both stay empty and the row holds just the divider.
    if (opensBook && translation && keepsBookSeamCredit(*translation)) {
        credit = std::make_unique<BookSeamCredit>(*translation);
        QPointer<BibleScreenState> self(this);
        // Copied so that the tap handler, which runs later, holds its own address and not the
        // translation pointer. The guarded self pointer likewise lets a late tap end quietly once
        // the screen is gone.
        const std::optional<QString> address = translation->permissionsUrl;
        creditTap = [self, address] {
            if (!self) {
                return;
            }
            // An address that does not parse or open does nothing; only a missing one leads
            // to the app's own copyright page.
            if (address) {
                fireAndForget(openExternalLink(*address), QStringLiteral("BibleScreen"));
                return;
            }
            self->m_deps.router->push(QStringLiteral("/settings/legal"));
        };
    }
    return std::make_unique<ContinuousDividerRow>(aboveRowFrame(), std::move(divider), std::move(credit), std::move(creditTap));
}

// ---- the display chapter ---------------------------------------------------------------

std::optional<int> BibleScreenState::continuousDisplayChapter() const
{
    if (!m_continuousDisplayLine) {
        return std::nullopt;
    }
    if (const std::optional<ChapterPlace> place = placeOnLine(*m_continuousDisplayLine)) {
        return place->chapter;
    }
    return m_continuousDisplayLine;
}

std::optional<ChapterPlace> BibleScreenState::displayPlace() const
{
    return m_continuousDisplayLine ? placeOnLine(*m_continuousDisplayLine) : std::nullopt;
}

std::optional<QString> BibleScreenState::displayBookId() const
{
    if (const std::optional<ChapterPlace> place = displayPlace()) {
        return place->book.id;
    }
    return m_requestedBookId;
}

std::optional<QString> BibleScreenState::continuousDisplayBookName() const
{
    const std::optional<ChapterPlace> place = displayPlace();
    // A name is returned only when reading has crossed into a book other than the requested one.
    // Empty therefore means that the requested book's name still holds.
    if (place && place->book.id != m_requestedBookId) {
        return place->book.name;
    }
    return std::nullopt;
}

// Tests membership of the loaded window, not visibility: a segment scrolled far out of view still
// counts.
bool BibleScreenState::isChapterOnScreen(int position) const
{
    if (position == m_requestedChapter) {
        return true;
    }
    for (const QList<ContinuousSegment> *list : {&m_continuousBelow, &m_continuousAbove}) {
        for (const ContinuousSegment &segment : *list) {
            if (segment.line == position) {
                return true;
            }
        }
    }
    return false;
}

// Works from rows that are built right now. Rows that the shape assigns to no chapter are left
// out, and with nothing built to go by the caller turns to the cached offsets.
std::optional<int> BibleScreenState::continuousChapterAtViewportTop() const
{
    const ContinuousWindowShape shape = continuousShape();
    QList<ViewportRowSpan> rows;
    for (const RowSlot &slot : m_list->builtRows()) {
        if (const std::optional<int> chapter = shape.chapterForRow(slot.list == RowList::upper, slot.index)) {
            rows.append(ViewportRowSpan{*chapter, slot.top, slot.height});
        }
    }
    return chapterAtViewportTop(rows);
}

std::optional<int> BibleScreenState::continuousChapterFromCaches(double offset) const
{
    QList<ChapterReveal> above;
    // The segments above are passed from last to first and those below in stored order, with the
    // requested chapter's own offset between the two groups.
    for (auto it = m_continuousAbove.crbegin(); it != m_continuousAbove.crend(); ++it) {
        above.append(ChapterReveal{it->line, it->reveal});
    }
    QList<ChapterReveal> below;
    for (const ContinuousSegment &segment : m_continuousBelow) {
        below.append(ChapterReveal{segment.line, segment.reveal});
    }
    return chapterFromCaches(above, m_requestedChapter.value_or(0), m_anchorReveal, below, offset);
}

void BibleScreenState::updateContinuousDisplayChapter()
{
    if (!m_requestedChapter || !m_list) {
        return;
    }
    // With no neighbouring chapters the requested one is the only candidate, so a leftover display
    // line is cleared and no location or progress is written.
    if (m_continuousBelow.isEmpty() && m_continuousAbove.isEmpty()) {
        if (m_continuousDisplayLine) {
            setContinuousDisplayChapter(std::nullopt);
        }
        return;
    }
    const double offset = m_list->pixels();
    // Must come before the lookups, since the fallback reads these cached offsets.
    refreshContinuousReveals();
    std::optional<int> top = continuousChapterAtViewportTop();
    if (!top) {
        top = continuousChapterFromCaches(offset);
    }
    if (!top) {
        return;
    }
    // The requested chapter is stored as an empty value, never as its own number. With chapter 5
    // requested, scrolling to 6 stores 6, and scrolling back to 5 stores nothing.
    const std::optional<int> line = *top == *m_requestedChapter ? std::nullopt : top;
    // Scrolling within one chapter ends here, so the saving and row work below runs only when the
    // chapter changes.
    if (line == m_continuousDisplayLine) {
        return;
    }
    // Read before the next call overwrites the display line, because tabReadOn needs the chapter
    // being left as well as the one entered.
    const std::optional<ChapterPlace> previous = placeOnLine(m_continuousDisplayLine.value_or(*m_requestedChapter));
    setContinuousDisplayChapter(line);
    keepRowsNearReadingPosition();
    const std::optional<ChapterPlace> place = placeOnLine(*top);
    if (m_loadedTranslationId && place) {
        m_deps.location->setLocation(place->book.id, place->chapter);
        if (previous) {
            tabReadOn(previous->book.id, previous->chapter, place->book.id, place->chapter);
        }
        const QString key = readerProgressKey(*m_loadedTranslationId, place->book.id, place->chapter, std::nullopt);
        // The key is noted before the save. A failed save is logged without disturbing the scroll,
        // and is not repeated here while the key stays the same.
        if (key != m_progressKey) {
            m_progressKey = key;
            try {
                m_deps.progress->save(place->book.id, place->chapter, *m_loadedTranslationId, std::nullopt);
            } catch (const std::exception &error) {
                debugPrint(QStringLiteral("[BibleScreen] reading progress not saved: %1").arg(QString::fromUtf8(error.what())));
            }
        }
    }
}

void BibleScreenState::setContinuousDisplayChapter(std::optional<int> line, bool rebuildPanels)
{
    // The line changes at once, so the display getters answer with the new chapter even when the
    // header has to wait. Header widgets are not rebuilt in the middle of a layout pass, so
    // publishing then moves to after the frame.
    m_continuousDisplayLine = line;
    if (FrameScheduler::instance().inLayoutPhase()) {
        scheduleAfterFrame([this] { publishContinuousDisplay(); });
    } else {
        publishContinuousDisplay();
    }
    if (rebuildPanels && mounted() && useInspectorPanel()) {
        markNeedsBuild();
    }
}

void BibleScreenState::publishContinuousDisplay()
{
    // Several changes in one layout pass queue several calls. The first publishes the latest line
    // and the rest stop here, and a change from 6 to 7 and back to 6 publishes nothing.
    if (m_publishedDisplayLine == m_continuousDisplayLine) {
        return;
    }
    m_publishedDisplayLine = m_continuousDisplayLine;
    showHeaderPlace();
}

void BibleScreenState::showHeaderPlace()
{
    if (!m_contentPlace || m_page != Page::content) {
        return;
    }
    buildContentHeader(m_contentPlace->chapter, m_contentPlace->book.name, m_contentPlace->translationId);
    // The navigation gets both the loaded place and the displayed one. Without a display line the
    // shown chapter is the loaded chapter.
    const QString shownBook = displayBookId().value_or(m_contentPlace->book.id);
    buildChapterNavigation(m_contentPlace->book.id, m_contentPlace->chapter, shownBook,
        continuousDisplayChapter().value_or(m_contentPlace->chapter), m_contentPlace->translationId);
}

void BibleScreenState::forgetContinuousMeasures()
{
    m_list->resetExtentMarks();
    for (QList<ContinuousSegment> *list : {&m_continuousBelow, &m_continuousAbove}) {
        for (ContinuousSegment &segment : *list) {
            segment.reveal.reset();
        }
    }
    m_anchorReveal.reset();
}

void BibleScreenState::forgetRevealsMeasuredAtAnotherWidth()
{
    const double width = m_list->layoutWidth();
    if (width == m_revealsWidth) {
        return;
    }
    m_revealsWidth = width;
    // Where a chapter starts at the old width says nothing of where it starts now: the
    // estimates that jumps and held spots go by would send the list back to the old place.
    // The dividers laid out now give their new places at once.
    forgetContinuousMeasures();
    refreshContinuousReveals();
}

void BibleScreenState::refreshContinuousReveals()
{
    for (QList<ContinuousSegment> *list : {&m_continuousBelow, &m_continuousAbove}) {
        for (ContinuousSegment &segment : *list) {
            // A divider that is not mounted in this list cannot be measured and keeps its last
            // offset. Those remembered offsets are what the cache lookup relies on for chapters
            // scrolled out of the built rows.
            if (segment.dividerKey.isMounted() && segment.dividerKey.view() == m_list) {
                segment.reveal = m_list->anchorOffset(segment.dividerKey);
            }
        }
    }
    if (!m_continuousAbove.isEmpty() && m_anchorDividerKey.isMounted() && m_anchorDividerKey.view() == m_list) {
        m_anchorReveal = m_list->anchorOffset(m_anchorDividerKey);
    }
}

void BibleScreenState::checkContinuousLayoutKey(bool tiles)
{
    const ReadingPreferencesStore &reading = *m_deps.reading;
    // Joins the settings that change row heights into one comparable string: size 18, weight 400,
    // family Serif, justified, no tiles, verse numbers on gives "18|400|Serif|1|0|1". A new
    // setting that alters the layout has to be added here, or old offsets survive the change.
    const QString key = QStringList{QString::number(reading.fontSize()), QString::number(reading.fontWeight()), reading.fontFamily(),
        QString::number(reading.justifyText()), QString::number(tiles), QString::number(reading.verseNumbers())}
                            .join(QLatin1Char('|'));
    if (key == m_continuousLayoutKey) {
        return;
    }
    m_continuousLayoutKey = key;
    forgetContinuousMeasures();
    // Waits for the frame so that the rows have been laid out in the new style before the top
    // chapter is looked up again.
    scheduleAfterFrame([this] { updateContinuousDisplayChapter(); });
}

void BibleScreenState::keepRowsNearReadingPosition()
{
    if (!m_list || !m_rows) {
        return;
    }
    if (!m_continuousMode || (m_continuousBelow.isEmpty() && m_continuousAbove.isEmpty())) {
        return;
    }
    const int reading = m_continuousDisplayLine.value_or(m_requestedChapter.value_or(0));
    const ContinuousWindowShape shape = continuousShape();
    for (const RowList list : {RowList::upper, RowList::centre}) {
        const auto [from, to]
            = shape.rowsOfChapters(list == RowList::upper, reading - kContinuousKeptChapters, reading + kContinuousKeptChapters);
        m_list->setKeptRowRange(list, from, to);
    }
    forgetReleasedVerses();
    // The word-study window follows the reading position.
    if (m_requestedBookId && m_requestedChapter && m_loadedTranslationId) {
        prefetchWindowWordStudyData(*m_requestedChapter, *m_requestedBookId, *m_loadedTranslationId);
    }
}

// Compares the list's build counter with the value noted at the last clean-up. Noted 40 and still
// 40 means nothing to do; 43 means rows were built, so the clean-up runs and notes 43.
void BibleScreenState::forgetReleasedVersesAfterLayout()
{
    // Only a pass that built rows can have let others go (or built some only to measure
    // them); the others leave the registrations as they were.
    if (!m_list || !m_continuousMode || m_list->rowsBuiltCount() == m_rowsBuiltAtForget) {
        return;
    }
    forgetReleasedVerses();
}

void BibleScreenState::forgetReleasedVerses()
{
    // What the built verses registered goes with their rows, so that a long read holds the
    // words of the chapters around the reading position only.
    m_rowsBuiltAtForget = m_list ? m_list->rowsBuiltCount() : 0;
    m_wordStudy->forgetReleasedVerses();
    m_marks->forgetReleasedVerses();
}

std::pair<int, int> BibleScreenState::continuousMountedLines() const
{
    const int reading = m_continuousDisplayLine.value_or(m_requestedChapter.value_or(0));
    int first = reading - kContinuousKeptChapters;
    int last = reading + kContinuousKeptChapters;
    if (m_list) {
        const ContinuousWindowShape shape = continuousShape();
        for (const RowSlot &slot : m_list->builtRows()) {
            if (const std::optional<int> line = shape.chapterForRow(slot.list == RowList::upper, slot.index)) {
                first = std::min(first, *line);
                last = std::max(last, *line);
            }
        }
    }
    return {first, last};
}
