/*
 * Checks the parts of the About page that cite the library's sources, first with a record made by
 * hand and then over catalogues served by a local backend. In AboutLibrarySourcesTest a load waits
 * on a promise, so a test can look at the loading text, settle the promise, and wait for the view
 * to change. Opened links go to a list instead of a browser. AboutOnEmulatorTest seeds catalogue
 * tables and runs loadLibraryCitations() on them, so that a row passes from table to catalogue
 * service to provider to page.
 */
#include "features/bible/presentation/widgets/reader_chrome/about_library_sources.h"

#include "backend_test_fixture.h"
#include "bootstrap/feature_views.h"
#include "config/edition_sources.h"
#include "features/letters/presentation/screens/drawer_about_screen.h"
#include "services/backend/bounded_select.h"
#include "services/commentary/commentary_catalog_service.h"
#include "services/connectivity/connectivity_service.h"
#include "services/hymns/hymn_collection_catalog_service.h"
#include "services/hymns/hymn_storage_service.h"
#include "services/letters/letter_collection_catalog_service.h"
#include "services/letters/letter_storage_service.h"
#include "services/preferences/preference_store.h"
#include "services/storage/commentary_storage_service.h"
#include "shared/platform/external_link.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/navigator_test_page.h"
#include "test_support.h"
#include "theme/color_conversion.h"
#include "ui_test_support.h"
#include "utils/async.h"
#include "utils/errors.h"

#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using TestSupport::pumpFrame;
using TestSupport::waitFor;

namespace {

// A small record with the cases the view tells apart: a row with a link, a row with no link whose
// detail is the pending placeholder, and a shelf that has a note but no rows. The shelves are the
// same whether or not the record is complete; only the flag differs.
LibraryCitations aboutRecord(bool complete)
{
    LibraryCitations record;
    record.complete = complete;
    record.shelves = {
        {"Commentaries", std::nullopt,
            {{"henry", "Matthew Henry", QStringLiteral("1706"), "An Exposition of the Old and New Testament",
                 QStringLiteral("https://www.ccel.org/ccel/henry/mhc.html")},
                {"gill", "John Gill", std::nullopt, kLibraryCitationPending, std::nullopt}}},
        {"Hymnals", QStringLiteral("A note."), {}},
    };
    return record;
}

class AboutLibrarySourcesTest : public ::testing::Test
{
protected:
    // The opener's first function accepts any address and its second records it and reports
    // success, so a click leaves a trace in `opened` and starts no browser. It captures this and
    // stays in place as long as the fixture.
    AboutLibrarySourcesTest()
        : opener(ExternalLinkOpener{[](const QUrl &) { return true; },
            [this](const QUrl &url) {
                opened.append(url);
                return true;
            }})
    {
        window.resize(420, 900);
        new QVBoxLayout(&window);
        window.show();
    }

    // Stands for the load behind the provider. The future is taken from the promise `pending`
    // holds when the load starts, so a test can put in a new promise for a second load. False
    // makes it throw, which is the failed load.
    Task<LibraryCitations> answer()
    {
        const SharedFuture<bool> gate = pending.future();
        const bool ok = co_await gate;
        if (!ok) {
            throw StateError(QStringLiteral("catalogue read failed"));
        }
        // `complete` is read after the wait, so a test may change it up to the moment it settles
        // the promise.
        co_return aboutRecord(complete);
    }

    // The window's layout takes over the view, and one frame is pumped before it is returned.
    // Earlier views stay in the window, so the tests search from the returned view and not from
    // the window.
    AboutLibrarySources *add(LibraryCitationsProvider &provider)
    {
        auto *view = new AboutLibrarySources(&provider);
        window.layout()->addWidget(view);
        pumpFrame();
        return view;
    }

    static QStringList shelfTitles(QWidget *view)
    {
        QStringList titles;
        // Picks the labels by object name, so row titles and the status text are left out.
        for (QLabel *label : view->findChildren<QLabel *>(QStringLiteral("AboutShelfTitle"))) {
            titles.append(label->text());
        }
        return titles;
    }

    QWidget window;
    // Declared before the opener that appends to it, so the list is built first and destroyed
    // last.
    QList<QUrl> opened;
    ScopedExternalLinkOpener opener;
    Promise<bool> pending;
    bool complete = true;
    // Shared by the views of one test. That is what lets a second view show the kept record, or
    // ask again after a failure.
    LibraryCitationsProvider provider{[this] { return answer(); }};
};

} // namespace

