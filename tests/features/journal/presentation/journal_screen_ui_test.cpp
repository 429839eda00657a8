// The journal page over a store of its own: the empty state, the search and kind tabs,
// the stale kind, the grid's order and columns, opening an entry (locked ones through the
// device's answer), the button's place, and the entry actions with their dialogs.

#include "features/journal/presentation/screens/journal_screen.h"

#include "features/journal/application/journal_cards.h"
#include "features/journal/application/journal_store.h"
#include "features/journal/presentation/journal_entry_actions_ui.h"
#include "features/journal/presentation/widgets/journal_screen_widgets.h"
#include "services/preferences/preference_store.h"
#include "services/study/note_document.h"
#include "shared/navigation/app_router.h"
#include "shared/state/flag_store.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/router_scope.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "utils/clock.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using TestSupport::pumpFrame;
using TestSupport::runTask;

namespace {

// Wraps a ready value in a task, so a lambda can stand in for the device's asynchronous questions.
// The value is a by-value parameter and so is copied into the coroutine's frame: changing
// authAnswer later does not alter an answer already given.
Task<bool> answer(bool value)
{
    co_return value;
}

// A file handed to the share dialog, written down instead of shown.
struct SharedFile
{
    QString path;
    QString mimeType;
    QString name;
};

// Each test gets a fresh fixture: its own store, router and window. The usual order is add()
// entries, open() the screen, then change the store and call build() before reading the screen
// again. The store, router and bottomNav are declared before the window on purpose: the screen
// keeps pointers to them, and members are destroyed in reverse order, so the window goes first.
class JournalScreenTest : public ::testing::Test
{
protected:
    JournalScreenTest()
    {
        window.page->setLayout(new QVBoxLayout);
        // Without margins the screen gets the page's full width, which the column count and the
        // button's place are measured against.
        window.page->layout()->setContentsMargins(0, 0, 0, 0);
        markRouterRoot(window.page, &router);
        runTask(journal.load());
    }

    // Stores an entry and returns the test's own copy of it. Later changes to the copy reach the
    // store only through updateEntry(). A micros of 0 means "the next tick": the first such entry
    // is stamped 1'000'001, the second 1'000'002, so entries added later are newer and never tie.
    // An explicit value such as 1'000 makes an entry older than all of those.
    JournalEntry add(const QString &id, JournalEntryKind kind, const QString &title, qint64 micros = 0)
    {
        JournalEntry entry;
        entry.id = id;
        entry.kind = kind;
        entry.title = title;
        entry.createdAt = JournalTime::localAt(micros ? micros : ++m_time);
        entry.updatedAt = entry.createdAt;
        runTask(journal.addEntry(entry));
        return entry;
    }

    // Builds the screen over the fixture's own objects and puts it into the page's layout, which
    // takes it as a child, so callers do not delete it. The frame pumped at the end lets the
    // layout give the screen its size before a test reads widths or visibility.
    JournalScreen *open()
    {
        JournalScreenDeps deps;
        deps.journal = &journal;
        deps.bottomNav = &bottomNav;
        deps.router = &router;
        deps.refresh = [this]() -> Task<> {
            ++refreshes;
            co_return;
        };
        // Answers every thumbnail request with no image, so cards never depend on the network.
        deps.cards.fetch = [](QString) -> Task<std::optional<QImage>> { co_return std::nullopt; };
        deps.cards.documents = documents.path();
        // Reads the flag when the screen asks, not now, so a test can change authAvailable or
        // authAnswer after open() and the next question sees it.
        deps.actions.authAvailable = [this] { return answer(authAvailable); };
        deps.actions.authenticate = [this](QString reason) {
            reasons.append(reason);
            return answer(authAnswer);
        };
        deps.actions.shareFile = shareInto();
        deps.actions.shareDirectory = documents.path();
        deps.actions.clock = &clock;
        auto *screen = new JournalScreen(deps);
        window.page->layout()->addWidget(screen);
        pumpFrame();
        return screen;
    }

    // Titles in the order the grid lists its cards, so tests can compare order as well as content.
    // There is no grid for an empty journal or a search without matches; both give an empty list.
    QStringList cardTitles(JournalScreen *screen)
    {
        QStringList titles;
        if (screen->grid()) {
            for (JournalEntryCard *card : screen->grid()->cards()) {
                titles.append(card->entry().title);
            }
        }
        return titles;
    }

