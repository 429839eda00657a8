// One run of a study path: the proof verses, the catechism questions, the confession
// question and its section filter, the analysis board, the interleaving of the companions,
// the guard around them, the seeded draws and what Spanish runs leave out.

#include "features/paths/application/path_questions.h"

#include "features/confessions/application/confession_spanish_overlay.h"
#include "features/paths/domain/study_path.h"
#include "features/paths/domain/study_path_fixture.h"

#include "offline_confession_library.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QSet>

#include <algorithm>

using TestSupport::runTask;

namespace {

// The question is taken by value so that it lives in the coroutine frame. The stub lambdas pass
// temporaries, and a reference parameter would dangle if the task ran after the lambda had
// returned.
Task<std::optional<PathQuestion>> pathQuestionsScripted(std::optional<PathQuestion> question)
{
    co_return question;
}

Task<std::optional<PathQuestion>> pathQuestionsFailing()
{
    throw StateError(QStringLiteral("the topic pool could not be read"));
    // Never reached, yet needed: the co_return is what makes this function a coroutine. Without it
    // the throw would leave the call itself, instead of being stored in the task and raised where
    // the task is awaited.
    co_return std::nullopt;
}

// Builds a question whose card has just an id and a deck, both set to the given id, which is
// enough for the tests that compare runs by their ids. The exercise is filled in as well, so a
// companion can be told from a plain catechism question by that field.
PathQuestion pathQuestionsCompanion(PathQuestionKind kind, const QString &id)
{
    ReviewCard card;
    card.id = id;
    card.deck = id;
    return {kind, card, SentenceExercise{QStringLiteral("before"), QStringLiteral("after"), QStringLiteral("answer"), {}, {}, {}},
        std::nullopt};
}

// Reduces a run to its ids in order, so that a failed comparison prints a short list and not whole
// cards.
QStringList pathQuestionIds(const QList<PathQuestion> &questions)
{
    QStringList ids;
    for (const PathQuestion &question : questions) {
        ids << question.id();
    }
    return ids;
}

QStringList pathVerseCitations(const QList<PathVerse> &verses)
{
    QStringList citations;
    for (const PathVerse &verse : verses) {
        citations << verse.citation;
    }
    return citations;
}

// The confession the companion is drawn from: two sections cite verses, one of them
// without a text (so without a card), two cite nothing.
ConfessionDocument pathQuestionsConfession()
{
    // Of the five sections of this document, wcf-1.1 is the one that both cites a verse and has
    // text. A path with proof verses must therefore draw it on each run, which lets tests name the
    // expected id without knowing the seed.
    QList<ConfessionSection> sections{
        studyPathFixtureSection(
            "wcf-1.1", "1.1", {studyPathFixtureProof("john", 3, 16, "John 3:16-18", 18)}, "", "God so loved the world."),
        studyPathFixtureSection("wcf-1.2", "1.2", {studyPathFixtureProof("romans", 8, 28, "Romans 8:28")}, "", ""),
    };
    // None of these cites a verse, so they come up just for a path that has no proof verses of its
    // own. Together with wcf-1.1 they make four sections that can be drawn in that case.
    QList<ConfessionSection> more{
        studyPathFixtureSection("wcf-2.1", "2.1", {}, "", "There is but one only living and true God."),
        studyPathFixtureSection("wcf-2.2", "2.2", {}, "", "God hath all life, glory, goodness, blessedness."),
        studyPathFixtureSection("wcf-2.3", "2.3", {}, "", "In the unity of the Godhead there be three persons."),
    };
    return studyPathFixtureDocument(QStringLiteral("westminster-confession"),
        {studyPathFixtureChapter(1, QStringLiteral("Chapter 1"), QStringLiteral("Of Scripture"), sections),
            studyPathFixtureChapter(2, QStringLiteral("Chapter 2"), QStringLiteral("Of God"), more)},
        QStringLiteral("confession"));
}

// Holds what one run needs: the assets, the two readers built on them, the dependencies and the
// two documents. The dependencies hold plain pointers to members of the rig, so a copied or moved
// rig would still point into the old one; each test builds its own rig in place.
struct PathQuestionsRig
{
    PathQuestionsRig()
        : offline(assets)
        , overlay(ConfessionSpanishOverlayDeps{&assets})
    {
        deps.library = &offline.library;
        deps.overlay = &overlay;
        // The topic and lexicon companions have tests of their own; here they answer none.
        deps.topic = [](StudyPath, int, QList<Topic>, PathVerseText, QList<PathVerse>) { return pathQuestionsScripted(std::nullopt); };
        deps.lexicon = [](StudyPath, int, QString, QList<PathVerse>) { return pathQuestionsScripted(std::nullopt); };
        // The confession goes in as an asset because a run is given just its id and loads the
        // document through the library. The catechism, in contrast, is handed to the run directly.
        confession = pathQuestionsConfession();
        addStudyPathFixtureAsset(assets, confession);
    }

