// The study paths of the catechisms the build generates: the two Westminster outlines, the
// Heidelberg Catechism cut by fours, and real runs with the Westminster Confession as the
// companion confession (the topic and lexicon builders answering none).

#include "features/paths/application/path_questions.h"
#include "features/paths/application/paths_plan.h"

#include "features/confessions/application/confession_spanish_overlay.h"
#include "services/assets/asset_source.h"

#include "offline_confession_library.h"
#include "test_support.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// Serves as both the topic and the lexicon builder below. Answering nullopt leaves those kinds out
// of a run, so the expected lists hold only catechism, confession and analysis questions.
Task<std::optional<PathQuestion>> generatedNoCompanion()
{
    co_return std::nullopt;
}

// Reads the build's generated assets through the same loader for cutting paths and for running
// them. The member order matters: offline and overlay are both built from assets, so assets is
// declared first and is destroyed last.
struct GeneratedPathsRig
{
    GeneratedPathsRig()
        : assets({TestSupport::generatedAssetRoot()})
        , offline(assets)
        , overlay(ConfessionSpanishOverlayDeps{&assets})
    { }

    // The language goes to the loader and to the cutter alike: the first decides which text is
    // laid over the document, the second the titles and range prefixes.
    QList<StudyPath> paths(const QString &setId, StudyLanguage language = StudyLanguage::en)
    {
        return buildPaths(runTask(loadPathsDocument(setId, language, {&offline.library, &overlay})), language);
    }

    // Loads the document again from the path's own set id, so a caller needs only a path from
    // paths(), and must pass the language that path was cut in. The task is run to its end here,
    // which keeps the local document, sources and deps alive for as long as it uses them.
    QList<PathQuestion> run(const StudyPath &path, StudyLanguage language = StudyLanguage::en)
    {
        const ConfessionDocument document = runTask(loadPathsDocument(path.setId, language, {&offline.library, &overlay}));
        PathQuestionSources sources;
        sources.translationId = QStringLiteral("kjv");
        sources.confessionId = QStringLiteral("westminster-confession");
        sources.language = language;
        PathQuestionDeps deps;
        deps.library = &offline.library;
        deps.overlay = &overlay;
        deps.topic = [](StudyPath, int, QList<Topic>, PathVerseText, QList<PathVerse>) { return generatedNoCompanion(); };
        deps.lexicon = [](StudyPath, int, QString, QList<PathVerse>) { return generatedNoCompanion(); };
        return runTask(buildPathQuestions(path, document, 0, sources, deps));
    }

    FileAssetSource assets;
    OfflineConfessionLibrary offline;
    ConfessionSpanishOverlay overlay;
};

// Labels are taken in English whatever language the run had, so a failed comparison prints
// readable kinds in their order.
QStringList generatedPathKinds(const QList<PathQuestion> &questions)
{
    QStringList kinds;
    for (const PathQuestion &question : questions) {
        kinds << pathQuestionKindLabel(question.kind, StudyLanguage::en);
    }
    return kinds;
}