TEST_F(AboutLibrarySourcesTest, TheRecordShowsItsShelvesAndOnlyLinkedRowsOpen)
{
    AboutLibrarySources *view = add(provider);
    EXPECT_EQ(view->titleLabel()->text(), "Library Editions");
    // The promise is not settled yet, so the load is certain to be still waiting here.
    EXPECT_EQ(view->statusText(), "Loading the citation record…");
    pending.setValue(true);
    // An empty status is the sign of a complete record; a failed or partial one leaves a sentence
    // there.
    ASSERT_TRUE(waitFor([&] { return view->statusText().isEmpty(); }));

    // An empty shelf leaves not even its title.
    EXPECT_EQ(shelfTitles(view), QStringList{"Commentaries"});
    const QList<AboutLibrarySourceRow *> rows = view->findChildren<AboutLibrarySourceRow *>();
    // Must stop the test when it fails, because rows[0] and rows[1] are used below.
    ASSERT_EQ(rows.size(), 2);
    auto colourOf = [](AboutSourceRow *row) { return row->findChild<QLabel *>("AboutSourceTitle")->palette().color(QPalette::WindowText); };
    EXPECT_TRUE(rows[0]->linked());
    EXPECT_EQ(colourOf(rows[0]), toQColor(AppColors::primary()));
    EXPECT_FALSE(rows[1]->linked());
    EXPECT_EQ(colourOf(rows[1]), toQColor(AppColors::text()));
    EXPECT_TRUE(rows[1]->findChild<QLabel *>("AboutSourceDetail")->font().italic()) << "the pending placeholder";
    EXPECT_FALSE(rows[0]->findChild<QLabel *>("AboutSourceDetail")->font().italic());

    // The row without a link is clicked first, while the list is still empty, so anything it
    // opened would show at once.
    TestSupport::click(rows[1], QPointF(20, 8));
    pumpFrame();
    EXPECT_TRUE(opened.isEmpty());
    TestSupport::click(rows[0], QPointF(20, 8));
    ASSERT_TRUE(waitFor([&] { return opened.size() == 1; }));
    EXPECT_EQ(opened[0], QUrl("https://www.ccel.org/ccel/henry/mhc.html"));

    // Opened again, the kept record shows at once.
    AboutLibrarySources *again = add(provider);
    // Nothing is waited for here: the shelf has to be there after the one frame that add() pumps.
    EXPECT_EQ(shelfTitles(again), QStringList{"Commentaries"});
}

TEST_F(AboutLibrarySourcesTest, AFailureSaysToReopenAndAPartialRecordSaysItIsOffline)
{
    AboutLibrarySources *view = add(provider);
    pending.setValue(false);
    ASSERT_TRUE(waitFor([&] { return view->statusText() == "The citation record could not be loaded. Reopen About to try again."; }));
    EXPECT_TRUE(view->findChildren<AboutLibrarySourceRow *>().isEmpty());

    // A settled promise cannot be used again. The new one has to be in place before add(), because
    // the second load takes its future from it; with the old one it would fail at once and never
    // show the loading text.
    pending = Promise<bool>();
    complete = false;
    AboutLibrarySources *reopened = add(provider);
    EXPECT_EQ(reopened->statusText(), "Loading the citation record…");
    pending.setValue(true);
    ASSERT_TRUE(waitFor([&] {
        return reopened->statusText()
            == "Offline — showing the editions installed on this device. Connect to list every edition in the catalog.";
    }));
    // A partial record still shows its rows; the offline sentence is added to them and does not
    // replace them.
    EXPECT_EQ(reopened->findChildren<AboutLibrarySourceRow *>().size(), 2);
}