    // A catechism path over the sections, as `buildPaths` cuts a one-chapter document.
    StudyPath path(QList<ConfessionSection> sections)
    {
        // The document is kept in the rig because a run takes it along with the path cut from it.
        // Another call replaces it, so a path from an earlier call no longer matches the stored
        // catechism.
        catechism = studyPathFixtureDocument(QStringLiteral("heidelberg-catechism"),
            {studyPathFixtureChapter(1, QString(), QStringLiteral("Heidelberg Catechism"), std::move(sections))});
        // Takes the first path cut from the document; an empty result would give a default path
        // instead of failing here.
        return buildPaths(catechism).value(0);
    }

    // Sources for an ordinary run, which tests change on their own copy. The topic name and the
    // translation id also serve as markers: the companion stubs record them to show which input
    // reached which companion.
    PathQuestionSources sources(StudyLanguage language = StudyLanguage::en) const
    {
        PathQuestionSources sources;
        Topic grace;
        grace.id = QStringLiteral("grace");
        grace.name = QStringLiteral("Grace");
        sources.topics = {grace};
        sources.translationId = QStringLiteral("web");
        sources.confessionId = QStringLiteral("westminster-confession");
        sources.language = language;
        return sources;
    }

    // Must stay declared before the library and the overlay. Members are built in declaration
    // order and destroyed in reverse, so the assets exist for as long as anything that reads them.
    FakeAssetSource assets;
    OfflineConfessionLibrary offline;
    ConfessionSpanishOverlay overlay;
    PathQuestionDeps deps;
    ConfessionDocument confession;
    ConfessionDocument catechism;
};

// Seven proofs shrink to three verses. John 3:16 is cited three times and keeps its first wording,
// not "Jn 3:16". Psalm 23 names no verse and the proof without a book id cannot be located, so
// both are dropped. The proof with an empty citation gets "Romans 5:1" from its book name, chapter
// and verse.
TEST(PathQuestions, ListsEachProofVerseOnceUnderItsFirstCitation)
{
    ConfessionProofText unnamed = studyPathFixtureProof("romans", 5, 1, "");
    unnamed.book = QStringLiteral("Romans");
    ConfessionProofText bookless = studyPathFixtureProof("", 1, 1, "Somewhere 1:1");
    const QList<ConfessionSection> sections{
        studyPathFixtureSection("hc-1", "Q. 1",
            {studyPathFixtureProof("john", 3, 16, "John 3:16"), studyPathFixtureProof("john", 3, 16, "Jn 3:16"),
                studyPathFixtureProof("psalms", 23, std::nullopt, "Psalm 23"), bookless}),
        studyPathFixtureSection("hc-2", "Q. 2",
            {studyPathFixtureProof("john", 3, 16, "John 3:16"), studyPathFixtureProof("romans", 8, 28, "Romans 8:28-30", 30), unnamed}),
    };
    PathQuestionsRig rig;
    const StudyPath path = rig.path(sections);
    QStringList citations = pathVerseCitations(pathProofVerses(path, 0));
    // The order of the verses depends on the seed, so the list is sorted before it is compared
    // with fixed citations.
    citations.sort();
    EXPECT_EQ(citations, (QStringList{"John 3:16", "Romans 5:1", "Romans 8:28-30"}));
    const QList<PathVerse> verses = pathProofVerses(path, 0);
    const auto romans = std::find_if(verses.cbegin(), verses.cend(), [](const PathVerse &v) { return v.citation == "Romans 8:28-30"; });
    EXPECT_EQ(*romans, (PathVerse{"romans", 8, 28, "Romans 8:28-30"})) << "a range stands for its first verse";
}

TEST(PathQuestions, DrawsTheSameRunForTheSameRunsAndAnotherAfterACompletion)
{
    QList<ConfessionSection> sections;
    // Gives eight different verses, John 3:16 to 3:19 and the first verse of Psalms 1 to 4, so
    // that two runs have room to differ in order.
    for (int n = 1; n <= 4; ++n) {
        sections.append(studyPathFixtureSection(QStringLiteral("hc-%1").arg(n), QStringLiteral("Q. %1").arg(n),
            {studyPathFixtureProof("john", 3, 15 + n, QStringLiteral("John 3:%1").arg(15 + n)),
                studyPathFixtureProof("psalms", n, 1, QStringLiteral("Psalm %1:1").arg(n))}));
    }
    PathQuestionsRig rig;
    const StudyPath path = rig.path(sections);
    // Pins the salt format: a purpose and the number of completed runs, joined by "#". Changing it
    // would change what each path draws.
    EXPECT_EQ(pathSeed(path.id(), "verses#0"), pathSeed(path.id(), pathSalt("verses", 0)));
    // A seed is used with % to pick a list index, as the analysis board test does, so a negative
    // one would point before the list.
    EXPECT_GE(pathSeed(path.id(), "verses#0"), 0);
    EXPECT_EQ(pathProofVerses(path, 0), pathProofVerses(path, 0));
    EXPECT_NE(pathProofVerses(path, 0), pathProofVerses(path, 1));

    const QList<PathQuestion> first = runTask(buildPathQuestions(path, rig.catechism, 0, rig.sources(), rig.deps));
    const QList<PathQuestion> again = runTask(buildPathQuestions(path, rig.catechism, 0, rig.sources(), rig.deps));
    EXPECT_EQ(first, again);
    // C1, C2, C3, confession, C4, analysis: the topic and lexicon companions answer none.
    ASSERT_EQ(first.size(), 6);
    // With every slot filled the order would be C1, topic, C2, lexicon, C3, confession, C4,
    // analysis. The two empty companions drop out, which moves the confession question from index
    // 5 to index 3.
    EXPECT_EQ(first[3].kind, PathQuestionKind::confession);
    EXPECT_EQ(first[3].id(), QStringLiteral("catechism:westminster-confession:wcf-1.1")) << "the one citing section with a card";
    EXPECT_EQ(first[5].kind, PathQuestionKind::analysis);

    QList<QStringList> analysed;
    // The draws are seeded, so the outcome is the same each time the test runs. Two neighbouring
    // counts may pick the same verse, which is why six are tried and just two different titles are
    // required.
    for (int runs = 0; runs < 6; ++runs) {
        const QList<PathQuestion> run = runTask(buildPathQuestions(path, rig.catechism, runs, rig.sources(), rig.deps));
        analysed << QStringList{run.last().card.title};
    }
    // std::unique removes equal neighbours and nothing else, so the titles have to be sorted
    // before the distinct ones are counted.
    std::sort(analysed.begin(), analysed.end());
    EXPECT_GT(std::unique(analysed.begin(), analysed.end()) - analysed.begin(), 1) << "completions move the analysis verse";
}

// With no proof verses there is nothing to filter the confession by, so any section with a card
// may come up, and there is no verse to build an analysis board on.
TEST(PathQuestions, DrawsTheConfessionQuestionFromEverySectionWithoutProofVerses)
{
    PathQuestionsRig rig;
    const StudyPath path = rig.path(studyPathFixtureQuestions("hc", 1, 3));
    EXPECT_TRUE(pathProofVerses(path, 0).isEmpty());
    EXPECT_FALSE(buildPathAnalysisQuestion(path, 0, {}));

    QSet<QString> drawn;
    for (int runs = 0; runs < 12; ++runs) {
        const std::optional<PathQuestion> question
            = runTask(buildPathConfessionQuestion(path, "westminster-confession", StudyLanguage::en, runs, {}, rig.deps));
        ASSERT_TRUE(question);
        EXPECT_EQ(question->kind, PathQuestionKind::confession);
        EXPECT_NE(question->id(), QStringLiteral("catechism:westminster-confession:wcf-1.2")) << "a section without a card";
        drawn.insert(question->id());
    }
    // One section with a card cites verses, so a third distinct id already shows that the draw
    // reaches sections without citations. Four ids are possible in all.
    EXPECT_GT(drawn.size(), 2) << "sections that cite nothing are drawn too";

    // The path's own set gives none.
    EXPECT_FALSE(runTask(buildPathConfessionQuestion(path, "heidelberg-catechism", StudyLanguage::en, 0, {}, rig.deps)));
    // Naming the path's own catechism as the confession must not quiz the same set twice. As the
    // companions answer none and there are no verses for a board, the three catechism questions
    // are all that remains.
    const QList<PathQuestion> run = runTask(buildPathQuestions(
        path, rig.catechism, 0,
        [&] {
            PathQuestionSources sources = rig.sources();
            sources.confessionId = QStringLiteral("heidelberg-catechism");
            return sources;
        }(),
        rig.deps));
    EXPECT_EQ(pathQuestionIds(run),
        (QStringList{"catechism:heidelberg-catechism:hc-1", "catechism:heidelberg-catechism:hc-2", "catechism:heidelberg-catechism:hc-3"}));
}

TEST(PathQuestions, InterleavesEveryCompanionAndLeavesNoGapForOneThatFails)
{
    const QList<ConfessionSection> sections{
        studyPathFixtureSection("hc-1", "Q. 1", {studyPathFixtureProof("john", 3, 16, "John 3:16")}),
        studyPathFixtureSection("hc-2", "Q. 2", {}, "", ""), // no text nor title: no question
        studyPathFixtureSection("hc-3", "Q. 3", {studyPathFixtureProof("romans", 8, 28, "Romans 8:28")}),
    };
    PathQuestionsRig rig;
    const StudyPath path = rig.path(sections);
    // Uses the same run count as the build below. The verse order depends on it, and the
    // companions are expected to get this very list, order included.
    const QList<PathVerse> verses = pathProofVerses(path, 2);

    // One recorded companion call. The input field holds the topic's name or the translation id,
    // depending on which stub made the record.
    struct Call
    {
        QString pathId;
        int runs;
        QString input;
        QList<PathVerse> verses;
    };
    QList<Call> calls;
    PathQuestionDeps deps = rig.deps;
    deps.topic = [&calls](StudyPath p, int runs, QList<Topic> topics, PathVerseText, QList<PathVerse> v) {
        calls.append({p.id(), runs, topics.value(0).name, v});
        return pathQuestionsScripted(pathQuestionsCompanion(PathQuestionKind::topic, "topic:grace"));
    };
    deps.lexicon = [&calls](StudyPath p, int runs, QString translationId, QList<PathVerse> v) {
        calls.append({p.id(), runs, translationId, v});
        return pathQuestionsScripted(pathQuestionsCompanion(PathQuestionKind::lexicon, "lexicon:G0026"));
    };
    const QList<PathQuestion> run = runTask(buildPathQuestions(path, rig.catechism, 2, rig.sources(), deps));
    // Two catechism questions leave a slot after each, taken by topic and lexicon; the confession
    // question follows after them and the board closes the run. The section hc-2 takes no slot,
    // since it yields no question.
    EXPECT_EQ(pathQuestionIds(run),
        (QStringList{"catechism:heidelberg-catechism:hc-1", "topic:grace", "catechism:heidelberg-catechism:hc-3", "lexicon:G0026",
            "catechism:westminster-confession:wcf-1.1", "paths:analysis:heidelberg-catechism:1"}));
    // Stops the test here if a call is missing, because the lines below index into the list.
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls[0].input, QStringLiteral("Grace"));
    EXPECT_EQ(calls[1].input, QStringLiteral("web"));
    for (const Call &call : calls) {
        EXPECT_EQ(call.pathId, path.id());
        EXPECT_EQ(call.runs, 2);
        EXPECT_EQ(call.verses, verses);
    }
    EXPECT_TRUE(run[1].exercise);
    EXPECT_FALSE(run[0].exercise);