TEST(GeneratedStudyPaths, CutsTheBuiltInCatechisms)
{
    REQUIRE_OPEN_DATA_ASSET("assets/confessions/heidelberg_catechism.json");
    GeneratedPathsRig rig;

    const QList<StudyPath> shorter = rig.paths("westminster-shorter-catechism");
    // An assertion rather than an expectation, because first() and last() below need a list that
    // is not empty.
    ASSERT_EQ(shorter.size(), 12);
    EXPECT_EQ(shorter.first().title, QStringLiteral("Man\u2019s Chief End"));
    EXPECT_EQ(shorter.first().rangeLabel, QStringLiteral("Q. 1\u20133"));
    EXPECT_EQ(shorter.last().title, QStringLiteral("Prayer"));
    EXPECT_EQ(shorter.last().rangeLabel, QStringLiteral("Q. 98\u2013107"));

    const QList<StudyPath> larger = rig.paths("westminster-larger-catechism");
    ASSERT_EQ(larger.size(), 12);
    EXPECT_EQ(larger.last().title, QStringLiteral("Prayer"));
    EXPECT_EQ(larger.last().rangeLabel, QStringLiteral("Q. 178\u2013196"));

    const QList<StudyPath> heidelberg = rig.paths("heidelberg-catechism");
    // Cutting 129 questions by fours gives 32 full paths (32 x 4 = 128) and a 33rd that holds
    // question 129 alone. That is why the last label below is a single number without a dash.
    ASSERT_EQ(heidelberg.size(), 33);
    for (const StudyPath &path : heidelberg) {
        EXPECT_EQ(path.title, QStringLiteral("Heidelberg Catechism \u00B7 %1").arg(path.index));
    }
    EXPECT_EQ(heidelberg.first().rangeLabel, QStringLiteral("Q. 1\u20134"));
    EXPECT_EQ(heidelberg.last().rangeLabel, QStringLiteral("Q. 129"));

    // No Spanish sidecar ships: in Spanish the titles and prefixes change, the text does not.
    const QList<StudyPath> spanish = rig.paths("westminster-shorter-catechism", StudyLanguage::es);
    EXPECT_EQ(spanish.first().title, QStringLiteral("El fin principal del hombre"));
    EXPECT_EQ(spanish.first().rangeLabel, QStringLiteral("P. 1\u20133"));
    // Equal sections show that the Spanish run fell back to the English text and was cut at the
    // same places.
    EXPECT_EQ(spanish.first().sections, shorter.first().sections);
}

TEST(GeneratedStudyPaths, RunsAskTheCatechismWithAConfessionQuestionAndAnAnalysisBoard)
{
    REQUIRE_OPEN_DATA_ASSET("assets/confessions/westminster_confession.json");
    GeneratedPathsRig rig;

    const StudyPath first = rig.paths("westminster-shorter-catechism").first();
    // The first path covers questions 1 to 3, so the run has three catechism questions, then one
    // confession question and one analysis board: five in all.
    const QList<PathQuestion> shorter = rig.run(first);
    // With its proofs the Shorter Catechism's path closes on an analysis board of its verses too.
    EXPECT_EQ(generatedPathKinds(shorter),
        (QStringList{"Catechism", "Catechism", "Catechism", "Creed & Confession", "Interpretive Analysis"}));
    ASSERT_FALSE(pathProofVerses(first, 0).isEmpty());
    EXPECT_EQ(shorter.last().id(), QStringLiteral("paths:analysis:westminster-shorter-catechism:1"));
    EXPECT_EQ(shorter[0].id(), QStringLiteral("catechism:westminster-shorter-catechism:wsc-1"));
    EXPECT_EQ(shorter[2].id(), QStringLiteral("catechism:westminster-shorter-catechism:wsc-3"));
    EXPECT_TRUE(shorter[3].id().startsWith(QStringLiteral("catechism:westminster-confession:wcf-")));
    EXPECT_EQ(shorter[3].card.source, QStringLiteral("Westminster Confession of Faith"));

    // Index 1 is the second path. Path numbers start at 1, so its analysis id below ends in 2.
    const StudyPath god = rig.paths("westminster-larger-catechism")[1];
    ASSERT_FALSE(pathProofVerses(god, 0).isEmpty());
    const QList<PathQuestion> larger = rig.run(god);
    // The two extra questions are the confession question and the analysis board. The board
    // depends on proof verses, hence the assertion on them just before.
    ASSERT_EQ(larger.size(), god.sections.size() + 2);
    EXPECT_EQ(larger[3].kind, PathQuestionKind::confession);
    EXPECT_EQ(larger.last().kind, PathQuestionKind::analysis);
    EXPECT_EQ(larger.last().id(), QStringLiteral("paths:analysis:westminster-larger-catechism:2"));
    EXPECT_TRUE(larger.last().link->startsWith(QStringLiteral("/devotional/synthesis?book=")));

    // In Spanish the confession has no Spanish text: catechism questions only.
    const QList<PathQuestion> spanish = rig.run(rig.paths("westminster-larger-catechism", StudyLanguage::es)[1], StudyLanguage::es);
    // The English path's section count is the yardstick. Equality rules out the confession
    // question and also the analysis board, the two that were added to it above.
    EXPECT_EQ(spanish.size(), god.sections.size());
}

} // namespace
