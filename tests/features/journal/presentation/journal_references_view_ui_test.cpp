#include "features/journal/presentation/widgets/journal_references_view.h"

#include "features/journal/presentation/journal_reference_launchers.h"
#include "features/journal/presentation/widgets/journal_cited_sections.h"
#include "memory_study_repository.h"
#include "services/study/bible_study_store.h"
#include "shared/navigation/app_router.h"
#include "shared/platform/motion_policy.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/settings_switch_row.h"
#include "test_support.h"
#include "ui_test_support.h"

#include <QLabel>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using TestSupport::pumpFrame;

JournalReferencesView::Inputs refsInputs(QList<JournalReference> references)
{
    JournalReferencesView::Inputs inputs;
    inputs.references = std::move(references);
    return inputs;
}

JournalReference refsTestRef(int verse, std::optional<qint64> timestamp = std::nullopt, ReferenceKind kind = ReferenceKind::quoted)
{
    JournalReference reference;
    reference.bookId = QStringLiteral("john");
    reference.chapter = 3;
    reference.verseStart = verse;
    reference.verseEnd = verse;
    reference.label = QStringLiteral("John 3:%1").arg(verse);
    reference.kind = kind;
    reference.gloss = QStringLiteral("Said of verse %1").arg(verse);
    reference.timestamp = timestamp;
    return reference;
}

QList<JournalReference> refsTestRefs(int count)
{
    QList<JournalReference> refs;
    for (int i = 0; i < count; ++i) {
        refs.append(refsTestRef(i + 1, 60 * i));
    }
    return refs;
}

// Records every launch the tab makes.
struct JournalRefsRecordingLaunchers
{
    QStringList calls;

    JournalRefLaunchers make()
    {
        JournalRefLaunchers launchers;
        launchers.openInBible = [this](QWidget *, const JournalReference &ref) { calls.append("bible " + ref.key()); };
        launchers.preview = [this](QWidget *, const JournalReference &ref) { calls.append("preview " + ref.key()); };
        launchers.interpretive = [this](QWidget *, const JournalReference &ref) { calls.append("interpretive " + ref.key()); };
        launchers.referenceWeight = [this](QWidget *, const JournalReference &source, const JournalReference &target) {
            calls.append("weight " + source.key() + " > " + target.key());
        };
        launchers.analyze = [this](QWidget *, const QList<JournalReference> &refs) {
            QStringList keys;
            for (const JournalReference &ref : refs) {
                keys.append(ref.key());
            }
            calls.append("analyze " + keys.join(','));
        };
        launchers.playRecording = [this](JournalEntry, std::chrono::milliseconds position) -> Task<bool> {
            calls.append("play " + QString::number(position.count()));
            co_return true;
        };
        launchers.push = [this](QWidget *, const QString &route) { calls.append("push " + route); };
        return launchers;
    }
};

class JournalReferencesViewTest : public ::testing::Test
{
protected:
    JournalReferencesView *open(JournalReferencesView::Inputs inputs)
    {
        JournalCitedDeps deps;
        deps.study = &study;
        deps.letters = []() -> Task<QList<Letter>> { co_return QList<Letter>{}; };
        deps.finder = [](QString) -> Task<QList<FinderLemma>> { co_return QList<FinderLemma>{}; };
        view = std::make_unique<JournalReferencesView>(std::move(inputs), recorder.make(), deps);
        view->resize(430, 932);
        view->show();
        pumpFrame();
        return view.get();
    }

    JournalReferenceTile *tile(int index) { return view->tiles().at(index); }

    void tapTile(int index)
    {
        tile(index)->_onTap();
        pumpFrame();
    }

    QStringList chipLabels(int index)
    {
        QStringList labels;
        for (JournalRefActionChip *chip : tile(index)->chips()) {
            labels.append(chip->label());
        }
        return labels;
    }