    // A companion that throws is absent; so is one whose confession cannot be loaded.
    deps.topic = [](StudyPath, int, QList<Topic>, PathVerseText, QList<PathVerse>) { return pathQuestionsFailing(); };
    PathQuestionSources unknown = rig.sources();
    unknown.confessionId = QStringLiteral("no-such-confession");
    // The lexicon question keeps its second slot after hc-3 and does not move up into the failed
    // topic's place after hc-1. An error in one companion costs that one question, not the run.
    EXPECT_EQ(pathQuestionIds(runTask(buildPathQuestions(path, rig.catechism, 2, unknown, deps))),
        (QStringList{"catechism:heidelberg-catechism:hc-1", "catechism:heidelberg-catechism:hc-3", "lexicon:G0026",
            "paths:analysis:heidelberg-catechism:1"}));
}

TEST(PathQuestions, AsksOnlyCatechismAndSpanishConfessionQuestionsInSpanish)
{
    const QList<ConfessionSection> sections{
        studyPathFixtureSection("hc-1", "Q. 1", {studyPathFixtureProof("john", 3, 16, "John 3:16")}),
        studyPathFixtureSection("hc-2", "Q. 2"),
    };
    PathQuestionsRig rig;
    // Called for its effect of filling the rig's catechism; the English path it returns is
    // dropped, as the next line cuts the Spanish one from the same document.
    rig.path(sections);
    const StudyPath path = buildPaths(rig.catechism, StudyLanguage::es).value(0);
    EXPECT_EQ(path.rangeLabel, QStringLiteral("P. 1\u20132"));
    // Counts calls to the stubs. Both would answer with a question, so the test can tell a
    // companion that was not asked from one that had nothing to offer.
    int companionsAsked = 0;
    PathQuestionDeps deps = rig.deps;
    deps.topic = [&companionsAsked](StudyPath, int, QList<Topic>, PathVerseText, QList<PathVerse>) {
        ++companionsAsked;
        return pathQuestionsScripted(pathQuestionsCompanion(PathQuestionKind::topic, "topic:grace"));
    };
    deps.lexicon = [&companionsAsked](StudyPath, int, QString, QList<PathVerse>) {
        ++companionsAsked;
        return pathQuestionsScripted(pathQuestionsCompanion(PathQuestionKind::lexicon, "lexicon:G0026"));
    };

    // Without a Spanish text of the confession there is no confession question.
    EXPECT_EQ(pathQuestionIds(runTask(buildPathQuestions(path, rig.catechism, 0, rig.sources(StudyLanguage::es), deps))),
        (QStringList{"catechism:heidelberg-catechism:hc-1", "catechism:heidelberg-catechism:hc-2"}));

    // Just wcf-1.1 gets a Spanish text, so it is the one section that can be drawn.
    rig.assets.add(*ConfessionSpanishOverlay::sidecarPathFor("westminster-confession"),
        R"({"sections": {"wcf-1.1": {"title": "De la Escritura", "text": "De tal manera amó Dios al mundo."}}})");
    // The rig's overlay has already served a run in which this file was absent, so the second run
    // gets a new one that starts with the file in place.
    ConfessionSpanishOverlay fresh(ConfessionSpanishOverlayDeps{&rig.assets});
    deps.overlay = &fresh;
    const QList<PathQuestion> run = runTask(buildPathQuestions(path, rig.catechism, 0, rig.sources(StudyLanguage::es), deps));
    // The confession question sits after hc-1, in the first slot. Were topic and lexicon kept as
    // empty slots ahead of it, it would land after hc-2 instead.
    EXPECT_EQ(pathQuestionIds(run),
        (QStringList{
            "catechism:heidelberg-catechism:hc-1", "catechism:westminster-confession:wcf-1.1", "catechism:heidelberg-catechism:hc-2"}));
    EXPECT_EQ(run[1].card.text, QStringLiteral("De tal manera amó Dios al mundo."));
    EXPECT_EQ(companionsAsked, 0);
    EXPECT_EQ(pathQuestionKindLabel(run[1].kind, StudyLanguage::es), QStringLiteral("Credo y confesi\u00F3n"));
}

