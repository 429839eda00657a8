// The library screen: its six removals (marked, awaited, unmarked; a failure said), the
// storage notifications, the first frame's refresh and load, the tabs and the installed
// view's columns.

#include "library_screen_fixture.h"

#include "features/library/presentation/widgets/library_installed_kit.h"
#include "features/library/presentation/widgets/library_installed_sections.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/snack_host.h"

#include <gtest/gtest.h>

namespace {

// The installed rows titled `title` on the screen.
QList<LibraryInstalledRow *> installedRowsTitled(LibraryScreen *screen, const QString &title)
{
    QList<LibraryInstalledRow *> rows;
    for (LibraryInstalledRow *row : screen->installedView()->findChildren<LibraryInstalledRow *>()) {
        // isVisibleTo() asks whether the row would show if the screen did, so rows of a tab that
        // is turned away are left out.
        if (row->spec().title == title && row->isVisibleTo(screen)) {
            rows.append(row);
        }
    }
    return rows;
}

// Gives one title per section, in order, so a column can be compared with a plain list.
QStringList sectionTitles(const QList<QWidget *> &sections)
{
    QStringList titles;
    for (QWidget *section : sections) {
        // A section may be the card itself or a wrapper around one; the wrapper's card is searched
        // for in its children.
        auto *card = qobject_cast<LibrarySectionCard *>(section);
        if (!card) {
            card = section->findChild<LibrarySectionCard *>();
        }
        // A section without a card still takes its place as "?", so it fails the comparison
        // instead of shortening the list.
        titles.append(card ? card->title() : QStringLiteral("?"));
    }
    return titles;
}

class LibraryScreenTest : public LibraryScreenFixture
{ };

} // namespace

// Runs the six handlers in turn through one screen. Each must mark the id before its removal ends,
// call the removal of its own kind exactly once, and clear the mark by the time its task is done.
TEST_F(LibraryScreenTest, EachRemovalMarksAwaitsAndUnmarks)
{
    using Handler = Task<> (LibraryScreen::*)(QString);
    const struct
    {
        const char *kind;
        Handler handler;
    } cases[] = {
        {"translation", &LibraryScreen::_removeTranslation},
        {"audio", &LibraryScreen::_removeBibleAudio},
        {"commentary", &LibraryScreen::_removeCommentary},
        {"confession", &LibraryScreen::_removeConfession},
        {"letter", &LibraryScreen::_removeLetterCollection},
        {"hymnal", &LibraryScreen::_removeHymnal},
    };
    // One screen serves the whole loop, so a mark left behind by one kind would show up in the
    // next.
    LibraryScreen *shown = open();
    for (const auto &c : cases) {
        removalLog.clear();
        // Held before the handler starts; otherwise the open default gate could let the removal
        // end before the mark is checked.
        hold(c.kind);
        bool finished = false;
        // The lambda captures nothing and takes its values as parameters, because a coroutine
        // copies parameters into its frame while captures stay in the lambda object, which is gone
        // after this statement.
        fireAndForget([](LibraryScreen *screen, Handler handler, bool *done) -> Task<> {
            const QString id = QStringLiteral("shared");
            auto removing = (screen->*handler)(id);
            co_await removing;
            *done = true;
        }(shown, c.handler, &finished));
        // Checked without pumping events: the mark and the log entry are there as soon as the
        // handler has been started.
        EXPECT_TRUE(shown->removing().contains(QStringLiteral("shared"))) << c.kind;
        EXPECT_EQ(removalLog, QStringList{QString::fromLatin1(c.kind) + QStringLiteral(":shared")});
        release(c.kind);
        // Waiting here also keeps `finished` alive until the task has written to it, since the
        // variable ends with this turn of the loop.
        EXPECT_TRUE(TestSupport::waitFor([&] { return finished; })) << c.kind;
        EXPECT_TRUE(shown->removing().isEmpty()) << c.kind;
    }
    // The commentary's removal reloads the study store's commentaries while its row is
    // still busy.
    EXPECT_TRUE(reloadWhileBusy);
}

