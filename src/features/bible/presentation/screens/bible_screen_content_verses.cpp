// The verses section: the chapter's tiles in one list, the jump to the route's verse, the
// snap to the top, the saved offset, and the view of a chapter that could not load.

#include "features/bible/presentation/screens/bible_screen_state.h"
#include "features/bible/presentation/screens/bible_screen_verse_rows.h"
#include "features/bible/presentation/screens/words/bible_screen_word_study.h"

#include "constants/bible_translations.h"
#include "features/bible/application/audio/bible_audio_cursor_controller.h"
#include "features/bible/application/navigation/bible_location_store.h"
#include "features/bible/application/navigation/inspector_spot_hold.h"
#include "features/bible/application/translation/bible_download_store.h"
#include "features/bible/domain/reading_surface/reader_screen_metrics.h"
#include "features/bible/presentation/screens/chronology/bible_screen_chronology.h"
#include "features/bible/presentation/screens/marks/bible_screen_verse_marks.h"
#include "features/bible/presentation/screens/parallel/bible_screen_parallel.h"
#include "features/bible/presentation/widgets/reading_surface/chapter_unavailable_notice.h"
#include "features/bible/presentation/widgets/reading_surface/continuous_rows.h"
#include "features/bible/presentation/widgets/reading_surface/reader_tail_rows.h"
#include "features/bible/presentation/widgets/reading_surface/verse_tile_row.h"
#include "services/bible/bible_heading_service.h"
#include "services/bible/bible_paragraph_service.h"
#include "services/bible/bible_text_source.h"
#include "services/word_study/word_study_service.h"
#include "shared/navigation/app_router.h"
#include "shared/platform/external_link.h"
#include "shared/state/app_colors.h"
#include "shared/state/navigation_preferences_store.h"
#include "shared/state/reading_fonts.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/verse_text/verse_tokens.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/reader_scroll_view.h"
#include "shared/widgets/reading_font.h"
#include "shared/widgets/shell_window.h"
#include "theme/color_conversion.h"

#include <QFontMetricsF>

namespace {

// Frames a landed verse jump keeps its verse at the top while rows above it settle.
constexpr int kJumpSettleFrames = 6;

// Waits for the list's animation and then runs finish, whatever the animation's answer was: one
// that was cut short finishes as well. The caller's lambda captures the bare screen pointer, so
// the mounted check is what keeps it from running on a screen that has gone.
Task<> afterJump(QPointer<BibleScreenState> state, SharedFuture<bool> done, std::function<void()> finish)
{
    co_await done;
    if (state && state->mounted()) {
        finish();
    }
}

// Rebuilds the screen once the paragraphs have arrived. The rebuild also follows a failed load,
// where it finds the paragraphs still not loaded.
Task<> afterParagraphs(QPointer<BibleScreenState> state, Task<> load)
{
    try {
        co_await load;
    } catch (...) {
        // Without the sidecar the rows read the same.
    }
    if (state && state->mounted()) {
        state->updateState();
    }
}

} // namespace

void BibleScreenState::ensureParagraphs(const QString &translationId)
{
    if (m_deps.paragraphs->isLoaded(translationId) || m_paragraphLoads.contains(translationId)) {
        return;
    }
    // Noted before the load starts, so that builds made while it is running find the id here and
    // do not start a second load.
    m_paragraphLoads.insert(translationId);
    fireAndForget(
        afterParagraphs(QPointer<BibleScreenState>(this), m_deps.paragraphs->ensureLoaded(translationId)), QStringLiteral("BibleScreen"));
}

