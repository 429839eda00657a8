// A topic's page over fake services: its sections from the top (the quiz button from 3
// proof texts, the banner after a stale scan, the chart on Letters only), "Topic not
// found.", paging as a real scroll reaches the bottom, the edit and scan answers, a study
// card's address, a store change elsewhere that rebuilds no card, another topic id in
// place; the generated Justification detail's proof texts on its Scripture tab; grabs of
// every tab at two widths in both palettes.

#include "features/topics/presentation/screens/topic_detail_screen.h"

#include "constants/bible_theme_palettes.h"
#include "data/bible_study_snapshot.h"
#include "features/topics/application/topic_scan_results_store.h"
#include "features/topics/presentation/widgets/topic_detail_sections.h"
#include "features/topics/presentation/widgets/topic_quiz_button.h"
#include "features/topics/presentation/widgets/topic_scan_cta_button.h"
#include "features/topics/presentation/widgets/topic_scripture_section.h"
#include "features/topics/presentation/widgets/topic_scripture_views.h"
#include "features/topics/presentation/widgets/topic_stale_scan_banner.h"
#include "memory_study_repository.h"
#include "routes/route_table.h"
#include "services/assets/asset_source.h"
#include "services/hymns/hymn_storage_service.h"
#include "services/letters/letter_storage_service.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "services/study/bible_study_store.h"
#include "services/topics/topic_scripture_queries.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/open_hint_chip.h"
#include "shared/widgets/page_header.h"
#include "study_store_test_access.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QFile>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

using TestSupport::pumpFrame;
using TestSupport::runTask;

namespace {

// Tests a topic's page by feeding its model from lists held in the fixture, through loaders that
// finish at once, while the study store and the scan results store are real ones over in-memory
// storage. A test calls open() to build the page, changes a store, a tab or the scroll position,
// calls settle() and reads sections, cards and counts from the screen. Navigation, closing and
// scan requests are recorded in members instead of being carried out. One test exchanges the
// Scripture loader for the real queries over generated assets, and the last saves pictures of the
// tabs.
template<typename T>
Task<T> detailScreenReady(T value)
{
    co_return value;
}

// Authors and traditions alternate between even and odd numbers, and the year rises by one from
// 1520. The id counts from 0 but the title from 1: i = 0 gives "letter-0", titled "letter 1".
TopicLetterSummary detailScreenLetter(int i)
{
    TopicLetterSummary letter;
    letter.id = QStringLiteral("letter-%1").arg(i);
    letter.title = QStringLiteral("On the righteousness of faith, letter %1").arg(i + 1);
    letter.author = i % 2 ? QStringLiteral("Martin Luther") : QStringLiteral("John Calvin");
    letter.yearWritten = 1520 + i;
    letter.tradition = i % 2 ? QStringLiteral("Lutheran") : QStringLiteral("Reformed");
    return letter;
}

TopicHymnSummary detailScreenHymn(const QString &id, const QString &title)
{
    TopicHymnSummary hymn;
    hymn.id = id;
    hymn.title = title;
    hymn.author = QStringLiteral("Augustus Toplady");
    return hymn;
}

TopicVerseRef detailScreenVerse(const char *book, int chapter, int verse)
{
    TopicVerseRef ref;
    ref.bookId = QString::fromLatin1(book);
    ref.chapter = chapter;
    ref.verse = verse;
    return ref;
}

// The members' order matters: the store takes the repository's address and the results store the
// preferences'. The material set up here belongs to Justification; Grace begins with no letters,
// hymns, verses or passages and so gives the tests an empty page.
class TopicDetailScreenTest : public ::testing::Test
{
protected:
    TopicDetailScreenTest()
        : study(BibleStudyStoreDeps{&repository, nullptr})
        , results(&prefs)
    {
        UserSession::setFromSupabaseUserId(QStringLiteral("reader"));
        runTask(study.initialize());
        runTask(results.initialize());
        Topic justification;
        justification.id = QStringLiteral("justification");
        justification.name = QStringLiteral("Justification");
        justification.color = QStringLiteral("#4A6FA5");
        justification.description = QStringLiteral("God declares sinners righteous for Christ's sake, through faith alone.");
        justification.isCustom = true;
        // A copy, so Grace is custom as well; the four fields below are all that differ.
        Topic grace = justification;
        grace.id = QStringLiteral("grace");
        grace.name = QStringLiteral("Grace");
        grace.color = QStringLiteral("teal");
        grace.description = QStringLiteral("Undeserved favour.");
        // Starts from the loaded snapshot and replaces its topics outright, while passages and
        // their tags are added. The three passages are Romans 3:21, 4:22 and 5:23, each tagged
        // with Justification alone.
        BibleStudySnapshot snapshot = study.currentSnapshot();
        snapshot.topics = {justification, grace};
        for (int i = 0; i < 3; ++i) {
            BiblePassage passage;
            passage.id = QStringLiteral("passage-%1").arg(i);
            passage.reference.book = QStringLiteral("Romans");
            passage.reference.chapter = 3 + i;
            passage.reference.verseStart = 21 + i;
            passage.text = QStringLiteral("But now the righteousness of God without the law is manifested.");
            snapshot.passages.append(passage);
            snapshot.passageTopics.insert(passage.id, {QStringLiteral("justification")});
        }
        runTask(BibleStudyStoreTestAccess::replaceData(study, snapshot));

        for (int i = 0; i < 60; ++i) {
            letters.append(detailScreenLetter(i));
        }
        hymns = {detailScreenHymn(QStringLiteral("rock-of-ages"), QStringLiteral("Rock of Ages")),
            detailScreenHymn(QStringLiteral("and-can-it-be"), QStringLiteral("And Can It Be"))};
        // Four proof texts are enough for the quiz button, which needs three; with the two
        // citations the Scripture count is 6.
        sources.confessional = {detailScreenVerse("ROM", 3, 24), detailScreenVerse("ROM", 3, 28), detailScreenVerse("GAL", 2, 16),
            detailScreenVerse("ROM", 5, 1)};
        sources.citations = {detailScreenVerse("HAB", 2, 4), detailScreenVerse("ROM", 1, 17)};
    }
    ~TopicDetailScreenTest() override
    {
        // The page has no parent and points at the members below, so it must go before they are
        // destroyed.
        delete screen;
        UserSession::setFromSupabaseUserId(std::nullopt);
    }

