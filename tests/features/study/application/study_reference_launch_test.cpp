// What the study workspace opens for ticked references, apart from the views: the toggle's
// limit, the pairs of a run in link order once per verse range, the pair analysis and the
// synthesis with their resolved books, and the topics its statistics count.

#include "features/study/application/study_reference_launch.h"

#include "features/study/domain/study_ref_selection.h"
#include "memory_study_repository.h"
#include "scripted_bible_text.h"
#include "services/preferences/preference_store.h"
#include "services/study/bible_study_store.h"
#include "study_samples.h"
#include "test_support.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// Sets the type after the sample is built, so a link is parallel unless the test names another
// type.
ReferenceLink launchTestLink(const char *id, const char *from, const char *to, ReferenceType type = ReferenceType::parallel)
{
    ReferenceLink link = StudySamples::reference(QString::fromUtf8(id), QString::fromUtf8(from), QString::fromUtf8(to));
    link.type = type;
    return link;
}

// Gives each test a store loaded from an in-memory repository, a scripted book index and eight
// links that all touch john_3_16. The links cover the awkward cases: a reversed one, a repeated
// verse range and a target that has no passage.
class StudyReferenceLaunchTest : public ::testing::Test
{
protected:
    StudyReferenceLaunchTest()
        : store(BibleStudyStoreDeps{&repository, nullptr, nullptr, nullptr, &prefs, nullptr})
    {
        // "Isaiah" is missing from the loaded index: its stored book is sent as it is.
        text.index.id = QStringLiteral("kjv");
        // The ids are lower case and the names capitalised, so a test can tell a book resolved
        // through the index ("romans") from a stored one ("Romans").
        for (const auto &[id, name] : std::vector<std::pair<const char *, const char *>>{
                 {"john", "John"}, {"romans", "Romans"}, {"genesis", "Genesis"}, {"psalms", "Psalms"}, {"hebrews", "Hebrews"}}) {
            BibleBookMeta book;
            book.id = QString::fromUtf8(id);
            book.name = QString::fromUtf8(name);
            text.index.books.append(book);
        }
        BibleStudySnapshot data;
        // romans_5_8 and romans-5-8-copy are two passages for one verse, with the book spelled in
        // different case. Dropping repeats therefore has to compare the verse range; comparing
        // passage ids or exact book text would keep both.
        data.passages = {StudySamples::passageAt("john_3_16", "John", 3, 16, 18), StudySamples::passageAt("romans_5_8", "Romans", 5, 8),
            StudySamples::passageAt("romans-5-8-copy", "romans", 5, 8), StudySamples::passageAt("isaiah_53_5", "Isaiah", 53, 5, 6),
            StudySamples::passageAt("genesis_22_8", "Genesis", 22, 8), StudySamples::passageAt("psalms_23_1", "Psalms", 23, 1),
            StudySamples::passageAt("hebrews_11_17", "Hebrews", 11, 17), StudySamples::passageAt("john_1_29", "John", 1, 29)};
        // l1 and l3 lead to the same verse, l2 runs the other way and ends at john_3_16, and l8
        // points at an id that has no passage. The order of this list is the order the tests
        // expect back.
        links = {launchTestLink("l1", "john_3_16", "romans_5_8", ReferenceType::support),
            launchTestLink("l2", "isaiah_53_5", "john_3_16", ReferenceType::fulfillment),
            launchTestLink("l3", "john_3_16", "romans-5-8-copy", ReferenceType::echo), launchTestLink("l4", "john_3_16", "genesis_22_8"),
            launchTestLink("l5", "john_3_16", "psalms_23_1"), launchTestLink("l6", "john_3_16", "hebrews_11_17"),
            launchTestLink("l7", "john_3_16", "john_1_29"), launchTestLink("l8", "john_3_16", "deleted_1_1")};
        data.references = links;
        data.passageTopics.insert(QStringLiteral("john_3_16"), {QStringLiteral("love"), QStringLiteral("faith")});
        data.passageTopics.insert(QStringLiteral("romans_5_8"), {QStringLiteral("faith"), QStringLiteral("grace")});
        data.passageTopics.insert(QStringLiteral("isaiah_53_5"), {QStringLiteral("love"), QStringLiteral("atonement")});
        // These topics belong to an id without a passage; the page topics test expects them to be
        // listed all the same.
        data.passageTopics.insert(QStringLiteral("deleted_1_1"), {QStringLiteral("orphan")});
        // The data has to be in the repository before initialize() runs, because the tests then
        // read it through the store.
        repository.stored = data;
        runTask(store.initialize());
    }

