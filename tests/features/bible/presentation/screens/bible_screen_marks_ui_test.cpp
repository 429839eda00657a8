/*
 * Drives the reader screen with marks put in the study store, and checks what is stored, what is
 * selected and which pixels are painted. A test adds marks to John 3 and opens the reader at a
 * location, then moves a hand-driven frame clock and reads the built rows or a grab of the window.
 * The mark editor is built on its own from plain inputs, yet it works against the same store and
 * the same open reader. It depends on the verses being laid out, so the window heights are part of
 * what is tested.
 */
#include "reader_screen_fixture.h"

#include "constants/bible_theme_palettes.h"
#include "features/bible/presentation/screens/marks/bible_screen_verse_marks.h"
#include "features/bible/presentation/widgets/marks/mark_picker_panel.h"
#include "features/bible/presentation/widgets/marks/verse_mark_picker.h"
#include "features/bible/presentation/widgets/reading_surface/prose_block_row.h"
#include "features/bible/presentation/widgets/reading_surface/verse_tile_row.h"
#include "services/study/bible_study_store.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/sheet_host.h"
#include "shared/widgets/snack_host.h"
#include "theme/color_conversion.h"
#include "utils/animation_controller.h"

#include <QPushButton>

using namespace ReaderScreenFixture;
using namespace std::chrono_literals;

namespace {

class BibleScreenMarksTest : public ::testing::Test
{
protected:
    BibleScreenMarksTest()
        : motion(true)
    {
        // The fonts are loaded before a window exists, because the word positions that the pixel
        // samples rely on come from the laid-out text.
        TestSupport::loadReadingFonts();
    }
    // The palette is shared by the whole process and the highlight test changes it, so it is put
    // back here, also when a failed assertion ends a test early.
    ~BibleScreenMarksTest() override { AppColors::resetToInitial(); }

    // The route is set before the window is built, so the reader starts at that location rather
    // than moving to it. The caller owns the window and, holding it in a local, destroys it before
    // the stores, router and frames it was given.
    std::unique_ptr<ReaderWindow> open(const QString &location, QSize size = QSize(1280, 800))
    {
        router.go(location);
        auto window = std::make_unique<ReaderWindow>(text, stores, router, frames, size);
        window->settle();
        return window;
    }

    // Word indexes count words from 0 and include both ends: 0 to 2 in verse 16 is "For God so".
    // The book, chapter, translation and verse count are fixed to John 3, so only verses 1 to 36
    // make sense here.
    Markup addMark(MarkupType type, int verse, std::optional<int> start, std::optional<int> end, const QString &colour = "#E0951F")
    {
        BibleStudyStore::ReaderMarkInput input;
        input.bookId = "john";
        input.chapter = 3;
        input.chapterVerseCount = 36;
        input.color = colour;
        input.type = type;
        input.selection.verseIndex = verse;
        input.selection.startWordIndex = start;
        input.selection.endWordIndex = end;
        input.translationId = "kjv";
        // Moves the clock on for each mark, so that marks added one after another have distinct
        // times and the editor's newest-first order can be tested.
        stores.clock.advance(1ms);
        // Runs the store's task to its end and returns the stored mark, whose id the tests need
        // for selecting it.
        return TestSupport::runTask(stores.study.addReaderMark(input));
    }

    // Looks among the built rows only, so the result is null for a verse too far from the
    // viewport, and also in prose layout, where the rows are of another type. The slot's top is
    // written only when a row is found.
    static VerseTileRow *tile(ReaderWindow &window, int verse, double *top = nullptr)
    {
        for (const RowSlot &slot : window.list().builtRows()) {
            if (auto *row = dynamic_cast<VerseTileRow *>(slot.row); row && row->verse() == verse) {
                if (top) {
                    *top = slot.top;
                }
                return row;
            }
        }
        return nullptr;
    }

    // Declared first, so the motion policy is in force before the other members are built and is
    // lifted after they are gone.
    ScopedMotionPolicy motion;
    // Time for the animations moves when a test advances it, which lets a value halfway through a
    // pulse be checked.
    ManualTickerProvider frames;
    TextServices text;
    ReaderStores stores;
    StackRouter router;
};

} // namespace