    // Makes a new set of dependencies for each page. The lambdas read the fixture's members when
    // they are called, so a test may change lists or answers beforehand; an unknown id gets empty
    // material.
    TopicDetailScreenDeps deps()
    {
        TopicDetailScreenDeps d;
        d.model.study = &study;
        d.model.scanResults = &results;
        d.model.letterStorage = &letterStorage;
        d.model.hymnStorage = &hymnStorage;
        d.model.letters = [this](QString id) {
            return detailScreenReady(id == QLatin1String("justification") ? letters : QList<TopicLetterSummary>());
        };
        d.model.hymns
            = [this](QString id) { return detailScreenReady(id == QLatin1String("justification") ? hymns : QList<TopicHymnSummary>()); };
        d.model.scripture = [this](QString id) {
            return detailScreenReady(id == QLatin1String("justification") ? sources
                    : id == QLatin1String("grace")                        ? graceSources
                                                                          : TopicScriptureSources{});
        };
        d.model.letterLibrary = [] { return detailScreenReady(LetterLibrary{}); };
        d.model.hymnCatalogue = [] { return detailScreenReady(HymnLibrary{}); };
        d.model.scanLetters = [](QList<TopicScanContentMatch>) { return detailScreenReady(QList<TopicLetterSummary>()); };
        // Turns each match into a hymn with the match's id and one fixed title, so these hymns
        // differ by id alone.
        d.model.scanHymns = [](QList<TopicScanContentMatch> matches) {
            QList<TopicHymnSummary> found;
            for (const TopicScanContentMatch &match : matches) {
                found.append(detailScreenHymn(match.id, QStringLiteral("Amazing Grace")));
            }
            return detailScreenReady(found);
        };
        d.navigate = [this](const QString &location) { pushed.append(location); };
        d.close = [this] { ++closes; };
        d.editTopic = [this](QWidget *, Topic) { return detailScreenReady(editAnswer); };
        d.scanTopic = [this](QWidget *, QString definition, QString name, Topic) {
            scans.append(name + QLatin1Char('|') + definition);
            return detailScreenReady(scanAnswer);
        };
        d.shareTopic = [](QWidget *, Topic) -> Task<> { co_return; };
        return d;
    }

    // Replaces the current page, which makes every pointer taken from the earlier one invalid. The
    // width matters to the tests: the tabs take one row at 1400 and three at 420.
    TopicDetailScreen *open(const QString &topicId, QSize size = QSize(1400, 900))
    {
        delete screen;
        screen = new TopicDetailScreen(topicId, deps());
        screen->resize(size);
        screen->show();
        settle();
        return screen;
    }

