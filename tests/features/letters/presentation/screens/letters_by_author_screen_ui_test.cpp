// A writer's page as a user meets it, offscreen over the real letter services: which
// letters are the writer's, the masthead and count lines, the search's wait, the sorts and
// the paging, and the lines shown when there is nothing to list.

#include "features/letters/presentation/screens/letters_by_author_screen.h"

#include "shared/widgets/lazy_row_list.h"

#include "letters_room_fixture.h"
#include "test_support.h"

#include <QLineEdit>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// 30 letters of one writer, numbered in every form a title takes, three to Farel, every
// fifth undated; then two of the same writer under another spelling and one of another.
Json byAuthorUiDocument()
{
    Json letters = Json::array();
    const QStringList titles{QStringLiteral("Letter 3"), QStringLiteral("Epistle 12"), QStringLiteral("LETTER  7"),
        QStringLiteral("Letters 5"), QStringLiteral("Letter5"), QStringLiteral("On the Supper")};
    for (int i = 0; i < 30; ++i) {
        const QString title = i < titles.size() ? titles[i] : QStringLiteral("Letter %1").arg(100 + i);
        Json letter{{"id", ss(QStringLiteral("calvin-%1").arg(i))}, {"title", ss(title)}, {"author", "John Calvin"},
            {"tradition", "Reformed"}, {"author_dates", i == 0 ? Json("1509–1564") : Json("1600–1700")}};
        if (i % 5 != 4) {
            letter["year_written"] = 1530 + i;
        }
        if (i < 3) {
            letter["recipient"] = "Guillaume Farel";
        } else if (i % 2 == 0) {
            letter["recipient"] = ss(QStringLiteral("Recipient %1").arg(i));
        }
        letters.push_back(letter);
    }
    letters.push_back(Json{{"id", "calvin-x1"}, {"title", "Letter 1"}, {"author", "john  CALVIN"}, {"tradition", "Lutheran"}});
    letters.push_back(Json{{"id", "calvin-x2"}, {"title", "Letter 2"}, {"author", "john  CALVIN"}, {"tradition", "Lutheran"}});
    letters.push_back(Json{{"id", "beza-1"}, {"title", "Letter 1"}, {"author", "Theodore Beza"}, {"tradition", "Reformed"}});
    return Json{{"letters", letters}};
}

QStringList byAuthorUiIds(const QList<Letter> &letters)
{
    QStringList ids;
    for (const Letter &letter : letters) {
        ids << letter.id;
    }
    return ids;
}

class LettersByAuthorUiTest : public LettersRoomRig
{
protected:
    ~LettersByAuthorUiTest() override { delete screen; }

    LettersByAuthorScreen *show(const QString &slug)
    {
        LettersByAuthorScreenDeps deps;
        deps.data = data.get();
        deps.connectivity = connectivity.get();
        deps.scheduler = &scheduler;
        screen = new LettersByAuthorScreen(slug, deps);
        screen->resize(420, 860);
        screen->show();
        EXPECT_TRUE(TestSupport::waitFor([&] { return !screen->loading(); }));
        TestSupport::pumpEvents();
        return screen;
    }
    void type(const QString &text)
    {
        screen->searchField()->setText(text);
        TestSupport::pumpEvents();
    }

    LettersByAuthorScreen *screen = nullptr;
};

TEST_F(LettersByAuthorUiTest, NothingToListSaysWhy)
{
    setOffline(true);
    show(QStringLiteral("john_calvin"));
    EXPECT_EQ(screen->emptyMessage(), LettersByAuthorScreen::kNoConnection);
    delete screen;
    screen = nullptr;

    installCollection(QStringLiteral("calvin"), QStringLiteral("John Calvin"), byAuthorUiDocument());
    show(QStringLiteral("basil_of_caesarea"));
    EXPECT_EQ(screen->emptyMessage(), LettersByAuthorScreen::kNotInCatalog);
}

