// The cross-reference views against the local backend over the generated KJV: a verse's
// list with its fold, what it leaves out once linked, where a tap leads, the desktop grid,
// the generated seed's John 3:16; and the add-reference screen's suggestion box.

#include "features/study/presentation/widgets/cross_reference_list.h"
#include "features/study/presentation/widgets/suggested_cross_references.h"

#include "cross_reference_backend.h"
#include "generated_kjv_text.h"
#include "generated_seed.h"
#include "memory_study_repository.h"
#include "services/bible/translation_store.h"
#include "services/preferences/preference_store.h"
#include "services/study/bible_study_store.h"
#include "shared/navigation/app_router.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "study_samples.h"
#include "test_support.h"
#include "theme/color_conversion.h"
#include "ui_test_support.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// Runs the cross-reference views against a seeded local backend and a real study store over an
// in-memory repository. Each test seeds rows first, then builds a view inside the window and waits
// for its load, because the views read the seed when they load. The store is given addresses of
// other members, so those are declared above it. The window is declared last and so destroyed
// first, taking its child views away while the store and router they point to still exist.
class CrossReferenceViewsTest : public ::testing::Test, protected CrossReferenceBackend
{
protected:
    CrossReferenceViewsTest()
        : translations(prefs)
        , store(BibleStudyStoreDeps{&repository, nullptr, nullptr, nullptr, &prefs, &kjv.text})
    { }

    void SetUp() override
    {
        // A skip inside SetUp also keeps the test body from running, so no test goes on to read
        // missing verse text.
        if (!kjv.available()) {
            GTEST_SKIP() << "the KJV was not generated";
        }
        // The store starts out initialized over an empty repository, so nothing counts as linked
        // until a test fills the repository and initializes again.
        TestSupport::runTask(store.initialize());
        // With the 24 pixel margins this leaves 752 for a view, which is below the desktop width.
        // The grid test widens the window before it builds its list.
        window.resize(800, 900);
        auto *column = new QVBoxLayout(&window);
        column->setContentsMargins(24, 24, 24, 24);
        // The stretch stays last because views are inserted at index 0, and it takes the spare
        // height that would otherwise go to the view.
        column->addStretch(1);
        window.show();
    }

    CrossReferenceViewDeps deps() { return CrossReferenceViewDeps{&store, service.get(), &kjv.text, &translations, &router, nullptr}; }

    // Nine references of John 3:16, Romans 1-9 verse 1, most votes first.
    void seedNine()
    {
        Json rows = Json::array();
        for (int chapter = 1; chapter <= 9; ++chapter) {
            // The votes fall from 19 for Romans 1 to 11 for Romans 9, so the order by votes is
            // also chapter order and the first row must be Romans 1:1.
            rows.push_back(row("john", 3, 16, "romans", chapter, 1, 1, 20 - chapter));
        }
        // The next verse gets a single, different reference, so a list that moves to it can't be
        // mistaken for one still showing the old verse.
        rows.push_back(row("john", 3, 17, "luke", 19, 10, 10, 0));
        emu.seed(QStringLiteral("cross_references"), rows);
    }

    // The window owns the returned list. The wait uses EXPECT because ASSERT can't be used in a
    // function that returns a value, so after a timeout the caller still gets the list, not yet
    // loaded. The frame pumped afterwards lets geometry settle before a test reads or taps it.
    CrossReferenceList *showList(CrossReferenceListArgs args)
    {
        auto *list = new CrossReferenceList(std::move(args), deps(), &window);
        static_cast<QVBoxLayout *>(window.layout())->insertWidget(0, list);
        EXPECT_TRUE(TestSupport::waitFor([list] { return !list->isLoading(); }));
        TestSupport::pumpFrame();
        return list;
    }

    static QStringList labelsOf(const CrossReferenceList *list)
    {
        QStringList labels;
        for (const CrossReferenceRow *row : list->rows()) {
            labels << row->xref().label();
        }
        return labels;
    }

    ScopedMotionPolicy motion{false};
    TestSupport::GeneratedKjvText kjv;
    MemoryPreferenceStore prefs;
    TranslationStore translations;
    MemoryStudyRepository repository;
    BibleStudyStore store;
    StackRouter router{QStringLiteral("/bible")};
    TestSupport::PalettePage window;
};

// Leaves the passage id and the range unset, which stands for a plain verse outside a study. The
// book may be written John or john, as the tests do both against rows seeded under john.
CrossReferenceListArgs verseArgs(const QString &book, int chapter, int verse)
{
    CrossReferenceListArgs args;
    args.book = book;
    args.chapter = chapter;
    args.verse = verse;
    return args;
}

} // namespace