    // Reduces a run to its target ids in order, so the cases can compare plain lists.
    QStringList pairTargets(const QStringList &selected) const
    {
        QStringList ids;
        for (const StudyLaunchPair &pair : studyRunPairs("john_3_16", links, selected, store)) {
            ids << pair.target.id;
        }
        return ids;
    }

    // The order of these members matters: the store is built with the addresses of prefs and
    // repository, so both are declared ahead of it and are destroyed after it.
    MemoryPreferenceStore prefs;
    MemoryStudyRepository repository;
    BibleStudyStore store;
    ScriptedBibleText text;
    QList<ReferenceLink> links;
};

} // namespace

TEST(StudyRefSelectionTest, TheToggleKeepsTickOrderAndIgnoresASeventh)
{
    QStringList ids;
    for (const char *id : {"a", "b", "c", "d", "e", "f"}) {
        EXPECT_TRUE(toggleStudyRefId(ids, QString::fromUtf8(id)));
    }
    // The limit is six: a further tick returns false and leaves the list as it was, while
    // unticking returns true and frees a place.
    EXPECT_FALSE(toggleStudyRefId(ids, "g"));
    EXPECT_EQ(ids, QStringList({"a", "b", "c", "d", "e", "f"}));
    // Untick, then a new tick is taken, at the end.
    EXPECT_TRUE(toggleStudyRefId(ids, "b"));
    EXPECT_TRUE(toggleStudyRefId(ids, "g"));
    EXPECT_EQ(ids, QStringList({"a", "c", "d", "e", "f", "g"}));

    QString toggled;
    // The selection is a set of ids plus a callback, and toggle() passes the id on to that
    // callback.
    const StudyRefSelection selection{{"a"}, [&](const QString &id) { toggled = id; }};
    EXPECT_TRUE(selection.contains("a"));
    EXPECT_FALSE(selection.isEmpty());
    selection.toggle("x");
    EXPECT_EQ(toggled, "x");
}

