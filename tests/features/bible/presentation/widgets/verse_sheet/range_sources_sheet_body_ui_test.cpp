// The range sheet on Romans 8 over a study store in memory, the generated KJV and the local
// backend's cross references: its label and request to the assistant, the tabs with the
// Notes/Studies group, the folding header, what it counts and reports, the commentaries
// read over the first six verses, and the references with their analyses.

#include "features/bible/presentation/widgets/verse_sheet/range_sources_sheet_body.h"

#include "cross_reference_backend.h"
#include "features/bible/presentation/widgets/commentary/commentary_tab.h"
#include "features/bible/presentation/widgets/inspector/inspector_surface_frame.h"
#include "features/bible/presentation/widgets/marks/verse_mark_picker.h"
#include "features/bible/presentation/widgets/reader_chrome/source_header_action.h"
#include "features/bible/presentation/widgets/verse_sheet/range_sources_lists.h"
#include "features/bible/presentation/widgets/verse_sheet/range_topics_lists.h"
#include "features/bible/presentation/widgets/verse_sheet/verse_notes_tabs.h"
#include "features/bible/presentation/widgets/verse_sheet/verse_references_tab.h"
#include "features/bible/presentation/widgets/verse_sheet/verse_sheet_chrome.h"
#include "features/study/presentation/widgets/analysis/multi_reference_weight_view.h"
#include "features/study/presentation/widgets/analysis/reference_weight_view.h"
#include "generated_kjv_text.h"
#include "memory_study_repository.h"
#include "models/screen_chat_context.h"
#include "services/bible/translation_store.h"
#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "services/study/bible_study_store.h"
#include "services/study/study_note_migration.h"
#include "shared/navigation/app_router.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/ai_rainbow_text.h"
#include "study_samples.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "utils/async.h"
#include "../verse_sheet_tab_fixture.h"

#include <QHash>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using TestSupport::runTask;
using TestSupport::waitFor;

namespace {

// The id joins author and verse, for example "Henry-Romans-8-28", so one author's entries on
// several verses stay distinct.
CommentaryEntry rangeSheetEntry(int verse, const QString &author)
{
    CommentaryEntry entry;
    entry.id = QStringLiteral("%1-Romans-8-%2").arg(author).arg(verse);
    entry.author = author;
    entry.text = QStringLiteral("On the calling of verse %1.").arg(verse);
    entry.book = QStringLiteral("Romans");
    entry.chapter = 8;
    entry.verse = verse;
    return entry;
}

// The fixture opens one sheet over real stores and records what it reports outwards: counted
// actions, shown panels, assistant requests and commentary lookups. The store points to the
// preferences, the repository and the KJV, so those are declared before it. The window comes after
// the store and the router, so it takes the sheet down while both still exist.
class RangeSheetTest : public ::testing::Test, protected CrossReferenceBackend
{
protected:
    RangeSheetTest()
        : translations(prefs)
        , store(BibleStudyStoreDeps{&repository, nullptr, nullptr, nullptr, &prefs, &kjv.text})
    { }

    void SetUp() override
    {
        if (!kjv.available()) {
            // Skipping leaves SetUp here, and the test body does not run either.
            GTEST_SKIP() << "the KJV was not generated";
        }
        runTask(kjv.text.loadBibleData(QStringLiteral("kjv")));
        // Starts each test with an empty study store; a test that needs links calls load() again
        // before it opens the sheet.
        load({});
        window.resize(452, 900);
        new QVBoxLayout(&window);
        window.show();
    }

    void load(const BibleStudySnapshot &data)
    {
        // The note migration must be marked as done before initialize() runs, so that the store
        // takes the snapshot as it is given.
        prefs.setBool(UserSession::key(StudyNoteMigration::kDoneKey), true);
        repository.stored = data;
        runTask(store.initialize());
    }

    // Wraps a future as the task the lookup has to return. The future is taken by value, so the
    // coroutine owns it while it waits for answerAll().
    static Task<OnlineVerseCommentary> heldAnswer(SharedFuture<OnlineVerseCommentary> answer) { co_return co_await answer; }