    // Types a query and rebuilds at once, so the result can be read on the next line without
    // waiting for a frame.
    void search(JournalScreen *screen, const QString &text)
    {
        screen->searchField()->field()->setText(text);
        screen->build();
    }

    // Finds an open dialog by object name, or null when none is visible. The clock is moved on 400
    // ms first so that an opening animation does not leave the dialog half shown. Hidden widgets
    // of the same name are passed over.
    QWidget *shown(const QString &name)
    {
        pumpFrame();
        window.frames.advance(std::chrono::milliseconds(400));
        for (QWidget *open : window.navigator.findChildren<QWidget *>(name)) {
            if (open->isVisible()) {
                return open;
            }
        }
        return nullptr;
    }

    MemoryPreferenceStore prefs;
    FakeClock clock;
    JournalStore journal{&prefs, nullptr, &clock};
    BottomNavVisibilityStore bottomNav;
    StackRouter router{QStringLiteral("/journal")};
    NavigatorWindow window{QSize(1400, 900)};
    QTemporaryDir documents;
    std::function<Task<>(QWidget *, QString, QString, QString, QString)> shareInto()
    {
        return [this](QWidget *, QString path, QString mimeType, QString name, QString) -> Task<> {
            shared.append(SharedFile{path, mimeType, name});
            co_return;
        };
    }
    QList<SharedFile> shared;
    // Both answers start as false: unless a test says otherwise, the device has no local
    // authentication.
    bool authAvailable = false;
    bool authAnswer = false;
    QStringList reasons;
    int refreshes = 0;
    // Starts well above zero to leave room below for entries a test wants to be older than the
    // rest.
    qint64 m_time = 1'000'000;
};

} // namespace

TEST_F(JournalScreenTest, AnEmptyJournalInvitesAFirstEntryWithoutSearchOrTabs)
{
    JournalScreen *screen = open();
    ASSERT_TRUE(screen->emptyState());
    EXPECT_FALSE(screen->grid());
    // The two are absent in different ways: the search field exists but is hidden, while the tabs
    // are not built at all. With one kind of entry the tabs exist and are hidden instead.
    EXPECT_FALSE(screen->searchField()->isVisible());
    EXPECT_FALSE(screen->kindTabs());
    EXPECT_EQ(screen->emptyState()->videoOption()->option().title, QStringLiteral("YouTube Link"));
    EXPECT_TRUE(screen->newEntryButton()->isVisible());
}

// Takes one screen through a series of states, so the order of steps matters: each search is
// cleared again before the next check, and the last part needs v1 to be the only video.
TEST_F(JournalScreenTest, SearchTabsAndAStaleKind)
{
    add("n1", JournalEntryKind::note, QStringLiteral("grace notes"));
    JournalScreen *screen = open();
    EXPECT_TRUE(screen->searchField()->isVisible());
    ASSERT_TRUE(screen->kindTabs());
    EXPECT_FALSE(screen->kindTabs()->isVisible());

    JournalEntry video = add("v1", JournalEntryKind::youtube, QStringLiteral("Psalm 23"));
    // The title "Psalm 23" does not contain the query used below, so this entry can be found only
    // by its label.
    video.label = QStringLiteral("Sermon series");
    runTask(journal.updateEntry(video));
    add("n2", JournalEntryKind::note, QStringLiteral("sunday sermon"));
    // Its title would match the query, but a locked entry must stay out of search results;
    // otherwise a search would reveal what its card hides.
    JournalEntry locked = add("n3", JournalEntryKind::note, QStringLiteral("sermon secrets"));
    locked.locked = true;
    runTask(journal.updateEntry(locked));
    screen->build();
    QStringList tabs;
    for (_KindTab *tab : screen->kindTabs()->tabs()) {
        // A star marks the selected tab, so one list checks labels, order and selection together.
        // Only kinds that have entries get a tab next to "All".
        tabs.append(tab->label() + (tab->selected() ? QStringLiteral("*") : QString()));
    }
    EXPECT_EQ(tabs, (QStringList{"All*", "Note", "Video"}));
    EXPECT_TRUE(screen->gridSermons());

    // Mixed case and trailing spaces must not matter. "sunday sermon" matches by title and "Psalm
    // 23" by label, newest first; "sermon secrets" is locked and left out. The suggested sermons
    // also go away while a search is on.
    search(screen, QStringLiteral("sERmon  "));
    EXPECT_EQ(cardTitles(screen), (QStringList{"sunday sermon", "Psalm 23"}));
    EXPECT_FALSE(screen->gridSermons());
    search(screen, QString());
    // The locked entry was only kept out of the search; with the query cleared it is back in the
    // grid.
    EXPECT_TRUE(cardTitles(screen).contains(QStringLiteral("sermon secrets")));

    search(screen, QStringLiteral("nothing like this"));
    ASSERT_TRUE(screen->noMatch());
    EXPECT_EQ(screen->noMatch()->message(), QStringLiteral("No entries match your search."));
    EXPECT_FALSE(screen->grid());
    EXPECT_FALSE(screen->gridSermons());
    search(screen, QString());

    screen->selectKind(JournalEntryKind::youtube);
    screen->build();
    EXPECT_EQ(cardTitles(screen), QStringList{"Psalm 23"});
    EXPECT_FALSE(screen->gridSermons());
    // Removes the last video while the video tab is selected. The rebuild has to drop the
    // selection: the remaining entries are all notes, so the tabs hide, and a kept selection would
    // leave an empty grid with no tab to get out of it.
    runTask(journal.removeEntry(QStringLiteral("v1")));
    screen->build();
    EXPECT_EQ(screen->selectedKind(), std::nullopt);
    EXPECT_FALSE(screen->kindTabs()->isVisible());
}

