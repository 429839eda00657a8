// The prose layout: a chapter cut into paragraph blocks, and the row of one block with its
// heading, its inline verse numbers or the chapter's drop cap, and its poetry lines.

#include "features/bible/presentation/screens/bible_screen_state.h"
#include "features/bible/presentation/screens/bible_screen_verse_rows.h"
#include "features/bible/presentation/screens/words/bible_screen_word_study.h"

#include "constants/bible_translations.h"
#include "features/bible/application/audio/bible_audio_cursor_controller.h"
#include "features/bible/application/reading_surface/verse_line_plan.h"
#include "features/bible/domain/reading_surface/verse_plates.h"
#include "features/bible/presentation/screens/marks/bible_screen_verse_marks.h"
#include "features/bible/presentation/screens/plates/bible_screen_plates.h"
#include "features/bible/presentation/widgets/reading_surface/prose_block_row.h"
#include "features/bible/presentation/widgets/reading_surface/reader_tail_rows.h"
#include "features/chronology/application/chronology_index.h"
#include "features/plates/application/plate_index.h"
#include "services/bible/bible_heading_service.h"
#include "services/bible/bible_paragraph_service.h"
#include "services/word_study/word_study_service.h"
#include "shared/state/app_colors.h"
#include "shared/state/reading_fonts.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/verse_text/verse_tokens.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/reading_font.h"
#include "shared/widgets/shell_window.h"
#include "theme/color_conversion.h"

namespace {

// The reader's verse text runs at 1.62 of its size in every layout.
constexpr double kReaderLineHeight = 1.62;

// A QSet has no fixed order. Sorting makes equal sets give equal strings, so that the plan's input
// string changes only when the keys do.
QString sortedKeys(const QSet<QString> &keys)
{
    QStringList list = keys.values();
    list.sort();
    return list.join(QLatin1Char(','));
}

} // namespace

// Before a translation has loaded, only the verse-by-verse preference decides. Afterwards a
// translation with a parallel one also forces tiles.
bool BibleScreenState::tilesLayout() const
{
    return m_deps.reading->verseByVerse() || (m_loadedTranslationId && parallelTranslationId(*m_loadedTranslationId));
}

// A chapter without a plan counts as one row. Its real count is known once proseBlocksFor has
// stored the plan under the same line.
int BibleScreenState::proseRowCount(int line) const
{
    const auto found = m_continuousProsePlans.constFind(line);
    return found == m_continuousProsePlans.constEnd() ? 1 : int(found->size());
}

// The leading colons call the free function; without them the name would resolve to this member.
int BibleScreenState::dropCapOpeningHoldChars(int chapter) const
{
    const QWidget *window = m_screen.window();
    return ::dropCapOpeningHoldChars(
        chapter, window ? window->width() : m_screen.width(), useDesktopShell(&m_screen), m_deps.reading->fontSize(), kReaderLineHeight);
}

// Returns the stored plan of the chapter's line while its input string is unchanged. Whatever else
// planProseBlocks comes to depend on must join that string, or the old plan stays in use.
QList<ProseBlock> BibleScreenState::proseBlocksFor(
    const QString &bookId, int chapter, const QString &translationId, const QList<BibleVerseData> &verses)
{
    const int line = lineOf(bookId, chapter).value_or(chapter);
    // A plan is made again only when what it depends on changed: the drop cap and its hold
    // (the window width), the sidecar's arrival, the chapter's text and the dated sections.
    const bool dropCap = m_deps.reading->chapterDropCap();
    // With the drop cap off the hold is written as 0, so a change of window width alone does not
    // cause a new plan. The open and closing artwork keys are included because an artwork block is
    // part of the plan.
    const QString inputs = QStringList{translationId, bookId, QString::number(chapter), QString::number(dropCap),
        QString::number(dropCap ? dropCapOpeningHoldChars(chapter) : 0), QString::number(m_deps.paragraphs->isLoaded(translationId)),
        QString::number(verses.size()), verses.isEmpty() ? QString() : QString::number(qHash(verses.last().text)),
        QString::number(m_deps.reading->passageHeadings()), QString::number(m_deps.chronology->isLoaded()),
        QString::number(m_plates->marksOn() && m_deps.plates->isLoaded()), sortedKeys(m_plates->sets().openKeys()),
        sortedKeys(m_plates->sets().closingKeys())}
                               .join(QLatin1Char('|'));
    // The inputs and the plans are separate maps, so a matching string counts only while the plan
    // itself is still there.
    if (m_prosePlanInputs.value(line) == inputs && m_continuousProsePlans.contains(line)) {
        return m_continuousProsePlans.value(line);
    }
    QList<ProseBlock> blocks = planProseBlocks(bookId, chapter, translationId, verses);
    m_continuousProsePlans.insert(line, blocks);
    m_prosePlanInputs.insert(line, inputs);
    return blocks;
}