TEST_F(StudyReferenceLaunchTest, ARunListsTicksInLinkOrderOncePerRangeAndSkipsMissingTargets)
{
    struct Case
    {
        const char *name;
        QStringList selected;
        QStringList targets;
    };
    // With l3 and l1 ticked, l1 stands earlier in links, so its romans_5_8 is taken and the copy
    // is dropped, whichever was ticked first. For l2 the target is the link's start, since its end
    // is the passage being studied.
    const std::vector<Case> cases = {
        {"tick order does not count", {"l4", "l2", "l1"}, {"romans_5_8", "isaiah_53_5", "genesis_22_8"}},
        {"a second link to the same range is dropped", {"l3", "l1"}, {"romans_5_8"}},
        {"a link ending at the passage reads its start", {"l2"}, {"isaiah_53_5"}},
        {"a deleted target is skipped", {"l8", "l5"}, {"psalms_23_1"}},
        {"nothing left", {"l8"}, {}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(pairTargets(c.selected), c.targets) << c.name;
    }
    // The synthesis mode lists every link the same way.
    QStringList all;
    for (const StudyLaunchPair &pair : studyLaunchPairs("john_3_16", links, store)) {
        all << pair.target.id;
    }
    // Eight links give six pairs: l3 repeats the range of l1, and l8 has no target passage.
    EXPECT_EQ(all, QStringList({"romans_5_8", "isaiah_53_5", "genesis_22_8", "psalms_23_1", "hebrews_11_17", "john_1_29"}));
    QList<StudyLaunchPair> pairs;
    // The pair added first wins. Here l3 goes in ahead of l1, so it is the one kept, the reverse
    // of the result in link order.
    addOncePerPassage(pairs, StudyLaunchPair{links[2], *store.getPassageById("romans-5-8-copy")});
    addOncePerPassage(pairs, StudyLaunchPair{links[0], *store.getPassageById("romans_5_8")});
    ASSERT_EQ(pairs.size(), 1);
    EXPECT_EQ(pairs[0].link.id, "l3");
}

TEST_F(StudyReferenceLaunchTest, OnePairOpensThePairAnalysisWithTheSourceRangeAsLabelAndFirstVerse)
{
    // Two ticked links to one verse range: the bar says "Synthesize", the run weighs a pair.
    const StudyRunPlan plan = planStudyRun("john_3_16", links, {"l3", "l1"}, store, "web", &text);
    // Must hold before std::get below, which throws if the plan is of another kind.
    ASSERT_TRUE(std::holds_alternative<ReferenceWeightArgs>(plan));
    const auto &args = std::get<ReferenceWeightArgs>(plan);
    // support is the type of l1; echo, the type of l3, would mean that the wrong link had
    // survived.
    EXPECT_EQ(args.type, ReferenceType::support);
    EXPECT_EQ(args.sourceRef, "John 3:16-18");
    EXPECT_EQ(args.sourceBookId, "john");
    EXPECT_EQ(args.sourceChapter, 3);
    EXPECT_EQ(args.sourceVerse, 16);
    // The source range 16-18 shows only in the label: the verse is its start and the end is 0. The
    // single-verse target instead repeats its verse as the end, 8 and 8.
    EXPECT_EQ(args.sourceVerseEnd, 0);
    // In a pair analysis the source book is resolved to its index id, but the target keeps its
    // stored name. The synthesis test below expects "romans" for the same passage.
    EXPECT_EQ(args.targetBookId, "Romans");
    EXPECT_EQ(args.targetRef, "Romans 5:8");
    EXPECT_EQ(args.targetVerse, 8);
    EXPECT_EQ(args.targetVerseEnd, 8);
    EXPECT_EQ(args.targetText, "For God so loved the world");
    EXPECT_EQ(args.translationId, "web");

    // There is nothing to run when no ticked link has a target passage, nor when the studied
    // passage itself is unknown.
    EXPECT_TRUE(std::holds_alternative<StudyRunNothing>(planStudyRun("john_3_16", links, {"l8"}, store, "web", &text)));
    EXPECT_TRUE(std::holds_alternative<StudyRunNothing>(planStudyRun("gone_1_1", links, {"l1"}, store, "web", &text)));
}

TEST_F(StudyReferenceLaunchTest, ASynthesisTakesAtMostSixResolvedReferencesWithoutText)
{
    // Ticked in reverse order, yet the inputs come out in link order, from l1 to l7. l3 and l8 are
    // left out so that six different ranges remain.
    const StudyRunPlan plan = planStudyRun("john_3_16", links, {"l7", "l6", "l5", "l4", "l2", "l1"}, store, "kjv", &text);
    ASSERT_TRUE(std::holds_alternative<MultiReferenceWeightArgs>(plan));
    const auto &args = std::get<MultiReferenceWeightArgs>(plan);
    // planStudyRun chooses "deep" itself, whereas studySynthesisArgs takes the mode from its
    // caller.
    EXPECT_EQ(args.mode, "deep");
    EXPECT_EQ(args.sourceRef, "John 3:16-18");
    EXPECT_EQ(args.sourceBookId, "john");
    EXPECT_EQ(args.sourceVerse, 16);
    EXPECT_EQ(args.sourceVerseEnd, 0);
    ASSERT_EQ(args.refs.size(), 6);
    // A single verse is sent with its end equal to its start, and the last field, the text, stays
    // empty, unlike the pair analysis, which carries the target's text.
    EXPECT_EQ(args.refs[0], (MultiRefInput{"Romans 5:8", "romans", 5, 8, 8, ReferenceType::support, QString()}));
    // Isaiah is not in the loaded index: its stored book goes.
    EXPECT_EQ(args.refs[1], (MultiRefInput{"Isaiah 53:5-6", "Isaiah", 53, 5, 6, ReferenceType::fulfillment, QString()}));
    EXPECT_EQ(args.refs[5].label, "John 1:29");

    // Seven distinct pairs still give six inputs.
    QList<StudyLaunchPair> seven;
    // Builds the pairs by hand, past the toggle's limit, so the cap seen below is the one
    // studySynthesisArgs applies itself.
    for (const char *id : {"romans_5_8", "isaiah_53_5", "genesis_22_8", "psalms_23_1", "hebrews_11_17", "john_1_29", "john_3_16"}) {
        seven.append(StudyLaunchPair{links[0], *store.getPassageById(QString::fromUtf8(id))});
    }
    const MultiReferenceWeightArgs capped = studySynthesisArgs(seven, "quick", *store.getPassageById("john_3_16"), "kjv", &text);
    EXPECT_EQ(capped.refs.size(), 6);
    EXPECT_EQ(capped.mode, "quick");
}

TEST_F(StudyReferenceLaunchTest, PageTopicsListThePassagesOwnFirstThenEachLinkedPassagesOnce)
{
    // love and faith are the passage's own. l1 then adds grace, as faith is already listed, l2
    // adds atonement, and l8 adds orphan through its target id alone.
    EXPECT_EQ(pageTopicIds("john_3_16", links, store), QStringList({"love", "faith", "grace", "atonement", "orphan"}));
    EXPECT_EQ(pageTopicIds("john_3_16", {}, store), QStringList({"love", "faith"}));
    EXPECT_TRUE(pageTopicIds("psalms_23_1", {}, store).isEmpty());
}
