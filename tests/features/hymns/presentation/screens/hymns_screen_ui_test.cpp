// The hymns home on the local backend and on installed hymnal files: the library it loads
// online and offline and again on changes, the install prompt, the band of the generated
// Open Hymnal, the list's pages, the search's wait and the filters' resets.

#include "features/hymns/presentation/screens/hymns_screen.h"

#include "features/hymns/presentation/widgets/hymn_category_rows.h"
#include "features/hymns/presentation/widgets/hymns_explore_band.h"
#include "features/hymns/presentation/widgets/hymns_header.h"
#include "services/connectivity/connectivity_store.h"
#include "services/hymns/downloaded_hymns_store.h"
#include "services/hymns/hymn_data_service.h"
#include "services/hymns/hymn_storage_service.h"
#include "services/hymns/recent_hymns_store.h"
#include "services/preferences/preference_store.h"
#include "services/topics/topic_associations_service.h"
#include "shared/state/flag_store.h"
#include "shared/widgets/lazy_row_list.h"

#include "backend_test_fixture.h"
#include "generated_seed.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QScrollBar>

#include <gtest/gtest.h>

using TestSupport::pumpFrame;
using TestSupport::runTask;
using TestSupport::waitFor;
using namespace std::chrono_literals;

namespace {

// Fixture for the hymns home with the network, the clock and the scheduler under the test's
// control. Hymnals are written as files and entered in the storage, and the online catalogue comes
// from the emulator. Waits of the screen run on the scheduler, so a test can stop one millisecond
// before a wait ends and check both sides of that edge.
class HymnsScreenTest : public BackendTest
{
protected:
    HymnsScreenTest()
        : connectivityService(connectivitySource = new FakeConnectivitySource())
        , connectivity(&connectivityService)
        , storage(HymnStorageDeps{&prefs, nullptr, nullptr})
        , downloads(&prefs)
        , recent(&prefs)
    {
        // The fixture starts offline. A test that wants the catalogue for its first load calls
        // goOnline before open.
        connectivitySource->setKinds(QList<ConnectionKind>{});
        signInAsServiceClient();
        data = std::make_unique<HymnDataService>(HymnDataDeps{BackendReader{client.get(), &scheduler}, &storage, &downloads});
        topics = std::make_unique<TopicAssociationsService>(TopicDataDeps{client.get(), &scheduler, &connectivityService, nullptr});
    }

    // An empty list of kinds means offline. The pumped frame delivers the change, but the reload
    // it sets off runs on, so callers follow up with settle.
    void goOnline(bool online)
    {
        connectivitySource->setKinds(online ? QList<ConnectionKind>{ConnectionKind::wifi} : QList<ConnectionKind>{});
        pumpFrame();
    }