TEST_F(JournalScreenTest, PinnedFirstColumnsFollowTheWidthAndTheButtonRisesOnANarrowWindow)
{
    // Stamped 1'000, far older than the entries below, so only the pin can put it first.
    JournalEntry old = add("old", JournalEntryKind::note, QStringLiteral("last year"), 1'000);
    old.pinned = true;
    runTask(journal.updateEntry(old));
    for (int i = 0; i < 4; ++i) {
        add(QStringLiteral("e%1").arg(i), JournalEntryKind::note, QStringLiteral("entry %1").arg(i));
    }
    JournalScreen *screen = open();
    ASSERT_TRUE(screen->grid());
    EXPECT_EQ(cardTitles(screen).first(), QStringLiteral("last year"));
    // The expected count comes from the same function at the grid's real width, which checks that
    // the grid uses it. The fixed lower bound of 3 on the next line keeps the check from passing
    // with a wrong but matching count.
    EXPECT_EQ(screen->grid()->columnCount(), journalMasonryColumns(screen->grid()->width()));
    EXPECT_GE(screen->grid()->columnCount(), 3);

    // Distance from the button's lower edge to the screen's. QRect::bottom() is one less than top
    // plus height, so each distance is one pixel too large; only their difference is compared,
    // where that cancels out. The frame between resize and reading lets the new layout take
    // effect.
    const auto fabBottom = [&](int width) {
        window.navigator.resize(width, 900);
        pumpFrame();
        return screen->height() - screen->newEntryButton()->geometry().bottom();
    };
    // One pixel of width separates the two layouts: at 1180 the button sits low, at 1179 it must
    // be 96 pixels higher.
    const int desktop = fabBottom(1180);
    const int narrow = fabBottom(1179);
    EXPECT_EQ(narrow - desktop, 96);
    window.navigator.resize(430, 900);
    pumpFrame();
    EXPECT_EQ(screen->grid()->columnCount(), 2);
    // With two columns the pinned entry must still be at the top of the first one, not merely
    // first in the list.
    EXPECT_EQ(screen->grid()->_column(0).first()->entry().title, QStringLiteral("last year"));
}

TEST_F(JournalScreenTest, OpeningGoesToTheEntryOrItsStudyAndALockedOneAsksTheDevice)
{
    JournalEntry study = add("s1", JournalEntryKind::bibleStudy, QStringLiteral("John"));
    JournalScreen *screen = open();
    screen->_openEntry(study);
    pumpFrame();
    EXPECT_EQ(router.location(), QStringLiteral("/journal/s1"));
    // Changed only in this copy, not in the store: the choice of route rests on the entry passed
    // in. With a passage the study opens as /diagram/john_3_16, without one as /journal/s1.
    study.passageId = QStringLiteral("john_3_16");
    screen->_openEntry(study);
    pumpFrame();
    EXPECT_EQ(router.location(), QStringLiteral("/diagram/john_3_16"));

    JournalEntry locked = add("l1", JournalEntryKind::note, QStringLiteral("private"));
    locked.locked = true;
    authAvailable = true;
    // The device refuses, so the location has to stay where the previous step left it.
    authAnswer = false;
    screen->_openEntry(locked);
    pumpFrame();
    EXPECT_EQ(router.location(), QStringLiteral("/diagram/john_3_16"));
    EXPECT_EQ(reasons, QStringList{"Unlock this journal entry"});
    // Without local authentication a locked entry opens at once.
    authAvailable = false;
    screen->_openEntry(locked);
    pumpFrame();
    EXPECT_EQ(router.location(), QStringLiteral("/journal/l1"));
}

// Runs the actions one after another on entry "a", each step building on the state the last one
// left. Actions are called directly, each with only the dependencies it needs.
TEST_F(JournalScreenTest, ActionsPinLockCopyLabelDeleteAndShare)
{
    JournalEntry sermon = add("a", JournalEntryKind::youtube, QStringLiteral("Sermon"));
    sermon.content = NoteDocument{{NoteBlock::plainText(QStringLiteral("The Lord is my shepherd"))}}.encode();
    // Present only so that the duplicate below can be seen to leave it behind.
    sermon.quiz = QStringLiteral("{}");
    runTask(journal.updateEntry(sermon));
    add("b", JournalEntryKind::note, QStringLiteral("Other"));
    // The newest entry leads the store's list, so this is "b", added last. Its label becomes the
    // single suggestion in the label dialog.
    JournalEntry other = journal.entries().first();
    other.label = QStringLiteral("Series");
    runTask(journal.updateEntry(other));
    JournalScreen *screen = open();
    const QPointer<QWidget> context(screen);
    // Fetches the entry afresh for each step, since a copy taken earlier would show the old state
    // to an action that toggles. An unknown id gives a default entry, whose empty id serves as
    // "not found" further down.
    auto entry = [&](const QString &id) {
        for (const JournalEntry &e : journal.entries()) {
            if (e.id == id) {
                return e;
            }
        }
        return JournalEntry();
    };

    const JournalTime stamped = entry("a").updatedAt;
    runTask(runJournalEntryAction(context, journal, entry("a"), JournalEntryAction::pin, {}));
    EXPECT_TRUE(entry("a").pinned);
    // Pinning is not an edit, so the time of the last change stays as it was.
    EXPECT_EQ(entry("a").updatedAt, stamped);

    JournalEntryActionDeps refusing;
    refusing.authAvailable = [] { return answer(true); };
    refusing.authenticate = [](QString) { return answer(false); };
    // Locking goes through although the device would refuse: only unlocking asks. With the same
    // refusal the second call leaves the entry locked, and the third, with a device that agrees,
    // unlocks it.
    runTask(runJournalEntryAction(context, journal, entry("a"), JournalEntryAction::lock, refusing));
    EXPECT_TRUE(entry("a").locked);
    runTask(runJournalEntryAction(context, journal, entry("a"), JournalEntryAction::lock, refusing));
    EXPECT_TRUE(entry("a").locked);
    JournalEntryActionDeps agreeing = refusing;
    agreeing.authenticate = [](QString) { return answer(true); };
    runTask(runJournalEntryAction(context, journal, entry("a"), JournalEntryAction::lock, agreeing));
    EXPECT_FALSE(entry("a").locked);

    JournalEntryActionDeps copying;
    copying.clock = &clock;
    runTask(runJournalEntryAction(context, journal, entry("a"), JournalEntryAction::duplicate, copying));
    // The copy is new and so leads the list, ahead of the pinned original: the store's order does
    // not put pins first, the grid does.
    const JournalEntry copy = journal.entries().first();
    EXPECT_EQ(copy.title, QStringLiteral("Sermon (copy)"));
    EXPECT_FALSE(copy.quiz || copy.pinned);

    // The label dialog: the other entries' labels, the field's limit, a trimmed save.
    auto *dialog = new _LabelDialog(journal, entry("a"), journalLabelSuggestions(journal.entries(), QStringLiteral("a")));
    EXPECT_FALSE(dialog->removeButton());
    // One chip only: "b" has the label "Series", the unpinned copy has none, and the entry's own
    // label is excluded by its id.
    ASSERT_EQ(dialog->suggestionChips().size(), 1);
    dialog->suggestionChips().first()->click();
    EXPECT_EQ(dialog->field()->text(), QStringLiteral("Series"));
    EXPECT_EQ(dialog->field()->maxLength(), 24);
    dialog->field()->setText(QStringLiteral("  Advent  "));
    runTask(dialog->_save());
    EXPECT_EQ(entry("a").label, QStringLiteral("Advent"));
    delete dialog;

    // Delete asks first: "Cancel" keeps the entry.
    auto deleting = TestSupport::start(confirmDeleteJournalEntry(context, journal, entry("a")));
    QWidget *confirm = shown(QStringLiteral("JournalDeleteDialog"));
    ASSERT_TRUE(confirm);
    QStringList texts;
    for (QLabel *label : confirm->findChildren<QLabel *>()) {
        texts.append(label->text());
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("Delete \"Sermon\"? This can't be undone.")));
    confirm->findChild<QPushButton *>(QStringLiteral("Cancel"))->click();
    ASSERT_TRUE(TestSupport::waitUntilReady(deleting, std::chrono::seconds(5)));
    EXPECT_FALSE(TestSupport::resultOf(deleting));
    // The id is not empty, so the lookup still finds the entry in the store.
    EXPECT_FALSE(entry("a").id.isEmpty());

    // Sharing writes the PDF under its file name and hands it on.
    JournalEntryActionDeps sharing;
    sharing.shareFile = shareInto();
    sharing.shareDirectory = documents.path();
    runTask(runJournalEntryAction(context, journal, entry("a"), JournalEntryAction::share, sharing));
    ASSERT_EQ(shared.size(), 1);
    EXPECT_EQ(shared.first().name, QStringLiteral("sermon.pdf"));
    EXPECT_EQ(shared.first().mimeType, QStringLiteral("application/pdf"));
    QFile pdf(shared.first().path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // Reads the header to show that the written data is a PDF and not just named like one.
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
}

TEST_F(JournalScreenTest, ALockedCardShowsOnlyItsDateKindAndLock)
{
    JournalEntry locked = add("l", JournalEntryKind::youtube, QStringLiteral("hidden"));
    locked.locked = true;
    locked.pinned = true;
    locked.label = QStringLiteral("Private");
    // A video link could give the card a still; a locked card must not show it, nor the title or
    // the label set above.
    locked.sourceUrl = QStringLiteral("https://youtu.be/dQw4w9WgXcQ");
    runTask(journal.updateEntry(locked));
    JournalEntry working = add("p", JournalEntryKind::uploadAudio, QStringLiteral("upload"));
    working.status = JournalIngestStatus::processing;
    runTask(journal.updateEntry(working));
    JournalEntry failed = add("f", JournalEntryKind::note, QStringLiteral("failed"));
    failed.status = JournalIngestStatus::failed;
    failed.label = QStringLiteral("  ");
    runTask(journal.updateEntry(failed));
    JournalScreen *screen = open();
    // Looked up by id, so the checks do not depend on how the grid orders the cards.
    QHash<QString, JournalEntryCard *> cards;
    for (JournalEntryCard *card : screen->grid()->cards()) {
        cards.insert(card->entry().id, card);
    }
    EXPECT_FALSE(cards["l"]->showsTitle());
    EXPECT_FALSE(cards["l"]->thumbnail());
    EXPECT_EQ(cards["l"]->chipTexts(), QStringList{"Video"});
    EXPECT_TRUE(cards["p"]->showsSpinner());
    EXPECT_EQ(cards["p"]->statusLine(), QStringLiteral("Summarizing…"));
    EXPECT_EQ(cards["f"]->statusLine(), QStringLiteral("Failed — tap to retry"));
    // A blank label still gets its chip, spaces and all: trimming happens when the label dialog
    // saves, not when the card is drawn.
    EXPECT_EQ(cards["f"]->chipTexts(), (QStringList{"Note", "  "}));
}

TEST_F(JournalScreenTest, APageBehindAnotherTabCatchesUpWithTheStoreWhenShownAgain)
{
    add("n1", JournalEntryKind::note, QStringLiteral("grace notes"));
    JournalScreen *screen = open();
    EXPECT_EQ(cardTitles(screen), (QStringList{"grace notes"}));

    screen->hide();
    add("n2", JournalEntryKind::note, QStringLiteral("sunday sermon"));
    pumpFrame();
    EXPECT_EQ(cardTitles(screen), (QStringList{"grace notes"})) << "a hidden page measures nothing";

    // No frame is pumped after this: the page has to catch up within show() itself, or the old
    // cards would be visible for a moment.
    screen->show();
    EXPECT_EQ(cardTitles(screen), (QStringList{"sunday sermon", "grace notes"}));
    // Each card is measured at the one width its column has.
    const JournalEntryCard *card = screen->grid()->cards().first();
    EXPECT_EQ(screen->grid()->sizeHint().width(), screen->grid()->width());
    // A card measured at another width would have a height that cuts its text or leaves a gap.
    EXPECT_EQ(card->height(), card->heightForWidth(card->width()));
}
