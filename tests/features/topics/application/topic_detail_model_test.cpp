// A topic page's model over fake services, a memory study store and a scan results store:
// the scan subtitle and the stale-scan banner, the scan's letters and hymns merged after
// the tagged ones, paging on scroll ends, the Scripture count against the quiz button's,
// the steps after editing and scanning, hydrations overtaken by a newer scan, loads that
// land for another topic, the letter library's references and the hymn catalogue.

#include "features/topics/application/topic_detail_model.h"

#include "data/bible_study_snapshot.h"
#include "features/topics/application/topic_scan_results_store.h"
#include "services/hymns/hymn_storage_service.h"
#include "services/letters/letter_storage_service.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "services/study/bible_study_store.h"
#include "utils/async.h"

#include "memory_study_repository.h"
#include "study_store_test_access.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <stdexcept>

using TestSupport::runTask;

namespace {

// Exercises TopicDetailModel with callbacks that answer from the fixture's fields, or through
// DetailHeldAnswers when a test has to choose the moment and order of the answers. The study store
// and the scan results store are real ones over memory, so edits and saved scans reach the model
// through its own connections to them. Answers that are not held are there as soon as start()
// returns, which is why many tests check without waiting. The hymn catalogue is the exception: it
// is held in each test.
template<typename T>
Task<T> detailReady(T value)
{
    co_return value;
}

// Answers a fake service gives later, one promise per call, in call order.
template<typename T>
class DetailHeldAnswers
{
public:
    // The list keeps a copy of the promise, and copies share one state: setting the stored one
    // completes the future awaited here. The promise is stored before the wait, so calls() already
    // counts a question that has no answer yet.
    Task<T> next()
    {
        Promise<T> promise;
        m_promises.append(promise);
        auto future = promise.future();
        co_return co_await future;
    }
    int calls() const { return int(m_promises.size()); }
    // `call` counts from 0 in the order of asking. Answers may be given in another order, which is
    // how a test lets a newer load finish before an older one.
    void answer(int call, T value) { m_promises[call].setValue(std::move(value)); }
    // The exception comes out of the co_await in next() and so reaches whoever awaits that task.
    void fail(int call) { m_promises[call].setException(std::make_exception_ptr(std::runtime_error("catalogue offline"))); }

private:
    QList<Promise<T>> m_promises;
};

// The default year is 1520, while the fixture's scan letters get 1650, so the year tells which of
// the two a merged row came from.
TopicLetterSummary detailLetter(const QString &id, std::optional<int> year = 1520)
{
    TopicLetterSummary letter;
    letter.id = id;
    letter.title = QStringLiteral("Letter ") + id;
    letter.author = QStringLiteral("Luther");
    letter.yearWritten = year;
    letter.tradition = QStringLiteral("Lutheran");
    return letter;
}

TopicHymnSummary detailHymn(const QString &id)
{
    TopicHymnSummary hymn;
    hymn.id = id;
    hymn.title = QStringLiteral("Hymn ") + id;
    return hymn;
}

// Ids run from l0 up to one below `count`: 60 letters are l0 to l59.
QList<TopicLetterSummary> detailLetters(int count)
{
    QList<TopicLetterSummary> letters;
    for (int i = 0; i < count; ++i) {
        letters.append(detailLetter(QStringLiteral("l%1").arg(i)));
    }
    return letters;
}

TopicVerseRef detailVerse(int verse)
{
    TopicVerseRef ref;
    ref.bookId = QStringLiteral("ROM");
    ref.chapter = 3;
    ref.verse = verse;
    return ref;
}

// The matches carry ids and nothing else, so title, author and year can only come from the scan
// callbacks.
QList<TopicScanContentMatch> detailMatches(const QStringList &ids)
{
    QList<TopicScanContentMatch> matches;
    for (const QString &id : ids) {
        matches.append(TopicScanContentMatch{id, std::nullopt, std::nullopt});
    }
    return matches;
}

// Takes any list whose items have an `id`, so letters and hymns share it.
QStringList detailIds(const auto &items)
{
    QStringList ids;
    for (const auto &item : items) {
        ids.append(item.id);
    }
    return ids;
}

// Holds two topics, justification with a description and grace without one, and the switches and
// records the callbacks work with.
class TopicDetailModelTest : public ::testing::Test
{
protected:
    TopicDetailModelTest()
        : study(BibleStudyStoreDeps{&repository, nullptr})
        , results(&prefs)
    {
        // The signed-in user is global state, set before the two stores are initialised and taken
        // back in the destructor so that it does not leak into the next test.
        UserSession::setFromSupabaseUserId(QStringLiteral("reader"));
        runTask(study.initialize());
        runTask(results.initialize());
        Topic justification;
        justification.id = QStringLiteral("justification");
        justification.name = QStringLiteral("Justification");
        justification.color = QStringLiteral("#4A6FA5");
        justification.description = QStringLiteral("Declared righteous by faith");
        justification.isCustom = true;
        Topic grace = justification;
        grace.id = QStringLiteral("grace");
        grace.name = QStringLiteral("Grace");
        // Grace began as a copy of justification, so the description has to be removed again.
        grace.description.reset();
        // Replaces the topics in a copy of the current snapshot and puts the whole back, so the
        // rest of the store's data stays as it was.
        BibleStudySnapshot snapshot = study.currentSnapshot();
        snapshot.topics = {justification, grace};
        runTask(BibleStudyStoreTestAccess::replaceData(study, snapshot));
    }
    ~TopicDetailModelTest() override { UserSession::setFromSupabaseUserId(std::nullopt); }

