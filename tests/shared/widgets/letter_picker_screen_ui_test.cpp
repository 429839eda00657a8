// "Pick a Letter" over installed letter collections: the empty text, the tradition chips
// (only with two traditions, several chosen at once), the debounced search over title and
// author, the pages of 25 with their loading row, the reload when a collection is
// installed while the page is open, the card, and what a pick or a preview answers.

#include "shared/widgets/letter_picker_screen.h"

#include "shared/state/letter_picker_rules.h"
#include "shared/widgets/letter_preview_sheet.h"
#include "shared/widgets/letter_section_picker.h"
#include "shared/widgets/navigator_test_page.h"

#include "letter_picker_fixture.h"
#include "ui_test_support.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

using TestSupport::pumpFrame;
using TestSupport::waitFor;
using namespace std::chrono_literals;

namespace {

// Opens the picker as a plain widget, without a navigator, with the fixture's services and its
// scheduler. Time in the page then moves only when a test advances that scheduler.
class LetterPickerScreenTest : public LetterPickerFixture
{
protected:
    // Overwrites the letters, storage and scheduler of the given deps and leaves the rest, such as
    // a preview callback, as the caller set it. It returns once the first load is over and the
    // page is laid out.
    LetterPickerScreen *open(LetterPickerDeps extra = {})
    {
        extra.letters = &data;
        extra.storage = &storage;
        extra.scheduler = &scheduler;
        auto *page = new LetterPickerScreen(QStringLiteral("Pick a letter to attach this verse to."), std::move(extra));
        page->resize(390, 844);
        page->show();
        // The list owns the page. As a member of the derived class it is destroyed before the
        // services of the base class that the page points to.
        m_pages.emplace_back(page);
        // EXPECT, not ASSERT, because ASSERT returns without a value and this method has to return
        // the page.
        EXPECT_TRUE(waitFor([page] { return !page->loading(); }));
        pumpFrame();
        return page;
    }

    // The new text becomes the query only after the debounce, so the scheduler is moved on by just
    // that long before the rows are looked at.
    void search(LetterPickerScreen *page, const QString &text)
    {
        page->searchField()->setText(text);
        scheduler.advance(kLetterPickerDebounce);
        pumpFrame();
    }

    // The first pump lets the scroll bar take in rows added since the last layout; without it, the
    // maximum could be the old one and setValue would change nothing. The second lets the list
    // react to the move.
    void scrollToEnd(LetterPickerScreen *page)
    {
        pumpFrame();
        QScrollBar *bar = page->list()->verticalScrollBar();
        bar->setValue(bar->maximum());
        pumpFrame();
    }

    std::vector<std::unique_ptr<LetterPickerScreen>> m_pages;
};

} // namespace

TEST_F(LetterPickerScreenTest, WithNothingInstalledItSaysToInstallACollection)
{
    LetterPickerScreen *page = open();
    EXPECT_EQ(page->emptyText(), kNoLettersInstalled);
    EXPECT_FALSE(page->searchField()->isVisibleTo(page));
    EXPECT_FALSE(page->traditionRow());
}

TEST_F(LetterPickerScreenTest, TraditionChipsShowForTwoTraditionsAndFilterByEitherChosen)
{
    install(
        QStringLiteral("clement"), letters(QStringLiteral("Clement"), 2, QStringLiteral("Clement of Rome"), QStringLiteral("Patristic")));
    // This page was opened with one collection installed. The checks on three traditions below use
    // a page opened after the other two were added.
    LetterPickerScreen *alone = open();
    EXPECT_FALSE(alone->traditionRow()) << "one tradition: no row";
    EXPECT_EQ(alone->shownTitles().size(), 2);

    install(QStringLiteral("luther"), letters(QStringLiteral("Luther"), 2, QStringLiteral("Martin Luther"), QStringLiteral("Reformation")));
    install(QStringLiteral("calvin"), letters(QStringLiteral("Calvin"), 1, QStringLiteral("John Calvin"), QStringLiteral("Reformed")));
    LetterPickerScreen *page = open();
    ASSERT_TRUE(page->traditionRow());
    EXPECT_TRUE(page->traditionRow()->isVisibleTo(page));
    EXPECT_EQ(page->traditionRow()->traditions().size(), 3);

    TestSupport::tapCentre(page->traditionRow()->chip(QStringLiteral("Reformed")));
    TestSupport::tapCentre(page->traditionRow()->chip(QStringLiteral("Patristic")));
    pumpFrame();
    // The selection keeps the order of the taps, not the order of the chips.
    EXPECT_EQ(page->selectedTraditions(), (QStringList{"Reformed", "Patristic"}));
    QStringList shown = page->shownTitles();
    // Sorted because this test is about which letters show, not in what order.
    shown.sort();
    // Chosen traditions add up: one Reformed letter and two Patristic ones, with Luther's
    // Reformation letters left out.
    EXPECT_EQ(shown, (QStringList{"Calvin 01", "Clement 01", "Clement 02"}));

    // Blanks only are no query: every letter of the chosen traditions.
    search(page, QStringLiteral("   "));
    EXPECT_EQ(page->query(), QString());
    EXPECT_EQ(page->shownTitles().size(), 3);
    // The author alone matches, in any case.
    search(page, QStringLiteral("ROME"));
    EXPECT_EQ(page->shownTitles(), (QStringList{"Clement 01", "Clement 02"}));
    // Letters by Luther exist, but their tradition is not among the chosen ones. Search and chips
    // must both let a letter through, so none is left.
    search(page, QStringLiteral("luther"));
    EXPECT_EQ(page->emptyText(), kNoLettersMatchFilter);

    // A second tap takes a chip's choice back. The query "luther" is still in the field, so two
    // letters show and not all five.
    TestSupport::tapCentre(page->traditionRow()->chip(QStringLiteral("Reformed")));
    TestSupport::tapCentre(page->traditionRow()->chip(QStringLiteral("Patristic")));
    pumpFrame();
    EXPECT_EQ(page->shownTitles(), (QStringList{"Luther 01", "Luther 02"})) << "no tradition chosen: any";
}