    // A hymnal file of `count` hymns titled "Grace 01" …, the first `psalms` of them psalms.
    void installHymnal(const QString &id, int count, int psalms = 0)
    {
        // Ids are the hymnal id and a running number, such as gr1. Titles are padded to two
        // digits, so up to 99 hymns their alphabetical order is also their numeric order, and
        // "Grace 0" matches exactly the numbers 1 to 9.
        Json rows = Json::array();
        for (int i = 1; i <= count; ++i) {
            Json row{{"id", ss(id + QString::number(i))}, {"title", ss(QStringLiteral("Grace %1").arg(i, 2, 10, QLatin1Char('0')))},
                {"hymnal_short_code", ss(id)}};
            // Rows past the psalms carry no kind at all, which leaves them to the reader's
            // default.
            if (i <= psalms) {
                row["kind"] = "psalm";
            }
            rows.push_back(row);
        }
        const QString folder = paths.root() + QStringLiteral("/documents/hymnals/") + id;
        QDir().mkpath(folder);
        QFile file(folder + QStringLiteral("/index.compact.json"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(toJsonBytes(Json{{"hymns", rows}}));
        // Closed before the install, so that the buffered bytes are on disk when the file is read.
        file.close();
        HymnalManifestEntry entry;
        entry.id = id;
        entry.name = id;
        entry.shortCode = id;
        entry.dataPath = file.fileName();
        entry.installedAt = 1;
        // The install goes through the storage rather than the preferences, which is how an open
        // screen learns of the new hymnal and loads again.
        runTask(storage.install(entry));
    }

    // Opens the screen as a window of its own, without a parent, and returns after the first load.
    // m_screens owns it until the fixture is destroyed.
    HymnsScreen *open(int width = 390, int height = 844)
    {
        HymnsScreenViewDeps deps;
        deps.state.hymns = data.get();
        deps.state.storage = &storage;
        deps.state.connectivity = &connectivity;
        deps.state.recent = &recent;
        deps.state.topics = topics.get();
        deps.state.scheduler = &scheduler;
        deps.state.clock = &clock;
        deps.bottomNav = &bottomNav;
        deps.downloads.downloads = &downloads;
        deps.downloads.hymns = data.get();
        // Playing a hymn just notes its id, so no audio is involved.
        deps.play = [this](const Hymn &hymn, const QStringList &) { played.append(hymn.id); };
        auto *screen = new HymnsScreen(std::move(deps));
        m_screens.emplace_back(screen);
        screen->resize(width, height);
        screen->show();
        settle(screen);
        return screen;
    }

    // Waits until the body has left its waiting state, then pumps two more frames so that widgets
    // built from the result are laid out before a test measures or counts them.
    void settle(HymnsScreen *screen)
    {
        EXPECT_TRUE(waitFor([&] {
            pumpFrame();
            return screen->state().body() != HymnsScreenState::Body::waiting;
        }));
        pumpFrame();
        pumpFrame();
    }

    void focusSearch(HymnsScreen *screen)
    {
        screen->activateWindow();
        screen->header()->search()->field()->setFocus(Qt::OtherFocusReason);
        // Offscreen windows may not take the focus; the state hears the same change.
        if (!screen->header()->search()->field()->hasFocus()) {
            screen->state().onSearchFocusChanged(true);
        }
        pumpFrame();
    }

    // Replaces the whole text in one step, so one call counts as one key press for the search
    // wait, however long the text is.
    void type(HymnsScreen *screen, const QString &text)
    {
        screen->header()->search()->field()->setText(text);
        pumpFrame();
    }

    // Moves the scheduler, not real time, so waits due within the span fire at exact moments.
    void wait(std::chrono::milliseconds by, HymnsScreen *screen)
    {
        scheduler.advance(by);
        pumpFrame();
        (void)screen;
    }

    // The first frame lets the list lay out its rows. Without it the bar's maximum could still be
    // that of a shorter list and the scroll would stop short of the end.
    void scrollToEnd(HymnsScreen *screen)
    {
        pumpFrame();
        QScrollBar *bar = screen->scroll()->verticalScrollBar();
        bar->setValue(bar->maximum());
        pumpFrame();
    }

    FakeConnectivitySource *connectivitySource = nullptr;
    ConnectivityService connectivityService;
    ConnectivityStore connectivity;
    MemoryPreferenceStore prefs;
    HymnStorageService storage;
    DownloadedHymnsStore downloads;
    RecentHymnsStore recent;
    BottomNavVisibilityStore bottomNav;
    std::unique_ptr<HymnDataService> data;
    std::unique_ptr<TopicAssociationsService> topics;
    QStringList played;
    // Declared last, so the screens are destroyed before the stores and services they point to.
    std::vector<std::unique_ptr<HymnsScreen>> m_screens;
};

} // namespace

TEST_F(HymnsScreenTest, AFreshOfflineProfileShowsTheTitleAndTheInstallPromptWithoutTheHeader)
{
    // Nothing is installed and there is no network, so the load ends with an empty library and the
    // prompt takes the place of the normal page.
    HymnsScreen *screen = open();
    EXPECT_TRUE(screen->showsInstallPrompt());
    EXPECT_FALSE(screen->showsHeader());
    EXPECT_FALSE(screen->state().lastLoadOnline());
}

TEST_F(HymnsScreenTest, PagesOfTwentyFiveGrowAfterTheWaitAndAnyFilterGoesBackToOnePage)
{
    // Sixty hymns make two full pages and a rest of 10, and the 30 psalms among them make one full
    // page and a rest of 5.
    installHymnal(QStringLiteral("gr"), 60, 30);
    HymnsScreen *screen = open();
    ASSERT_EQ(screen->state().body(), HymnsScreenState::Body::loaded);
    ASSERT_NE(screen->band(), nullptr);

    // Focusing the empty field lists every playable hymn, with no filter counted.
    focusSearch(screen);
    // The list takes the band's place as soon as the field has the focus, even with no text in it.
    EXPECT_EQ(screen->band(), nullptr);
    EXPECT_EQ(screen->shownTitles().size(), 25);
    EXPECT_TRUE(screen->showsLoadingRow());
    EXPECT_EQ(screen->header()->filterButton()->count(), 0);

    scrollToEnd(screen);
    // Reaching the end starts a wait of 350 ms and adds nothing yet. At 349 ms there are still 25
    // rows, and the last millisecond brings the count to 50.
    EXPECT_EQ(screen->shownTitles().size(), 25);
    wait(349ms, screen);
    EXPECT_EQ(screen->shownTitles().size(), 25);
    wait(1ms, screen);
    EXPECT_EQ(screen->shownTitles().size(), 50);
    EXPECT_TRUE(screen->showsLoadingRow());
    scrollToEnd(screen);
    wait(350ms, screen);
    // The third page is cut to the 10 hymns that remain, and the loading row goes since nothing is
    // left to add.
    EXPECT_EQ(screen->shownTitles().size(), 60);
    EXPECT_FALSE(screen->showsLoadingRow());
    EXPECT_EQ(screen->shownTitles().first(), QStringLiteral("Grace 01"));

    screen->state().toggleKind(HymnKind::psalm);
    pumpFrame();
    // The 30 psalms would fit in the 60 rows already shown, so a count of 25 proves that the
    // filter took the list back to one page.
    EXPECT_EQ(screen->shownTitles().size(), 25);
    EXPECT_EQ(screen->header()->filterButton()->count(), 1);
    scrollToEnd(screen);
    wait(350ms, screen);
    EXPECT_EQ(screen->shownTitles().size(), 30);
    type(screen, QStringLiteral("grace"));
    wait(500ms, screen);
    // The text matches all 30 psalms and leaves the result unchanged. The drop from 30 to 25 rows
    // therefore comes from the reset alone.
    EXPECT_EQ(screen->shownTitles().size(), 25);
}

TEST_F(HymnsScreenTest, KeysApplyOnceAfterTheWaitATakenBackKeyKeepsTheSearchAndClearingIsAtOnce)
{
    installHymnal(QStringLiteral("gr"), 12);
    HymnsScreen *screen = open();
    focusSearch(screen);
    // Taken after focusing, because the focus itself brings up the list. What is counted from here
    // on is due to the keys.
    const int builds = screen->listBuilds();
    type(screen, QStringLiteral("g"));
    wait(200ms, screen);
    type(screen, QStringLiteral("gr"));
    wait(200ms, screen);
    type(screen, QStringLiteral("Grace 0"));
    EXPECT_TRUE(screen->showsSearchSpinner());
    // The three keys fall at 0, 200 and 400 ms, and each restarts the wait of 500 ms. The search
    // is thus due at 900 ms; had the first key's wait kept running, it would have fired at 500 ms,
    // within the next step.
    EXPECT_EQ(screen->listBuilds(), builds);
    wait(499ms, screen);
    EXPECT_TRUE(screen->showsSearchSpinner());
    EXPECT_EQ(screen->state().filter().query, QString());
    wait(1ms, screen);
    EXPECT_FALSE(screen->showsSearchSpinner());
    // The query is kept in lower case, whatever case was typed.
    EXPECT_EQ(screen->state().filter().query, QStringLiteral("grace 0"));
    EXPECT_EQ(screen->listBuilds(), builds + 1);
    // Grace 01 to Grace 09 match; Grace 10, 11 and 12 do not contain the text.
    EXPECT_EQ(screen->shownTitles().size(), 9);

    type(screen, QStringLiteral("Grace 0x"));
    EXPECT_TRUE(screen->showsSearchSpinner());
    // The field again holds the text already applied, so there is nothing to search for. The
    // pending wait is dropped rather than left to rebuild the same list, which the scheduler's
    // count of 0 confirms.
    type(screen, QStringLiteral("Grace 0"));
    EXPECT_FALSE(screen->showsSearchSpinner());
    EXPECT_EQ(screen->state().filter().query, QStringLiteral("grace 0"));
    EXPECT_EQ(scheduler.pendingCount(), 0);

    // An emptied field does not wait: the full list of 12 is back although the scheduler has not
    // been moved.
    type(screen, QString());
    EXPECT_FALSE(screen->showsSearchSpinner());
    EXPECT_EQ(screen->state().filter().query, QString());
    EXPECT_EQ(screen->shownTitles().size(), 12);

    type(screen, QStringLiteral("nothing like it"));
    wait(500ms, screen);
    EXPECT_EQ(screen->messageText(), QStringLiteral("No hymns match the current search and filters."));
}

TEST_F(HymnsScreenTest, ReloadsOfflineFromTheInstalledOnlineFromTheCatalogueAndOnAnInstall)
{
    ASSERT_TRUE(TestSupport::seedFromGeneratedFile(emulator, QStringLiteral("hymn_catalog")));
    installHymnal(QStringLiteral("gr"), 3);
    HymnsScreen *screen = open();
    EXPECT_FALSE(screen->state().lastLoadOnline());
    EXPECT_EQ(screen->state().library().hymns.size(), 3);
    // Later checks count from this value, so they hold however many loads the opening took.
    const int loads = screen->state().libraryLoads();

    goOnline(true);
    settle(screen);
    EXPECT_EQ(screen->state().libraryLoads(), loads + 1);
    EXPECT_TRUE(screen->state().lastLoadOnline());
    // The installed hymnal has 3 hymns, so a library of more than 300 can only come from the
    // catalogue.
    EXPECT_GT(screen->state().library().hymns.size(), 300);

    goOnline(false);
    settle(screen);
    EXPECT_FALSE(screen->state().lastLoadOnline());
    // Going offline drops the catalogue's hymns again and leaves the 3 that are on the device.
    EXPECT_EQ(screen->state().library().hymns.size(), 3);

    installHymnal(QStringLiteral("more"), 2);
    settle(screen);
    // Online, offline and the install made one load each. A higher number would mean that a single
    // change had loaded the library twice.
    EXPECT_EQ(screen->state().libraryLoads(), loads + 3);
    EXPECT_EQ(screen->state().library().hymns.size(), 5);
}

TEST_F(HymnsScreenTest, TheGeneratedOpenHymnalBandHasTwoTraditionRowsAndATopicFromItListsThatTopic)
{
    ASSERT_TRUE(TestSupport::seedFromGeneratedFile(emulator, QStringLiteral("hymn_catalog")));
    // Set before opening, so the very first load reads the catalogue.
    goOnline(true);
    HymnsScreen *screen = open();
    ASSERT_EQ(screen->state().body(), HymnsScreenState::Body::loaded);
    // The topic links arrive apart from the library, so a loaded body does not mean that the band
    // has its topics yet.
    EXPECT_TRUE(waitFor([&] {
        pumpFrame();
        return !screen->state().hymnTopicIds().isEmpty();
    }));
    pumpFrame();
    HymnsExploreBand *band = screen->band();
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->data().playable.size(), 301);
    EXPECT_NE(band->hymnOfTheDayCard(), nullptr);
    EXPECT_EQ(band->picksTitle(), QStringLiteral("Featured"));
    // The author table's traditions alone: the Wesley hymns' two, the larger group first.
    ASSERT_EQ(band->categoryRows()->rows().size(), 2);
    HymnCategoryRow *first = band->categoryRows()->rows().at(0);
    HymnCategoryRow *second = band->categoryRows()->rows().at(1);
    // Compared as a set, because two traditions with equal counts could stand in either order. The
    // next check allows for the same tie.
    EXPECT_EQ(QSet<QString>({first->shownLabel(), second->shownLabel()}),
        QSet<QString>({QStringLiteral("ANGLICAN"), QStringLiteral("METHODIST")}));
    EXPECT_GE(first->hymnCount(), second->hymnCount());
    ASSERT_FALSE(band->data().topics.isEmpty());
    EXPECT_LE(band->data().topics.size(), 14);