// Samples the spaces rather than the words, since no letter covers the wash there, and compares
// each with a colour worked out from the page itself.
TEST_F(BibleScreenMarksTest, AHighlightWashesExactlyItsWordsAndTheSpacesBetween)
{
    REQUIRE_GENERATED_TEXT();
    // Each case gives the strength of the wash in its palette and the pixel ratio of the grab; the
    // last repeats the light palette at double density.
    const struct
    {
        const char *palette;
        double wash;
        qreal ratio;
        const char *grab;
    } cases[] = {
        {"light", 0.24, 1.0, "bible_screen_marks_light"},
        {"dark", 0.38, 1.0, "bible_screen_marks_dark"},
        {"light", 0.24, 2.0, "bible_screen_marks_light_x2"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.palette);
        AppColors::applyPalette(BibleThemePalette::byId(QString::fromLatin1(c.palette)));
        // The store outlives each round of the loop, so without this the marks of the previous
        // palette would still be there.
        stores.study.clear();
        // "For God so" of John 3:16; an underline and a box on 3:17.
        addMark(MarkupType::highlight, 16, 0, 2);
        addMark(MarkupType::underline, 17, 0, 2, "#4A6FA5");
        const Markup box = addMark(MarkupType::box, 17, 4, 5, "#D9503F");
        auto window = open("/bible?book=john&chapter=3&verse=16&translation=kjv");
        // The selected mark is the box on 3:17, which keeps the pulse away from the words sampled
        // in 3:16.
        window->state().verseMarks().setSelectedMark(box.id);
        // The link names verse 16, and a landing glow there would tint the samples, so time moves
        // on before the grab.
        frames.advanceInFrames(600ms);
        window->pumpFrames(3);
        double top = 0;
        VerseTileRow *verse16 = tile(*window, 16, &top);
        ASSERT_TRUE(verse16);
        // Tokens: 0 For, 1 " ", 2 God, 3 " ", 4 so, 5 " ", 6 loved.
        ASSERT_EQ(verse16->flow().items().value(4).text, "so");
        const QImage grab = TestSupport::renderWidget(&window->navigator, c.ratio);
        TestSupport::saveGrab(grab, QString::fromLatin1(c.grab));
        // Turns a position in the row into one in the window: the content corner within the row,
        // plus the row's top in the list, plus the viewport's place in the window.
        const QPointF origin
            = verse16->contentRect().topLeft() + QPointF(0, top) + window->list().viewport()->mapTo(&window->navigator, QPoint(0, 0));
        // The bare page is read 40 units left of the first word, outside the wash. Positions are
        // multiplied by the ratio because a grab at 2.0 has two pixels for each unit.
        const QColor page = grab.pixelColor((origin + verse16->tokenRect(0).topLeft() + QPointF(-40, 0)).toPoint() * c.ratio);
        const QColor wash = toQColor(Color::rgb(0xE0951F));
        // Blends each channel from the page towards the mark's colour. On a white page at 0.24,
        // the wash (224, 149, 31) gives 248, 230, 201.
        const auto expectedOver = [&](const QColor &under) {
            return QColor(int(std::lround(under.red() + (wash.red() - under.red()) * c.wash)),
                int(std::lround(under.green() + (wash.green() - under.green()) * c.wash)),
                int(std::lround(under.blue() + (wash.blue() - under.blue()) * c.wash)));
        };
        // The column comes from the token but the height from token 0, so the tokens sampled must
        // stand on the first line of the verse.
        const auto sample = [&](int token) {
            const QRectF rect = verse16->tokenRect(token).translated(origin);
            // Below the letters, inside the wash band of the line (spaces have no height).
            const QRectF line = verse16->tokenRect(0).translated(origin);
            const QPointF at(rect.center().x(), line.top() + line.height() * 0.86);
            return grab.pixelColor((at * c.ratio).toPoint());
        };
        // Allows 3 steps per channel for rounding in the blend and in the painting.
        const auto near = [](const QColor &a, const QColor &b) {
            return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3 && std::abs(a.blue() - b.blue()) <= 3;
        };
        // Word n is token 2n, so words 0 to 2 are tokens 0 to 4, and the spaces within them are 1
        // and 3.
        for (int token : {1, 3}) {
            EXPECT_TRUE(near(sample(token), expectedOver(page))) << token << " " << sample(token).name().toStdString();
        }
        // The first spaces past the marked words must show the bare page.
        for (int token : {5, 7}) {
            EXPECT_TRUE(near(sample(token), page)) << token << " " << sample(token).name().toStdString();
        }
    }
}