    // Every service answers at once with what the test set, unless it is held.
    TopicDetailModelDeps deps()
    {
        TopicDetailModelDeps d;
        d.study = &study;
        d.scanResults = &results;
        d.letterStorage = &letterStorage;
        d.hymnStorage = &hymnStorage;
        // The topic id is noted before the hold is looked at, so `lettersAsked` also lists
        // questions still waiting. The flag is read on each call and may be switched after deps().
        d.letters = [this](QString topicId) -> Task<QList<TopicLetterSummary>> {
            lettersAsked.append(topicId);
            if (holdLetters) {
                return heldLetters.next();
            }
            return detailReady(tagged.value(topicId));
        };
        d.hymns = [this](QString topicId) { return detailReady(taggedHymns.value(topicId)); };
        d.scripture = [this](QString) { return detailReady(scripture); };
        d.letterLibrary = [this]() -> Task<LetterLibrary> {
            ++libraryLoads;
            return detailReady(library);
        };
        // Held without a switch: a test that wants a catalogue, or a failure, must give it through
        // `catalogue`.
        d.hymnCatalogue = [this]() { return catalogue.next(); };
        d.scanLetters = [this](QList<TopicScanContentMatch> matches) -> Task<QList<TopicLetterSummary>> {
            if (holdScanLetters) {
                return heldScanLetters.next();
            }
            QList<TopicLetterSummary> found;
            for (const TopicScanContentMatch &match : matches) {
                // Makes up a row for each id, dated 1650 to set it apart from a tagged letter.
                found.append(detailLetter(match.id, 1650));
            }
            return detailReady(found);
        };
        d.scanHymns = [](QList<TopicScanContentMatch> matches) {
            QList<TopicHymnSummary> found;
            for (const TopicScanContentMatch &match : matches) {
                found.append(detailHymn(match.id));
            }
            return detailReady(found);
        };
        return d;
    }