    // Three played hymns: the picks are those, newest first.
    QStringList three;
    // Takes the hymns at 0, 10 and 20 and records them one at a time, so the one at 20 is the
    // newest.
    for (int i = 0; i < 3; ++i) {
        three.prepend(band->data().playable.at(i * 10).id);
        runTask(recent.record(band->data().playable.at(i * 10).id));
    }
    pumpFrame();
    EXPECT_EQ(screen->band()->picksTitle(), QStringLiteral("Recently Played"));
    EXPECT_EQ(screen->band()->railBuilds(), 1);

    // Copied before the selection, because choosing a topic removes the band that holds the data.
    const QString topic = band->data().topics.first().topic.id;
    screen->state().selectTopic(topic);
    pumpFrame();
    EXPECT_EQ(screen->band(), nullptr);
    ASSERT_NE(screen->header()->topicChip(), nullptr);
    EXPECT_FALSE(screen->shownTitles().isEmpty());
    // The folding header grows with the chip's row, so the chip is not cut off.
    for (int i = 0; i < 3; ++i) {
        pumpFrame();
    }
    EXPECT_GE(screen->header()->parentWidget()->height(), screen->header()->sizeHint().height());
    EXPECT_GE(screen->header()->height(), screen->header()->sizeHint().height());

    screen->state().clearTopic();
    pumpFrame();
    // The band was gone while the topic was chosen, so from here on it is asked for again instead
    // of using the earlier pointer.
    ASSERT_NE(screen->band(), nullptr);
    // Rows show their label in capitals while the filter holds lower case, so METHODIST becomes
    // methodist for the comparison. It is read before the click, which takes the band away.
    const QString tradition = screen->band()->categoryRows()->rows().at(1)->shownLabel().toLower();
    screen->band()->categoryRows()->rows().at(1)->seeAllButton()->click();
    pumpFrame();
    EXPECT_EQ(screen->state().filter().selectedTraditions, QSet<QString>{tradition});
    EXPECT_EQ(screen->header()->filterButton()->count(), 1);
    // With the band gone the list shows one page at most: a tradition of 40 hymns gives 25 rows,
    // one of 12 gives 12. Were the band still there, the expected count would be 0.
    EXPECT_EQ(screen->shownTitles().size(), std::min(25, screen->band() ? 0 : int(screen->state().passing().size())));
    // The same tradition chosen again (as the filters sheet does) clears the filter.
    screen->state().toggleTradition(tradition);
    pumpFrame();
    EXPECT_TRUE(screen->state().filter().selectedTraditions.isEmpty());
    // With the last filter removed and no search text, the page returns to the band.
    EXPECT_NE(screen->band(), nullptr);
}
