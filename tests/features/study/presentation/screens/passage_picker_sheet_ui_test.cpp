// The study passage picker over the generated KJV: its steps and their views, the new
// study's save and stored-range paths with their topics, the close button during a save,
// a chapter that cannot be read and the quote line.

#include "features/study/presentation/screens/passage_picker_sheet.h"

#include "features/study/presentation/screens/passage_picker_steps.h"
#include "features/study/presentation/widgets/new_note_picker_primary_button.h"
#include "features/study/presentation/widgets/passage_picker_topics_row.h"
#include "features/study/presentation/widgets/passage_quote_line.h"
#include "generated_kjv_text.h"
#include "memory_study_repository.h"
#include "scripted_bible_text.h"
#include "services/preferences/preference_store.h"
#include "services/study/bible_study_store.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/popup_result.h"
#include "study_samples.h"
#include "test_support.h"
#include "topic_picker_taps.h"
#include "ui_test_support.h"
#include "utils/scheduler.h"

#include <QPushButton>
#include <QScrollArea>

#include <gtest/gtest.h>

using TestSupport::pumpFrame;

namespace {

// Fixture for the picker tests: a study store over an in-memory repository and the generated KJV,
// a fake scheduler and a real window. A test opens the picker through pickerDeps() and waits with
// settle(). It then works on the widget sheet() finds and reads what the picker closed with
// through pickerResult().
class PassagePickerSheetTest : public ::testing::Test
{
protected:
    // The store keeps working with the addresses handed over here, so repository, prefs and kjv
    // are declared before it: they are built first and destroyed last.
    PassagePickerSheetTest()
        : store(BibleStudyStoreDeps{&repository, nullptr, nullptr, nullptr, &prefs, &kjv.text})
    { }

    void SetUp() override
    {
        // A skip inside SetUp also keeps the test body from running, so no test has to check for
        // the KJV itself.
        if (!kjv.available()) {
            GTEST_SKIP() << "the KJV was not generated";
        }
        // The topics have to be in the repository before initialize(), which is when the store
        // reads them. pickTopicInSheet() counts on there being exactly these two.
        repository.stored.topics = {StudySamples::topic("grace", 1, "Grace"), StudySamples::topic("faith", 1, "Faith")};
        TestSupport::runTask(store.initialize());
    }

    PassagePickerSheetDeps pickerDeps()
    {
        // The deps are built anew on each call, so a test can swap one pointer without touching
        // another test. The objects behind the pointers belong to the fixture.
        PassagePickerSheetDeps deps;
        deps.text = &kjv.text;
        deps.ticker = &root.frames;
        deps.scheduler = &scheduler;
        return deps;
    }

    // The picker of the sheet on top; a closed one may still be leaving.
    PassagePickerSheet *sheet() const
    {
        // Only the top route is searched. While the topic picker lies over the passage picker this
        // gives null, which is why tests hold on to the picker pointer they took earlier.
        auto *route = qobject_cast<SheetRoute *>(root.top());
        return route && route->panel() ? route->panel()->findChild<PassagePickerSheet *>() : nullptr;
    }

    // The topic picker's sheet while it is on top.
    PassageTopicPicker *topicSheet() const
    {
        auto *route = qobject_cast<SheetRoute *>(root.top());
        return route && route->panel() ? route->panel()->findChild<PassageTopicPicker *>() : nullptr;
    }

    // Waits for the sheet's chapter and translation reads.
    void settle()
    {
        // sheet() is asked again on each try because the route may not be up yet. The ASSERT
        // macros need a function returning void, as this one does.
        ASSERT_TRUE(TestSupport::waitFor([this] { return sheet() && sheet()->bibleReady() && sheet()->versesReady(); }));
        pumpFrame();
    }

    // The lookup result is dereferenced unchecked, so the id has to name a book of the KJV.
    BibleBookMeta kjvBook(const QString &id) const { return *kjv.json.getBookMeta(id, QStringLiteral("kjv")); }

    // Ticks the topic in the topic picker the chip opens, then closes it.
    void pickTopicInSheet(PassagePickerSheet *picker, const QString &topicId)
    {
        // The chip opens the topic picker as a second sheet, and the frame after the click brings
        // it to the top, where topicSheet() can find it.
        picker->topicsRow()->addChip()->click();
        pumpFrame();
        PassageTopicPicker *topics = topicSheet();
        ASSERT_TRUE(topics);
        ASSERT_EQ(topics->shownTopics().size(), 2);
        ASSERT_TRUE(tapPickerTopic(topics, topicId));
        pumpFrame();
        closePopup(topics);
        // Waiting for exactly one pill means the row must be empty beforehand, so this helper
        // suits only the first topic of a picker.
        ASSERT_TRUE(TestSupport::waitFor([picker] { return picker->topicsRow()->pills().size() == 1; }));
    }