// Marks are kept by id alone, so a removal of the letters "shared" also makes the hymnal "shared"
// busy. Both rows then show a ring in place of the remove button.
TEST_F(LibraryScreenTest, TwoKindsSharingAnIdAreBothBusy)
{
    // Installed before open(), so both rows belong to the screen's first build.
    installLetters(QStringLiteral("shared"), QStringLiteral("Basil of Caesarea"), 354);
    installHymnal(QStringLiteral("shared"), QStringLiteral("The Open Hymnal"));
    LibraryScreen *shown = open();
    hold("letter");
    fireAndForget(shown->_removeLetterCollection(QStringLiteral("shared")));
    TestSupport::pumpEvents();
    for (const QString &title : {QStringLiteral("Basil of Caesarea"), QStringLiteral("The Open Hymnal")}) {
        const QList<LibraryInstalledRow *> rows = installedRowsTitled(shown, title);
        // Stops the test when a row is missing, as first() on an empty list is not allowed.
        ASSERT_EQ(rows.size(), 1) << title.toStdString();
        EXPECT_NE(rows.first()->busyRing(), nullptr) << title.toStdString();
        EXPECT_EQ(rows.first()->removeButton(), nullptr) << title.toStdString();
    }
    release("letter");
    EXPECT_TRUE(TestSupport::waitFor([&] { return shown->removing().isEmpty(); }));
    TestSupport::pumpEvents();
    // The row is still there after the removal because the test's removal call only logs and
    // waits; it takes nothing out of the letter storage. What returns is the ordinary row with its
    // count of letters.
    EXPECT_EQ(installedRowsTitled(shown, QStringLiteral("Basil of Caesarea")).first()->busyRing(), nullptr);
    EXPECT_EQ(installedRowsTitled(shown, QStringLiteral("Basil of Caesarea")).first()->spec().subtitle, QStringLiteral("354 letters"));
}

// A failure must not leave the row busy for good: the mark goes in both outcomes, and the message
// follows only when the removal throws.
TEST_F(LibraryScreenTest, AFailedRemovalClearsItsMarkAndSaysWhy)
{
    LibraryScreen *shown = open();
    // A removal that succeeds says nothing.
    TestSupport::runTask(shown->_removeHymnal(QStringLiteral("oh")));
    TestSupport::pumpEvents();
    EXPECT_FALSE(SnackHost::of(window->page).isShowing());

    // The hold replaces the open default that the first removal used, this time with a text to
    // throw once released.
    hold("hymnal", QStringLiteral("Hymnal folder is read-only"));
    fireAndForget(shown->_removeHymnal(QStringLiteral("oh")));
    EXPECT_TRUE(shown->removing().contains(QStringLiteral("oh")));
    release("hymnal");
    EXPECT_TRUE(TestSupport::waitFor([&] { return shown->removing().isEmpty(); }));
    TestSupport::pumpEvents();
    // The snack is "Remove failed: " followed by the text of the StateError.
    EXPECT_EQ(SnackHost::of(window->page).currentText(), QStringLiteral("Remove failed: Hymnal folder is read-only"));
}