    // The fake loaders complete without waiting, so four frames and the pending events are enough
    // for the page to show their results.
    void settle()
    {
        for (int i = 0; i < 4; ++i) {
            pumpFrame();
        }
        TestSupport::pumpEvents();
    }

    // Stores a scan for the topic the page shows, so open() must have run first. The definition is
    // what decides staleness in these tests: one that differs from the topic's description brings
    // up the banner, the current one does not.
    void saveScan(const QString &name, const QString &definition, qint64 at, QStringList hymnIds = {})
    {
        TopicScanResult result;
        result.topicId = screen->model().topicId();
        result.topicName = name;
        result.definition = definition;
        result.scannedAt = at;
        for (const QString &id : hymnIds) {
            result.hymns.append(TopicScanContentMatch{id, TopicScanAttestation::definition, std::nullopt});
        }
        runTask(results.save(result, TopicScanCoverage{{}, true, true}));
        settle();
    }

    // Scrolls the page's list to its end and lets the gesture finish.
    void scrollToEnd()
    {
        QScrollBar *bar = screen->scrollArea()->verticalScrollBar();
        bar->setValue(bar->maximum());
        TestSupport::pumpEventsFor(std::chrono::milliseconds(ScrollGestureReporterQuiet));
        settle();
    }
    // Milliseconds of stillness allowed after moving the bar, so that the scroll counts as
    // finished before the cards are counted.
    static constexpr int ScrollGestureReporterQuiet = 250;

    ScopedMotionPolicy motion{false};
    MemoryPreferenceStore prefs;
    MemoryStudyRepository repository;
    BibleStudyStore study;
    TopicScanResultsStore results;
    LetterStorageService letterStorage;
    HymnStorageService hymnStorage;
    QList<TopicLetterSummary> letters;
    QList<TopicHymnSummary> hymns;
    TopicScriptureSources sources;
    TopicScriptureSources graceSources;
    QStringList pushed;
    int closes = 0;
    QStringList scans;
    std::optional<QString> editAnswer;
    std::optional<QString> scanAnswer;
    TopicDetailScreen *screen = nullptr;
};

// Takes one page through its states: fresh, on the Scripture tab and after a stale scan; then
// another topic in a narrow window, and ids with no topic. Sections are looked up again after a
// change, because one that no longer applies is null and a changed one may be a new widget.
TEST_F(TopicDetailScreenTest, SectionsFromTheTopAndTopicNotFound)
{
    open(QStringLiteral("justification"));
    EXPECT_FALSE(screen->notFound()->isVisibleTo(screen));
    EXPECT_EQ(screen->header()->title(), "Justification");
    ASSERT_NE(screen->section(QStringLiteral("hero")), nullptr);
    auto *scan = qobject_cast<TopicScanCtaButton *>(screen->section(QStringLiteral("scan")));
    ASSERT_NE(scan, nullptr);
    EXPECT_EQ(scan->subtitle(), "Find verses, letters and hymns on this topic");
    EXPECT_EQ(screen->section(QStringLiteral("banner")), nullptr);
    auto *quiz = qobject_cast<TopicQuizButton *>(screen->section(QStringLiteral("quiz")));
    ASSERT_NE(quiz, nullptr) << "4 proof texts";
    EXPECT_EQ(quiz->location(), "/topics/quiz?topic=justification");
    auto *tabs = screen->section(QStringLiteral("tabs"))->findChild<TopicRelatedMaterialTabs *>();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->rows().size(), 1);
    ASSERT_NE(screen->section(QStringLiteral("chart")), nullptr);
    EXPECT_EQ(screen->cards().size(), 25);
    // Top to bottom in that order.
    const auto top = [&](const char *name) { return screen->section(QString::fromLatin1(name))->mapTo(screen, QPoint()).y(); };
    // The values are comparable because each is mapped into the screen's coordinates; a plain y()
    // would be relative to the section's own parent.
    EXPECT_LT(top("hero"), top("scan"));
    EXPECT_LT(top("scan"), top("quiz"));
    EXPECT_LT(top("quiz"), top("tabs"));
    EXPECT_LT(top("tabs"), top("chart"));
    EXPECT_LT(top("chart"), top("content"));

    // The chart is the Letters tab's alone; Scripture counts the proof texts and the citations.
    tabs->segment(TopicRelatedTab::scripture)->click();
    settle();
    EXPECT_EQ(screen->section(QStringLiteral("chart")), nullptr);
    EXPECT_EQ(screen->model().scriptureCount(), 6);