TEST_F(LettersByAuthorUiTest, TheMastheadIsTheFirstLettersAndBothSpellingsShareThePage)
{
    setOffline(true);
    installCollection(QStringLiteral("calvin"), QStringLiteral("John Calvin"), byAuthorUiDocument());
    show(QStringLiteral("john_calvin"));
    ASSERT_TRUE(screen->emptyMessage().isEmpty());
    EXPECT_EQ(screen->mastheadName(), "John Calvin");
    EXPECT_EQ(screen->catalogLine(), "32 letters in catalog");
    EXPECT_EQ(screen->countLine(), "32 letters");
    EXPECT_EQ(screen->searchField()->placeholderText(), QStringLiteral("Search John Calvin's letters…"));
    // By letter number: 1, 2 (the other spelling), 3, 7, 12, then 100 + i, unnumbered last.
    EXPECT_EQ(byAuthorUiIds(screen->filtered().mid(0, 5)), (QStringList{"calvin-x1", "calvin-x2", "calvin-0", "calvin-2", "calvin-1"}));
    EXPECT_EQ(letterNumberOf(screen->filtered().last()), kUnnumberedLetter);

    screen->setSortMode(LettersAuthorSort::year);
    EXPECT_FALSE(screen->filtered().first().yearWritten);
    EXPECT_TRUE(screen->filtered().last().yearWritten);
}

TEST_F(LettersByAuthorUiTest, TheSearchWaitsHalfASecondAndAnUnchangedQueryChangesNothing)
{
    setOffline(true);
    installCollection(QStringLiteral("calvin"), QStringLiteral("John Calvin"), byAuthorUiDocument());
    show(QStringLiteral("john_calvin"));

    type(QStringLiteral("  Farel "));
    EXPECT_TRUE(screen->searching());
    scheduler.advance(499ms);
    EXPECT_TRUE(screen->searching());
    scheduler.advance(1ms);
    EXPECT_FALSE(screen->searching());
    EXPECT_EQ(screen->countLine(), "3 of 32 letters");

    // The same query in another case or with a blank: no wait, the list as it was.
    type(QStringLiteral("FAREL "));
    EXPECT_FALSE(screen->searching());
    EXPECT_EQ(screen->countLine(), "3 of 32 letters");

    // A letter typed and deleted within the wait: the ring ends at once, the list never
    // shows the deleted letter's results.
    type(QStringLiteral("farelx"));
    EXPECT_TRUE(screen->searching());
    scheduler.advance(200ms);
    type(QStringLiteral("farel"));
    EXPECT_FALSE(screen->searching());
    scheduler.advance(1s);
    EXPECT_EQ(screen->appliedQuery(), "farel");
    EXPECT_EQ(screen->countLine(), "3 of 32 letters");

    // The author's name is not searched.
    type(QStringLiteral("calvin"));
    scheduler.advance(500ms);
    EXPECT_TRUE(screen->showsNoMatch());
    EXPECT_EQ(screen->countLine(), "0 of 32 letters");
}

TEST_F(LettersByAuthorUiTest, TwentyFiveRowsThenTheRestAfterScrollingAndEverySortStartsAgain)
{
    setOffline(true);
    installCollection(QStringLiteral("calvin"), QStringLiteral("John Calvin"), byAuthorUiDocument());
    show(QStringLiteral("john_calvin"));
    EXPECT_EQ(screen->shownRows(), 25);
    EXPECT_TRUE(screen->hasLoadingRow());
    EXPECT_EQ(screen->list()->rowCount(), 26);
    QScrollBar *bar = screen->list()->verticalScrollBar();
    bar->setValue(bar->maximum());
    TestSupport::pumpEvents();
    EXPECT_TRUE(screen->paging().loadingMore());
    scheduler.advance(350ms);
    TestSupport::pumpEvents();
    EXPECT_EQ(screen->shownRows(), 32);
    EXPECT_FALSE(screen->hasLoadingRow());
    // The current mode again: back to 25.
    screen->setSortMode(LettersAuthorSort::letterNumber);
    EXPECT_EQ(screen->shownRows(), 25);
}

} // namespace