    void clickSelect()
    {
        ASSERT_NE(view->toolbar()->selectButton(), nullptr);
        view->toolbar()->selectButton()->click();
        pumpFrame();
    }

    ScopedMotionPolicy still{false};
    MemoryStudyRepository repository;
    BibleStudyStore study{BibleStudyStoreDeps{&repository, nullptr}};
    JournalRefsRecordingLaunchers recorder;
    std::unique_ptr<JournalReferencesView> view;
};

} // namespace

TEST_F(JournalReferencesViewTest, TheCountDecidesTheToolbarAndTheAnalyseAllCard)
{
    open(refsInputs(refsTestRefs(1)));
    ASSERT_NE(view->toolbar()->countLabel(), nullptr);
    EXPECT_EQ(view->toolbar()->countLabel()->text(), QStringLiteral("1 references"));
    EXPECT_EQ(view->toolbar()->selectButton(), nullptr);
    EXPECT_EQ(view->analyzeAll(), nullptr);

    open(refsInputs(refsTestRefs(2)));
    ASSERT_NE(view->analyzeAll(), nullptr);
    EXPECT_EQ(view->analyzeAll()->title(), QStringLiteral("Analyze all 2 references together"));
    view->analyzeAll()->tap();
    EXPECT_EQ(recorder.calls.takeLast(), QStringLiteral("analyze john|3|1|1,john|3|2|2"));

    open(refsInputs(refsTestRefs(6)));
    EXPECT_EQ(view->analyzeAll()->title(), QStringLiteral("Analyze all 6 references together"));
    view->analyzeAll()->tap();
    EXPECT_EQ(recorder.calls.takeLast().count(','), 5);

    open(refsInputs(refsTestRefs(7)));
    EXPECT_EQ(view->analyzeAll()->title(), QStringLiteral("Select up to 6 to compare"));
    view->analyzeAll()->tap();
    pumpFrame();
    EXPECT_TRUE(view->selection()._selecting);
    EXPECT_TRUE(recorder.calls.isEmpty());
    EXPECT_EQ(view->analyzeAll(), nullptr) << "no card while selecting";
}