// Turns the loaded chapter into rows and arranges every scroll that should follow. The scrolls are
// put off to a later frame because the rows they aim at are handed to the list only near the end
// of this method. The order matters: the continuous window is synced before the tail is worked
// out, and the tail before the rows are updated.
void BibleScreenState::buildVersesSection(const ContentPlace &place)
{
    // Nothing asked for yet and a load still running look the same here. The rebuild tied to the
    // load comes back to this point when it is done.
    if (!m_chapterFuture || !m_chapterFuture->isReady()) {
        showSection(Section::loading);
        return;
    }
    const auto &result = m_chapterFuture->state();
    // A failed load, a result without a value and a chapter without verses all lead to the same
    // notice. Past this point the list of verses has at least one entry.
    if (result->error || !result->value || result->value->isEmpty()) {
        buildChapterUnavailable(place.translationId);
        return;
    }
    const QList<BibleVerseData> &verses = *result->value;
    const QString &bookId = place.book.id;
    const int chapter = place.chapter;
    const std::optional<int> &target = place.verse;

    m_chapterVerseCount = int(verses.size());
    recordChapterVerseCount(bookId, chapter, m_chapterVerseCount);
    ensureParagraphs(place.translationId);
    prefetchWindowWordStudyData(chapter, bookId, place.translationId);
    ensureSourcesSelectionAnchored(chapter, place.translationId);
    ensureWordStudySelectionAnchored(bookId, chapter, place.translationId);
    tickCoachmark(bookId, chapter, target);

    // The route's verse, once per jump key; every build retries until the jump is done.
    const std::optional<QString> jumpKey = readerJumpKey(bookId, chapter, target);
    // m_lastJumpKey is written only when a jump lands, so until then each build schedules another
    // try. After the landing the same key is no longer a reason to scroll, and later builds leave
    // the reader where they are.
    if (jumpKey && jumpKey != m_lastJumpKey) {
        // A key seen for the first time gets a fresh allowance to reset the continuous window
        // once, and its verse is pinned as the top verse while the list travels. Reading *target
        // relies on a jump key existing only when the route names a verse.
        if (jumpKey != m_pendingJumpKey) {
            m_pendingJumpKey = jumpKey;
            m_jumpWindowReset = false;
            pinTopVerse(chapter, *target);
        }
        scheduleAfterFrame([this, key = *jumpKey, bookId, chapter, target] { tryScroll(key, bookId, chapter, target, 0); });
    }
    // The flag is taken down before the frame is scheduled, so one request snaps once however many
    // builds follow.
    if (m_snapToTop) {
        m_snapToTop = false;
        scheduleAfterFrame([this] { snapTop(0); });
    }
    // Also used up by the first build that gets here. A route that names a verse uses it up
    // without restoring anything, because its jump decides where the list stands.
    if (m_restoreOffsetOnLoad) {
        m_restoreOffsetOnLoad = false;
        if (!target) {
            const double saved = m_deps.location->offsetFor(bookId, chapter);
            // An offset of 0 counts as none kept. The verse left at the top is then used instead,
            // unless it was verse 1, which needs no scrolling.
            if (saved > 0) {
                m_savedOffset = SavedOffsetHold{bookId, chapter, saved, 0, std::nullopt};
            } else if (m_verseLeftAt && m_verseLeftAt->verse > 1 && m_verseLeftAt->bookId == bookId && m_verseLeftAt->chapter == chapter) {
                // Read into this chapter past the one its window opened on (continuous
                // reading keeps no offset there): the verse that was at the top comes back.
                m_savedOffset = SavedOffsetHold{bookId, chapter, 0.0, 0, m_verseLeftAt->verse};
            }
        }
    }
    // A hold belongs to one chapter. Going to another one, or to a named verse, ends it before it
    // can pull the new text to the old offset.
    if (m_savedOffset && (m_savedOffset->bookId != bookId || m_savedOffset->chapter != chapter || target)) {
        dropSavedOffset();
    }
    if (m_savedOffset) {
        // Each build starts its own chain of frames. Raising the number makes the chain of the
        // build before stop at its next frame, so two chains never work on the list together.
        const quint64 generation = ++m_savedOffset->generation;
        scheduleAfterFrame([this, generation] { holdSavedOffset(generation, 0); });
    }
    // A build after the landing (a chapter's paragraphs arriving late) can move the verse.
    if (m_jumpSettle && jumpKey == m_jumpSettle->key) {
        scheduleAfterFrame([this] { settleJump(0); });
    } else if (m_jumpSettle && jumpKey != m_jumpSettle->key) {
        // The settle belonged to another route verse, or the route no longer names one.
        m_jumpSettle.reset();
    }
    // The last argument says that a verse jump is still due.
    restoreSpotOnceMounted(bookId, chapter, jumpKey.has_value() && jumpKey != m_lastJumpKey);

    const double bottomInset = shellBottomDockInset(&m_screen);
    const double dockHeight = readerDockHeight(m_deps.navigation->bottomBarAttachedToEdge());
    const double allowance = readerSheetAllowance(m_screen.window()->height(), m_sourcesSheetOpen || isWordStudySurfaceOpen());
    if (m_deps.reading->chronologyRail()) {
        ensureChronologyIndex();
    }
    // Needed again for the spacer at the end, since the rail takes height from the list.
    const double railHeight = m_chronology->railHeight(bookId);
    m_chronology->buildRail(bookId, displayBookId().value_or(bookId), continuousDisplayChapter().value_or(chapter), place.translationId);
    m_continuousMode = m_deps.reading->continuousScroll();
    if (m_continuousMode) {
        // Must come before the tail: m_continuousBelow, read further down, tells which chapter the
        // text ends with.
        syncContinuousWindow(bookId, chapter, place.translationId);
        scheduleAfterFrame([this] { onContinuousScroll(); });
    }
    if (parallelTranslationId(place.translationId)) {
        m_parallel->notePlace(displayBookId().value_or(bookId), continuousDisplayChapter().value_or(chapter));
    }
    scheduleAfterFrame([this] { refreshTopVerse(); });

    // The list can scroll its last verse clear of the floating controls.
    bool nextChapterExists = chapter < place.book.chapterCount;
    if (m_continuousMode) {
        const int last = m_continuousBelow.isEmpty() ? chapter : m_continuousBelow.last().line;
        nextChapterExists = placeOnLine(last + 1).has_value();
    }
    QList<TailRow> tail;
    const BibleTranslation *translation = translationById(place.translationId);
    // The rights notice closes the text, so it waits until no further chapter can follow.
    if (translation && translation->rightsNotice && !nextChapterExists) {
        tail.append(TailRow{TailKind::attribution, 0.0});
    }
    // Shown only while a chapter is being appended, at the point where it will join.
    if (m_continuousMode && m_appendingContinuous && nextChapterExists) {
        tail.append(TailRow{TailKind::loading, 0.0});
    }
    // The spacer is added on every build, so the tail is never empty. Its height takes in the
    // dock, the inset at the bottom, room for an open sheet and the rail.
    tail.append(TailRow{TailKind::spacer, readerTailSpacer(dockHeight, bottomInset, allowance, railHeight)});
    if (place.lacksBook) {
        tail.append(TailRow{TailKind::apocrypha, 0.0});
    }
    // The rows go in before the positions near the reader are kept, and the section is shown last,
    // when the list already holds the present chapter.
    updateVerseRows(place, verses, tail);
    keepRowsNearReadingPosition();
    m_list->setLayoutDirection(translation && translation->rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    buildReadingSurface(bookId, chapter, place.translationId, dockHeight + bottomInset, bottomInset + 10);
    showSection(Section::verses);
}

// Gathers everything the tiles of one build share, so the rows can point to one style object.
// updateVerseRows makes a text key from parts of it to tell whether the look has changed.
std::shared_ptr<const VerseTileStyle> BibleScreenState::verseTileStyle(const ContentPlace &place, int lastVerse)
{
    const ReadingPreferencesStore &reading = *m_deps.reading;
    const BibleTranslation *translation = translationById(place.translationId);
    const QString fontId = verseFontId(translation, reading.fontFamily());
    // The chosen weight goes with the chosen family. When the translation calls for a different
    // font, no weight is passed and that font keeps its own.
    const std::optional<int> weight = fontId == reading.fontFamily() ? std::optional<int>(reading.fontWeight()) : std::nullopt;
    const QFont verseFont = applyReadingFont(fontId, fontPx(reading.fontSize()), weight);
    QFont omittedFont = verseFont;
    omittedFont.setItalic(true);

    auto style = std::make_shared<VerseTileStyle>();
    style->text = std::make_shared<FlowTextStyle>(verseFont, toQColor(AppColors::text()), 1.62);
    style->omitted = std::make_shared<FlowTextStyle>(omittedFont, toQColor(AppColors::textMuted()), 1.62);
    style->numberFont = fontPx(11);
    style->numberFont.setWeight(QFont::Bold);
    QFont pilcrowFont = verseFont;
    pilcrowFont.setWeight(QFont::Bold);
    // The pilcrow gets the text style as its third argument, so text has to be made before it.
    style->pilcrow = std::make_shared<FlowTextStyle>(pilcrowFont, toQColor(AppColors::primary()), *style->text);
    style->verseNumbers = reading.verseNumbers();
    // The gutter is measured on the chapter's last verse number: a chapter of 176 verses gets room
    // for three digits, one of 9 for a single digit.
    style->gutter
        = readerVerseGutter(QFontMetricsF(style->numberFont).horizontalAdvance(QString::number(lastVerse)), reading.verseNumbers());
    // Titles follow the reading size at 0.82 of it, so text at 20 gives titles at 16.4.
    style->titleFont = fontPx(reading.fontSize() * 0.82, verseFont);
    style->titleFont.setWeight(QFont::DemiBold);
    style->titleFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    style->direction = translation && translation->rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
    style->ticker = m_deps.ticker;
    style->numeralFont = verseFont;
    style->numeralColour = toQColor(AppColors::text());
    style->numeralOnHighlight = toQColor(AppColors::background());
    style->textSize = reading.fontSize();
    style->lineHeight = 1.62;
    return style;
}

// Compares this build with what the list already holds and rebuilds as little as it can. From the
// least work to the most: nothing, the held rows, the rows from one index on, all rows, a full
// reset. All comparisons are made before any stored value is overwritten; an assignment moved
// above them would make a change look like no change.
void BibleScreenState::updateVerseRows(const ContentPlace &place, const QList<BibleVerseData> &verses, const QList<TailRow> &tail)
{
    // Made once, on the first build with verses. The list gets plain pointers while the screen
    // keeps ownership, so both objects have to stay alive as long as the list reads from them.
    if (!m_rows) {
        m_rows = std::make_unique<VerseRows>(*this);
        m_aboveRows = std::make_unique<AboveRows>(*this);
        m_list->setSources(m_aboveRows.get(), m_rows.get());
    }
    VerseRows &rows = *m_rows;
    const bool desktop = useDesktopShell(&m_screen);
    const QMarginsF padding = shellContentPadding(&m_screen, 20, 12, 20, 16);
    const int lastVerse = verses.isEmpty() ? 1 : verses.last().number;
    const bool tiles = tilesLayout();
    std::shared_ptr<const VerseTileStyle> style = verseTileStyle(place, lastVerse);
    const ReadingPreferencesStore &reading = *m_deps.reading;
    // Everything that changes how rows look or how high they are has to be part of this key. A
    // setting left out would leave rows standing in their old form until something else changed.
    const QString styleKey = QStringList{style->text->font().toString(), QString::number(style->gutter),
        QString::number(style->verseNumbers), QString::number(int(style->direction)), toQColor(AppColors::text()).name(QColor::HexArgb),
        toQColor(AppColors::primary()).name(QColor::HexArgb), QString::number(desktop), QString::number(padding.bottom()),
        QString::number(tiles), QString::number(reading.chapterDropCap()), QString::number(reading.poetryLines()),
        QString::number(reading.pilcrows()), QString::number(m_deps.paragraphs->isLoaded(place.translationId)),
        parallelTranslationId(place.translationId).value_or(QString())}
                                 .join(QLatin1Char('|'));

    // The prose plans: the requested chapter's, then every loaded neighbour's.
    QList<ProseBlock> blocks;
    if (!tiles) {
        // In the tiles layout the list of blocks stays empty, and the verses themselves are the
        // centre rows.
        blocks = proseBlocksFor(place.book.id, place.chapter, place.translationId, verses);
    }
    const bool continuous = m_continuousMode;
    if (continuous) {
        if (!tiles) {
            for (const QList<ContinuousSegment> *list : {&m_continuousBelow, &m_continuousAbove}) {
                for (const ContinuousSegment &segment : *list) {
                    // The blocks returned for neighbours are not used here. The calls are made
                    // before the window's shape is read below.
                    proseBlocksFor(segment.place.book.id, segment.place.chapter, place.translationId, segment.verses);
                }
            }
        }
        checkContinuousLayoutKey(tiles);
    }
    m_continuousTiles = tiles;
    // One row for each verse in tiles, one for each block in prose. This is set before
    // continuousShape is asked for the window.
    m_continuousCentreRows = tiles ? int(verses.size()) : int(blocks.size());
    QList<QPair<int, int>> belowShape;
    QList<QPair<int, int>> aboveShape;
    int extraRows = 0;
    int aboveRows = 0;
    if (continuous) {
        const ContinuousWindowShape shape = continuousShape();
        for (const ContinuousSegmentShape &segment : shape.below) {
            belowShape.append(qMakePair(segment.line, segment.bodyRows));
        }
        for (const ContinuousSegmentShape &segment : shape.above) {
            aboveShape.append(qMakePair(segment.line, segment.bodyRows));
        }
        extraRows = shape.extraRowCount();
        aboveRows = shape.aboveRowCount();
    }

    // Prose or tiles counts as content, not only as look, because it changes what a row index
    // means.
    const bool sameContent = rows.translationId == place.translationId && rows.bookId == place.book.id && rows.chapter == place.chapter
        && rows.targetVerse == place.verse && rows.verses == verses && rows.prose == !tiles && rows.blocks == blocks
        && rows.continuous == continuous;
    const bool sameLook = rows.styleKey == styleKey;
    const bool sameTail = rows.tail == tail;
    const bool sameBelow = rows.belowShape == belowShape;
    const bool sameAbove = rows.aboveShape == aboveShape;
    const bool sameMarks = rows.marksRevision == m_marks->revision() && rows.wordsRevision == m_wordStudy->revision()
        && rows.parallelRevision == m_parallel->revision();
    // True when the words' state is the one revision that moved; a change of marks or of the
    // parallel text along with it takes the wider path.
    const bool wordsOnly = !sameMarks && rows.marksRevision == m_marks->revision() && rows.parallelRevision == m_parallel->revision();
    // Holds only while the requested chapter stands alone in the window. Once a neighbour has rows
    // above or below it, the list goes back to its usual cache extent.
    const bool lockToTarget = continuous && place.verse && extraRows == 0 && aboveRows == 0;
    const double tailHeight = tail.isEmpty() ? 0.0 : tail.last().height + 48.0;
    rows.lockToTarget = lockToTarget;
    // With a verse to reach, the extent is made large enough for far rows to be built, since the
    // jump needs the verse's anchor mounted to find its offset. This is set before the early
    // return because the target can matter even when no row has changed.
    m_list->setCacheExtent(place.verse && (!continuous || lockToTarget) ? 100000.0 : ReaderScrollView::kDefaultCacheExtent);
    const bool sameRows = sameContent && sameLook && sameTail && sameBelow && sameAbove;
    if (sameRows && sameMarks) {
        return;
    }
    // Recorded ahead of the branches, so whichever of them returns, the next build compares with
    // the state these rows were built from.
    rows.marksRevision = m_marks->revision();
    rows.wordsRevision = m_wordStudy->revision();
    rows.parallelRevision = m_parallel->revision();
    if (sameRows) {
        ++m_listRebuilds;
        if (wordsOnly) {
            // Only the words' state changed (numbers arriving, a selection): no row changes
            // height, so the rows built or kept aside are built again and the others, still
            // measured, take the new state when they are built. A long continuous read thus
            // builds a few chapters' rows, not every one since the requested chapter.
            m_list->rowsChanged(RowList::upper, m_list->firstHeldRow(RowList::upper));
            m_list->rowsChanged(RowList::centre, m_list->firstHeldRow(RowList::centre));
            return;
        }
        // The marks changed: the same rows are built again with them.
        m_list->rowsChanged(RowList::upper, 0);
        m_list->rowsChanged(RowList::centre, 0);
        return;
    }
    // Read before the new values go in: the branches at the end need the old counts to find the
    // first row that moved.
    const int oldCentre = rows.centreRows();
    const int oldExtra = rows.extraRows;
    const int oldAbove = m_aboveRows->rows;
    rows.translationId = place.translationId;
    rows.bookId = place.book.id;
    rows.bookName = place.book.name;
    rows.chapter = place.chapter;
    rows.targetVerse = place.verse;
    rows.verses = verses;
    rows.tail = tail;
    rows.tailHeight = tailHeight;
    rows.style = style;
    rows.styleKey = styleKey;
    rows.padding = padding;
    rows.desktop = desktop;
    rows.prose = !tiles;
    rows.blocks = blocks;
    rows.continuous = continuous;
    rows.extraRows = extraRows;
    rows.belowShape = belowShape;
    rows.aboveShape = aboveShape;
    m_aboveRows->rows = aboveRows;
    ++m_listRebuilds;
    if (!sameLook) {
        // The key goes to the list before the reset, so the rows laid out next belong to the new
        // look.
        m_list->setLayoutKey(styleKey);
        m_list->resetRows();
        return;
    }
    // Another chapter, translation, target verse or layout gives the indexes a new meaning, so no
    // row can be carried over.
    if (!sameContent) {
        m_list->resetRows();
        return;
    }
    if (!sameMarks && sameAbove) {
        // The words or marks changed along with the chapters below or the tail (opening
        // the inspector does both at once): every row is built again, not only the moved
        // ones. A chapter joining above keeps its own path, which holds the text still.
        m_list->rowsChanged(RowList::upper, 0);
        m_list->rowsChanged(RowList::centre, 0);
        return;
    }
    if (!sameAbove) {
        // Chapters above join at the far end of the upper list, which never moves the screen.
        m_list->rowsChanged(RowList::upper, oldAbove == 0 ? 0 : std::min(oldAbove, aboveRows));
    }
    if (!sameBelow) {
        // Starts at the last row that both states share. With 31 centre rows and 30 below growing
        // to 55, rows 0 to 60 are common and the change is reported from 31 + 30 - 1 = 60. The
        // floor of 0 covers a list without rows.
        m_list->rowsChanged(RowList::centre, std::max(0, oldCentre + std::min(oldExtra, extraRows) - 1));
    } else if (!sameTail) {
        // Only the tail differs, so the change begins one row before it: 31 centre rows and 30
        // below put the first tail row at 61 and the start at 60.
        m_list->rowsChanged(RowList::centre, std::max(0, oldCentre + extraRows - 1));
    }
}

// The index runs over the whole centre list: the requested chapter, the chapters below it, then
// the tail. The outer padding is given to the first and the last of these rows alone, so those
// between join without a gap.
ReaderColumnRow::Frame BibleScreenState::rowFrame(int index) const
{
    const VerseRows &rows = *m_rows;
    ReaderColumnRow::Frame frame;
    frame.left = rows.padding.left();
    frame.right = rows.padding.right();
    frame.top = index == 0 ? rows.padding.top() : 0.0;
    frame.bottom = index == rows.rowCount() - 1 ? rows.padding.bottom() : 0.0;
    frame.desktopColumn = rows.desktop;
    frame.textPx = rows.style ? rows.style->textSize : frame.textPx;
    return frame;
}

std::unique_ptr<ReaderRow> BibleScreenState::buildVerseTile(int index)
{
    const VerseRows &rows = *m_rows;
    return buildVerseTileFor(
        rows.bookId, rows.bookName, rows.chapter, rows.translationId, rows.verses, index, rows.targetVerse, rowFrame(index));
}

// Builds a tile for any chapter in the window; the row object supplies only the shared style and
// the identity of the requested chapter. The order inside is fixed by what is handed on: title
// split, cleaned text, tokens, marks, then the word plan, which takes the marks.
std::unique_ptr<ReaderRow> BibleScreenState::buildVerseTileFor(const QString &bookId, const QString &, int chapter,
    const QString &translationId, const QList<BibleVerseData> &verses, int index, std::optional<int> targetVerse,
    const ReaderColumnRow::Frame &frame)
{
    const VerseRows &rows = *m_rows;
    // An index past the verses gives a row without height instead of reading outside the list.
    if (index < 0 || index >= verses.size()) {
        return std::make_unique<ReaderSpacerRow>(frame, 0.0);
    }
    const BibleVerseData &verse = verses[index];
    const BibleHeadingService::TitleSplit split = m_deps.headings->splitTitle(bookId, chapter, verse.text, translationId, verse.number);
    VerseTileContent content;
    content.verse = verse.number;
    // The tokens, the word plan and the verse lines below are all made from this cleaned text, so
    // that they speak of the same words. Using the raw verse for one of them would shift its
    // positions.
    content.text = WordStudyService::cleanUsfmVerseText(split.text);
    content.title = split.heading;
    content.note = verse.note;
    QList<VerseMarkToken> tokens;
    for (const QString &token : splitVerseTokens(content.text)) {
        tokens.append(VerseMarkToken{token, isVerseWordToken(token)});
    }
    const FlowStyle &plain = rows.style->text;
    content.marks = m_marks->verseMarkDecorations(bookId, chapter, tokens, translationId, verse.number, [plain] {
        return VerseMarkTextMetrics{plain->baseline() + 1.0, fontPxOf(plain->font())};
    });
    content.markAnimation = m_marks->selectedMarkId() ? m_marks->selectionPulse() : nullptr;
    // The tokens are moved away here, so the mark decorations, which read them, have to be made
    // first.
    content.builtToken = m_marks->noteBuiltVerse(bookId, chapter, verse.number, std::move(tokens));
    content.words = std::make_shared<const InteractiveVersePlan>(m_wordStudy->planVerse(translationId, bookId, chapter, verse.number,
        content.text, std::nullopt, m_wordStudy->showsPilcrow(translationId, bookId, chapter, verse.number), content.marks));
    content.pressLooks = m_wordStudy->pressLooks();
    content.lines = m_wordStudy->verseLines(translationId, bookId, chapter, verse.number, content.text, false);
    content.bookmark = bookmarkLookup(bookId, chapter);
    content.landing = landingWashFor(bookId, chapter, verse.number);
    if (const std::optional<QString> second = parallelTranslationId(translationId)) {
        content.parallel = m_parallel->blockFor(
            bookId, chapter, *second, verse.number, rows.style->verseNumbers ? rows.style->gutter : 0.0, rows.style->direction);
        // The notice about the second translation stands once, above the chapter's first verse.
        if (index == 0) {
            content.leadNotice = m_parallel->noticeFor(bookId, translationId);
        }
    }
    // The target verse wears the one key that tryScroll and settleJump look for. Other verses have
    // a key of their own by book, chapter and number, which holdSavedOffset uses to find them
    // again.
    const AnchorKey key = targetVerse == verse.number ? m_targetVerseKey : verseAnchorKey(bookId, chapter, verse.number);
    const bool audioActive = m_deps.audioCursor->isActiveVerse(bookId, chapter, translationId, verse.number);
    // The drop cap carries the chapter number in place of an ordinary first verse, and takes the
    // primary colour itself while the narration is on that verse.
    if (verse.number == 1 && m_deps.reading->chapterDropCap()) {
        content.dropCapChapter = chapter;
        content.dropCapAudioColour = audioActive ? std::optional<QColor>(toQColor(AppColors::primary())) : std::nullopt;
    }
    VerseTileCallbacks callbacks;
    QPointer<BibleScreenState> self(this);
    callbacks.tapDown = [self](int number) {
        if (self) {
            self->schedulePressFeedback(number);
        }
    };
    callbacks.pressEnded = [self](int number) {
        if (self) {
            self->cancelPressFeedback(number);
        }
    };
    // Neighbouring chapters use the same tiles, but onVerseTapUp reads its place from the rows of
    // the requested chapter. A tap elsewhere has to bring its own book and chapter.
    const bool requested = bookId == rows.bookId && chapter == rows.chapter;
    callbacks.tapUp = [self, requested, bookId, chapter, translationId](int number) {
        if (!self) {
            return;
        }
        if (requested) {
            self->onVerseTapUp(number);
            return;
        }
        self->cancelPressFeedback(number);
        // Outside the requested chapter a tap that belongs to a pinch does nothing, one taken by
        // the narration moves it, and what remains opens the sources sheet.
        if (!self->isPinchInProgress() && !self->seekAudioToVerse(bookId, chapter, translationId, number)) {
            self->openVerseSourcesSheet(bookId, chapter, translationId, number, std::nullopt);
        }
    };
    callbacks.wordGesture = [self](const WordTokenGesture &gesture, WordGestureKind kind) {
        if (self) {
            WordTokenGestures::dispatch(self->wordStudy(), gesture, kind);
        }
    };
    // The verse id is copied out of the plan here, because content is moved into the row further
    // down and cannot be read after that.
    callbacks.registerWords = [self, verseId = content.words->verseId](WordFlowHandle *flow, const QList<int> &items) {
        if (self) {
            self->wordStudy().registry().registerVerse(verseId, flow, items);
        }
    };
    // A press shows over the narration's colour; once it ends, the tile returns to the active look
    // if the narration is still there.
    const VerseTileLook look
        = isPressedTile(key, verse.number) ? VerseTileLook::pressed : (audioActive ? VerseTileLook::audioActive : VerseTileLook::plain);
    return std::make_unique<VerseTileRow>(frame, rows.style, std::move(content), key, std::move(callbacks), look);
}

std::unique_ptr<ReaderRow> BibleScreenState::buildTailRow(int index)
{
    const VerseRows &rows = *m_rows;
    const TailRow &tail = rows.tail[index];
    // Tail rows come after the centre rows and the chapters below, so the index is shifted by
    // both. That lets rowFrame recognise the last tail row and give it the bottom padding.
    const ReaderColumnRow::Frame frame = rowFrame(rows.centreRows() + rows.extraRows + index);
    switch (tail.kind) {
    case TailKind::attribution:
        if (const BibleTranslation *translation = translationById(rows.translationId)) {
            QPointer<BibleScreenState> self(this);
            ChapterEndAttribution::Actions actions;
            actions.openLegal = [self] {
                if (self) {
                    self->m_deps.router->push(QStringLiteral("/settings/legal"));
                }
            };
            actions.openNotice = [](const QString &address) { fireAndForget(openExternalLink(address), QStringLiteral("BibleScreen")); };
            return std::make_unique<ChapterEndAttribution>(frame, *translation, std::move(actions));
        }
        // If the translation is not found, the row falls through to a spacer of the tail's own
        // height, which is 0 for an attribution.
        break;
    case TailKind::apocrypha:
        return std::make_unique<ApocryphaNoticeRow>(frame);
    case TailKind::loading:
        return std::make_unique<ReaderLoadingRow>(frame);
    case TailKind::spacer:
        break;
    }
    return std::make_unique<ReaderSpacerRow>(frame, tail.height);
}

// Decides what a tap on a verse of the requested chapter means, the first match winning: the end
// of a pinch, a seek in the narration, the end of a word selection, and last the sources sheet.
void BibleScreenState::onVerseTapUp(int verse)
{
    if (!m_rows) {
        return;
    }
    // Comes before the early returns below, so the pressed look is withdrawn whichever way the tap
    // is used.
    cancelPressFeedback(verse);
    if (isPinchInProgress()) {
        dropPressStateForPinch();
        return;
    }
    const VerseRows &rows = *m_rows;
    if (seekAudioToVerse(rows.bookId, rows.chapter, rows.translationId, verse)) {
        return;
    }
    // Taps on the selected words reach the words, not this.
    if (endSelectionOnTap()) {
        return;
    }
    openVerseSourcesSheet(rows.bookId, rows.chapter, rows.translationId, verse, std::nullopt);
}

// Brings the route's verse to the top. The arguments are taken by value because each retry carries
// them over to a later frame, when the build that started the jump is long over.
void BibleScreenState::tryScroll(QString jumpKey, QString bookId, int chapter, std::optional<int> verse, int attempt)
{
    if (!mounted()) {
        return;
    }
    if (m_jumpInFlight == jumpKey) {
        // The landing is under way: a build in between (a chapter joining the continuous
        // window) must not restart it, or the first one would count as landed where it was cut.
        return;
    }
    // A verse jump takes precedence over a spot being held for the place left.
    m_inspectorSpot->drop();
    dropSavedOffset();
    // The anchor mounts when the verse's row has been built in this list. Until then no offset is
    // known, and the retries below move the list closer.
    if (m_targetVerseKey.isMounted() && m_targetVerseKey.view() == m_list) {
        const std::optional<double> target = m_list->revealOffset(m_targetVerseKey, 0.0);
        m_jumpInFlight = jumpKey;
        // Without an offset the target is the present position: the list stays where it is and the
        // jump still finishes.
        SharedFuture<bool> done = m_list->animateTo(target.value_or(m_list->pixels()), 400, Curves::easeInOut());
        fireAndForget(afterJump(QPointer<BibleScreenState>(this), done,
                          [this, jumpKey, bookId, chapter, verse] {
                              // Cleared only if it is still this jump's mark, so that a late
                              // finish does not clear the mark of a newer one.
                              if (m_jumpInFlight == jumpKey) {
                                  m_jumpInFlight.reset();
                              }
                              restTopVersePin();
                              playLandingFlash(bookId, chapter, verse);
                              // From here on builds take the verse as reached. The position is
                              // recorded with it, and settleJump compares against that to see
                              // whether someone else has scrolled.
                              m_lastJumpKey = jumpKey;
                              m_jumpSettle = JumpSettle{jumpKey, m_list->pixels()};
                              settleJump(0);
                          }),
            QStringLiteral("BibleScreen"));
        return;
    }
    // Attempts 0 to 4 each move toward the verse and look again on a later frame.
    if (attempt < 5) {
        if (verse) {
            jumpTowardVerse(chapter, *verse);
        }
        scheduleRetryFrame([this, jumpKey, bookId, chapter, verse, attempt] { tryScroll(jumpKey, bookId, chapter, verse, attempt + 1); });
        return;
    }
    // Attempt 5 gives up on the window as it stands. If chapters have joined it, the window is
    // reset once for this jump key and the rebuild starts over at attempt 0, as the key has not
    // been marked as landed. The flag keeps this from going round again.
    if (!m_jumpWindowReset && continuousWindowHasSegments()) {
        m_jumpWindowReset = true;
        resetContinuousWindow();
        updateState();
    }
}

// Keeps the landed verse at the top while rows above it change height. One series makes seven
// checks, attempts 0 to 6, and a later build for the same verse can start a new series.
void BibleScreenState::settleJump(int attempt)
{
    if (!mounted() || !m_jumpSettle || m_jumpSettle->key != m_lastJumpKey || m_jumpInFlight) {
        return;
    }
    // Anyone else who moved the list since (the user, the narration, another jump) has it.
    if (std::abs(m_list->pixels() - m_jumpSettle->pixels) >= 0.5) {
        m_jumpSettle.reset();
        return;
    }
    // Rows above the verse that change height just after the landing (a sidecar's
    // paragraphs, a heading, the parallel text) move it from the top: it is put back.
    const std::optional<double> target
        = m_targetVerseKey.view() == m_list ? m_list->revealOffset(m_targetVerseKey, 0.0) : std::optional<double>();
    if (target && std::abs(*target - m_list->pixels()) >= 0.5) {
        // The header keeps naming the verse through the move.
        if (m_topVersePin) {
            // Taken off before the jump and set again after it: the pin's recorded position is the
            // old one, and the scroll made here would otherwise not match it.
            m_topVersePin->pixels.reset();
        }
        m_list->jumpTo(*target);
        // Without this the next check would take the correction made here for someone else's
        // scroll and stop.
        m_jumpSettle->pixels = m_list->pixels();
        restTopVersePin();
    }
    if (attempt < kJumpSettleFrames) {
        scheduleRetryFrame([this, attempt] { settleJump(attempt + 1); });
    }
}

// Puts the list back to a kept offset, or to a kept verse, over several frames as the rows settle.
// The wanted place itself is never changed, so an attempt made while the text is still too short
// does not spoil the next one.
void BibleScreenState::holdSavedOffset(quint64 generation, int attempt)
{
    if (!mounted() || !m_savedOffset || m_savedOffset->generation != generation || !m_list) {
        return;
    }
    // The extents and anchors read below are those of the last layout, so it has to be brought up
    // to date first.
    m_list->ensureLayout();
    double wanted = m_savedOffset->offset;
    if (const std::optional<int> verse = m_savedOffset->verse) {
        const AnchorKey key = verseAnchorKey(m_savedOffset->bookId, m_savedOffset->chapter, *verse);
        const std::optional<double> top = key.isMounted() && key.view() == m_list ? m_list->anchorOffset(key) : std::nullopt;
        if (!top) {
            // Not built yet: the list moves toward it, and the next attempt finds it.
            jumpTowardVerse(m_savedOffset->chapter, *verse);
            if (attempt < kJumpSettleFrames) {
                scheduleRetryFrame([this, generation, attempt] { holdSavedOffset(generation, attempt + 1); });
            }
            return;
        }
        wanted = *top;
    }
    // The furthest scroll limits the place for now. A kept offset of 900 in a list that can scroll
    // 600 lands at 600; if the next frame's layout allows 1200, the same 900 is reached then.
    const double furthest = std::max(0.0, m_list->maxScrollExtent());
    double at = std::clamp(wanted, 0.0, furthest);
    // The line at the top stands whole below the header, and it is the line the header read
    // its verse from when the offset was kept (the one holding a point a few pixels below the
    // top): up to its top when it was cut, down to it when only a sliver of the line above
    // showed, so the verse named at the top comes back with the text.
    if (const std::optional<double> line = m_list->lineTopAt(at + kTopVerseLineOffset); line && std::abs(*line - at) >= 0.5) {
        at = std::min(*line, furthest);
    }
    if (std::abs(at - m_list->pixels()) >= 0.5) {
        m_list->jumpTo(at);
    }
    // Once true it stays true, even if a later frame finds the text moved again.
    m_savedOffset->placed = m_savedOffset->placed || std::abs(at - m_list->pixels()) < 0.5;
    // A row that lays itself out again on the next frame moves the text once more.
    if (attempt < kJumpSettleFrames) {
        scheduleRetryFrame([this, generation, attempt] { holdSavedOffset(generation, attempt + 1); });
    }
}

void BibleScreenState::dropSavedOffset()
{
    m_savedOffset.reset();
}

// Brings the list to 0 on five frames, attempts 0 to 4. A saved offset is let go each time, as its
// hold would otherwise pull the list back down.
void BibleScreenState::snapTop(int attempt)
{
    if (!mounted()) {
        return;
    }
    dropSavedOffset();
    if (m_list->pixels() != 0.0) {
        m_list->jumpTo(0.0);
    }
    // Rows above may still change height while they settle.
    if (attempt < 4) {
        scheduleRetryFrame([this, attempt] { snapTop(attempt + 1); });
    }
}

void BibleScreenState::buildChapterUnavailable(const QString &translationId)
{
    m_unavailable->setContent(
        translationById(translationId), m_deps.downloads->isDownloaded(translationId), [this] { retryChapterLoad(); });
    showSection(Section::unavailable);
}

// Starts the chapter's load again from the notice. The new future replaces the failed one inside
// updateState, so the build that follows finds it unfinished and shows the loading section, and
// the one after the load shows the verses or the notice again.
void BibleScreenState::retryChapterLoad()
{
    if (!m_requestedBookId || !m_requestedChapter || !m_loadedTranslationId) {
        return;
    }
    // The screen's own translation: a route may show another than the main one.
    updateState([this] {
        m_chapterFuture = share(m_deps.text->getChapterVerses(*m_requestedBookId, *m_requestedChapter, *m_loadedTranslationId));
        rebuildWhenDone(*m_chapterFuture);
    });
}