    // Builds the sheet with recording callbacks and lets it settle, so the first tab is in place
    // and its lookups have been made when this returns. The default range is Romans 8:28–30;
    // longer ones serve the tests on the six-verse limit and the references.
    RangeSourcesSheetBody *open(StudyRange range = StudyRange{"kjv", "romans", 8, 28, 30})
    {
        RangeSourcesSheetBody::Deps deps;
        deps.store = &store;
        deps.router = &router;
        deps.countAction = [this](const QString &name) { counted.append(name); };
        deps.panelShown = [this](const QString &kind) { panels.append(kind); };
        deps.openAssistant = [this](QWidget *, const ScreenChatContext &context, const QString &prompt) {
            asked = context;
            askedPrompt = prompt;
        };
        deps.chapterVerses
            = [](const QString &, int, const QString &) -> std::optional<QList<QPair<int, QString>>> { return std::nullopt; };
        deps.markPicker = [this](const VerseMarkPickerInputs &inputs) {
            // The inputs are kept because the label standing in for the picker has nothing to
            // click; a test closes the mark page by calling onClose itself.
            markInputs = inputs;
            return new QLabel(QStringLiteral("mark page"));
        };
        deps.commentaries.onlineLookup = [this](QString, QString, int, int verse) {
            lookedUp.append(verse);
            // Each lookup gets a fresh promise in place of the verse's earlier one, so a retry is
            // pending again instead of finding the old answer.
            answers[verse] = Promise<OnlineVerseCommentary>();
            return heldAnswer(answers[verse].future());
        };
        deps.crossReferences = CrossReferenceViewDeps{&store, service.get(), &kjv.text, &translations, &router, nullptr};
        deps.withSuggestions = false;
        RangeSourcesSheetBody::Actions actions;
        actions.close = [this] { closed = true; };
        actions.copy = [this] { copied = true; };
        actions.share = [this] { shared = true; };
        actions.newStudy = [] {};
        sheet = new RangeSourcesSheetBody(range, "Romans", actions, deps, &window);
        window.layout()->addWidget(sheet);
        sheet->show();
        settle();
        return sheet;
    }

    // Answers each verse looked up so far, with one entry where an author is given and an empty
    // list elsewhere. With {1: Henry, 4: Gill} and six lookups, two verses have a voice and four
    // have none. The failed flag goes to all of them alike. Each promise takes one value, so call
    // this once per round of lookups.
    void answerAll(const QHash<int, QString> &authors, bool failed = false)
    {
        for (auto it = answers.begin(); it != answers.end(); ++it) {
            const QString author = authors.value(it.key());
            it.value().setValue(OnlineVerseCommentary{
                author.isEmpty() ? QList<CommentaryEntry>() : QList<CommentaryEntry>{rangeSheetEntry(it.key(), author)}, failed});
        }
        settle();
    }

    static void settle()
    {
        // Work finished in one round can queue more events or a new layout, so a single round
        // might leave the sheet half updated.
        for (int i = 0; i < 3; ++i) {
            TestSupport::pumpEvents();
            TestSupport::pumpFrame();
        }
    }

    // Null while another tab is shown, and the pointer is stale once the tab changes; ask again
    // after each switch.
    CommentaryTabContent *commentaries() const
    {
        auto *list = qobject_cast<RangeCommentariesList *>(sheet->content());
        return list ? list->content() : nullptr;
    }

    RangeReferencesTab *references() const { return qobject_cast<RangeReferencesTab *>(sheet->content()); }

    // Romans 8:28 linked to John 3:16-17 and from Ephesians 1:4, Romans 8:32 to 1 Peter 1:2.
    static BibleStudySnapshot linkedRange()
    {
        BibleStudySnapshot data;
        data.passages = {
            VerseSheetTabFixture::passage("romans_8_28", "Romans", 8, 28, 28, "And we know that all things work together for good."),
            VerseSheetTabFixture::passage("romans_8_32", "Romans", 8, 32, 32, "He that spared not his own Son."),
            VerseSheetTabFixture::passage("john_3_16-17", "john", 3, 16, 17, "For God so loved the world."),
            VerseSheetTabFixture::passage("ephesians_1_4", "ephesians", 1, 4, 4, "According as he hath chosen us in him."),
            VerseSheetTabFixture::passage("1-peter_1_2", "1-peter", 1, 2, 2, "Elect according to the foreknowledge of God."),
        };
        // The second link points into the range and the other two point out of it. All three must
        // show up as cards, so both directions are covered.
        data.references = {
            StudySamples::reference("r1", "romans_8_28", "john_3_16-17"),
            StudySamples::reference("r2", "ephesians_1_4", "romans_8_28"),
            StudySamples::reference("r3", "romans_8_32", "1-peter_1_2"),
        };
        return data;
    }