TEST(PathQuestions, BuildsTheAnalysisBoardOfTheSeededVerse)
{
    PathQuestionsRig rig;
    const StudyPath path = rig.path({studyPathFixtureSection(
        "hc-1", "Q. 1", {studyPathFixtureProof("1-john", 4, 8, "1 John 4:8"), studyPathFixtureProof("john", 1, 1, "John 1:1")})});
    const QList<PathVerse> verses = pathProofVerses(path, 3);
    const std::optional<PathQuestion> board = buildPathAnalysisQuestion(path, 3, verses);
    ASSERT_TRUE(board);
    // Two seeds are at work: one orders the verse list and the "analysis#3" one picks from it. The
    // divisor is the length of the list, two here, as both proofs name a full verse.
    const PathVerse &verse = verses[pathSeed(path.id(), "analysis#3") % 2];
    EXPECT_EQ(board->kind, PathQuestionKind::analysis);
    ReviewCard expected;
    // The id is the deck name followed by the path's id. It names neither verse nor run, so a
    // path's board keeps one id whichever verse is drawn.
    expected.id = QStringLiteral("paths:analysis:heidelberg-catechism:1");
    expected.deck = QStringLiteral("paths:analysis");
    expected.title = QStringLiteral("Match the senses in ") + verse.citation;
    expected.extra = verse.citation;
    expected.source = QStringLiteral("Interpretive Analysis");
    EXPECT_EQ(board->card, expected);
    EXPECT_FALSE(board->exercise);
    EXPECT_EQ(board->link,
        QStringLiteral("/devotional/synthesis?book=%1&chapter=%2&verse=%3&level=1").arg(verse.bookId).arg(verse.chapter).arg(verse.verse));

    // A book id from a downloaded document cannot add to the board's query.
    const std::optional<PathQuestion> odd = buildPathAnalysisQuestion(path, 0, {PathVerse{"john&level=9", 3, 16, "John 3:16"}});
    // The "&" becomes %26 and the "=" becomes %3D, so the whole text stays the value of "book" and
    // the board still opens at level 1.
    EXPECT_EQ(odd->link, QStringLiteral("/devotional/synthesis?book=john%26level%3D9&chapter=3&verse=16&level=1"));
}