TEST_F(JournalReferencesViewTest, PicksStopAtSixAndTheBarFollowsThem)
{
    open(refsInputs(refsTestRefs(8)));
    clickSelect();
    EXPECT_EQ(view->toolbar()->countLabel()->text(), QStringLiteral("0 selected"));
    ASSERT_NE(view->selectionBar(), nullptr);
    EXPECT_FALSE(view->selectionBar()->actionButton()->hasAction());
    EXPECT_EQ(view->selectionBar()->hint(), QStringLiteral("Choose 2–6 references"));

    tapTile(0);
    EXPECT_EQ(view->selection()._pickedCount(), 1);
    EXPECT_FALSE(view->selectionBar()->actionButton()->hasAction()) << "one pick cannot be compared";
    tapTile(1);
    EXPECT_TRUE(view->selectionBar()->actionButton()->hasAction());
    EXPECT_EQ(view->selectionBar()->hint(), QStringLiteral("Ready to compare"));
    for (int i = 2; i < 7; ++i) {
        tapTile(i);
    }
    EXPECT_EQ(view->selection()._pickedCount(), 6) << "the seventh pick is ignored";
    EXPECT_FALSE(tile(6)->picked());
    EXPECT_EQ(view->toolbar()->selectAllButton()->text(), QStringLiteral("Clear"));

    view->toolbar()->selectAllButton()->click();
    pumpFrame();
    EXPECT_EQ(view->selection()._pickedCount(), 0);
    EXPECT_EQ(view->toolbar()->selectAllButton()->text(), QStringLiteral("Select all"));
    tapTile(7);
    view->toolbar()->selectAllButton()->click();
    pumpFrame();
    EXPECT_EQ(view->selection()._selectedRefs(refsTestRefs(8)).size(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(tile(i)->picked()) << i;
    }
    EXPECT_FALSE(tile(7)->picked()) << "Select all takes the first six in list order";

    view->selectionBar()->cancelButton()->click();
    pumpFrame();
    EXPECT_FALSE(view->selection()._selecting);
    EXPECT_EQ(view->selection()._pickedCount(), 0);
    EXPECT_EQ(view->selectionBar(), nullptr);

    clickSelect();
    tapTile(2);
    tapTile(4);
    clickSelect(); // Done
    EXPECT_FALSE(view->selection()._selecting);
    EXPECT_EQ(view->selection()._pickedCount(), 0);
}

TEST_F(JournalReferencesViewTest, TheBarRunsTheComparisonOfThePicksInListOrder)
{
    open(refsInputs(refsTestRefs(4)));
    clickSelect();
    tapTile(3);
    tapTile(1);
    tapTile(2);
    TestSupport::tapCentre(view->selectionBar()->actionButton());
    EXPECT_EQ(recorder.calls.takeLast(), QStringLiteral("analyze john|3|2|2,john|3|3|3,john|3|4|4"));
}

TEST_F(JournalReferencesViewTest, ModesSwitchTheListAndEndSelecting)
{
    JournalReferencesView::Inputs inputs = refsInputs(refsTestRefs(3));
    inputs.citations = {JournalCitation{"Augustine", "Enchiridion", CitationKind::book, "Good out of evil", 252}};
    inputs.words = {JournalLexeme{"agape", LexemeLanguage::greek, "John 3:16", "love", std::nullopt}};
    open(inputs);
    ASSERT_NE(view->toolbar()->pills(), nullptr);
    QStringList labels;
    for (_ModePill *pill : view->toolbar()->pills()->pills()) {
        labels.append(pill->pill().label + ' ' + QString::number(pill->pill().count));
    }
    EXPECT_EQ(labels, QStringList({"Passages 3", "Theologians 1", "Lexicon 1"}));
    EXPECT_EQ(view->toolbar()->pills()->pills()[2]->geometry().width(), view->toolbar()->pills()->pills()[0]->geometry().width())
        << "an odd last pill takes half the row";

    clickSelect();
    tapTile(0);
    EXPECT_EQ(view->toolbar()->pills(), nullptr) << "the pills give way to the count while selecting";
    EXPECT_EQ(view->toolbar()->countLabel()->text(), QStringLiteral("1 selected"));
    clickSelect();

    view->_toggleSelecting();
    view->_togglePick(refsTestRef(1));
    view->_setMode(JournalRefsMode::theologians);
    EXPECT_FALSE(view->selection()._selecting);
    EXPECT_EQ(view->selection()._pickedCount(), 0);
    EXPECT_EQ(view->toolbar()->selectButton(), nullptr) << "no Select outside the passages";
    ASSERT_NE(qobject_cast<JournalCitationsSection *>(view->modeSection()), nullptr);
    EXPECT_EQ(static_cast<JournalCitationsSection *>(view->modeSection())->label(), nullptr);
    EXPECT_TRUE(view->tiles().isEmpty());

    TestSupport::tapCentre(view->toolbar()->pills()->pills()[2]);
    pumpFrame();
    EXPECT_EQ(view->selection()._mode, JournalRefsMode::words);
    EXPECT_NE(qobject_cast<JournalWordsSection *>(view->modeSection()), nullptr);
}

TEST_F(JournalReferencesViewTest, ChipsFollowTheMainTextAndTheRecording)
{
    JournalReferencesView::Inputs inputs = refsInputs(QList<JournalReference>{refsTestRef(16, 95), refsTestRef(17, std::nullopt)});
    inputs.main = refsTestRef(16);
    inputs.entry = JournalEntry{};
    open(inputs);
    tapTile(0);
    EXPECT_TRUE(tile(0)->isExpanded());
    EXPECT_EQ(chipLabels(0), QStringList({"Listen from here", "Preview", "Interpretive Analysis", "Open in Bible"}))
        << "no Reference Weight against the main text itself";
    tapTile(1);
    EXPECT_EQ(chipLabels(1), QStringList({"Preview", "Reference Weight", "Interpretive Analysis", "Open in Bible"}))
        << "no Listen without a moment";
    for (JournalRefActionChip *chip : tile(1)->chips()) {
        chip->tap();
    }
    tile(0)->chips().first()->tap();
    EXPECT_TRUE(TestSupport::waitFor([&] { return recorder.calls.size() == 5; }));
    EXPECT_EQ(recorder.calls,
        QStringList({"preview john|3|17|17", "weight john|3|16|16 > john|3|17|17", "interpretive john|3|17|17", "bible john|3|17|17",
            "play 95000"}));

    inputs.entry.reset();
    inputs.main.reset();
    view->setInputs(inputs);
    pumpFrame();
    tapTile(0);
    EXPECT_EQ(chipLabels(0), QStringList({"Preview", "Interpretive Analysis", "Open in Bible"})) << "a video entry has no recording";
}

TEST_F(JournalReferencesViewTest, AnExpandedTileCollapsesWhenSelectingStarts)
{
    JournalReferencesView::Inputs inputs = refsInputs(refsTestRefs(3));
    inputs.references[0].gloss = QString("A long gloss that goes on. ").repeated(40);
    open(inputs);
    tapTile(0);
    ASSERT_TRUE(tile(0)->isExpanded());
    EXPECT_EQ(tile(0)->detailLineLimit(), 0);
    clickSelect();
    EXPECT_FALSE(tile(0)->isExpanded());
    EXPECT_EQ(tile(0)->detailLineLimit(), 4);
    EXPECT_TRUE(tile(0)->chips().isEmpty());
    EXPECT_TRUE(tile(0)->selecting());
}

TEST_F(JournalReferencesViewTest, EmptyListsShowTheEmptyStateOrTheSectionsAlone)
{
    open(refsInputs({}));
    EXPECT_NE(view->findChild<JournalRefEmpty *>(), nullptr);
    const QList<QLabel *> labels = view->findChildren<QLabel *>();
    ASSERT_FALSE(labels.isEmpty());
    EXPECT_EQ(labels.last()->text(), QStringLiteral("No Scripture references were detected in this summary."));

    JournalReferencesView::Inputs inputs;
    inputs.topics = {JournalTopic{"Grace", {}, std::nullopt}};
    open(inputs);
    EXPECT_EQ(view->toolbar(), nullptr);
    EXPECT_EQ(view->findChild<JournalRefEmpty *>(), nullptr);
    const auto *topics = view->findChild<JournalTopicsSection *>();
    ASSERT_NE(topics, nullptr);
    ASSERT_NE(topics->label(), nullptr);
    EXPECT_EQ(topics->label()->text(), QStringLiteral("TOPICS TAUGHT"));
    EXPECT_TRUE(view->findChild<JournalCitationsSection *>()->rows().isEmpty());
    EXPECT_EQ(view->findChild<JournalCitationsSection *>()->label(), nullptr) << "an empty list shows not even its label";
}

TEST(JournalReferenceLaunchers, OpenInBibleReplacesTheLocationWithTheFirstVerseAndAFlash)
{
    StackRouter router(QStringLiteral("/journal/journal-1"));
    QWidget page;
    markRouterRoot(&page, &router);
    JournalReference reference = refsTestRef(16);
    reference.verseEnd = 18;
    openJournalRefInBible(&page, reference);
    const QString location = router.location();
    EXPECT_TRUE(location.startsWith(QStringLiteral("/bible?book=john&chapter=3&verse=16&flash="))) << location.toStdString();
    bool numeric = false;
    location.section(QStringLiteral("flash="), 1).toInt(&numeric);
    EXPECT_TRUE(numeric);
    EXPECT_FALSE(location.contains(QStringLiteral("18")));
    router.pop();
    EXPECT_EQ(router.location(), location) << "replaced, not pushed";
}