    // Declared first, so the policy holds before the window is built and until after it is gone.
    ScopedMotionPolicy motion{false};
    TestSupport::GeneratedKjvText kjv;
    MemoryPreferenceStore prefs;
    MemoryStudyRepository repository;
    BibleStudyStore store;
    // Time for the picker's delays passes only when a test calls advance(), so the waits in the
    // quote test are exact and cost no real time.
    FakeScheduler scheduler;
    // The height of 1000 matters: the first test expects a sheet of 860, which is 86 % of it.
    NavigatorWindow root{QSize(800, 1000)};
};

// What the picker closed with, once its closing work has run.
template<typename T>
T pickerResult(const SharedFuture<T> &future)
{
    // EXPECT rather than ASSERT, since a function that returns a value cannot use the fatal
    // macros.
    EXPECT_TRUE(TestSupport::waitUntilReady(future, std::chrono::seconds(5)));
    return TestSupport::resultOf(future);
}

QStringList pickerGridLabels(const CellGrid *grid)
{
    // A missing grid gives an empty list, so a wrong step shows up as a failed count instead of a
    // crash on a null pointer.
    return grid ? grid->labels() : QStringList();
}

} // namespace

// Walks one picker from verses back to books and forward again, checking title, crumb, grid and
// button at each step. The checks build on each other, so their order matters.
TEST_F(PassagePickerSheetTest, OpenedAtAVerseItShowsThatVerseAndGoesBackToChaptersAndBooks)
{
    PassagePickerSheetConfig config;
    config.deps = pickerDeps();
    // The last value is the end of the range. Without one the picker starts on the single verse
    // 16, which the selection below reports as {16, 16}.
    config.start = PassagePickerStart{QStringLiteral("john"), QStringLiteral("John"), 3, 16, std::nullopt};
    auto opened = TestSupport::start(awaitPopup<QString>(openPassagePickerSheet(root.page, config)));
    settle();
    PassagePickerSheet *picker = sheet();
    ASSERT_TRUE(picker);
    // 86 % of the window's height, whatever the content would want.
    EXPECT_EQ(picker->parentWidget()->height(), int(1000 * 0.86));

    EXPECT_EQ(picker->step(), PassagePickerStep::verses);
    EXPECT_EQ(picker->selection(), (PassagePickerSelection{16, 16}));
    EXPECT_EQ(picker->header()->title(), "Pick verses");
    EXPECT_EQ(picker->header()->crumb(), "John 3:16");
    ASSERT_TRUE(picker->verseGrid());
    EXPECT_EQ(picker->verseGrid()->grid()->labels().size(), 36);
    EXPECT_EQ(picker->verseGrid()->countText(), "36 verses");
    EXPECT_EQ(picker->verseGrid()->hint(), "Single verse — tap another to make a range.");
    // Cells count from 0 and verses from 1, so cell 15 is verse 16 and cell 16 is verse 17.
    EXPECT_TRUE(picker->verseGrid()->grid()->isChosen(15));
    EXPECT_FALSE(picker->verseGrid()->grid()->isChosen(16));
    EXPECT_TRUE(picker->versePreview()->shownText().startsWith(QStringLiteral("16 For God so loved the world")));
    EXPECT_EQ(picker->primaryButton()->label(), "Save · John 3:16");
    EXPECT_TRUE(picker->primaryButton()->isActive());

    // A tap on 18 extends the range; the preview follows.
    picker->verseGrid()->grid()->tapCell(17);
    // The first verse stays as the anchor: cell 17 is verse 18, so {16, 16} becomes {16, 18}.
    EXPECT_EQ(picker->selection(), (PassagePickerSelection{16, 18}));
    EXPECT_EQ(picker->header()->crumb(), QStringLiteral("John 3:16\u201318"));
    EXPECT_EQ(picker->primaryButton()->label(), QStringLiteral("Save · John 3:16\u201318"));
    EXPECT_TRUE(picker->versePreview()->shownText().contains(QStringLiteral("18 He that believeth on him")));

    picker->goBack();
    EXPECT_EQ(picker->step(), PassagePickerStep::chapter);
    EXPECT_EQ(picker->header()->title(), "Pick a chapter");
    ASSERT_TRUE(picker->chapterGrid());
    EXPECT_EQ(pickerGridLabels(picker->chapterGrid()->grid()).size(), 21);
    // Going back drops the verses but keeps the chapter marked: index 2 is chapter 3.
    EXPECT_EQ(picker->chapterGrid()->grid()->chosen(), std::optional<int>(2));
    EXPECT_TRUE(picker->selection().isEmpty());
    // With no verses to save, the primary button turns into a way out and stays active. On the
    // verse step with nothing chosen it is an inactive "Save" instead.
    EXPECT_EQ(picker->primaryButton()->label(), "Cancel");
    EXPECT_TRUE(picker->primaryButton()->isActive());

    // Another chapter starts with nothing chosen.
    picker->chapterGrid()->grid()->tapCell(0);
    // The new chapter has to be read before its verse grid can be checked.
    settle();
    EXPECT_EQ(picker->chapter(), std::optional<int>(1));
    EXPECT_TRUE(picker->selection().isEmpty());
    EXPECT_EQ(picker->verseGrid()->hint(), "Tap a verse, then a second to extend the range.");
    EXPECT_EQ(picker->versePreview()->shownText(), "Tap a verse above to see its text here.");
    EXPECT_EQ(picker->primaryButton()->label(), "Save");
    EXPECT_FALSE(picker->primaryButton()->isActive());

    // Two steps back, from verses to chapters and from chapters to books. The book step is the
    // first, so its header has no back button.
    picker->goBack();
    picker->goBack();
    EXPECT_EQ(picker->step(), PassagePickerStep::book);
    EXPECT_EQ(picker->header()->title(), "Pick a book");
    EXPECT_FALSE(picker->header()->hasBack());
    // The book picked before still names the crumb.
    EXPECT_EQ(picker->header()->crumb(), "John");
    ASSERT_TRUE(picker->bookList());
    // Grid 0 holds the 39 books of the Old Testament and grid 1 the 27 of the New.
    EXPECT_EQ(picker->bookList()->grid(0)->labels().size(), 39);
    EXPECT_EQ(picker->bookList()->grid(1)->labels().size(), 27);
    EXPECT_EQ(picker->bookList()->grid(0)->labels().first(), "Gen");
    EXPECT_EQ(picker->bookList()->sections().newTestament.first().id, "matthew");
    EXPECT_EQ(picker->bookList()->grid(1)->labels().first(), compactBookLabel(picker->bookList()->sections().newTestament.first()));
    // Folding one testament must leave the other open.
    picker->bookList()->toggle(0);
    EXPECT_FALSE(picker->bookList()->isExpanded(0));
    EXPECT_TRUE(picker->bookList()->isExpanded(1));

    // John is the fourth book of the New Testament, so its cell is 3. Picking it leads to the
    // chapter step with John's 21 chapters.
    picker->bookList()->grid(1)->tapCell(3);
    EXPECT_EQ(picker->step(), PassagePickerStep::chapter);
    EXPECT_EQ(picker->bookId(), std::optional<QString>("john"));
    EXPECT_EQ(pickerGridLabels(picker->chapterGrid()->grid()).size(), 21);

    TestSupport::tapCentre(picker->header()->closeButton());
    EXPECT_EQ(pickerResult(opened), std::nullopt);
}