TEST_F(LetterPickerScreenTest, PagesOfTwentyFiveAQueryStartsAgainAndAnInstallReloads)
{
    // Sixty letters make two full pages and a last one of 10, so the shown count goes 25, 50, 60
    // and the loading row then has nothing left to announce.
    install(QStringLiteral("cyprian"), letters(QStringLiteral("Cyprian"), 60, QStringLiteral("Cyprian"), QStringLiteral("Patristic")));
    LetterPickerScreen *page = open();
    EXPECT_EQ(page->shownTitles().size(), 25);
    EXPECT_TRUE(page->showsLoadingRow());
    scrollToEnd(page);
    EXPECT_EQ(page->shownTitles().size(), 25) << "a page waits 350 ms";
    scheduler.advance(350ms);
    EXPECT_EQ(page->shownTitles().size(), 50);
    scrollToEnd(page);
    scheduler.advance(350ms);
    EXPECT_EQ(page->shownTitles().size(), 60);
    EXPECT_FALSE(page->showsLoadingRow());

    // Every letter matches this query, so the fall from 60 to 25 comes from the paging starting
    // again and not from the filter.
    search(page, QStringLiteral("cyprian"));
    EXPECT_EQ(page->shownTitles().size(), 25) << "a new query starts again at one page";
    scrollToEnd(page);
    scheduler.advance(350ms);
    EXPECT_EQ(page->visibleCount(), 50);

    install(
        QStringLiteral("clement"), letters(QStringLiteral("Clement"), 3, QStringLiteral("Clement of Rome"), QStringLiteral("Patristic")));
    // The count stood at 50 before the install, so waiting for 25 makes sure that the reload has
    // happened; loading() alone could still be false from before it began.
    ASSERT_TRUE(waitFor([&] { return page->visibleCount() == 25 && !page->loading(); }));
    search(page, QStringLiteral("clement"));
    EXPECT_EQ(page->shownTitles().size(), 3) << "the new collection's letters are read";
}

TEST_F(LetterPickerScreenTest, TheCardShowsItsLetterAndAPickOrAnAddedPreviewAnswersIt)
{
    Json rows = letters(QStringLiteral("Cyprian"), 2, QStringLiteral("Cyprian"), QStringLiteral("Patristic"));
    // The second letter loses its year, to show that the subtitle drops the part together with its
    // separator.
    rows[1].erase("year_written");
    install(QStringLiteral("cyprian"), rows);
    std::optional<bool> previewAnswer;
    int previews = 0;
    LetterPickerDeps deps;
    // Stands in for the preview sheet: it counts the openings and answers what previewAnswer holds
    // at that moment. Unset means closed without adding, true means added.
    deps.preview = [&](QWidget *, Letter) -> Task<std::optional<bool>> {
        ++previews;
        co_return previewAnswer;
    };
    LetterPickerScreen *page = open(std::move(deps));
    QList<Letter> picked;
    page->setOnChosen([&](const Letter &letter) { picked.append(letter); });
    const QList<LetterPickerCard *> cards = page->cards();
    ASSERT_EQ(cards.size(), 2);
    EXPECT_EQ(cards[0]->subtitle(), QStringLiteral("Cyprian · 250 · Patristic"));
    EXPECT_EQ(cards[1]->subtitle(), QStringLiteral("Cyprian · Patristic"));

    // A preview closed without adding leaves the picker as it was.
    TestSupport::tapCentre(cards[0]->readArea());
    ASSERT_TRUE(waitFor([&] { return previews == 1; }));
    // The count rises before the answer is given, so a frame is pumped to let the picker act on it
    // before checking that nothing was picked.
    pumpFrame();
    EXPECT_TRUE(picked.isEmpty());

    previewAnswer = true;
    TestSupport::tapCentre(cards[1]->readArea());
    // The pick follows the preview's answer and may come later than the tap, so it is waited for.
    // A tap on the main area below picks at once.
    ASSERT_TRUE(waitFor([&] { return picked.size() == 1; }));
    EXPECT_EQ(picked[0].id, QStringLiteral("Cyprian-2"));

    TestSupport::tapCentre(cards[0]->mainArea());
    ASSERT_EQ(picked.size(), 2);
    EXPECT_EQ(picked[1].id, QStringLiteral("Cyprian-1"));
}