    // A stale scan shows the banner, whose "Re-scan" runs the scan with the description.
    saveScan(QStringLiteral("Justification"), QStringLiteral("An older definition"), 1000);
    scan = qobject_cast<TopicScanCtaButton *>(screen->section(QStringLiteral("scan")));
    ASSERT_NE(scan, nullptr);
    EXPECT_EQ(scan->subtitle(), "Re-run against the current definition");
    QWidget *banner = screen->section(QStringLiteral("banner"));
    ASSERT_NE(banner, nullptr);
    auto *bannerView = banner->findChild<TopicStaleScanBanner *>();
    ASSERT_NE(bannerView, nullptr);
    bannerView->rescanButton()->click();
    settle();
    // The scan gets the topic's present description, not the older definition that was saved.
    EXPECT_EQ(scans, QStringList({"Justification|God declares sinners righteous for Christ's sake, through faith alone."}));

    // Grace: no proof texts, no letters; a colour that is no #RRGGBB paints in the primary.
    open(QStringLiteral("grace"), QSize(420, 900));
    EXPECT_EQ(screen->section(QStringLiteral("quiz")), nullptr);
    EXPECT_EQ(screen->section(QStringLiteral("chart")), nullptr);
    EXPECT_EQ(screen->section(QStringLiteral("tabs"))->findChild<TopicRelatedMaterialTabs *>()->rows().size(), 3);
    auto *empty = qobject_cast<QLabel *>(screen->section(QStringLiteral("content")));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->text(), "No letters are tagged with this topic yet.");

    for (const QString &id : {QString(), QStringLiteral("nope")}) {
        open(id);
        EXPECT_TRUE(screen->notFound()->isVisibleTo(screen));
        EXPECT_EQ(screen->notFound()->text(), "Topic not found.");
        EXPECT_EQ(screen->section(QStringLiteral("hero")), nullptr);
    }
}

// The hero's count agrees with the tabs below it: the topic's Scripture and the user's own
// tagged passages, so a topic nobody has tagged a passage with still counts its verses.
TEST_F(TopicDetailScreenTest, TheHeroCountsTheScriptureAndTheTaggedPassagesTheTabsList)
{
    // Set before open(), because the Scripture loader copies the sources when it is called.
    // Suggested verses count as well: 2 + 1 gives Grace's 3.
    graceSources.confessional = {detailScreenVerse("EPH", 2, 8), detailScreenVerse("TIT", 2, 11)};
    graceSources.suggested = {detailScreenVerse("ROM", 3, 24)};
    struct Case
    {
        const char *topic;
        int scripture;
        int studies;
    };
    // The hero adds both counts: 6 + 3 reads "9 passages" for Justification, 3 + 0 reads "3
    // passages" for Grace.
    for (const Case &c : {Case{"justification", 6, 3}, Case{"grace", 3, 0}}) {
        SCOPED_TRACE(c.topic);
        open(QString::fromLatin1(c.topic));
        auto *hero = qobject_cast<TopicHeroCard *>(screen->section(QStringLiteral("hero")));
        ASSERT_NE(hero, nullptr);
        EXPECT_EQ(screen->model().scriptureCount(), c.scripture);
        EXPECT_EQ(screen->model().passages().size(), c.studies);
        EXPECT_EQ(hero->passagesText(), QStringLiteral("%1 passages").arg(c.scripture + c.studies));
    }
}

// The cards grow from 25 to 50 to 60: the fixture has 60 letters, so the last step adds just the
// 10 that are left.
TEST_F(TopicDetailScreenTest, ScrollingToTheEndRevealsTheNextCards)
{
    open(QStringLiteral("justification"));
    ASSERT_EQ(screen->cards().size(), 25);
    scrollToEnd();
    EXPECT_EQ(screen->cards().size(), 50);
    // Still at the end: no second page until the list has been scrolled away and back.
    QScrollBar *bar = screen->scrollArea()->verticalScrollBar();
    // A scroll bar signals no change when set to the value it already has, so it goes to the top
    // first and the next move to the end is a real one.
    bar->setValue(0);
    TestSupport::pumpEventsFor(std::chrono::milliseconds(ScrollGestureReporterQuiet));
    scrollToEnd();
    EXPECT_EQ(screen->cards().size(), 60);
}