TEST_F(CrossReferenceViewsTest, NineReferencesShowSixUntilAllAreAskedForAndANewVerseFoldsAgain)
{
    seedNine();
    CrossReferenceList *list = showList(verseArgs(QStringLiteral("John"), 3, 16));
    // The header counts all nine references even while the fold shows six.
    EXPECT_EQ(list->headerText(), "CROSS-REFERENCES · 9");
    EXPECT_EQ(list->rows().size(), 6);
    EXPECT_EQ(labelsOf(list).first(), "Romans 1:1");
    EXPECT_TRUE(list->rows().first()->xref().text.startsWith(QStringLiteral("Paul, a servant of Jesus Christ")));
    EXPECT_EQ(list->toggleText(), std::optional<QString>("Show all 9"));
    EXPECT_EQ(list->creditText(), "Cross-references: Berean Standard Bible (public domain)");
    // Below the desktop width the rows stand in one column.
    EXPECT_LT(list->rows()[0]->y(), list->rows()[1]->y());
    TestSupport::saveGrab(TestSupport::renderWidget(&window), QStringLiteral("cross_reference_list_column"));

    // Unfolding works on rows already loaded, so the new count is read at once without a wait.
    list->toggleShowAll();
    EXPECT_EQ(list->rows().size(), 9);
    EXPECT_EQ(list->toggleText(), std::optional<QString>("Show less"));

    // Another verse loads afresh and shows its own, folded.
    list->setArgs(verseArgs(QStringLiteral("John"), 3, 17));
    ASSERT_TRUE(TestSupport::waitFor([list] { return !list->isLoading(); }));
    EXPECT_EQ(labelsOf(list), QStringList({"Luke 19:10"}));
    // One reference fits under the fold, so there is nothing to toggle and the text is absent, not
    // empty.
    EXPECT_EQ(list->toggleText(), std::nullopt);
    EXPECT_FALSE(list->showsAll());
}

TEST_F(CrossReferenceViewsTest, LinkedReferencesDropOutAndAListOfOnlyLinkedOnesShowsNothing)
{
    seedNine();
    CrossReferenceListArgs args = verseArgs(QStringLiteral("john"), 3, 16);
    // The list still shows verse 16, but its source passage becomes john_3_16-18, and links are
    // looked up under that id.
    args.rangeStart = 16;
    args.rangeEnd = 18;
    CrossReferenceList *list = showList(args);
    EXPECT_EQ(list->rows().size(), 6);

    // The stored passage of the whole range is the source: a link to it takes the
    // reference out of every verse's list.
    BibleStudySnapshot data;
    data.passages = {StudySamples::passageAt("john_3_16-18", "John", 3, 16, 18), StudySamples::passageAt("romans_1_1", "Romans", 1, 1)};
    for (int chapter = 2; chapter <= 9; ++chapter) {
        data.passages.append(StudySamples::passageAt(QStringLiteral("romans_%1_1").arg(chapter), "Romans", chapter, 1));
    }
    data.references = {StudySamples::reference("r1", "john_3_16-18", "romans_1_1")};
    // Replacing the stored data changes nothing by itself. Initializing the store again reads it,
    // and the list then updates without new arguments.
    repository.stored = data;
    TestSupport::runTask(store.initialize());
    TestSupport::pumpFrame();
    // The count covers unlinked references: nine less the linked Romans 1:1 gives 8.
    EXPECT_EQ(list->headerText(), "CROSS-REFERENCES · 8");
    EXPECT_FALSE(labelsOf(list).contains("Romans 1:1"));

    // The remaining eight are linked through the store itself, which shows that the list follows
    // single additions as well as a full reload. Their passages were stored above.
    for (int chapter = 2; chapter <= 9; ++chapter) {
        TestSupport::runTask(
            store.addReference(QStringLiteral("john_3_16-18"), QStringLiteral("romans_%1_1").arg(chapter), ReferenceType::related));
    }
    TestSupport::pumpFrame();
    EXPECT_TRUE(list->rows().isEmpty());
    EXPECT_TRUE(list->headerText().isEmpty());
    EXPECT_EQ(list->toggleText(), std::nullopt);
    // An empty list asks for no height, so it leaves no gap in the page around it.
    EXPECT_EQ(list->sizeHint().height(), 0);
}

TEST_F(CrossReferenceViewsTest, ATapOpensTheAddReferenceScreenForTheStudyOrTheVerse)
{
    seedNine();
    CrossReferenceListArgs args = verseArgs(QStringLiteral("John"), 3, 16);
    args.passageId = QStringLiteral("john_3_16");
    CrossReferenceList *list = showList(args);
    TestSupport::tapCentre(list->rows().first());
    EXPECT_EQ(router.location(), "/add-reference?toBook=romans&toChapter=1&toVerseStart=1&toVerseEnd=1&passageId=john_3_16");

    // Without a passage id the link names the source by book, chapter and verses. No range is set,
    // so verse 16 serves as both start and end.
    args.passageId.reset();
    list->setArgs(args);
    // The verse is the same as before, so the rows are used at once. This relies on a change of
    // passage id alone keeping them in place.
    TestSupport::tapCentre(list->rows()[1]);
    EXPECT_EQ(router.location(),
        "/add-reference?toBook=romans&toChapter=2&toVerseStart=1&toVerseEnd=1&fromBook=john&fromChapter=3&fromVerse=16&fromVerseEnd=16");
}