TEST_F(BibleScreenMarksTest, TheSelectedMarkPulsesUntilTheSelectionIsCleared)
{
    REQUIRE_GENERATED_TEXT();
    const Markup box = addMark(MarkupType::box, 16, 0, 1);
    // Tall enough that verse 16 is laid out without a scroll.
    auto window = open("/bible?book=john&chapter=3&translation=kjv", QSize(1280, 1400));
    BibleScreenVerseMarks &marks = window->state().verseMarks();
    EXPECT_EQ(marks.selectionPulse(), nullptr);
    marks.setSelectedMark(box.id);
    AnimationController *pulse = marks.selectionPulse();
    ASSERT_TRUE(pulse);
    EXPECT_EQ(pulse->duration(), 1400ms);
    EXPECT_TRUE(pulse->isRepeating());
    // Half of the 1400 ms period, so the value should stand near 0.5.
    frames.advanceInFrames(700ms);
    EXPECT_NEAR(pulse->value(), 0.5, 0.02);
    // Selecting it again neither restarts the pulse nor drops a preview.
    marks.previewMarkMotion(box.id, MarkupAnimation::glow);
    marks.setSelectedMark(box.id);
    // No time has passed since the last check, so a restarted pulse would show here as a value
    // back near 0.
    EXPECT_NEAR(pulse->value(), 0.5, 0.02);
    EXPECT_EQ(marks.motionPreview(), MarkupAnimation::glow);
    window->pumpFrames(3);
    VerseTileRow *verse16 = tile(*window, 16);
    ASSERT_TRUE(verse16);
    // The row holds the very controller of the selection, compared by address, so the text and the
    // screen cannot drift apart.
    EXPECT_EQ(verse16->flow().markAnimation(), pulse);
    EXPECT_EQ(verse16->flow().items().value(0).marks.value(0).animation, MarkupAnimation::glow);
    marks.setSelectedMark(std::nullopt);
    // Clearing the selection stops the controller but does not destroy it, as it is still read
    // here through the old pointer.
    EXPECT_FALSE(pulse->isAnimating());
    EXPECT_EQ(marks.motionPreview(), std::nullopt);
}

namespace {

// Without a last verse the editor covers a single verse, and without a mark it makes a new one
// instead of editing. The chosen words and the close callback are left for the test to set.
VerseMarkPickerInputs pickerFor(int first, std::optional<int> last = std::nullopt, std::optional<Markup> mark = std::nullopt)
{
    VerseMarkPickerInputs inputs;
    inputs.bookId = "john";
    inputs.bookName = "John";
    inputs.chapter = 3;
    inputs.firstVerse = first;
    inputs.lastVerse = last;
    inputs.translationId = "kjv";
    inputs.mark = std::move(mark);
    return inputs;
}

} // namespace