    ScopedMotionPolicy motion{false};
    TestSupport::GeneratedKjvText kjv;
    MemoryPreferenceStore prefs;
    TranslationStore translations;
    MemoryStudyRepository repository;
    BibleStudyStore store;
    StackRouter router{QStringLiteral("/bible")};
    TestSupport::PalettePage window;
    RangeSourcesSheetBody *sheet = nullptr;
    QStringList counted;
    QStringList panels;
    ScreenChatContext asked;
    QString askedPrompt;
    // Empty until the sheet asks for the mark page, so its presence shows that the page was
    // opened.
    std::optional<VerseMarkPickerInputs> markInputs;
    QList<int> lookedUp;
    QHash<int, Promise<OnlineVerseCommentary>> answers;
    bool closed = false;
    bool copied = false;
    bool shared = false;
};

} // namespace

TEST_F(RangeSheetTest, LabelActionsAndTheAssistantRequestNameTheRangeWithAnEnDash)
{
    open();
    const QString label = QString::fromUtf8("Romans 8:28–30");
    EXPECT_EQ(sheet->label(), label);
    // The expected strings hold a real en dash, hence fromUtf8; the route and the passage ids
    // elsewhere use a plain hyphen or separate numbers.
    EXPECT_EQ(sheet->frame()->options().heightFactor, 0.55);
    EXPECT_EQ(sheet->frame()->options().bottomInsetAdjust, -45.0);
    sheet->askAssistant();
    EXPECT_EQ(asked.label, label);
    EXPECT_EQ(asked.description, QString::fromUtf8("the multi-verse drawer for Romans 8:28–30 in the Bible reader"));
    EXPECT_EQ(asked.summary, QString::fromUtf8("The reader has Romans 8:28–30 selected."));
    EXPECT_EQ(asked.hint, QString::fromUtf8("Ask about Romans 8:28–30…"));
    EXPECT_TRUE(askedPrompt.startsWith(QString::fromUtf8("Exegete Romans 8:28–30. Give me the passage in its context")));

    // Share and copy are counted and run the reader's; close runs uncounted.
    TestSupport::tapCentre(sheet->headerAction("Share"));
    TestSupport::tapCentre(sheet->headerAction("Copy"));
    TestSupport::tapCentre(sheet->closeButton());
    EXPECT_TRUE(shared && copied && closed);
    EXPECT_EQ(counted, (QStringList{"ask_assistant", "share", "copy"}));
    // The opening tab is reported as shown without any tap.
    EXPECT_EQ(panels, QStringList({"range_commentaries"}));
}

TEST_F(RangeSheetTest, TabsTheNotesGroupAndTheFoldingHeader)
{
    open();
    TestSupport::tapCentre(sheet->tabButton("Topics"));
    settle();
    EXPECT_TRUE(qobject_cast<RangeTopicsList *>(sheet->content()));
    // With the second argument set, no Notes button is found under Topics, while the plain lookup
    // below does find one.
    EXPECT_EQ(sheet->tabButton("Notes", true), nullptr);

    TestSupport::tapCentre(sheet->tabButton("Notes"));
    settle();
    EXPECT_TRUE(qobject_cast<RangeNotesList *>(sheet->content()));
    ASSERT_NE(sheet->tabButton("Studies"), nullptr);
    TestSupport::tapCentre(sheet->tabButton("Studies"));
    settle();
    EXPECT_TRUE(qobject_cast<RangeStudiesList *>(sheet->content()));
    // The group button does nothing while the group is shown.
    TestSupport::tapCentre(sheet->tabButton("Notes"));
    settle();
    EXPECT_TRUE(qobject_cast<RangeStudiesList *>(sheet->content()));
    EXPECT_TRUE(sheet->tabButton("Studies")->isActive());
    // The group button stays active together with the member shown, so two buttons are lit at
    // once.
    EXPECT_TRUE(sheet->tabButton("Notes")->isActive());
    // Each panel is reported once, in the order shown; the tap on the group already open adds
    // nothing.
    EXPECT_EQ(panels, QStringList({"range_commentaries", "range_topics", "range_notes", "range_studies"}));

    // Expanding folds the header; collapsing brings it back and only expanding is counted.
    QWidget *studies = sheet->content();
    sheet->toggleExpanded();
    settle();
    EXPECT_FALSE(sheet->headerShown());
    // The same widget, not just the same type: folding the header must not rebuild the tab and
    // lose its state.
    EXPECT_EQ(sheet->content(), studies);
    sheet->toggleExpanded();
    settle();
    EXPECT_TRUE(sheet->headerShown());
    EXPECT_EQ(counted, QStringList({"expand"}));

    // The mark page takes the tab's place; done brings the header and the tab back.
    TestSupport::tapCentre(sheet->headerAction("Mark"));
    settle();
    EXPECT_FALSE(sheet->headerShown());
    ASSERT_TRUE(markInputs);
    EXPECT_EQ(markInputs->firstVerse, 28);
    EXPECT_EQ(markInputs->lastVerse, std::optional<int>(30));
    EXPECT_EQ(counted, QStringList({"expand", "mark_open"}));
    // Called as the picker would call it. The sheet must then come back on Studies, not on the
    // group's first member.
    markInputs->onClose();
    settle();
    EXPECT_TRUE(sheet->headerShown());
    EXPECT_TRUE(qobject_cast<RangeStudiesList *>(sheet->content()));
    EXPECT_EQ(sheet->model().tab(), RangeTab::studies);
}