    // Returns once the save is done. `name` and `definition` are what the topic is later compared
    // with to find the scan stale; a different `at` marks another scan of the same topic.
    void saveScan(
        const QString &topicId, const QString &name, const QString &definition, qint64 at, QStringList letters = {}, QStringList hymns = {})
    {
        TopicScanResult result;
        result.topicId = topicId;
        result.topicName = name;
        result.definition = definition;
        result.scannedAt = at;
        result.letters = detailMatches(letters);
        result.hymns = detailMatches(hymns);
        runTask(results.save(result, TopicScanCoverage{{}, true, true}));
    }

    // Declaration order matters here: the preferences and the repository come before the stores
    // that are given their addresses.
    MemoryPreferenceStore prefs;
    MemoryStudyRepository repository;
    BibleStudyStore study;
    TopicScanResultsStore results;
    LetterStorageService letterStorage;
    HymnStorageService hymnStorage;

    QHash<QString, QList<TopicLetterSummary>> tagged;
    QHash<QString, QList<TopicHymnSummary>> taggedHymns;
    TopicScriptureSources scripture;
    LetterLibrary library;
    QStringList lettersAsked;
    int libraryLoads = 0;
    bool holdLetters = false;
    DetailHeldAnswers<QList<TopicLetterSummary>> heldLetters;
    DetailHeldAnswers<HymnLibrary> catalogue;
    bool holdScanLetters = false;
    DetailHeldAnswers<QList<TopicLetterSummary>> heldScanLetters;
};

// One scan is saved and stays; the topic is then edited again and again, and the banner has to
// follow each edit.
TEST_F(TopicDetailModelTest, ScanSubtitleAndStaleBannerFollowTheStoredScanAndTheTopic)
{
    TopicDetailModel model(QStringLiteral("justification"), deps());
    model.start();
    EXPECT_EQ(model.scanSubtitle(), "Find verses, letters and hymns on this topic");
    EXPECT_FALSE(model.scanStale());

    int changes = 0;
    QObject::connect(&model, &TopicDetailModel::changed, [&] { ++changes; });
    // Both sides are trimmed before they are compared.
    saveScan(QStringLiteral("justification"), QStringLiteral(" Justification "), QStringLiteral("Declared righteous by faith  "), 1000);
    EXPECT_GE(changes, 1);
    EXPECT_EQ(model.scanSubtitle(), "Re-run against the current definition");
    EXPECT_FALSE(model.scanStale());

    struct Case
    {
        const char *name;
        std::optional<QString> description;
        bool stale;
    };
    // Only spaces at the ends are forgiven. A lower-case "justification" and a doubled space
    // inside "Declared  righteous" both count as a changed definition.
    const QList<Case> cases = {
        {"Justification", QStringLiteral("Declared righteous by faith"), false},
        {"Justification", QStringLiteral("Declared righteous by grace"), true},
        {"justification", QStringLiteral("Declared righteous by faith"), true},
        {"Justification", QStringLiteral("Declared  righteous by faith"), true},
        {"Justification", std::nullopt, true},
    };
    for (const Case &c : cases) {
        BibleStudyStore::TopicEdit edit;
        edit.name = QString::fromUtf8(c.name);
        // The case without a description is sent as an empty string, which clears it; against a
        // scan that had a definition this is stale.
        edit.description = c.description.value_or(QString());
        runTask(study.updateTopic(QStringLiteral("justification"), edit));
        EXPECT_EQ(model.scanStale(), c.stale) << c.name << " / " << c.description.value_or(QStringLiteral("<none>")).toStdString();
    }

    // No description against an empty definition is no change.
    Topic bare;
    bare.id = QStringLiteral("grace");
    bare.name = QStringLiteral("Grace");
    TopicScanResult empty;
    empty.topicName = QStringLiteral("Grace");
    // Asked directly, without a model: a topic whose description is not set equals a scan whose
    // definition was never filled in.
    EXPECT_FALSE(topicScanStale(bare, empty));
}

// The letter b and the hymn h1 are both tagged and matched, so they test the overlap; c and h2 are
// found by the scan alone.
TEST_F(TopicDetailModelTest, ScanMatchesFollowTheTaggedMaterialAndAreMarked)
{
    tagged[QStringLiteral("justification")] = {detailLetter(QStringLiteral("a")), detailLetter(QStringLiteral("b"))};
    taggedHymns[QStringLiteral("justification")] = {detailHymn(QStringLiteral("h1"))};
    saveScan(QStringLiteral("justification"), QStringLiteral("Justification"), QStringLiteral("Declared righteous by faith"), 1000,
        {QStringLiteral("c"), QStringLiteral("b")}, {QStringLiteral("h1"), QStringLiteral("h2")});
    TopicDetailModel model(QStringLiteral("justification"), deps());
    model.start();
    ASSERT_TRUE(TestSupport::waitFor([&] { return model.state().scanLetters.size() == 2; }));

    // The scan lists c before b, but b already stands among the tagged letters, so only c is added
    // after them.
    EXPECT_EQ(detailIds(model.allLetters()), QStringList({"a", "b", "c"}));
    EXPECT_EQ(model.allLetters()[1].yearWritten, 1520) << "a letter tagged and matched keeps its tagged row";
    // The set marks every match of the scan, including b, which was tagged anyway, and not just
    // the rows the scan added.
    EXPECT_EQ(model.scanLetterIds(), QSet<QString>({"b", "c"}));
    EXPECT_EQ(detailIds(model.allHymns()), QStringList({"h1", "h2"}));
    EXPECT_EQ(model.scanHymnIds(), QSet<QString>({"h1", "h2"}));
}

// Each scroll gives the position, the furthest position and whether the gesture has ended. With 60
// letters the pages go 25, 50, 60.
TEST_F(TopicDetailModelTest, LettersPageOnScrollEndsNearTheBottomAndATabChangeStartsOver)
{
    tagged[QStringLiteral("justification")] = detailLetters(60);
    taggedHymns[QStringLiteral("justification")] = {detailHymn(QStringLiteral("h1"))};
    TopicDetailModel model(QStringLiteral("justification"), deps());
    model.start();
    ASSERT_EQ(model.currentTabTotal(), 60);
    EXPECT_EQ(model.shownCardCount(), 25);

    // A move near the end without its gesture ending reveals nothing.
    model.onScroll({2900, 3000, false});
    EXPECT_EQ(model.shownCardCount(), 25);
    model.onScroll({3000, 3000, true});
    EXPECT_EQ(model.shownCardCount(), 50);
    // Disarmed until the list is scrolled more than 600 from its end.
    model.onScroll({5400, 6000, true});
    // 6000 - 5400 is exactly 600, which is not yet far enough to arm paging again. The next
    // scroll, at 5399, is 601 away and does it, even though its gesture has not ended.
    EXPECT_EQ(model.shownCardCount(), 50);
    model.onScroll({5399, 6000, false});
    model.onScroll({6000, 6000, true});
    EXPECT_EQ(model.shownCardCount(), 60);
    model.onScroll({0, 7000, false});
    model.onScroll({7000, 7000, true});
    // `shownCards` grows by whole pages and already stood at 75 when 60 cards were shown, since
    // shownCardCount() stops at the total. Another armed scroll to the end must leave it at 75 and
    // not make it 100.
    EXPECT_EQ(model.state().shownCards, 75) << "nothing more once all are shown";

    model.selectTab(TopicRelatedTab::hymns);
    EXPECT_EQ(model.currentTabTotal(), 1);
    EXPECT_EQ(model.shownCardCount(), 1);
    // Going back to the letters starts from the first page again, though all 60 had been shown
    // before.
    model.selectTab(TopicRelatedTab::letters);
    EXPECT_EQ(model.shownCardCount(), 25);
    EXPECT_TRUE(model.state().pagingArmed);
    // Neither of these two tabs shows letter or hymn cards, so their card total is 0.
    for (TopicRelatedTab tab : {TopicRelatedTab::scripture, TopicRelatedTab::connections}) {
        model.selectTab(tab);
        EXPECT_EQ(model.currentTabTotal(), 0);
    }
}

// Position and furthest position are both 0 for a list without scrolling, so it is always at its
// end. Without disarming, each touch would reveal another page.
TEST_F(TopicDetailModelTest, AListThatFitsRevealsOnePagePerGesture)
{
    tagged[QStringLiteral("justification")] = detailLetters(80);
    TopicDetailModel model(QStringLiteral("justification"), deps());
    model.start();
    // Nothing scrolls: every finished gesture stands at the end.
    model.onScroll({0, 0, true});
    EXPECT_EQ(model.shownCardCount(), 50);
    model.onScroll({0, 0, true});
    EXPECT_EQ(model.shownCardCount(), 50);
    // The list grew taller than the window; only a scroll 600 away from its end re-arms.
    model.onScroll({1500, 2000, true});
    // 2000 - 1500 leaves 500, inside the 600, so paging stays disarmed. The next scroll is 1000
    // away and arms it, and the one after that reveals the third page.
    EXPECT_EQ(model.shownCardCount(), 50);
    model.onScroll({1000, 2000, false});
    model.onScroll({2000, 2000, true});
    EXPECT_EQ(model.shownCardCount(), 75);
}

TEST_F(TopicDetailModelTest, ScriptureCountHoldsTheProofTextsTheQuizButtonCounts)
{
    scripture.confessional = {detailVerse(24), detailVerse(25), detailVerse(28)};
    scripture.citations = {detailVerse(21)};
    scripture.suggested = {detailVerse(22), detailVerse(23)};
    TopicDetailModel model(QStringLiteral("justification"), deps());
    model.start();
    // Three confessional verses, one citation and two suggested ones make 6. Only the confessional
    // ones count as proof texts, hence 3.
    EXPECT_EQ(model.scriptureCount(), 6);
    EXPECT_EQ(model.proofTextCount(), 3);
    EXPECT_EQ(model.mergedScripture().confessional.size(), 3);
}

// The merge is cached, and scriptureMerges() counts how often it was really made.
TEST_F(TopicDetailModelTest, MergedScriptureIsMadeAgainOnlyWhenItsInputsChange)
{
    scripture.citations = {detailVerse(21)};
    TopicDetailModel model(QStringLiteral("justification"), deps());
    model.start();
    (void)model.mergedScripture();
    (void)model.mergedScripture();
    // Taken as a baseline, so the test does not depend on how many merges starting the model
    // needed.
    const int merges = model.scriptureMerges();
    // A study-store change elsewhere and a rebuild's fresh look at the same scan.
    BibleStudyStore::TopicEdit edit;
    edit.name = QStringLiteral("Grace alone");
    runTask(study.updateTopic(QStringLiteral("grace"), edit));
    // The same scan is still stored, so looking at it again must not discard the merged list.
    model.syncScan();
    (void)model.mergedScripture();
    EXPECT_EQ(model.scriptureMerges(), merges);

    // A newer scan of this very topic is a change of input, so the next call merges exactly once
    // more.
    saveScan(QStringLiteral("justification"), QStringLiteral("Justification"), QString(), 5000);
    (void)model.mergedScripture();
    EXPECT_EQ(model.scriptureMerges(), merges + 1);
}

TEST(TopicPageStepTest, EditAndScanAnswersPopPushOrStay)
{
    using Kind = TopicPageStep::Kind;
    // An answer of "new:" and an id leads to that topic's page, with the id percent-encoded as a
    // single path segment: "law & gospel" becomes law%20%26%20gospel. No answer, or one such as
    // "saved", gives the default step, which stays on the page.
    EXPECT_EQ(topicPageStepAfterEdit(QStringLiteral("deleted")), (TopicPageStep{Kind::pop, QString()}));
    EXPECT_EQ(topicPageStepAfterEdit(QStringLiteral("new:x")), (TopicPageStep{Kind::push, QStringLiteral("/topics/x")}));
    EXPECT_EQ(topicPageStepAfterEdit(QStringLiteral("new:law & gospel")),
        (TopicPageStep{Kind::push, QStringLiteral("/topics/law%20%26%20gospel")}));
    EXPECT_EQ(topicPageStepAfterEdit(std::nullopt), TopicPageStep{});
    EXPECT_EQ(topicPageStepAfterEdit(QStringLiteral("saved")), TopicPageStep{});

    // A scan that ends in another topic opens that topic's page; one that ends in the topic
    // already shown stays.
    EXPECT_EQ(topicPageStepAfterScan(QStringLiteral("grace-2"), QStringLiteral("grace")),
        (TopicPageStep{Kind::push, QStringLiteral("/topics/grace-2")}));
    EXPECT_EQ(topicPageStepAfterScan(QStringLiteral("grace"), QStringLiteral("grace")), TopicPageStep{});
    EXPECT_EQ(topicPageStepAfterScan(std::nullopt, QStringLiteral("grace")), TopicPageStep{});
    // The slash inside the id becomes %2F, or the route would read it as one more path segment.
    EXPECT_EQ(topicPassageWeightLocation(QStringLiteral("p/1")), "/diagram/p%2F1?mode=topic-weight");
}

// Two scans are saved while the first one's letters are still being fetched, and the fetches then
// finish in reverse order.
TEST_F(TopicDetailModelTest, AHydrationOvertakenByANewerScanIsDropped)
{
    holdScanLetters = true;
    TopicDetailModel model(QStringLiteral("justification"), deps());
    model.start();
    saveScan(QStringLiteral("justification"), QStringLiteral("Justification"), QString(), 1000, {QStringLiteral("old")});
    // The running model notices the saved scan by itself and asks for its letters, without a call
    // to syncScan().
    ASSERT_EQ(heldScanLetters.calls(), 1);
    // A rebuild with the same scan fetches nothing again.
    model.syncScan();
    EXPECT_EQ(heldScanLetters.calls(), 1);
    saveScan(QStringLiteral("justification"), QStringLiteral("Justification"), QString(), 2000, {QStringLiteral("new")});
    ASSERT_EQ(heldScanLetters.calls(), 2);
    // The newer scan's answer comes first, so the old one arrives when the list is already filled
    // and would overwrite it if it were let through.
    heldScanLetters.answer(1, {detailLetter(QStringLiteral("new"))});
    ASSERT_TRUE(TestSupport::waitFor([&] { return !model.state().scanLetters.isEmpty(); }));
    heldScanLetters.answer(0, {detailLetter(QStringLiteral("old"))});
    // A dropped answer leaves nothing to wait for, so the events are pumped and the list is
    // checked to be unchanged.
    TestSupport::pumpEvents();
    EXPECT_EQ(detailIds(model.state().scanLetters), QStringList({"new"}));
}

// The model moves from justification to grace while both letter loads are held, and the two
// answers then arrive one after the other.
TEST_F(TopicDetailModelTest, AnotherTopicStartsOverAndLateAnswersForTheOldOneAreDropped)
{
    holdLetters = true;
    library.portraitsByLetter = {{QStringLiteral("a"), QStringLiteral("/p/a.png")}, {QStringLiteral("z"), QStringLiteral("/p/z.png")}};
    LetterScriptureRef tagRef;
    tagRef.letterId = QStringLiteral("a");
    LetterScriptureRef otherRef;
    otherRef.letterId = QStringLiteral("z");
    // The reference for z is in the library too, though z is not among the topic's letters. The
    // model must keep only the one for a.
    library.scriptureRefs = {otherRef, tagRef};
    taggedHymns[QStringLiteral("justification")] = {detailHymn(QStringLiteral("h1"))};
    TopicDetailModel model(QStringLiteral("justification"), deps());
    model.start();
    ASSERT_EQ(catalogue.calls(), 1) << "tagged hymns ask for the catalogue";
    catalogue.answer(0, HymnLibrary{});
    TestSupport::pumpEvents();
    ASSERT_TRUE(model.state().hymnCatalogue.has_value());

    model.selectTab(TopicRelatedTab::hymns);
    // Starts grace's own letter load at once, which is why two questions are on record before
    // either has an answer.
    model.setTopicId(QStringLiteral("grace"));
    EXPECT_EQ(model.state().selectedTab, TopicRelatedTab::letters);
    EXPECT_TRUE(model.state().hymns.isEmpty());
    EXPECT_TRUE(model.state().hymnCatalogue.has_value()) << "the catalogue is every hymn's";
    EXPECT_EQ(catalogue.calls(), 1) << "grace has no tagged hymns";
    ASSERT_EQ(lettersAsked, QStringList({"justification", "grace"}));

    // Answers justification's question while grace is shown. Neither the letters nor a load of the
    // library may follow from it.
    heldLetters.answer(0, {detailLetter(QStringLiteral("late"))});
    TestSupport::pumpEvents();
    EXPECT_TRUE(model.state().letters.isEmpty());
    EXPECT_EQ(libraryLoads, 0);
    heldLetters.answer(1, {detailLetter(QStringLiteral("a"))});
    // The references come from the library, which is loaded after the letters have arrived, so
    // waiting for them covers both steps.
    ASSERT_TRUE(TestSupport::waitFor([&] { return !model.state().letterScriptureRefs.isEmpty(); }));
    EXPECT_EQ(detailIds(model.state().letters), QStringList({"a"}));
    ASSERT_EQ(model.state().letterScriptureRefs.size(), 1);
    EXPECT_EQ(model.state().letterScriptureRefs[0].letterId, "a");
    EXPECT_EQ(model.state().portraits.value(QStringLiteral("a")), "/p/a.png");

    // Installing a collection reloads the letters.
    Q_EMIT letterStorage.changed();
    // The third question counts as soon as it is asked, although the letters are still held and it
    // is never answered.
    EXPECT_EQ(lettersAsked.size(), 3);
}

// Covers an id that names no topic, a catalogue that fails and a page destroyed in the middle of a
// load.
TEST_F(TopicDetailModelTest, UnknownTopicsAndFailedOrLateLoadsLeaveThePageSound)
{
    for (const QString &id : {QString(), QStringLiteral("nope")}) {
        TopicDetailModel model(id, deps());
        model.start();
        EXPECT_FALSE(model.topic().has_value()) << id.toStdString();
    }

    taggedHymns[QStringLiteral("justification")] = {detailHymn(QStringLiteral("h1"))};
    {
        TopicDetailModel model(QStringLiteral("justification"), deps());
        model.start();
        ASSERT_EQ(catalogue.calls(), 1);
        // The catalogue failure must not escape as an exception or empty the tab: the tagged hymn
        // is still listed and only the catalogue is absent.
        catalogue.fail(0);
        TestSupport::pumpEvents();
        EXPECT_FALSE(model.state().hymnCatalogue.has_value());
        EXPECT_EQ(model.allHymns().size(), 1);
    }

    // Switched on only now, so call 0 of `heldLetters` belongs to the model made below.
    holdLetters = true;
    // The model above may already have loaded the library, so the check compares with this number
    // and not with 0.
    const int loadsBefore = libraryLoads;
    auto model = std::make_unique<TopicDetailModel>(QStringLiteral("justification"), deps());
    model->start();
    // Destroys the model while its letter question is open. The answer below resumes that load,
    // which must then end without touching the model or asking for the library.
    model.reset();
    heldLetters.answer(0, detailLetters(3));
    TestSupport::pumpEvents();
    EXPECT_EQ(libraryLoads, loadsBefore) << "an answer after the page went stops there";
}

} // namespace