// Takes one mark through its whole life: made, edited, removed and brought back, with the store
// read after each step.
TEST_F(BibleScreenMarksTest, TheEditorMakesChangesAndRemovesMarksWithAnUndo)
{
    REQUIRE_GENERATED_TEXT();
    // Tall enough that verse 16, which the editor marks, is laid out without a scroll.
    auto window = open("/bible?book=john&chapter=3&translation=kjv", QSize(1280, 1400));
    BibleScreenVerseMarks &marks = window->state().verseMarks();
    int closed = 0;

    // A new mark on a verse with no words chosen covers the whole verse.
    VerseMarkPickerInputs inputs = pickerFor(16);
    inputs.onClose = [&closed] { ++closed; };
    auto picker = std::make_unique<VerseMarkPicker>(inputs);
    EXPECT_EQ(picker->reference(), "John 3:16");
    EXPECT_EQ(picker->panel()->title(), "Mark");
    EXPECT_FALSE(picker->panel()->removeButton());
    picker->panel()->selectColor("#0E9490");
    picker->panel()->saveButton()->click();
    EXPECT_EQ(closed, 1);
    QList<Markup> saved = stores.study.getReaderMarksForChapter("john", 3);
    ASSERT_EQ(saved.size(), 1);
    const Markup mark = saved.first();
    EXPECT_EQ(mark.type, MarkupType::highlight);
    EXPECT_EQ(mark.color, "#0E9490");
    EXPECT_EQ(mark.label, std::nullopt);
    EXPECT_EQ(mark.chapterVerseCount, 36);
    ASSERT_TRUE(mark.selection);
    EXPECT_EQ(mark.selection->startWordIndex, 0);
    // The verse has 25 words, so the last index is 24.
    EXPECT_EQ(mark.selection->endWordIndex, 24);
    EXPECT_EQ(mark.selection->verseWordCounts, QList<int>{25});
    EXPECT_TRUE(mark.selection->text.startsWith("For God so loved the world"));
    EXPECT_TRUE(mark.selection->text.endsWith("everlasting life."));
    // The picker was given nothing but its inputs, yet the open reader now has the saved mark
    // selected.
    EXPECT_EQ(marks.selectedMarkId(), mark.id);

    // Editing keeps the label and the words.
    Markup labelled = mark;
    labelled.label = "gift";
    // The label is written to the store as well as handed to the editor, so both start from the
    // same mark.
    TestSupport::runTask(stores.study.updateMarkup(mark.id, labelled));
    inputs = pickerFor(16, std::nullopt, labelled);
    inputs.onClose = [&closed] { ++closed; };
    picker = std::make_unique<VerseMarkPicker>(inputs);
    EXPECT_EQ(picker->panel()->title(), "Edit mark");
    picker->panel()->selectStyle(MarkupType::box);
    picker->panel()->setFill(true);
    picker->panel()->saveButton()->click();
    saved = stores.study.getReaderMarksForChapter("john", 3);
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved.first().type, MarkupType::box);
    EXPECT_TRUE(saved.first().fill);
    EXPECT_EQ(saved.first().label, "gift");
    EXPECT_EQ(saved.first().selection, mark.selection);
    EXPECT_EQ(saved.first().createdAt, mark.createdAt);

    // Removing the only mark in scope closes the editor and still offers the undo.
    const Markup current = saved.first();
    inputs = pickerFor(16, std::nullopt, current);
    // The callback runs inside the picker's own click handling, so the picker is released and
    // deleted later; deleting it at once would destroy an object still in use. The release also
    // leaves the pointer empty, which is checked below.
    inputs.onClose = [&closed, &picker] {
        ++closed;
        picker.release()->deleteLater();
    };
    picker = std::make_unique<VerseMarkPicker>(inputs);
    window->navigator.layout();
    SnackHost &snacks = SnackHost::of(window->screen);
    picker->setParent(window->screen);
    // Earlier saves have already raised the counter, so the removal is measured from here.
    const int closedBefore = closed;
    picker->panel()->removeButton()->click();
    // The removal finishes after the click returns, so the test waits for the message before it
    // reads the store.
    TestSupport::waitFor([&] { return snacks.isShowing(); });
    EXPECT_EQ(closed, closedBefore + 1);
    EXPECT_FALSE(picker);
    EXPECT_TRUE(stores.study.getReaderMarksForChapter("john", 3).isEmpty());
    EXPECT_EQ(marks.selectedMarkId(), std::nullopt);
    ASSERT_TRUE(snacks.isShowing());
    EXPECT_EQ(snacks.currentText(), "Mark removed");
    QAbstractButton *undo = nullptr;
    QAbstractButton *dismiss = nullptr;
    // Undo is known by its text, Dismiss by its accessible name.
    for (QAbstractButton *button : snacks.findChildren<QAbstractButton *>()) {
        if (button->text() == "Undo") {
            undo = button;
        } else if (button->accessibleName() == "Dismiss") {
            dismiss = button;
        }
    }
    ASSERT_TRUE(undo);
    EXPECT_TRUE(dismiss);
    undo->click();
    TestSupport::waitFor([&] { return !stores.study.getReaderMarksForChapter("john", 3).isEmpty(); });
    // The undo brings back the whole mark, equal in every compared field to the one removed, and
    // not a fresh mark with the same words.
    EXPECT_EQ(stores.study.getReaderMarksForChapter("john", 3), QList<Markup>{current});
    // Restoring a mark that is already there must not add a second copy.
    TestSupport::runTask(stores.study.restoreMarkup(current));
    EXPECT_EQ(stores.study.getReaderMarksForChapter("john", 3).size(), 1);
}