TEST_F(TopicDetailScreenTest, EditScanAndStudyCardAnswersMoveThePage)
{
    open(QStringLiteral("justification"));
    struct Case
    {
        std::optional<QString> edit;
        int closes;
        QStringList pushed;
    };
    // The expected values are running totals, since neither closes nor pushed is cleared between
    // cases: "deleted" raises closes to 1, while "new:" leaves it there and opens the id that
    // follows the prefix. No answer does nothing.
    const QList<Case> cases = {
        {std::nullopt, 0, {}},
        {QStringLiteral("deleted"), 1, {}},
        {QStringLiteral("new:justification-2"), 1, {"/topics/justification-2"}},
    };
    for (const Case &c : cases) {
        editAnswer = c.edit;
        screen->editTopic();
        settle();
        EXPECT_EQ(closes, c.closes);
        EXPECT_EQ(pushed, c.pushed);
    }
    pushed.clear();
    scanAnswer = QStringLiteral("justification");
    screen->scanTopic();
    settle();
    EXPECT_TRUE(pushed.isEmpty()) << "this topic's scan only refreshes";
    scanAnswer = QStringLiteral("imputation");
    screen->scanTopic();
    settle();
    EXPECT_EQ(pushed, QStringList({"/topics/imputation"}));

    pushed.clear();
    screen->model().selectTab(TopicRelatedTab::notes);
    settle();
    ASSERT_EQ(screen->cards().size(), 3);
    QWidget *first = screen->cards()[0];
    TestSupport::click(screen, first->mapTo(screen, QPoint(first->width() / 2, 20)));
    settle();
    EXPECT_EQ(pushed, QStringList({"/diagram/passage-0?mode=topic-weight"}));
}

// Widgets are compared by pointer: equal lists mean that the same cards are still there, not new
// ones with the same text. The steps build on each other, as the last one expects Grace under the
// name given to it first.
TEST_F(TopicDetailScreenTest, AStoreChangeElsewhereKeepsTheCardsAndAnotherIdStartsOver)
{
    open(QStringLiteral("justification"));
    const QList<QWidget *> before = screen->cards();
    QWidget *hero = screen->section(QStringLiteral("hero"));
    BibleStudyStore::TopicEdit edit;
    edit.name = QStringLiteral("Grace alone");
    runTask(study.updateTopic(QStringLiteral("grace"), edit));
    settle();
    EXPECT_EQ(screen->cards(), before);
    EXPECT_EQ(screen->section(QStringLiteral("hero")), hero);

    edit.name = QStringLiteral("Justification by faith");
    runTask(study.updateTopic(QStringLiteral("justification"), edit));
    settle();
    EXPECT_EQ(screen->header()->title(), "Justification by faith");
    // Renaming the page's own topic changes the title but still rebuilds no card.
    EXPECT_EQ(screen->cards(), before);

    // An AI-matched hymn follows the tagged ones, marked.
    screen->model().selectTab(TopicRelatedTab::hymns);
    // Saved with the topic's current name and description, so the scan is not stale and no banner
    // appears. Two matches join two tagged hymns, but "rock-of-ages" is in both lists and gets one
    // card: 2 + 2 - 1 = 3.
    saveScan(QStringLiteral("Justification by faith"), screen->model().topic()->description.value_or(QString()), 2000,
        {QStringLiteral("amazing-grace"), QStringLiteral("rock-of-ages")});
    ASSERT_EQ(screen->cards().size(), 3);
    EXPECT_NE(qobject_cast<TopicHymnCard *>(screen->cards()[0])->aiTag(), nullptr) << "tagged and matched";
    EXPECT_EQ(qobject_cast<TopicHymnCard *>(screen->cards()[1])->aiTag(), nullptr);
    EXPECT_NE(qobject_cast<TopicHymnCard *>(screen->cards()[2])->aiTag(), nullptr);
    EXPECT_EQ(screen->section(QStringLiteral("banner")), nullptr);

    const RouteMatch match = RouteTable().resolve(QStringLiteral("/topics/grace")).value();
    // The same screen takes the new id: it leaves the Hymns tab for Letters and shows the title
    // that the store now holds for Grace.
    screen->routeChanged(match);
    settle();
    EXPECT_EQ(screen->model().topicId(), "grace");
    EXPECT_EQ(screen->model().state().selectedTab, TopicRelatedTab::letters);
    EXPECT_EQ(screen->header()->title(), "Grace alone");
}