TEST_F(LetterPickerScreenTest, PickAnswersTheLetterChosenAndNoneWhenLeft)
{
    install(QStringLiteral("cyprian"), letters(QStringLiteral("Cyprian"), 2, QStringLiteral("Cyprian"), QStringLiteral("Patristic")));
    NavigatorWindow root(QSize(390, 844));
    LetterPickerDeps deps;
    deps.letters = &data;
    deps.storage = &storage;
    // Starts the pick without waiting for it: the task ends only when the page is left, which the
    // test brings about further down.
    auto picking = TestSupport::start(LetterPickerScreen::pick(root.page, QStringLiteral("Insert into a note"), deps));
    LetterPickerScreen *page = nullptr;
    ASSERT_TRUE(waitFor([&] {
        page = root.navigator.findChild<LetterPickerScreen *>();
        return page && !page->loading();
    }));
    page->choose(1);
    // A second press while the page leaves pops nothing more.
    page->choose(0);
    // The window's frames are moved by hand, so the leaving transition ends only when the test
    // advances them.
    root.frames.advance(1s);
    ASSERT_TRUE(TestSupport::waitUntilReady(picking, 5s));
    const std::optional<Letter> letter = TestSupport::resultOf(picking);
    ASSERT_TRUE(letter);
    EXPECT_EQ(letter->id, QStringLiteral("Cyprian-2"));
    // One route left shows that the second choose did not also pop the page underneath.
    EXPECT_EQ(root.navigator.routes().size(), 1) << "the page under the picker stays";

    auto left = TestSupport::start(LetterPickerScreen::pick(root.page, QStringLiteral("Insert into a note"), deps));
    root.frames.advance(1s);
    pumpFrame();
    // Leaves without choosing. The transition in was finished first, so the pop meets a settled
    // page, and the task ends with an empty answer.
    root.navigator.maybePop();
    root.frames.advance(1s);
    ASSERT_TRUE(TestSupport::waitUntilReady(left, 5s));
    EXPECT_FALSE(TestSupport::resultOf(left));
}

TEST_F(LetterPickerScreenTest, ThePreviewShowsTheTextOrWhyNotAndAddAnswersTrueEvenWithoutIt)
{
    Json rows = letters(QStringLiteral("Clement"), 1, QStringLiteral("Clement of Rome"), QStringLiteral("Patristic"));
    // Two sections, only the first with a label: 1 label + 2 paragraphs + 1 paragraph = the 4 text
    // rows expected below.
    rows[0]["body"]["sections"]
        = Json::parse(R"([{"id":"1","label":"Greeting","paragraphs":["One.","Two."]},{"id":"2","paragraphs":["Three."]}])");
    install(QStringLiteral("clement"), rows);
    const Letter installed = TestSupport::runTask(data.loadCatalog()).letters.value(0);
    NavigatorWindow root(QSize(420, 860));

    auto reading = TestSupport::start(showLetterPreviewSheet(root.page, installed, &data));
    _LetterPreviewSheetBody *sheet = nullptr;
    ASSERT_TRUE(waitFor([&] {
        sheet = root.navigator.findChild<_LetterPreviewSheetBody *>();
        return sheet && !sheet->loading();
    }));
    EXPECT_EQ(sheet->textRowCount(), 4) << "the label and three paragraphs";
    EXPECT_EQ(sheet->messageText(), QString());
    // Ends the opening transition first, so that the close button is in its final place when it is
    // tapped.
    root.frames.advance(1s);
    TestSupport::tapCentre(sheet->closeButton());
    root.frames.advance(1s);
    ASSERT_TRUE(TestSupport::waitUntilReady(reading, 5s));
    // The answer is an optional bool, and this checks that it is unset; an answer of false would
    // count as set and fail.
    EXPECT_FALSE(TestSupport::resultOf(reading)) << "closed: no answer";

    // A real letter under an id that no installed collection has, so the sheet finds no text and
    // must say why.
    Letter elsewhere = installed;
    elsewhere.id = QStringLiteral("not-on-this-device");
    auto adding = TestSupport::start(showLetterPreviewSheet(root.page, elsewhere, &data));
    ASSERT_TRUE(waitFor([&] {
        // The first sheet may still be among the navigator's children, so each one is looked at.
        // Only the new sheet has a message; the first showed its text and had none.
        for (_LetterPreviewSheetBody *shown : root.navigator.findChildren<_LetterPreviewSheetBody *>()) {
            if (!shown->loading() && !shown->messageText().isEmpty()) {
                sheet = shown;
                return true;
            }
        }
        return false;
    }));
    EXPECT_EQ(sheet->messageText(), kLetterNotInstalledLocally);
    root.frames.advance(1s);
    // Adding does not depend on the text having been found: the answer is true even under the
    // message.
    sheet->addButton()->click();
    root.frames.advance(1s);
    ASSERT_TRUE(TestSupport::waitUntilReady(adding, 5s));
    EXPECT_EQ(TestSupport::resultOf(adding), std::optional<bool>(true));
}