// Runs the new study picker twice with the same options, first on a range the store already has
// and then on a new one, to show which of the two paths saves a passage and calls prepareNext.
TEST_F(PassagePickerSheetTest, ANewStudyIsStoredWithItsTopicsAndAStoredRangeIsOfferedForEditing)
{
    repository.stored.passages = {StudySamples::passage("john_3_16")};
    // SetUp has already initialized the store, so it is initialized again to take in the passage
    // added above.
    TestSupport::runTask(store.initialize());
    QStringList prepared;
    NewNotePassagePickerOptions options;
    options.withTopics = true;
    options.primaryLabel = QStringLiteral("Next");
    options.deps = pickerDeps();
    // Records the ids it is called with, so the test can tell whether the hook ran. The list is
    // captured by reference and has to outlive both pickers.
    options.prepareNext = [&prepared](QString id) -> Task<> {
        prepared << id;
        co_return;
    };

    // The stored range: its id comes back at once, nothing is saved, the topics are assigned.
    {
        auto picking = TestSupport::start(showNewNotePassagePicker(root.page, &store, options));
        // settle() would also wait for verses, but no chapter has been picked yet, so only the
        // book data is awaited.
        ASSERT_TRUE(TestSupport::waitFor([this] { return sheet() && sheet()->bibleReady(); }));
        PassagePickerSheet *picker = sheet();
        picker->pickBook(kjvBook("john"));
        picker->pickChapter(3);
        settle();
        picker->tapVerse(16);
        // The chosen range matches a stored passage, so "Edit" takes the place of the "Next" set
        // in the options.
        EXPECT_EQ(picker->primaryButton()->label(), "Edit · John 3:16 (Already stored)");

        PassagePickerTopicsRow *row = picker->topicsRow();
        ASSERT_TRUE(row);
        EXPECT_TRUE(row->pills().isEmpty());
        pickTopicInSheet(picker, QStringLiteral("faith"));
        EXPECT_EQ(row->pills().first()->name(), "Faith");

        // Counted after the topic was ticked, so the one extra save further down comes from
        // assigning the topic when the primary button is tapped.
        const int saves = repository.saves;
        picker->tapPrimary();
        EXPECT_EQ(pickerResult(picking), std::optional<QString>("john_3_16"));
        // Still one passage: the stored one was reused, not stored a second time.
        EXPECT_EQ(store.currentSnapshot().passages.size(), 1);
        EXPECT_EQ(store.currentSnapshot().passageTopics.value("john_3_16"), QStringList({"faith"}));
        EXPECT_EQ(repository.saves, saves + 1);
        EXPECT_TRUE(prepared.isEmpty());
    }
    // Gives the first sheet a frame to leave before the second picker opens on the same page.
    pumpFrame();

    // A new range: stored from the KJV, its topics assigned before the next step runs.
    {
        auto picking = TestSupport::start(showNewNotePassagePicker(root.page, &store, options));
        ASSERT_TRUE(TestSupport::waitFor([this] { return sheet() && sheet()->bibleReady(); }));
        PassagePickerSheet *picker = sheet();
        picker->pickBook(kjvBook("john"));
        picker->pickChapter(3);
        settle();
        // The taps run backwards, 18 and then 16, and the range still has to come out as 16 to 18
        // in the label, the id and the text.
        picker->tapVerse(18);
        picker->tapVerse(16);
        EXPECT_EQ(picker->primaryButton()->label(), QStringLiteral("Next · John 3:16\u201318"));
        pickTopicInSheet(picker, QStringLiteral("grace"));

        picker->tapPrimary();
        // A range ends its id with both verses, "16-18", while the single verse above is just
        // "john_3_16".
        EXPECT_EQ(pickerResult(picking), std::optional<QString>("john_3_16-18"));
        const std::optional<BiblePassage> stored = store.getPassageById(QStringLiteral("john_3_16-18"));
        ASSERT_TRUE(stored);
        EXPECT_TRUE(stored->text.startsWith(QStringLiteral("16 For God so loved"))) << ss(stored->text);
        EXPECT_EQ(store.currentSnapshot().passageTopics.value("john_3_16-18"), QStringList({"grace"}));
        // Exactly one entry: the stored range earlier did not call the hook, and the new study
        // called it once.
        EXPECT_EQ(prepared, QStringList({"john_3_16-18"}));
    }
}