TEST(PathQuestions, InterleavesSlotsBeyondTheCatechismQuestionsAfterThem)
{
    const auto question = [](const char *id) { return pathQuestionsCompanion(PathQuestionKind::catechism, id); };
    const std::optional<PathQuestion> analysis = question("A");
    // One companion slot follows each catechism question. In the second case T comes after C1, the
    // empty slot after C2 leaves no trace, F comes after C3, and C4 ends the row before the board.
    // Companions beyond the last catechism question follow in their own order, so with no
    // catechism questions at all they make up the run alone.
    const struct
    {
        QList<PathQuestion> catechism;
        QList<std::optional<PathQuestion>> companions;
        std::optional<PathQuestion> analysis;
        QStringList expected;
    } cases[] = {
        {{question("C1")}, {question("T"), question("L"), question("F")}, analysis, {"C1", "T", "L", "F", "A"}},
        {{question("C1"), question("C2"), question("C3"), question("C4")}, {question("T"), std::nullopt, question("F")}, analysis,
            {"C1", "T", "C2", "C3", "F", "C4", "A"}},
        {{}, {std::nullopt, question("L"), question("F")}, std::nullopt, {"L", "F"}},
        {{question("C1"), question("C2")}, {question("F")}, std::nullopt, {"C1", "F", "C2"}},
    };
    for (const auto &testCase : cases) {
        EXPECT_EQ(pathQuestionIds(interleavePathQuestions(testCase.catechism, testCase.companions, testCase.analysis)), testCase.expected);
    }
}

} // namespace
