// The range sheet on Romans 8:28–30 over the data the build generates, grabbed narrow and
// wide on each tab to look at: the KJV, the commentaries' verse index and the cross
// references served by the local backend, and studies a reader makes on those verses.

#include "features/bible/presentation/widgets/verse_sheet/range_sources_sheet_body.h"

#include "cross_reference_backend.h"
#include "features/bible/presentation/widgets/verse_sheet/range_sources_lists.h"
#include "features/bible/presentation/widgets/verse_sheet/range_topics_lists.h"
#include "features/bible/presentation/widgets/verse_sheet/verse_references_tab.h"
#include "features/bible/presentation/widgets/verse_sheet/verse_sheet_chrome.h"
#include "generated_kjv_text.h"
#include "generated_seed.h"
#include "memory_study_repository.h"
#include "services/bible/translation_store.h"
#include "services/commentary/commentary_catalog_service.h"
#include "services/connectivity/connectivity_service.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "services/study/bible_study_store.h"
#include "services/study/study_note_migration.h"
#include "shared/navigation/app_router.h"
#include "shared/platform/motion_policy.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

using TestSupport::runTask;
using TestSupport::waitFor;

namespace {

// Fixture that sets the range sheet on a study store and commentary service of its own. The names
// emu, client and service come from the CrossReferenceBackend base. SetUp() loads and seeds the
// data and makes the studies; the test then calls open() once for each width, so both sheets read
// the same studies.
class RangeSheetGrabs : public ::testing::Test, protected CrossReferenceBackend
{
protected:
    RangeSheetGrabs()
        : translations(prefs)
        , connectivity(new FakeConnectivitySource())
        , store(BibleStudyStoreDeps{&repository, nullptr, nullptr, nullptr, &prefs, &kjv.text})
    { }

    void SetUp() override
    {
        if (!kjv.available() || !TestSupport::hasGeneratedSeed("commentaries") || !TestSupport::hasGeneratedSeed("cross_references")) {
            // GTEST_SKIP returns from SetUp() at once and the test body is not run, so a build
            // without the generated data reports a skip and not a failure.
            GTEST_SKIP() << "the KJV, the commentaries or the cross references were not generated";
        }
        TestSupport::loadReadingFonts();
        // The text is loaded before any study is made, because ensurePassageForRange() is handed
        // kjv.text for each passage.
        runTask(kjv.text.loadBibleData(QStringLiteral("kjv")));
        ASSERT_TRUE(TestSupport::seedFromGeneratedFile(emu, "commentaries"));
        ASSERT_TRUE(TestSupport::seedFromGeneratedFile(emu, "cross_references"));
        CommentaryCatalogDeps deps;
        deps.backend = BackendReader{client.get(), nullptr};
        deps.connectivity = &connectivity;
        catalog = std::make_unique<CommentaryCatalogService>(deps);
        // Set before initialize(), so that a store starting on fresh preferences finds the note
        // migration marked as done.
        prefs.setBool(UserSession::key(StudyNoteMigration::kDoneKey), true);
        runTask(store.initialize());
        studyAsAReaderWould();
    }

    // Topics on Romans 8:28 and on 8:28-30, and the range linked to Ephesians 1:4-5.
    void studyAsAReaderWould()
    {
        // The ASSERT inside returns from this lambda alone: a failed passage marks the test as
        // failed, but the later topicOn() calls still run.
        const auto topicOn = [this](int first, int last, const QString &name, const QString &colour) {
            const std::optional<QString> passage = runTask(store.ensurePassageForRange("romans", 8, first, last, "kjv", &kjv.text));
            ASSERT_TRUE(passage);
            const Topic topic = runTask(store.addTopic(name, colour));
            runTask(store.assignTopicToPassage(*passage, topic.id));
        };
        // Four topics on three different ranges: 8:28, 8:28-30 twice, and 8:29-30. Each lies
        // within the sheet's 8:28-30, which is why the test expects four chips on the Topics tab,
        // including those whose range is smaller than the sheet's.
        topicOn(28, 28, "Providence", "#E67E22");
        topicOn(28, 30, "Calling", "#2ECC71");
        topicOn(28, 30, "Predestination", "#3498DB");
        topicOn(29, 30, "Glorification", "#9B59B6");
        const std::optional<QString> range = runTask(store.ensurePassageForRange("romans", 8, 28, 30, "kjv", &kjv.text));
        const std::optional<QString> ephesians = runTask(store.ensurePassageForRange("ephesians", 1, 4, 5, "kjv", &kjv.text));
        ASSERT_TRUE(range && ephesians);
        // The only reference made here, and so the source of the single card the test expects on
        // the References tab.
        runTask(store.addReference(*range, *ephesians, ReferenceType::parallel, QStringLiteral("chosen before the foundation")));
    }

    // The page must already have a layout, since page->layout() is used directly. The sheet then
    // belongs to the page, and the returned pointer is good as long as the page lives. The deps
    // point at members of the fixture, which outlive a page local to the test.
    RangeSourcesSheetBody *open(QWidget *page)
    {
        RangeSourcesSheetBody::Deps deps;
        deps.store = &store;
        deps.router = &router;
        deps.countAction = [](const QString &) {};
        deps.panelShown = [](const QString &) {};
        deps.commentaries.onlineLookup = [this](QString bookName, QString bookId, int chapter, int verse) {
            return catalog->onlineCommentariesForVerse(std::move(bookName), std::move(bookId), chapter, verse);
        };
        deps.crossReferences = CrossReferenceViewDeps{&store, service.get(), &kjv.text, &translations, &router, nullptr};
        deps.withSuggestions = false;
        RangeSourcesSheetBody::Actions actions;
        // Functions that do nothing, so a call from the sheet has a target without leaving the
        // sheet.
        actions.close = [] {};
        actions.copy = [] {};
        actions.share = [] {};
        actions.newStudy = [] {};
        auto *sheet = new RangeSourcesSheetBody(StudyRange{"kjv", "romans", 8, 28, 30}, "Romans", actions, deps, page);
        page->layout()->addWidget(sheet);
        return sheet;
    }