// Holds a save open on a promise, closes the picker meanwhile and only then lets the save finish.
TEST_F(PassagePickerSheetTest, TheCloseButtonWorksDuringASaveWhoseResultIsThenDropped)
{
    // The save waits on this promise, so the test decides when it ends.
    Promise<std::optional<QString>> release;
    int saves = 0;
    PassagePickerOptions<QString> options;
    options.deps = pickerDeps();
    options.start = PassagePickerStart{QStringLiteral("john"), QStringLiteral("John"), 3, 16, 17};
    PassagePickerSave<QString> save
        = [&saves, future = release.future()](QString, QString, int, int, int) -> Task<std::optional<QString>> {
        // Counted before the wait, so the number shows how many saves were started, not how many
        // finished.
        ++saves;
        co_return co_await future;
    };
    auto picking = TestSupport::start(showPassagePickerSheet<QString>(root.page, save, options));
    settle();
    PassagePickerSheet *picker = sheet();
    picker->tapPrimary();
    EXPECT_TRUE(picker->isSaving());
    EXPECT_TRUE(picker->primaryButton()->isBusy());
    // A second tap while saving starts nothing.
    picker->tapPrimary();
    EXPECT_EQ(saves, 1);

    TestSupport::tapCentre(picker->header()->closeButton());
    // The picker answers with nothing while the save is still waiting, so closing does not depend
    // on the save's end.
    EXPECT_EQ(pickerResult(picking), std::nullopt);
    release.setValue(QStringLiteral("late"));
    // Lets the released save run to its end. Its "late" value must neither disturb the closed
    // picker nor start another save.
    TestSupport::pumpEvents();
    pumpFrame();
    EXPECT_EQ(saves, 1);
}