// Counts refreshes to see who is listening: 1 after the first frame, 2 after an install, and still
// 2 after an install made once the screen is gone.
TEST_F(LibraryScreenTest, StorageNotificationsRebuildAndRefreshOnlyWhileTheScreenIsThere)
{
    LibraryScreen *shown = open();
    // The first frame refreshes the restore counts and loads the packs once.
    EXPECT_TRUE(TestSupport::waitFor([&] { return refreshes == 1; }));
    EXPECT_EQ(packs.ensureLoadedCalls, 1);

    // One install gives one more refresh, and the row appears without the screen being opened
    // again.
    installLetters(QStringLiteral("basil"), QStringLiteral("Basil of Caesarea"), 354);
    TestSupport::pumpEvents();
    EXPECT_EQ(refreshes, 2);
    EXPECT_EQ(installedRowsTitled(shown, QStringLiteral("Basil of Caesarea")).size(), 1);

    // A removal still running when the screen goes finishes without touching it.
    hold("letter");
    fireAndForget(shown->_removeLetterCollection(QStringLiteral("basil")));
    // Deletes the window and the screen in it while the removal is suspended. The storages belong
    // to the fixture and go on working.
    window.reset();
    EXPECT_TRUE(screen.isNull());
    // Resumes the handler after its screen has been deleted; the hymnal installed next sends a
    // notification with no screen left to refresh.
    release("letter");
    installHymnal(QStringLiteral("oh"), QStringLiteral("The Open Hymnal"));
    TestSupport::pumpEvents();
    EXPECT_EQ(refreshes, 2);
}

// Switching tabs hides a view and shows the other. The hymnal is installed while the installed
// view is hidden, so its row proves that the view catches up by the time it is shown again.
TEST_F(LibraryScreenTest, OpensOnInstalledAndBrowseKeepsItsPlace)
{
    LibraryScreen *shown = open();
    EXPECT_EQ(shown->view(), _LibraryView::installed);
    EXPECT_TRUE(shown->installedView()->isVisibleTo(shown));
    shown->setView(_LibraryView::browse);
    EXPECT_FALSE(shown->installedView()->isVisibleTo(shown));
    EXPECT_TRUE(shown->browseView()->isVisibleTo(shown));
    // Installed content that changes meanwhile is there on the way back.
    installHymnal(QStringLiteral("oh"), QStringLiteral("The Open Hymnal"));
    shown->setView(_LibraryView::installed);
    TestSupport::pumpEvents();
    EXPECT_EQ(installedRowsTitled(shown, QStringLiteral("The Open Hymnal")).size(), 1);
}

// The layout changes at 1180 pixels: 1179 gives one column, 1180 gives two. In two columns the
// sections alternate, so the even places 0, 2, 4, 6 stand on the left and 1, 3, 5 on the right.
TEST_F(LibraryScreenTest, TheSectionsStandInOneColumnOrTwoFromTheDesktopWidth)
{
    const QStringList order = {QStringLiteral("Installed Translations"), QStringLiteral("Installed Bible Audio"),
        QStringLiteral("Installed Commentaries"), QStringLiteral("Installed Creeds"), QStringLiteral("Installed Letters"),
        QStringLiteral("Installed Hymns"), QStringLiteral("Installed Lexicon")};
    {
        // This scope ends the use of `narrow` before the second open() destroys its window.
        LibraryScreen *narrow = open(QSize(1179, 900));
        const QList<QList<QWidget *>> columns = narrow->installedView()->columns();
        ASSERT_EQ(columns.size(), 1);
        EXPECT_EQ(sectionTitles(columns.at(0)), order);
    }
    LibraryScreen *wide = open(QSize(1180, 900));
    const QList<QList<QWidget *>> columns = wide->installedView()->columns();
    ASSERT_EQ(columns.size(), 2);
    EXPECT_EQ(sectionTitles(columns.at(0)), (QStringList{order[0], order[2], order[4], order[6]}));
    EXPECT_EQ(sectionTitles(columns.at(1)), (QStringList{order[1], order[3], order[5]}));
    TestSupport::pumpEvents();
    // The gap runs from the right edge of the left column (its x plus its width) to the left edge
    // of the right one, both mapped to the screen so that nested parents do not matter.
    const int gap = columns.at(1).first()->mapTo(wide, QPoint()).x()
        - (columns.at(0).first()->mapTo(wide, QPoint()).x() + columns.at(0).first()->width());
    EXPECT_EQ(gap, LibraryInstalledView::kColumnGap);

    // Narrowing the window goes back to one column.
    window->navigator.resize(900, 900);
    EXPECT_TRUE(TestSupport::waitFor([&] { return wide->installedView()->columns().size() == 1; }));
}