TEST_F(RangeSheetTest, CommentariesReadTheFirstSixVersesAndTakeOnlineVoicesOnceAllHaveAnswered)
{
    // Ten verses, more than the limit of six, so verses 7 to 10 are never looked up and the note
    // line has to say which ones were read.
    open(StudyRange{"kjv", "romans", 8, 1, 10});
    EXPECT_EQ(lookedUp, (QList<int>{1, 2, 3, 4, 5, 6}));
    ASSERT_TRUE(commentaries());
    // Loading with no voice: the progress ring, and the comparison waiting.
    EXPECT_TRUE(commentaries()->progress());
    ASSERT_TRUE(commentaries()->compareButton());

    // Two of six verses bring a voice. The pager counts voices, not verses, so it holds 2.
    answerAll({{1, "Henry"}, {4, "Gill"}});
    ASSERT_TRUE(commentaries()->pager());
    EXPECT_EQ(commentaries()->pager()->voiceCount(), 2);
    ASSERT_TRUE(commentaries()->noteLine());
    EXPECT_EQ(static_cast<QLabel *>(commentaries()->noteLine())->text(), QString::fromUtf8("Reading verses 1–6 of the selection."));
    EXPECT_TRUE(commentaries()->compareButton());
    EXPECT_FALSE(commentaries()->notice());

    // Expanding keeps the load and the page.
    sheet->toggleExpanded();
    settle();
    // Still the six lookups from the opening: a rebuilt tab would have asked again and made it
    // twelve.
    EXPECT_EQ(lookedUp.size(), 6);
    EXPECT_EQ(commentaries()->pager()->voiceCount(), 2);
}

TEST_F(RangeSheetTest, AFailedLookupWithoutVoicesShowsTheNoticeWhoseRetryLooksUpAgain)
{
    open();
    // Every lookup fails with nothing to show, so the notice takes the place of the text for an
    // empty result.
    answerAll({}, true);
    ASSERT_TRUE(commentaries()->notice());
    EXPECT_FALSE(commentaries()->emptyText());
    // The three verses are all read, so no note about a partial reading appears.
    EXPECT_FALSE(commentaries()->noteLine());
    TestSupport::tapCentre(commentaries()->notice()->retryButton());
    settle();
    // The retry asks for the whole range again, not for single verses, and the ring returns while
    // the new answers are pending.
    EXPECT_EQ(lookedUp, (QList<int>{28, 29, 30, 28, 29, 30}));
    EXPECT_TRUE(commentaries()->progress());

    // One voice, nothing failed: no comparison.
    answerAll({{29, "Henry"}});
    EXPECT_FALSE(commentaries()->notice());
    EXPECT_EQ(commentaries()->pager()->voiceCount(), 1);
    // A comparison needs at least two voices once loading is over; while answers were pending the
    // button was there already.
    EXPECT_FALSE(commentaries()->compareButton());
}

TEST_F(RangeSheetTest, NoVoiceAtAllSaysSo)
{
    open();
    // The same empty lists as in the failed case, but without the flag: this is a true "nothing
    // found", so the text appears and not the notice.
    answerAll({});
    ASSERT_TRUE(commentaries()->emptyText());
    EXPECT_EQ(static_cast<QLabel *>(commentaries()->emptyText())->text(), "No commentaries found for these verses.");
}