TEST_F(AboutLibrarySourcesTest, TheEditionsSectionListsTheTableAndTheConsensusLinkNamesItsHost)
{
    auto *editions = new AboutTextualEditions;
    window.layout()->addWidget(editions);
    pumpFrame();
    EXPECT_EQ(editions->titleLabel()->text(), "Textual Editions & Readings");
    const QList<AboutSourceRow *> rows = editions->findChildren<AboutSourceRow *>("EditionSourceRow");
    ASSERT_EQ(rows.size(), editionSources().size());
    EXPECT_EQ(rows[0]->lines().title, editionSources()[0].title);
    // Compares addresses: the lookup returns the table's own entry and not a copy, and null for a
    // key it does not find.
    EXPECT_EQ(editionSourceFor("SBLGNT"), &editionSources()[0]);
    EXPECT_EQ(editionSourceFor("byz"), nullptr);

    const struct
    {
        const char *address;
        const char *host;
    } cases[] = {
        {"https://www.ccel.org/ccel/henry/mhc.html", "ccel.org"},
        {"https://archive.org/details/x", "archive.org"},
        {"https://wwwx.example.org/", "wwwx.example.org"},
    };
    for (const auto &c : cases) {
        ConsensusSourceLink link{QUrl(QString::fromUtf8(c.address))};
        EXPECT_EQ(link.hostLabel(), QString::fromUtf8(c.host)) << c.address;
        EXPECT_EQ(link.accessibleName(), "Open the source at " + QString::fromUtf8(c.host));
    }
    // On the heap, unlike the links in the loop, because the window takes ownership of it through
    // the layout.
    auto *link = new ConsensusSourceLink(QUrl("https://www.ccel.org/ccel/henry/mhc.html"));
    window.layout()->addWidget(link);
    pumpFrame();
    link->click();
    // The fixture is new for each test, so a size of 1 means this click and nothing else.
    ASSERT_TRUE(waitFor([&] { return opened.size() == 1; }));
    TestSupport::saveGrab(TestSupport::renderWidget(&window), "about_textual_editions");
}

namespace {

// The About page's sections over the catalogues the local backend serves.
class AboutOnEmulatorTest : public BackendTest
{
protected:
    // Fills the tables before any service exists. Henry has a source and an address for it while
    // Gill has neither, so both kinds of row are present. The data addresses are on the reserved
    // .invalid domain, which does not resolve: the catalogue rows are read, not the works behind
    // them.
    AboutOnEmulatorTest()
    {
        installFeatureViews();
        PreferenceStore::setInstance(&prefs);
        client = makeClient(secrets);
        emulator.seed("commentary_catalog",
            Json{{"id", "henry"}, {"author", "Matthew Henry"}, {"category", "Puritan"}, {"period", "1662–1714"},
                {"source", "An Exposition of the Old and New Testament (1828 edition)"},
                {"source_url", "https://www.ccel.org/ccel/henry/mhc.html"}, {"data_url", "https://example.invalid/henry.json"}});
        emulator.seed("commentary_catalog",
            Json{{"id", "gill"}, {"author", "John Gill"}, {"category", "Baptist"}, {"data_url", "https://example.invalid/gill.json"}});
        emulator.seed("letter_collection_catalog",
            Json{{"id", "rutherford"}, {"author", "Samuel Rutherford"}, {"period", "1600–1661"},
                {"source", "Letters of Samuel Rutherford, ed. Andrew A. Bonar (1891)"},
                {"source_url", "https://archive.org/details/lettersofsamuelr00ruth"},
                {"data_url", "https://example.invalid/rutherford.json"}});
        emulator.seed("hymnal_catalog",
            Json{{"id", "open-hymnal"}, {"name", "Open Hymnal"}, {"short_code", "OH"}, {"tradition", "Protestant"},
                {"year_published", 2014}, {"hymn_count", 305}, {"data_url", "https://example.invalid/oh.json"}});
        emulator.seed("bible_audio_catalog",
            Json{{"id", "web-public"}, {"translation", "web"}, {"name", "World English Bible — Audio"}, {"license", "Public domain"},
                {"base_url", "https://example.invalid/web/"}});
    }

    // The body runs before the members are destroyed, so the shared instance is cleared while
    // prefs still exists. Without this it would point at a dead object once the test ends.
    ~AboutOnEmulatorTest() override { PreferenceStore::setInstance(nullptr); }

    MemoryPreferenceStore prefs;
    std::unique_ptr<SupabaseClient> client;
};

} // namespace