TEST_F(CrossReferenceViewsTest, TheGeneratedSeedListsJohnThreeSixteensParallelsInTheDesktopGrid)
{
    if (!TestSupport::seedFromGeneratedFile(emu, QStringLiteral("cross_references"))) {
        GTEST_SKIP() << "the cross-reference seed was not generated";
    }
    window.resize(1400, 900);
    CrossReferenceList *list = showList(verseArgs(QStringLiteral("John"), 3, 16));
    EXPECT_EQ(labelsOf(list), QStringList({"Genesis 22:1-10", "Romans 5:6-11"}));
    EXPECT_EQ(list->headerText(), "CROSS-REFERENCES · 2");
    // Forces the pending layout now, since the positions and heights compared below mean nothing
    // until it has run.
    window.layout()->activate();
    TestSupport::pumpFrame();
    // Two cells side by side, 120 high.
    const QList<CrossReferenceRow *> rows = list->rows();
    EXPECT_EQ(rows[0]->height(), 120);
    EXPECT_EQ(rows[0]->y(), rows[1]->y());
    EXPECT_LT(rows[0]->x(), rows[1]->x());
    TestSupport::saveGrab(TestSupport::renderWidget(&window), QStringLiteral("cross_reference_list_john_3_16"));
    TestSupport::saveScreenGrab(&window, QStringLiteral("cross_reference_list_john_3_16"));
}

TEST_F(CrossReferenceViewsTest, SuggestionsMarkTheChosenTargetAndSayWhyNoneShow)
{
    // The two rows belong to different verses of John 3:16-17, so both appear only if the box
    // gathers references for the whole range of its passage.
    emu.seed(QStringLiteral("cross_references"),
        Json::array({row("john", 3, 16, "1-john", 4, 9, 10, 3), row("john", 3, 17, "romans", 5, 8, 8, 0)}));
    // The callback writes here by reference, so it must not fire once the test body has returned.
    QList<CrossReference> picked;
    auto *box = new SuggestedCrossReferences(
        QStringLiteral("john_3_16-17"), QStringLiteral("romans_5_8"), [&picked](const CrossReference &xref) { picked << xref; }, deps(),
        &window);
    static_cast<QVBoxLayout *>(window.layout())->insertWidget(0, box);
    ASSERT_TRUE(TestSupport::waitFor([box] { return !box->isLoading(); }));
    EXPECT_EQ(box->height(), SuggestedCrossReferences::kHeight);
    ASSERT_EQ(box->rows().size(), 2);
    EXPECT_EQ(box->rows()[0]->label(), "1 John 4:9-10");
    EXPECT_FALSE(box->rows()[0]->isSelected());
    EXPECT_EQ(box->rows()[1]->label(), "Romans 5:8");
    // Romans 5:8 is marked because its id equals the chosen target romans_5_8 given at
    // construction.
    EXPECT_TRUE(box->rows()[1]->isSelected());
    TestSupport::tapCentre(box->rows()[0]);
    ASSERT_EQ(picked.size(), 1);
    EXPECT_EQ(picked[0].targetPassageId(), "1-john_4_9-10");

    // Connected ones leave; when all are connected the box says so.
    repository.stored.passages = {StudySamples::passageAt("john_3_16-17", "John", 3, 16, 17),
        StudySamples::passageAt("1-john_4_9-10", "1 John", 4, 9, 10), StudySamples::passageAt("romans_5_8", "Romans", 5, 8)};
    repository.stored.references = {StudySamples::reference("r1", "john_3_16-17", "1-john_4_9-10")};
    TestSupport::runTask(store.initialize());
    TestSupport::pumpFrame();
    ASSERT_EQ(box->rows().size(), 1);
    EXPECT_EQ(box->rows()[0]->label(), "Romans 5:8");
    // This link runs from the suggestion to the passage, the reverse of the first one, and has
    // another type. It still counts as connected.
    TestSupport::runTask(store.addReference(QStringLiteral("romans_5_8"), QStringLiteral("john_3_16-17"), ReferenceType::echo));
    TestSupport::pumpFrame();
    EXPECT_TRUE(box->rows().isEmpty());
    EXPECT_EQ(box->message(), "Every suggested cross-reference is already connected.");

    // No row is seeded for Genesis 1:1, so the box must tell having no suggestions apart from
    // having them all connected.
    box->setPassageId(QStringLiteral("genesis_1_1"));
    ASSERT_TRUE(TestSupport::waitFor([box] { return !box->isLoading(); }));
    EXPECT_EQ(box->message(), "No BSB cross-references for this passage.");
}