TEST_F(PassagePickerSheetTest, AChapterThatCannotBeReadSaysSoAndBackStillWorks)
{
    ScriptedBibleText scripted;
    PassagePickerSheetConfig config;
    config.deps = pickerDeps();
    // Only the Bible text is replaced. Nothing has been scripted for John 3, so reading the
    // chapter fails.
    config.deps.text = &scripted;
    config.start = PassagePickerStart{QStringLiteral("john"), QStringLiteral("John"), 3, 16, std::nullopt};
    auto opened = TestSupport::start(awaitPopup<QString>(openPassagePickerSheet(root.page, config)));
    // This also returns after a failed read, so versesReady() means that the read is over, not
    // that there are verses.
    settle();
    EXPECT_EQ(sheet()->verseStepMessage(), "Could not load chapter data.");
    EXPECT_FALSE(sheet()->verseGrid());
    sheet()->goBack();
    EXPECT_EQ(sheet()->step(), PassagePickerStep::chapter);
    sheet()->closeWithNothing();
    EXPECT_EQ(pickerResult(opened), std::nullopt);
}

// Checks that the quote is asked for once the taps pause, and that the primary button waits for it
// and takes its label.
TEST_F(PassagePickerSheetTest, AQuoteSizesTheSelectionAndGatesThePrimaryAction)
{
    QList<std::pair<int, int>> asked;
    PassagePickerOptions<QString> options;
    options.deps = pickerDeps();
    options.quoter = [&asked](QString, QString, int, int first, int last) -> Task<PassageQuote> {
        asked.append({first, last});
        PassageQuote quote;
        quote.label = QStringLiteral("Compare 3 voices");
        quote.detail = QStringLiteral("Calvin, Henry and Gill wrote on these verses.");
        // Only a range of two or more verses passes: 16 to 17 is fine, 16 alone is not.
        quote.ok = last > first;
        quote.options = {
            PassageQuoteOption{"calvin", "Calvin", true, "1.2k", QString()}, PassageQuoteOption{"henry", "Henry", false, "800", QString()}};
        co_return quote;
    };
    PassagePickerSave<QString> save = [](QString, QString, int, int first, int last) -> Task<std::optional<QString>> {
        co_return QStringLiteral("%1-%2").arg(first).arg(last);
    };
    auto picking = TestSupport::start(showPassagePickerSheet<QString>(root.page, save, options));
    ASSERT_TRUE(TestSupport::waitFor([this] { return sheet() && sheet()->bibleReady(); }));
    PassagePickerSheet *picker = sheet();
    picker->pickBook(kjvBook("john"));
    picker->pickChapter(3);
    settle();
    ASSERT_TRUE(picker->quoteLine());
    EXPECT_EQ(picker->quoteLine()->shown(), PassageQuoteLine::Shown::nothing);

    picker->tapVerse(16);
    // Only 100 ms pass before the second tap, which restarts the delay. A quote for {16, 16} would
    // show up in the list below.
    scheduler.advance(std::chrono::milliseconds(100));
    picker->tapVerse(17);
    EXPECT_EQ(picker->quoteLine()->text(), "Sizing the selection…");
    // Until the quote for the new range is in, the button stays inactive, even though verses are
    // chosen.
    EXPECT_FALSE(picker->primaryButton()->isActive());
    scheduler.advance(std::chrono::milliseconds(350));
    TestSupport::pumpEvents();
    // By now 450 ms have passed since the first tap and 350 ms since the second, yet only the
    // second was asked about.
    EXPECT_EQ(asked, (QList<std::pair<int, int>>{{16, 17}}));
    EXPECT_EQ(picker->quoteLine()->shown(), PassageQuoteLine::Shown::quote);
    EXPECT_EQ(picker->quoteLine()->text(), "Calvin, Henry and Gill wrote on these verses.");
    ASSERT_EQ(picker->quoteLine()->options()->chips().size(), 2);
    // The name is put together from the option's fields: "Henry", the size "800" and the false
    // flag, which reads as "left out".
    EXPECT_EQ(picker->quoteLine()->options()->chips()[1]->accessibleName(), "Henry, 800 words, left out");
    EXPECT_EQ(picker->primaryButton()->label(), "Compare 3 voices");
    EXPECT_TRUE(picker->primaryButton()->isActive());
    pumpFrame();
    TestSupport::saveGrab(TestSupport::renderWidget(&root.navigator), QStringLiteral("study_passage_picker_quote"));

    // Back clears the quote.
    picker->goBack();
    // Back kept the book, so picking the chapter is enough to reach the verses again.
    picker->pickChapter(3);
    settle();
    EXPECT_EQ(picker->quoteLine()->shown(), PassageQuoteLine::Shown::nothing);
    picker->tapVerse(20);
    picker->tapVerse(21);
    // The delay has to run out once more, since the button does nothing useful until the new range
    // has its quote.
    scheduler.advance(std::chrono::milliseconds(350));
    TestSupport::pumpEvents();
    picker->tapPrimary();
    EXPECT_EQ(pickerResult(picking), std::optional<QString>("20-21"));
}