TEST_F(AboutOnEmulatorTest, TheTwoSectionsShowTheCataloguesOfTheLocalBackend)
{
    // The reader holds bare pointers to the client and scheduler of the fixture, which outlive
    // this test body.
    const BackendReader reader{client.get(), &scheduler};
    FakeConnectivitySource *source = new FakeConnectivitySource();
    ConnectivityService connectivity{source};
    // The storage services come before the catalogue services because the latter are given their
    // addresses.
    CommentaryStorageService commentaries(CommentaryStorageDeps{&prefs, nullptr, nullptr, {}});
    LetterStorageService letters(LetterStorageDeps{&prefs, nullptr, nullptr});
    HymnStorageService hymnals(HymnStorageDeps{&prefs, nullptr, nullptr});
    CommentaryCatalogService commentaryCatalog(CommentaryCatalogDeps{reader, &connectivity, &commentaries, &clock});
    LetterCollectionCatalogService letterCatalog(LetterCollectionCatalogDeps{reader, &letters, &clock});
    HymnCollectionCatalogDeps hymnDeps;
    hymnDeps.backend = reader;
    hymnDeps.storage = &hymnals;
    hymnDeps.connectivity = &connectivity;
    hymnDeps.prefs = &prefs;
    hymnDeps.clock = &clock;
    HymnCollectionCatalogService hymnalCatalog(hymnDeps);

    // The functions below capture the services by reference, so the services must live as long as
    // a load can run. They are declared earlier in the same scope, so they go after the provider
    // does.
    LibraryCitationReaders readers;
    readers.backendConfigured = [] { return true; };
    readers.commentaryCatalog = [&] { return commentaryCatalog.fetchCatalog(); };
    readers.letterCatalog = [&] { return letterCatalog.fetchCatalog(); };
    readers.hymnalCatalog = [&] { return hymnalCatalog.fetchCatalog(); };
    readers.audioCatalog = [&]() -> Task<QList<BibleAudioCatalogEntry>> {
        // The outer lambda just calls this inner one and returns its task. The inner one is the
        // coroutine, and it takes the client as a parameter because parameters are kept in the
        // coroutine's frame, while captures would stay in this temporary lambda, which is gone
        // when the statement ends.
        return [](SupabaseClient *backend) -> Task<QList<BibleAudioCatalogEntry>> {
            PostgrestQuery query(QStringLiteral("bible_audio_catalog"));
            query.select(QStringLiteral("*"));
            const BackendReader audioReader{backend, nullptr};
            // The query and the reader are locals of the coroutine, so they stay alive while the
            // read started here is awaited.
            auto reading = audioReader.select(query, std::chrono::seconds(10));
            const QList<Json> rows = co_await reading;
            QList<BibleAudioCatalogEntry> entries;
            for (const Json &row : rows) {
                entries.append(BibleAudioCatalogEntry::fromJson(row));
            }
            co_return entries;
        }(client.get());
    };
    // Built like the audio reader: an inner coroutine without captures. The confessions come from
    // one entry made here and not from a seeded table.
    readers.confessions = []() -> Task<QList<ConfessionMeta>> {
        return []() -> Task<QList<ConfessionMeta>> {
            ConfessionMeta creed;
            creed.id = "nicene-creed";
            creed.title = "Nicene Creed";
            creed.source = "Philip Schaff, The Creeds of Christendom (1877)";
            creed.sourceUrl = "https://www.ccel.org/ccel/schaff/creeds1.html";
            co_return QList<ConfessionMeta>{creed};
        }();
    };
    readers.installedCommentaries = [&] { return commentaries.manifest(); };
    readers.installedLetters = [&] { return letters.manifest(); };
    readers.installedHymnals = [&] { return hymnals.manifest(); };
    // Holds a reference to readers, so their functions must all be set before a load starts, and
    // readers must outlive the provider.
    LibraryCitationsProvider provider([&readers] { return loadLibraryCitations(readers); });

    ScopedMotionPolicy motion{false};
    // 2,000 px high, so that much more of the page fits in one picture than in an ordinary window.
    NavigatorWindow root{QSize(460, 2000)};
    auto *about = new DrawerAboutScreen(&provider);
    new QVBoxLayout(root.page);
    root.page->layout()->setContentsMargins(0, 0, 0, 0);
    root.page->layout()->addWidget(about);
    auto *library = about->findChild<AboutLibrarySources *>();
    ASSERT_TRUE(library);
    // The rows appear once the record has loaded, and the record waits on several reads from the
    // backend, hence the long limit.
    ASSERT_TRUE(waitFor([&] { return !about->findChildren<AboutLibrarySourceRow *>().isEmpty(); }, std::chrono::seconds(15)));
    // An unread catalogue would make the record partial and leave the offline sentence here.
    EXPECT_EQ(library->statusText(), QString()) << "every catalogue was read";
    QStringList titles;
    for (QLabel *label : about->findChildren<QLabel *>(QStringLiteral("AboutShelfTitle"))) {
        titles.append(label->text());
    }
    // A shelf without rows shows no title, so each title also proves that its source gave at least
    // one entry. The first five match the readers set above; "Reference Works" matches none of
    // them.
    EXPECT_EQ(titles,
        (QStringList{"Commentaries", "Letters, Sermons & Treatises", "Confessions, Creeds & Catechisms", "Hymnals", "Bible Audio",
            "Reference Works"}));
    pumpFrame();
    TestSupport::saveGrab(TestSupport::renderWidget(&root.navigator), "about_library_sources");
    TestSupport::saveScreenGrab(&root.navigator, "about_library_sources");
}