// Gathers the verses, headings and artwork into one input and leaves the cutting to the free
// function of the same name. The block indices it returns are later applied to the same verse list
// by buildProseBlockRow.
QList<ProseBlock> BibleScreenState::planProseBlocks(
    const QString &bookId, int chapter, const QString &translationId, const QList<BibleVerseData> &verses)
{
    // Both calls come before the loaded checks below. An index that arrives later changes the
    // input string in proseBlocksFor, which leads to a new plan.
    m_plates->ensureIndex();
    ensureChronologyIndex();
    ProsePlanInput input;
    input.bookId = bookId;
    input.chapter = chapter;
    input.dropCap = m_deps.reading->chapterDropCap();
    input.hold = input.dropCap ? dropCapOpeningHoldChars(chapter) : 0;
    input.verses.reserve(verses.size());
    for (const BibleVerseData &verse : verses) {
        // The title is taken out of the verse text, so that the plan receives heading and text
        // separately.
        const BibleHeadingService::TitleSplit split = m_deps.headings->splitTitle(bookId, chapter, verse.text, translationId, verse.number);
        ProsePlanVerse entry;
        entry.number = verse.number;
        entry.text = split.text;
        entry.title = split.heading;
        input.verses.append(std::move(entry));
    }
    const BibleParagraphService *paragraphs = m_deps.paragraphs;
    input.isParagraphStart = [paragraphs, bookId, chapter, translationId](
                                 int verse) { return paragraphs->isParagraphStart(bookId, chapter, translationId, verse); };
    // Dated sections and their eras come from the chronology once it has loaded; artwork
    // stands after its verse while it is open or closing.
    input.pericopes = pericopeHeadingsFor(bookId, chapter);
    // The eras are gathered only when the chapter has dated sections, and are keyed by id for
    // lookup.
    if (!input.pericopes.isEmpty()) {
        input.eraOpenings = m_deps.chronology->eraOpeningEras();
        for (const BibleEra &era : m_deps.chronology->eras()) {
            input.eras.insert(era.id, era);
        }
    }
    if (m_plates->marksOn() && m_deps.plates->isLoaded()) {
        // Only artwork asks whether a verse is omitted; cleaning every verse costs the most
        // of a plan.
        for (ProsePlanVerse &entry : input.verses) {
            // Blankness is judged on the cleaned text, so a verse that holds nothing but markup
            // counts as blank.
            entry.blank = WordStudyService::cleanUsfmVerseText(entry.text).trimmed().isEmpty();
        }
        // Artwork that is closing is still mounted but no longer expanded. It is returned with
        // false, so that its block stays in the plan while it folds; nullopt means that the verse
        // has no block.
        input.plates = [this, bookId, chapter](int verse) -> std::optional<ProsePlates> {
            if (!m_plates->isMounted(bookId, chapter, verse)) {
                return std::nullopt;
            }
            return ProsePlates{m_deps.plates->markersForVerse(bookId, chapter, verse), m_plates->isExpanded(bookId, chapter, verse)};
        };
    }
    return ::planProseBlocks(input);
}