// The editor closes on removal when no mark is left in its scope; here an older one on the same
// verse remains, so it stays open and turns to making a new mark.
TEST_F(BibleScreenMarksTest, RemovingOneOfSeveralTurnsTheEditorToANewMark)
{
    REQUIRE_GENERATED_TEXT();
    auto window = open("/bible?book=john&chapter=3&translation=kjv");
    const Markup older = addMark(MarkupType::highlight, 16, 0, 2);
    const Markup newer = addMark(MarkupType::underline, 16, 3, 4);
    const Markup elsewhere = addMark(MarkupType::underline, 18, 3, 4);
    VerseMarkPickerInputs inputs = pickerFor(16, std::nullopt, newer);
    int closed = 0;
    inputs.onClose = [&closed] { ++closed; };
    // Declared after the window, so it is destroyed first and leaves its parent; the screen would
    // otherwise try to delete an object on the stack.
    VerseMarkPicker picker(inputs);
    picker.setParent(window->screen);
    // The editor lists the newest first and leaves out verse 18, while the store, read below,
    // gives the marks in the order they were added.
    EXPECT_EQ(picker.marksInScope(), (QList<Markup>{newer, older}));
    picker.panel()->removeButton()->click();
    TestSupport::waitFor([&] { return !picker.editedMark(); });
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(picker.panel()->title(), "Mark");
    EXPECT_EQ(picker.marksInScope(), QList<Markup>{older});
    EXPECT_EQ(stores.study.getReaderMarksForChapter("john", 3), (QList<Markup>{older, elsewhere}));
}

TEST_F(BibleScreenMarksTest, NewMarksTakeTheWordsOnScreenOnly)
{
    REQUIRE_GENERATED_TEXT();
    // A short window, so that verses far down the chapter are not laid out.
    auto window = open("/bible?book=john&chapter=3&translation=kjv", QSize(1280, 500));
    BibleScreenVerseMarks &marks = window->state().verseMarks();
    // A start word beyond the first verse's words is pulled back to its last word.
    VerseMarkPickerInputs inputs = pickerFor(1, 2);
    inputs.startWord = 99;
    inputs.endWord = 1;
    inputs.onClose = [] {};
    // The temporary picker lives to the end of this statement, long enough for the click to save.
    VerseMarkPicker(inputs).panel()->saveButton()->click();
    const QList<Markup> saved = stores.study.getReaderMarksForChapter("john", 3);
    ASSERT_EQ(saved.size(), 1);
    // With 14 words in the first verse, a start of 99 becomes 13.
    EXPECT_EQ(saved.first().selection->startWordIndex, *marks.renderedWordCount("john", 3, 1) - 1);
    EXPECT_EQ(saved.first().selection->verseEndIndex, 2);
    EXPECT_EQ(saved.first().selection->endWordIndex, 1);

    // Verse 30 is far below the viewport and its cache: nothing is saved.
    EXPECT_EQ(marks.renderedWordCount("john", 3, 30), std::nullopt);
    // The range starts on a verse that is laid out but ends on one that is not, so its last word
    // is unknown and the save must leave the store with the one mark from before.
    inputs = pickerFor(2, 30);
    inputs.onClose = [] {};
    VerseMarkPicker(inputs).panel()->saveButton()->click();
    EXPECT_EQ(stores.study.getReaderMarksForChapter("john", 3).size(), 1);
    EXPECT_EQ(marks.markQuoteFor("john", 3, std::nullopt, std::nullopt, 30, 29), QString());
}