    static void settle()
    {
        // Events come before the frame in each round, and four rounds let work posted by one round
        // be handled in the next. Reads from the backend are waited for separately.
        for (int i = 0; i < 4; ++i) {
            TestSupport::pumpEvents();
            TestSupport::pumpFrame();
        }
    }

    // Held as a member, so the setting covers SetUp() and the whole test.
    ScopedMotionPolicy motion{false};
    // The order of these members matters: kjv, prefs, connectivity and repository are built before
    // the objects given their address and are destroyed after them.
    TestSupport::GeneratedKjvText kjv;
    MemoryPreferenceStore prefs;
    TranslationStore translations;
    ConnectivityService connectivity;
    MemoryStudyRepository repository;
    BibleStudyStore store;
    StackRouter router{QStringLiteral("/bible")};
    // Made in SetUp() once the tables are seeded, so it stays null when the test is skipped.
    std::unique_ptr<CommentaryCatalogService> catalog;
};

} // namespace

TEST_F(RangeSheetGrabs, RomansEightTwentyEightToThirtyOnEachTab)
{
    // Each width gets a page and a sheet of its own, both gone at the end of the turn, so the tab,
    // ticks and height of the narrow sheet do not reach the wide one.
    for (const int width : {420, 900}) {
        TestSupport::PalettePage page;
        new QVBoxLayout(&page);
        page.layout()->setContentsMargins(0, 0, 0, 0);
        // A window of 1,000 px: the sheet takes 0.55 of it.
        page.resize(width, 1000);
        RangeSourcesSheetBody *sheet = open(&page);
        page.show();
        settle();
        // No tab has been tapped yet, so this cast also checks that the sheet opens on the
        // commentaries.
        auto *commentaries = qobject_cast<RangeCommentariesList *>(sheet->content());
        ASSERT_TRUE(commentaries);
        ASSERT_TRUE(waitFor([commentaries] { return !commentaries->load().loading(); }, std::chrono::seconds(20)));
        settle();
        EXPECT_FALSE(commentaries->load().onlineEntries().isEmpty());
        // Takes y from 400 to 1,000. The sheet is 550 px high at 0.55 of the window, so 50 px of
        // the page are left above it in the picture.
        TestSupport::saveGrab(page.grab(QRect(0, 400, width, 600)).toImage(), QStringLiteral("range-sheet-commentaries-%1").arg(width));

        // The first of each pair is the button's label, the second goes into the picture's file
        // name. Commentaries is left out, as it was grabbed above.
        for (const auto &[label, name] : {std::pair{"References", "references"}, std::pair{"Topics", "topics"},
                 std::pair{"Notes", "notes"}, std::pair{"Studies", "studies"}}) {
            TestSupport::tapCentre(sheet->tabButton(QString::fromLatin1(label), QLatin1String(label) == QLatin1String("Studies")));
            settle();
            // content() is asked again after each tap because it follows the tab. The cast gives
            // null on other tabs, so these checks run on References alone, and those below on
            // Topics alone.
            if (auto *references = qobject_cast<RangeReferencesTab *>(sheet->content())) {
                ASSERT_TRUE(references->list());
                for (CrossReferenceList *list : references->list()->crossReferenceLists()) {
                    // Each list loads by itself; a grab before the last one is done would show it
                    // still loading.
                    ASSERT_TRUE(waitFor([list] { return !list->isLoading(); }, std::chrono::seconds(20)));
                }
                settle();
                EXPECT_EQ(references->list()->cards().size(), 1);
            }
            if (auto *topics = qobject_cast<RangeTopicsList *>(sheet->content())) {
                EXPECT_EQ(topics->chips().size(), 4);
            }
            TestSupport::saveGrab(page.grab(QRect(0, 400, width, 600)).toImage(), QStringLiteral("range-sheet-%1-%2").arg(QString::fromLatin1(name)).arg(width));
        }
        // Expanded: the header folds away and the tab takes the sheet.
        sheet->toggleExpanded();
        settle();
        TestSupport::saveGrab(page.grab(QRect(0, 400, width, 600)).toImage(), QStringLiteral("range-sheet-studies-expanded-%1").arg(width));

        // A ticked passage, then its weighing in the tab's place.
        sheet->toggleExpanded();
        TestSupport::tapCentre(sheet->tabButton(QStringLiteral("References")));
        settle();
        auto *references = qobject_cast<RangeReferencesTab *>(sheet->content());
        // The parts are tested from left to right, so none is reached through a null pointer, and
        // first() below has a card to return.
        ASSERT_TRUE(references && references->list() && !references->list()->cards().isEmpty());
        // The tap ticks the card; analyzeSelection() below works on what is ticked, so this has to
        // come first.
        TestSupport::tapCentre(references->list()->cards().first()->card());
        settle();
        TestSupport::saveGrab(page.grab(QRect(0, 400, width, 600)).toImage(), QStringLiteral("range-sheet-references-ticked-%1").arg(width));
        references->list()->analyzeSelection();
        settle();
        TestSupport::saveGrab(page.grab(QRect(0, 400, width, 600)).toImage(), QStringLiteral("range-sheet-references-weight-%1").arg(width));
    }
}
