// "Pick a Hymn" over installed hymnal files: the debounced search over title, author and
// first line, the pages of 25 with their loading row, the empty texts, the reload when a
// hymnal is installed while the page is open, and the hymn a tap answers.

#include "shared/widgets/hymn_picker_screen.h"

#include "services/hymns/downloaded_hymns_store.h"
#include "services/hymns/hymn_data_service.h"
#include "services/hymns/hymn_storage_service.h"
#include "services/preferences/preference_store.h"
#include "shared/widgets/navigator_test_page.h"

#include "backend_test_fixture.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using TestSupport::pumpFrame;
using TestSupport::runTask;
using TestSupport::waitFor;
using namespace std::chrono_literals;

namespace {

// The data service gets an empty BackendReader, so the hymns on show come from the files a test
// installs. `m_pages` is declared last and so destroyed first, while the stores its pages point to
// still exist.
class HymnPickerScreenTest : public BackendTest
{
protected:
    HymnPickerScreenTest()
        : storage(HymnStorageDeps{&prefs, nullptr, nullptr})
        , downloads(&prefs)
        , data(HymnDataDeps{BackendReader{}, &storage, &downloads})
    { }

    // Writes the index file first and registers it second, because the manifest entry points at a
    // file that has to be readable once the install is announced. An open page reloads on that
    // announcement. The id also serves as name and short code.
    void installHymnal(const QString &id, const Json &rows)
    {
        const QString folder = paths.root() + QStringLiteral("/documents/hymnals/") + id;
        QDir().mkpath(folder);
        QFile file(folder + QStringLiteral("/index.compact.json"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(toJsonBytes(Json{{"hymns", rows}}));
        file.close();
        HymnalManifestEntry entry;
        entry.id = id;
        entry.name = id;
        entry.shortCode = id;
        entry.dataPath = file.fileName();
        entry.installedAt = 1;
        runTask(storage.install(entry));
    }

    // `count` hymns titled "Grace 01" … and `others` titled "Psalm 01" …
    static Json pickerRows(const QString &hymnal, int count, int others = 0)
    {
        Json rows = Json::array();
        // The numbering runs on across both groups: 60 and 10 give "Grace 01" to "Grace 60", then
        // "Psalm 61" to "Psalm 70". The hymnal's id starts each hymn's id, so two hymnals never
        // share one.
        for (int i = 1; i <= count + others; ++i) {
            const bool grace = i <= count;
            const QString title
                = QStringLiteral("%1 %2").arg(grace ? QStringLiteral("Grace") : QStringLiteral("Psalm")).arg(i, 2, 10, QLatin1Char('0'));
            rows.push_back(Json{{"id", ss(hymnal + QString::number(i))}, {"title", ss(title)}, {"hymnal_short_code", ss(hymnal)}});
        }
        return rows;
    }

    // The page runs on the test's scheduler, so its 350 ms waits pass only when a test advances
    // it. Loading is waited for in real time, and the fixture keeps the page until the test ends.
    HymnPickerScreen *open(const QString &caption = QStringLiteral("Pick a hymn to attach this verse to."))
    {
        auto *page = new HymnPickerScreen(caption, HymnPickerDeps{&data, &storage, &scheduler});
        page->resize(390, 844);
        page->show();
        m_pages.emplace_back(page);
        EXPECT_TRUE(waitFor([page] { return !page->loading(); }));
        pumpFrame();
        return page;
    }

    // Replaces the whole text in one change, so each call counts as one keystroke for the search
    // delay.
    void type(HymnPickerScreen *page, const QString &text)
    {
        page->searchField()->setText(text);
        pumpFrame();
    }

    void scrollToEnd(HymnPickerScreen *page)
    {
        // Rows added just before have to be laid out first, or maximum() would still be the old
        // end of the list.
        pumpFrame();
        QScrollBar *bar = page->list()->verticalScrollBar();
        bar->setValue(bar->maximum());
        pumpFrame();
    }

    MemoryPreferenceStore prefs;
    HymnStorageService storage;
    DownloadedHymnsStore downloads;
    HymnDataService data;
    std::vector<std::unique_ptr<HymnPickerScreen>> m_pages;
};

} // namespace

TEST_F(HymnPickerScreenTest, WithNoHymnalItSaysToInstallOneNotThatNothingMatches)
{
    HymnPickerScreen *page = open();
    EXPECT_EQ(page->emptyText(), kNoHymnalsInstalled);
    // With nothing installed there is nothing to search, so the field is hidden as well.
    EXPECT_FALSE(page->searchField()->isVisibleTo(page));
}

TEST_F(HymnPickerScreenTest, TheSearchAppliesOnce350MsAfterTheLastKeystrokeOverTitleAuthorAndFirstLine)
{
    installHymnal(QStringLiteral("oh"), Json::parse(R"([{"id":"a","title":"Amazing Grace","author":"John Newton","hymnal_short_code":"oh"},
                        {"id":"b","title":"Abide with Me","first_line":"Abide with me; fast falls the eventide","hymnal_short_code":"oh"},
                        {"id":"c","title":"Old Hundredth","meter":"Graces LM","hymnal_short_code":"oh"},
                        {"id":"d","title":"Graces Abound","hymnal_short_code":"oh"}])"));
    HymnPickerScreen *page = open();
    EXPECT_EQ(page->shownTitles().size(), 4);

    const int before = page->rebuilds();
    type(page, QStringLiteral("grace"));
    // The second text comes 200 ms after the first. Had the first timer kept running, it would
    // fire 150 ms into the next 349, so an unchanged count shows that each change restarts the
    // wait.
    scheduler.advance(200ms);
    type(page, QStringLiteral("graces"));
    scheduler.advance(349ms);
    EXPECT_EQ(page->rebuilds(), before) << "nothing applies within 350 ms of the last keystroke";
    scheduler.advance(1ms);
    EXPECT_EQ(page->rebuilds(), before + 1) << "the second text, once";
    EXPECT_EQ(page->query(), QStringLiteral("graces"));
    // The meter "Graces LM" is not searched.
    EXPECT_EQ(page->shownTitles(), QStringList{QStringLiteral("Graces Abound")});

    // Found through the author and in another case than the stored "Newton".
    type(page, QStringLiteral("NEWTON"));
    scheduler.advance(350ms);
    EXPECT_EQ(page->shownTitles(), QStringList{QStringLiteral("Amazing Grace")});
    type(page, QStringLiteral("eventide"));
    scheduler.advance(350ms);
    EXPECT_EQ(page->shownTitles(), QStringList{QStringLiteral("Abide with Me")});
    // A text of spaces counts as no query, so all four hymns return instead of an empty result.
    type(page, QStringLiteral("   "));
    scheduler.advance(350ms);
    EXPECT_EQ(page->query(), QString());
    EXPECT_EQ(page->shownTitles().size(), 4);
    // "lm" occurs only in a meter, so nothing matches. As a hymnal is installed, the text speaks
    // of the filter and not of installing one.
    type(page, QStringLiteral("lm"));
    scheduler.advance(350ms);
    EXPECT_EQ(page->emptyText(), kNoHymnsMatchFilter);
}

TEST_F(HymnPickerScreenTest, SixtyMatchesShowTwentyFiveAndALoadingRowThenFiftyThenSixty)
{
    // Seventy hymns with ten that do not match: a page that ignored the query would go on to 70
    // instead of stopping at 60.
    installHymnal(QStringLiteral("oh"), pickerRows(QStringLiteral("oh"), 60, 10));
    HymnPickerScreen *page = open();
    type(page, QStringLiteral("grace"));
    scheduler.advance(350ms);
    EXPECT_EQ(page->shownTitles().size(), 25);
    EXPECT_TRUE(page->showsLoadingRow());

    scrollToEnd(page);
    EXPECT_EQ(page->shownTitles().size(), 25) << "a page waits 350 ms";
    scheduler.advance(350ms);
    EXPECT_EQ(page->shownTitles().size(), 50);
    EXPECT_TRUE(page->showsLoadingRow());
    scrollToEnd(page);
    scheduler.advance(350ms);
    // The limit would allow 75, but only ten matches were left, and with none remaining the
    // loading row goes.
    EXPECT_EQ(page->shownTitles().size(), 60);
    EXPECT_FALSE(page->showsLoadingRow());
}

TEST_F(HymnPickerScreenTest, InstallingAHymnalWhileOpenReloadsAndGoesBackToTheFirstPage)
{
    installHymnal(QStringLiteral("oh"), pickerRows(QStringLiteral("oh"), 30));
    HymnPickerScreen *page = open();
    scrollToEnd(page);
    scheduler.advance(350ms);
    // visibleCount is the limit, which grows by 25 a page, and not the number of rows: it reads 50
    // although only 30 hymns exist.
    EXPECT_EQ(page->visibleCount(), 50);

    installHymnal(QStringLiteral("wz"), pickerRows(QStringLiteral("wz"), 30));
    // All 30 rows were on show before, so seeing 25 again proves that the reload happened and the
    // limit was reset.
    ASSERT_TRUE(waitFor([&] { return page->shownTitles().size() == 25 && !page->loading(); }));
    EXPECT_EQ(page->visibleCount(), 25);
    EXPECT_TRUE(page->showsLoadingRow()) << "60 hymns now";
}

TEST_F(HymnPickerScreenTest, ATapAnswersTheHymnAndLeavingAnswersNone)
{
    installHymnal(QStringLiteral("oh"), Json::parse(R"([{"id":"a","title":"Amazing Grace","author":"John Newton","hymnal_short_code":"oh"},
                        {"id":"b","title":"Abide with Me","hymnal_short_code":"oh"}])"));
    NavigatorWindow root(QSize(390, 844));
    // The page the picker was opened from, over the root.
    root.navigator.push(new PageRoute([](PageRoute &) { return new QWidget; }));
    root.frames.advance(1s);
    // The pick is only started here; its answer comes once the page has left, so the test goes on
    // to drive the page meanwhile.
    auto picked = TestSupport::start(HymnPickerScreen::pick(root.page, QStringLiteral("Insert into a note"), &data));
    HymnPickerScreen *page = nullptr;
    ASSERT_TRUE(waitFor([&] {
        page = root.navigator.findChild<HymnPickerScreen *>();
        return page && !page->loading();
    }));
    // The app's own scheduler: the search applies after a real 350 ms.
    type(page, QStringLiteral("newton"));
    ASSERT_TRUE(waitFor([&] { return page->shownTitles() == QStringList{QStringLiteral("Amazing Grace")}; }));
    page->choose(0);
    // A second press while the page leaves neither pops the page under it nor changes the
    // answer.
    page->choose(0);
    // Runs the leaving transition to its end before the answer is awaited.
    root.frames.advance(1s);
    ASSERT_TRUE(TestSupport::waitUntilReady(picked, 5s));
    const std::optional<Hymn> hymn = TestSupport::resultOf(picked);
    ASSERT_TRUE(hymn);
    EXPECT_EQ(hymn->id, QStringLiteral("a"));
    // The root and the page pushed above remain; a second pop would have left one.
    EXPECT_EQ(root.navigator.routes().size(), 2) << "the page under the picker stays";

    auto left = TestSupport::start(HymnPickerScreen::pick(root.page, QStringLiteral("Insert into a note"), &data));
    root.frames.advance(1s);
    pumpFrame();
    // Goes back without choosing, which must answer an empty optional rather than leave the caller
    // waiting.
    root.navigator.maybePop();
    root.frames.advance(1s);
    ASSERT_TRUE(TestSupport::waitUntilReady(left, 5s));
    EXPECT_FALSE(TestSupport::resultOf(left));
}