// Rows share one style object until the key changes. A change makes a new object instead of
// altering the old one, so rows built earlier keep a consistent style for as long as they hold it.
std::shared_ptr<const ProseRowStyle> BibleScreenState::proseRowStyle(const QString &translationId)
{
    const ReadingPreferencesStore &reading = *m_deps.reading;
    const BibleTranslation *translation = translationById(translationId);
    const QString fontId = verseFontId(translation, reading.fontFamily());
    // The reader's chosen weight belongs to the reader's chosen font. When the translation calls
    // for a different font, no weight is passed.
    const std::optional<int> weight = fontId == reading.fontFamily() ? std::optional<int>(reading.fontWeight()) : std::nullopt;
    const QFont verseFont = applyReadingFont(fontId, fontPx(reading.fontSize()), weight);
    // The font's string already carries its family, size and weight. A new setting that affects
    // the style has to be added here, or the stored style is returned unchanged.
    const QString key = QStringList{verseFont.toString(), toQColor(AppColors::text()).name(QColor::HexArgb),
        toQColor(AppColors::primary()).name(QColor::HexArgb), QString::number(reading.verseNumbers()),
        QString::number(translation && translation->rightToLeft)}
                            .join(QLatin1Char('|'));
    if (m_proseStyle && key == m_proseStyleKey) {
        return m_proseStyle;
    }
    auto style = std::make_shared<ProseRowStyle>();
    style->text = std::make_shared<FlowTextStyle>(verseFont, toQColor(AppColors::text()), kReaderLineHeight);
    QFont omittedFont = verseFont;
    omittedFont.setItalic(true);
    style->omitted = std::make_shared<FlowTextStyle>(omittedFont, toQColor(AppColors::textMuted()), kReaderLineHeight);
    QFont numberFont = fontPx(reading.fontSize() * 0.7, verseFont);
    numberFont.setWeight(QFont::Bold);
    // The line height is divided by the same 0.7 that shrinks the font, so number and text keep
    // the same line pitch. At 20 px the text runs at 20 × 1.62 = 32.4 px, and the 14 px number at
    // 14 × 1.62 / 0.7 = 32.4 px.
    style->number = std::make_shared<FlowTextStyle>(numberFont, toQColor(AppColors::primary()), kReaderLineHeight / 0.7);
    QFont pilcrowFont = verseFont;
    pilcrowFont.setWeight(QFont::Bold);
    // This style is built from the verse text's style as well, so that one has to be set first.
    style->pilcrow = std::make_shared<FlowTextStyle>(pilcrowFont, toQColor(AppColors::primary()), *style->text);
    style->titleFont = fontPx(reading.fontSize() * 0.82, verseFont);
    style->titleFont.setWeight(QFont::DemiBold);
    style->titleFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    style->titleColour = toQColor(AppColors::text());
    style->numeralFont = verseFont;
    style->numeralFont.setWeight(QFont::DemiBold);
    style->numeralColour = toQColor(AppColors::text());
    style->numeralOnHighlight = toQColor(AppColors::background());
    style->textSize = reading.fontSize();
    style->lineHeight = kReaderLineHeight;
    style->verseNumbers = reading.verseNumbers();
    style->direction = translation && translation->rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
    style->ticker = m_deps.ticker;
    m_proseStyle = style;
    m_proseStyleKey = key;
    return style;
}