TEST_F(LetterPickerScreenTest, GrabsOfThePickersAtTheDesktopAndNarrowSizes)
{
    install(
        QStringLiteral("clement"), letters(QStringLiteral("Clement"), 3, QStringLiteral("Clement of Rome"), QStringLiteral("Patristic")));
    install(QStringLiteral("luther"), letters(QStringLiteral("Luther"), 2, QStringLiteral("Martin Luther"), QStringLiteral("Reformation")));
    install(QStringLiteral("calvin"), letters(QStringLiteral("Calvin"), 2, QStringLiteral("John Calvin"), QStringLiteral("Reformed")));
    const Letter clement = TestSupport::runTask(data.loadCatalog()).letters.value(0);
    // Each size gets its own window and its own file tag, so the grabs of one pass do not replace
    // those of the other.
    for (const QSize size : {QSize(1400, 900), QSize(420, 860)}) {
        const QString tag = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
        NavigatorWindow root(size);
        LetterPickerDeps deps;
        deps.letters = &data;
        deps.storage = &storage;
        auto picking
            = TestSupport::start(LetterPickerScreen::pick(root.page, QStringLiteral("Pick a letter to attach this verse to."), deps));
        LetterPickerScreen *page = nullptr;
        ASSERT_TRUE(waitFor([&] { return (page = root.navigator.findChild<LetterPickerScreen *>()) && !page->loading(); }));
        root.frames.advance(1s);
        page->toggleTradition(QStringLiteral("Patristic"));
        page->toggleTradition(QStringLiteral("Reformed"));
        pumpFrame();
        // Three Patristic and two Reformed letters of the seven installed; the two Reformation
        // ones are filtered out.
        EXPECT_EQ(page->shownTitles().size(), 5);
        TestSupport::saveGrab(TestSupport::renderWidget(&root.navigator), QStringLiteral("letter-picker-") + tag);

        auto reading = TestSupport::start(showLetterPreviewSheet(page, clement, &data));
        ASSERT_TRUE(waitFor([&] {
            auto *sheet = root.navigator.findChild<_LetterPreviewSheetBody *>();
            return sheet && !sheet->loading();
        }));
        root.frames.advance(1s);
        pumpFrame();
        TestSupport::saveGrab(TestSupport::renderWidget(&root.navigator), QStringLiteral("letter-preview-") + tag);
        // Closes the preview and lets it finish leaving, so it does not appear in the grab of the
        // section picker.
        root.navigator.maybePop();
        root.frames.advance(1s);

        auto choosing = TestSupport::start(showLetterSectionPicker(page, clement, &data));
        ASSERT_TRUE(waitFor([&] {
            auto *picker = root.navigator.findChild<_LetterSectionPicker *>();
            return picker && !picker->loading();
        }));
        root.frames.advance(1s);
        pumpFrame();
        TestSupport::saveGrab(TestSupport::renderWidget(&root.navigator), QStringLiteral("letter-sections-") + tag);
        // Opened while the section picker is still up, so this last grab is taken with both on the
        // navigator. The answers are not read; the pass ends with the window.
        auto previewing = TestSupport::start(showLetterSectionPreview(page, {"First words.", "And more."}, QStringLiteral("Section 1")));
        root.frames.advance(1s);
        pumpFrame();
        TestSupport::saveGrab(TestSupport::renderWidget(&root.navigator), QStringLiteral("letter-section-preview-") + tag);
    }
}