TEST_F(RangeSheetTest, ReferencesAreTickedAcrossTabsAndWeighedOrSynthesized)
{
    load(linkedRange());
    // Verses 28 to 39 are twelve, twice what the commentaries would read, so the counts below show
    // that the references have no such limit.
    open(StudyRange{"kjv", "romans", 8, 28, 39});
    TestSupport::tapCentre(sheet->tabButton("References"));
    settle();
    ASSERT_TRUE(references() && references()->list());
    RangeReferencesList *list = references()->list();
    ASSERT_EQ(list->cards().size(), 3);
    // With nothing ticked there is nothing to analyze, so the button does not exist yet.
    EXPECT_EQ(list->analyzeButton(), nullptr);
    // Every verse of the range has its caption and cross references, past the sixth too.
    ASSERT_EQ(list->verseCaptions().size(), 12);
    EXPECT_EQ(list->verseCaptions().last()->text(), "Verse 39");
    EXPECT_EQ(list->crossReferenceLists().size(), 12);

    TestSupport::tapCentre(list->cards()[0]->card());
    settle();
    ASSERT_TRUE(list->analyzeButton());
    EXPECT_EQ(list->analyzeButton()->label(), "Analyze");
    // Ticking does not expand the sheet.
    EXPECT_TRUE(sheet->headerShown());
    TestSupport::tapCentre(list->cards()[1]->card());
    settle();
    // The label follows the number ticked: one gives "Analyze", two give "Synthesize".
    EXPECT_EQ(list->analyzeButton()->label(), "Synthesize");

    TestSupport::tapCentre(sheet->tabButton("Topics"));
    settle();
    TestSupport::tapCentre(sheet->tabButton("References"));
    settle();
    // The tab was rebuilt on return, so the old list pointer must not be used. The ticks survive
    // because the sheet's model holds them, not the list.
    list = references()->list();
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->cards()[0]->selected());
    EXPECT_TRUE(list->cards()[1]->selected());

    list->analyzeSelection();
    settle();
    EXPECT_TRUE(references()->shownKey().startsWith("mrw-range:romans:8:28:deep:2")) << references()->shownKey().toStdString();
    auto *synthesis = qobject_cast<MultiReferenceWeightView *>(references()->switcher()->current());
    ASSERT_TRUE(synthesis);
    EXPECT_EQ(synthesis->args().sourceRef, QString::fromUtf8("Romans 8:28–39"));
    EXPECT_FALSE(sheet->headerShown());
    // A synthesis both folds the header and raises the sheet from 0.55 to 0.85; going back undoes
    // both.
    EXPECT_EQ(sheet->frame()->options().heightFactor, 0.85);
    synthesis->backButton()->click();
    settle();
    EXPECT_TRUE(sheet->headerShown());
    EXPECT_EQ(sheet->frame()->options().heightFactor, 0.55);
    ASSERT_TRUE(references()->list());
    // Going back keeps the ticks, which the next step builds on.
    EXPECT_EQ(sheet->model().selectedReferenceIds().size(), 2);

    // One ticked: the weight view, the target with its hyphen; the sheet keeps its height.
    TestSupport::tapCentre(references()->list()->cards()[1]->card());
    settle();
    references()->list()->analyzeSelection();
    settle();
    auto *weight = qobject_cast<ReferenceWeightView *>(references()->switcher()->current());
    ASSERT_TRUE(weight);
    EXPECT_EQ(weight->args().sourceRef, QString::fromUtf8("Romans 8:28–39"));
    EXPECT_EQ(weight->args().targetRef, "John 3:16-17");
    EXPECT_EQ(references()->shownKey(), "rw-range:romans:8:28:john_3_16-17");
    EXPECT_FALSE(sheet->headerShown());
    // A single analysis folds the header like the synthesis does, but leaves the height factor
    // alone.
    EXPECT_EQ(sheet->frame()->options().heightFactor, 0.55);
    weight->backButton()->click();
    settle();
    EXPECT_TRUE(sheet->headerShown());
}

TEST_F(RangeSheetTest, ConnectOpensTheAddReferenceScreenFromTheRangeAndTheEmptyTextShows)
{
    open();
    TestSupport::tapCentre(sheet->tabButton("References"));
    settle();
    RangeReferencesList *list = references()->list();
    ASSERT_TRUE(list && list->emptyLabel());
    EXPECT_EQ(list->emptyLabel()->text(), RangeReferencesList::kEmptyText);
    // The captions for 28, 29 and 30 stay although no link exists, since they also head the cross
    // references.
    EXPECT_EQ(list->verseCaptions().size(), 3);
    TestSupport::tapCentre(list->connectButton());
    settle();
    // The route carries both ends of the range and the book's id, "romans", not its display name.
    EXPECT_EQ(router.location(), "/add-reference?fromBook=romans&fromChapter=8&fromVerse=28&fromVerseEnd=30");
}