// Builds the row for one block of the plan, whose verses are the half-open range from start to end
// in the verse list. An index outside the plan gives a spacer of height zero, so the caller still
// gets a valid row.
std::unique_ptr<ReaderRow> BibleScreenState::buildProseBlockRow(int blockIndex, const QList<ProseBlock> &blocks, const QString &bookId,
    int chapter, const QString &translationId, const QList<BibleVerseData> &verses, std::optional<int> targetVerse, bool withTarget,
    int frameIndex, bool centre)
{
    // The frame index counts only for centre rows; the rows above share one kind of frame.
    const ReaderColumnRow::Frame frame = centre ? rowFrame(frameIndex) : aboveRowFrame();
    if (blockIndex < 0 || blockIndex >= blocks.size()) {
        return std::make_unique<ReaderSpacerRow>(frame, 0.0);
    }
    const ReadingPreferencesStore &reading = *m_deps.reading;
    const ProseBlock &block = blocks[blockIndex];
    const int line = lineOf(bookId, chapter).value_or(chapter);

    ProseRowContent content;
    content.chapter = chapter;
    content.first = blockIndex == 0;
    content.last = blockIndex == blocks.size() - 1;
    content.dropCap = reading.chapterDropCap() && content.first;
    content.lead = block.lead;
    content.justify = reading.justifyText();
    content.lines.poetryLinesOn = reading.poetryLines();
    content.lines.flowing = true;
    content.lines.deepestLevel = m_deps.paragraphs->deepestLineLevel(bookId, chapter, translationId);
    content.lines.completeLines = m_deps.paragraphs->hasCompleteLines(bookId, chapter, translationId);
    content.lines.bookId = bookId;
    content.lines.unit = verseLineIndent(reading.fontSize());
    // A block that starts at index 3 shows the artwork of verses[2]. A start of 0 has no verse
    // before it, while a start equal to the list's size is still valid because only the entry
    // before it is read.
    if (block.lead && block.lead->kind == ProseLeadIn::Kind::plates && block.start > 0 && block.start <= verses.size()) {
        // The artwork belongs to the verse that ended the block before.
        const QString key = BibleScreenPlates::keyOf(bookId, chapter, verses[block.start - 1].number);
        content.plateMotion = m_plates->motionFor(key, block.lead->expanded);
        // Only expanded artwork carries the open key, so that scrolling to the open artwork cannot
        // land on one that is closing.
        if (block.lead->expanded) {
            content.leadKey = m_plates->openKey();
        }
    }
    const bool markers = m_plates->marksOn() && m_deps.plates->isLoaded();
    // The second bound keeps the loop inside the verse list even if the block's range reaches past
    // it.
    for (int i = block.start; i < block.end && i < verses.size(); ++i) {
        const BibleVerseData &verse = verses[i];
        const BibleHeadingService::TitleSplit split = m_deps.headings->splitTitle(bookId, chapter, verse.text, translationId, verse.number);
        ProseRowVerse entry;
        entry.number = verse.number;
        // The line starts, the word tokens and the word plan below are all made from this cleaned
        // text, so their positions refer to the same string.
        entry.text = WordStudyService::cleanUsfmVerseText(split.text);
        entry.note = verse.note;
        entry.anchor = audioFollowKeyFor(line, verse.number);
        entry.landing = landingWashFor(bookId, chapter, verse.number);
        // An empty target equals no verse number, so without a target no verse receives the key.
        if (withTarget && targetVerse == verse.number) {
            entry.targetKey = m_targetVerseKey;
        }
        entry.lineStarts
            = verseLineStarts(*m_deps.paragraphs, reading.poetryLines(), bookId, chapter, translationId, verse.number, entry.text);
        // The index is that of the chapter, not of the block: only the chapter's first verse sets
        // the row's heading here. The titles of all verses have already gone into the plan.
        if (i == 0 && split.heading) {
            content.heading = split.heading;
        }
        // The marker has three states: unset for a verse without text or artwork, false while the
        // artwork is not expanded, and true while it is.
        if (markers && !entry.text.trimmed().isEmpty() && !m_deps.plates->markersForVerse(bookId, chapter, verse.number).isEmpty()) {
            entry.plateMarker = m_plates->isExpanded(bookId, chapter, verse.number);
        }
        QList<VerseMarkToken> tokens;
        for (const QString &token : splitVerseTokens(entry.text)) {
            tokens.append(VerseMarkToken{token, isVerseWordToken(token)});
        }
        const FlowStyle plain = proseRowStyle(translationId)->text;
        // The metrics are passed as a callback, so they are worked out only if asked for. The
        // captured pointer keeps the text style alive for it.
        entry.marks = m_marks->verseMarkDecorations(bookId, chapter, tokens, translationId, verse.number, [plain] {
            return VerseMarkTextMetrics{plain->baseline() + 1.0, fontPxOf(plain->font())};
        });
        // The tokens are moved away here, so the decorations above have to be made first.
        entry.builtToken = m_marks->noteBuiltVerse(bookId, chapter, verse.number, std::move(tokens));
        // This has to be read before the verse is appended, while an empty list still marks the
        // first one. In a drop cap block of verses 1 to 3, verse 1 gets no inline number because
        // the numeral stands for it, and verses 2 and 3 keep theirs if numbers are on.
        const bool opening = content.dropCap && content.verses.isEmpty();
        const std::optional<int> inlineNumber
            = !opening && proseRowStyle(translationId)->verseNumbers ? std::optional<int>(verse.number) : std::nullopt;
        // The word plan takes the finished text and marks, so it comes after both.
        entry.words = std::make_shared<const InteractiveVersePlan>(m_wordStudy->planVerse(translationId, bookId, chapter, verse.number,
            entry.text, inlineNumber, m_wordStudy->showsPilcrow(translationId, bookId, chapter, verse.number), entry.marks));
        content.verses.append(std::move(entry));
    }
    content.markAnimation = m_marks->selectedMarkId() ? m_marks->selectionPulse() : nullptr;
    content.pressLooks = m_wordStudy->pressLooks();
    content.bookmark = bookmarkLookup(bookId, chapter);
    // The colour is set only for a drop cap row, and only while the audio is at the verse the
    // numeral stands for.
    if (content.dropCap && !content.verses.isEmpty()
        && m_deps.audioCursor->isActiveVerse(bookId, chapter, translationId, content.verses.first().number)) {
        content.audioColour = toQColor(AppColors::primary());
    }

    // The callbacks go into the row, so they hold a guarded pointer and do nothing once the state
    // is gone.
    QPointer<BibleScreenState> self(this);
    // The order decides what a tap means. It is ignored during a pinch; otherwise it first tries
    // to move the audio, then to end a selection, and opens the sources sheet only if neither took
    // it.
    auto tapVerse = [self, bookId, chapter, translationId](int verse) {
        if (!self || self->isPinchInProgress()) {
            return;
        }
        if (self->seekAudioToVerse(bookId, chapter, translationId, verse)) {
            return;
        }
        if (self->endSelectionOnTap()) {
            return;
        }
        self->openVerseSourcesSheet(bookId, chapter, translationId, verse, std::nullopt);
    };
    ProseRowCallbacks callbacks;
    callbacks.verseTap = tapVerse;
    callbacks.wordGesture = [self](const WordTokenGesture &gesture, WordGestureKind kind) {
        if (self) {
            WordTokenGestures::dispatch(self->wordStudy(), gesture, kind);
        }
    };
    callbacks.numberTap = [self, bookId, chapter, translationId](int verse) {
        if (self) {
            self->wordStudy().tapInlineNumber(translationId, bookId, chapter, verse);
        }
    };
    callbacks.registerWords = [self](const QString &verseId, WordFlowHandle *flow, const QList<int> &items) {
        if (self) {
            self->wordStudy().registry().registerVerse(verseId, flow, items);
        }
    };
    callbacks.plateTap = [self, bookId, chapter](int verse) {
        if (self) {
            self->m_plates->toggleVerse(BibleScreenPlates::keyOf(bookId, chapter, verse));
        }
    };
    callbacks.hideArtwork = [self] {
        if (self) {
            self->m_plates->collapseAll();
        }
    };
    // The list is looked up at the time of the call, and the result is null once the state is
    // gone.
    callbacks.artworkContext = [self]() -> QWidget * { return self ? static_cast<QWidget *>(self->list()) : nullptr; };
    if (block.lead && block.lead->kind == ProseLeadIn::Kind::era) {
        callbacks.openEra = [self, era = block.lead->era] {
            if (self) {
                self->openEra(era);
            }
        };
    }
    // The numeral replaces the inline number of the first verse, so a tap on it follows the same
    // path as a tap on that verse's text.
    if (content.dropCap && !content.verses.isEmpty()) {
        callbacks.numeralTap = [tapVerse, first = content.verses.first().number] { tapVerse(first); };
    }
    // The content is moved last, because the numeral's callback above still reads its first verse.
    return std::make_unique<ProseBlockRow>(frame, proseRowStyle(translationId), std::move(content), std::move(callbacks));
}