// The longest chapter tests the verse grid's scrolling, and a topic chosen before opening tests
// that the row starts with its pill.
TEST_F(PassagePickerSheetTest, PsalmOneHundredNineteenLaysOutEveryVerseItLoaded)
{
    PassagePickerSheetConfig config;
    config.deps = pickerDeps();
    config.topics = std::make_shared<PassagePickerTopics>(store);
    // The topic is put in before the sheet opens, so the row is expected to show one pill without
    // any tap.
    config.topics->ids()->insert(QStringLiteral("grace"));
    auto opened = TestSupport::start(awaitPopup<QString>(openPassagePickerSheet(root.page, config)));
    ASSERT_TRUE(TestSupport::waitFor([this] { return sheet() && sheet()->bibleReady(); }));
    PassagePickerSheet *picker = sheet();
    pumpFrame();
    TestSupport::saveGrab(TestSupport::renderWidget(&root.navigator), QStringLiteral("study_passage_picker_books"));
    TestSupport::saveScreenGrab(&root.navigator, QStringLiteral("study_passage_picker_books"));
    picker->pickBook(kjvBook("psalms"));
    EXPECT_EQ(pickerGridLabels(picker->chapterGrid()->grid()).size(), 150);
    picker->pickChapter(119);
    settle();
    NewNotePickerVerseGrid *grid = picker->verseGrid();
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->grid()->labels().size(), 176);
    EXPECT_EQ(grid->countText(), "176 verses");
    // 30 rows: the grid scrolls on its own, its bar always shown.
    EXPECT_GT(grid->grid()->height(), grid->scrollArea()->viewport()->height());
    EXPECT_EQ(grid->scrollArea()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    picker->tapVerse(1);
    picker->tapVerse(8);
    EXPECT_EQ(picker->header()->crumb(), QStringLiteral("Psalms 119:1\u20138"));
    // Verse 8 is cell 7, the last one chosen. Cell 8 is verse 9 and must stay out, as must its
    // number in the preview below.
    EXPECT_TRUE(grid->grid()->isChosen(7));
    EXPECT_FALSE(grid->grid()->isChosen(8));
    const QString preview = picker->versePreview()->shownText();
    EXPECT_TRUE(preview.startsWith(QStringLiteral("1 ")));
    EXPECT_TRUE(preview.contains(QStringLiteral("8 I will keep thy statutes: O forsake me not utterly.")));
    EXPECT_FALSE(preview.contains(QStringLiteral("9 ")));
    ASSERT_TRUE(picker->topicsRow());
    EXPECT_EQ(picker->topicsRow()->pills().size(), 1);
    pumpFrame();

    TestSupport::saveGrab(TestSupport::renderWidget(&root.navigator), QStringLiteral("study_passage_picker_psalm_119"));
    TestSupport::saveScreenGrab(&root.navigator, QStringLiteral("study_passage_picker_psalm_119"));
    picker->closeWithNothing();
    EXPECT_EQ(pickerResult(opened), std::nullopt);
}