// The built-in detail of a topic holds the confessions' proof texts alone; the page that the
// topic map and quiz point to lists every one of them on its Scripture tab.
TEST_F(TopicDetailScreenTest, TheGeneratedDetailsProofTextsAreJustificationsScripture)
{
    // Real query code and the generated file take the place of the fake Scripture source; the test
    // also parses that file itself to know what to expect.
    const QString root = TestSupport::generatedAssetRoot();
    QFile file(root + QStringLiteral("/assets/topics/detail/justification.json"));
    if (!file.open(QIODevice::ReadOnly)) {
        GTEST_SKIP() << "the topic backbone was not generated";
    }
    // A set, so a verse listed in several rows counts once. Book, chapter and verse form the key,
    // such as "ROM 3:24", and the chips below must be keyed in the same format.
    QSet<QString> detailVerses;
    const Json detail = parseJson(file.readAll());
    for (const Json &row : detail.at("scripture")) {
        detailVerses.insert(qs(row.at("book_id").get<std::string>())
            + QStringLiteral(" %1:%2").arg(row.at("chapter").get<int>()).arg(row.at("verse").get<int>()));
    }
    ASSERT_GE(detailVerses.size(), 3);

    FileAssetSource assets({root});
    TopicOfflineAssets offline(&assets);
    TopicDataDeps data;
    data.assets = &assets;
    const TopicScriptureQueries queries(data, &offline);
    TopicDetailScreenDeps d = deps();
    // The other loaders stay fake. The lambda borrows queries, which has to stay alive for as long
    // as the page loads Scripture.
    d.model.scripture = [&queries](QString id) { return queries.scriptureSourcesForTopic(std::move(id)); };
    // open() would build its own dependencies, so its steps are repeated here with d.
    delete screen;
    screen = new TopicDetailScreen(QStringLiteral("justification"), d);
    screen->resize(1400, 900);
    screen->show();
    // Real loading takes no fixed number of frames, so the page is polled until proof texts
    // arrive; settle() alone might read it too early.
    ASSERT_TRUE(TestSupport::waitFor([&] { return screen->model().proofTextCount() > 0; }));
    screen->model().selectTab(TopicRelatedTab::scripture);
    settle();

    // Equality means that nothing but the file's proof texts is counted; the single group header
    // below confirms it.
    EXPECT_EQ(screen->model().scriptureCount(), detailVerses.size());
    auto *section = screen->findChild<TopicScriptureSection *>();
    ASSERT_NE(section, nullptr);
    EXPECT_TRUE(TestSupport::visibleChildren<TopicScriptureEmpty>(section).isEmpty());
    EXPECT_EQ(section->groupHeaders(), QStringList(QStringLiteral("CONFESSION PROOF-TEXTS · %1").arg(detailVerses.size())));
    // The group starts shortened and its link reveals the rest; without the click the visible
    // chips could be fewer than the file's verses.
    section->moreLinks().first()->click();
    settle();
    QSet<QString> chips;
    for (const TopicVerseChip *chip : TestSupport::visibleChildren<TopicVerseChip>(section)) {
        chips.insert(chip->verse().bookId + QStringLiteral(" %1:%2").arg(chip->verse().chapter).arg(chip->verse().verse));
    }
    EXPECT_EQ(chips, detailVerses);
}

// Makes 20 pictures: two palettes, two widths and five tabs.
TEST_F(TopicDetailScreenTest, GrabsOfEveryTabAtTwoWidthsInBothPalettes)
{
    for (const QString &palette : {QStringLiteral("light"), QStringLiteral("dark")}) {
        AppColors::applyPalette(BibleThemePalette::byId(palette));
        for (const QSize size : {QSize(1400, 900), QSize(420, 900)}) {
            open(QStringLiteral("justification"), size);
            // The older definition puts the stale banner on the page, and the match adds an
            // AI-marked hymn. It is saved after open(), because that page supplies the topic id.
            saveScan(QStringLiteral("Justification"), QStringLiteral("An older definition"), 3000, {QStringLiteral("amazing-grace")});
            for (TopicRelatedTab tab : {TopicRelatedTab::letters, TopicRelatedTab::hymns, TopicRelatedTab::scripture,
                     TopicRelatedTab::notes, TopicRelatedTab::connections}) {
                screen->model().selectTab(tab);
                settle();
                TestSupport::saveGrab(TestSupport::renderWidget(screen),
                    QStringLiteral("topic-detail-%1-%2-%3").arg(topicRelatedTabLabel(tab).toLower()).arg(size.width()).arg(palette));
            }
        }
    }
    // The palette outlives the fixture, so light is restored at the end.
    AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("light")));
}

} // namespace