TEST_F(BibleScreenMarksTest, MarksPaintInTheProseParagraphsAndTheSelectedOnePulsesThere)
{
    REQUIRE_GENERATED_TEXT();
    // Both settings are made before the window is built, so its first layout is already prose
    // without a drop cap.
    stores.reading.setVerseByVerse(false);
    stores.reading.setChapterDropCap(false);
    addMark(MarkupType::highlight, 16, 0, 2);
    const Markup underline = addMark(MarkupType::underline, 17, 0, 2, "#4A6FA5");
    // No verse in the link: its landing glow would wash 3:16 too.
    auto window = open("/bible?book=john&chapter=3&translation=kjv", QSize(1280, 1100));
    window->state().verseMarks().setSelectedMark(underline.id);
    window->pumpFrames(3);

    // The paragraph holding 3:16 and 3:17.
    ProseBlockRow *row = nullptr;
    double top = 0;
    // Verses share paragraphs here, so the row is found through the verses it holds. The search
    // does not stop at a match: were the verse in two rows, the later one would be kept.
    for (const RowSlot &slot : window->list().builtRows()) {
        if (auto *prose = dynamic_cast<ProseBlockRow *>(slot.row)) {
            for (const ProseRowVerse &verse : prose->content().verses) {
                if (verse.number == 16) {
                    row = prose;
                    top = slot.top;
                }
            }
        }
    }
    ASSERT_TRUE(row) << "John 3:16 is set in a prose paragraph";
    EXPECT_EQ(row->flow().markAnimation(), window->state().verseMarks().selectionPulse()) << "the selected mark pulses in prose";
    const QList<FlowItem> &items = row->flow().items();
    // Flow items in window coordinates.
    const QPointF origin = row->contentRect().topLeft() + QPointF(0, top + row->flowTop())
        + window->list().viewport()->mapTo(&window->navigator, QPoint(0, 0));
    auto rect = [&](int item) { return row->flow().itemRect(item); };
    // The first item of "For", " ", "God", " ", "so" in a verse.
    auto opening = [&](int verse) {
        // Both 3:16 and 3:17 open with "For God" and may share the paragraph, so the words alone
        // do not tell them apart; the verse under the first word decides. The bound keeps the
        // items up to i + 4 within the list, and -1 means no match.
        for (int i = 0; i + 4 < items.size(); ++i) {
            // The item rectangles start at the flow's top, while this lookup counts from the top
            // of the content, hence the added offset.
            if (items[i].text == "For" && items[i + 2].text == "God"
                && row->verseAt(rect(i).center() + QPointF(0, row->flowTop())) == verse) {
                return i;
            }
        }
        return -1;
    };
    const int v16 = opening(16);
    const int v17 = opening(17);
    ASSERT_GE(v16, 0);
    ASSERT_GE(v17, 0);

    const QImage grab = TestSupport::renderWidget(&window->navigator);
    TestSupport::saveGrab(grab, "bible_screen_marks_prose");
    auto pixel = [&](QPointF at) { return grab.pixelColor((at + origin).toPoint()); };
    const QRectF word16 = rect(v16);
    // Beside the column, on the same line.
    const QColor page = pixel(QPointF(-8, word16.top() + word16.height() * 0.86));
    // Low in the line, below the letters: the wash covers the marked words and the spaces
    // between them, and stops after "so".
    auto low = [&](int item) { return pixel(QPointF(rect(item).center().x(), word16.top() + word16.height() * 0.86)); };
    EXPECT_NE(low(v16 + 1), page) << "the space between For and God is washed";
    // Compared exactly, without a tolerance, as both samples should be the same untouched page.
    EXPECT_EQ(low(v16 + 5), page) << "the space after so is not";
    // The underline: a bluish rule under "God" of 3:17, none under "so" of 3:16.
    auto ruled = [&](int item) {
        const QRectF r = rect(item);
        // Scans from the lower part of the word to 4 units below it, as the exact height of the
        // rule is not assumed.
        for (double y = r.top() + r.height() * 0.6; y < r.bottom() + 4; y += 1) {
            const QColor c = pixel(QPointF(r.center().x(), y));
            // The underline's colour is (74, 111, 165), so blue leads red by 91 at full strength
            // and a softened edge can still pass 30. The highlight's orange has far more red than
            // blue and cannot be taken for it.
            if (c.blue() - c.red() > 30) {
                return true;
            }
        }
        return false;
    };
    // Item 2 after the opening is "God", the middle one of the three underlined words.
    EXPECT_TRUE(ruled(v17 + 2));
    EXPECT_FALSE(ruled(v16 + 4));
}
