// The two companion questions a study path draws from its proof verses: a word of the
// original text of one of its first three verses (on the generated lexicon, word-study and
// Larger Catechism data) and a topic whose confessional proofs cite one of them (over a fixture
// pool). Both repeat for the same runs and change with the next completion.

#include "features/paths/application/path_companion_questions.h"

#include "features/confessions/application/confession_spanish_overlay.h"
#include "features/lexicon/application/lexicon_quiz_pool.h"
#include "features/lexicon/application/lexicon_theme_sets.h"
#include "features/lexicon/data/lexeme_copy.h"
#include "features/lexicon/data/lexeme_index.h"
#include "features/lexicon/data/lexicon_finder_index.h"
#include "features/lexicon/domain/lexicon_quiz_exercise.h"
#include "features/lexicon/domain/lexicon_source_selection.h"
#include "features/paths/application/path_questions.h"
#include "features/paths/application/paths_plan.h"
#include "features/topics/application/topic_quiz_pool.h"
#include "services/asset_packs/asset_packs.h"
#include "services/assets/asset_source.h"
#include "services/bible/bible_json_service.h"
#include "services/bible/offline_tagged_text.h"
#include "services/bible/tagged_text_service.h"
#include "services/word_study/lexicon_service.h"
#include "services/word_study/word_study_service.h"

#include "offline_confession_library.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <QFile>

using TestSupport::runTask;

namespace {

// The co_return after the throw is never reached, but it makes this a coroutine. Without it the
// function would be an ordinary one and would throw at the call, before there was any task to
// await.
Task<std::shared_ptr<const LexiconFinderIndex>> companionFailingFinder()
{
    throw StateError(QStringLiteral("the finder index is damaged"));
    co_return std::shared_ptr<const LexiconFinderIndex>();
}

// The map is taken by value so that the coroutine frame owns it. A reference to a caller's
// temporary could dangle if the task were resumed later.
Task<VerseAlignmentMap> companionAlignment(VerseAlignmentMap map)
{
    co_return map;
}

// Only the chips of the pool are filled, since they are what the distractor tests compare.
Task<LexiconQuizPool> companionPool(QList<LexemeChip> chips)
{
    LexiconQuizPool pool;
    pool.chips = std::move(chips);
    co_return pool;
}

Task<LexiconQuizPool> companionFailingPool()
{
    throw StateError(QStringLiteral("no pool today"));
    co_return LexiconQuizPool{};
}

// The generated catechisms, lexicons and word-study sources, read from the build's assets.
struct GeneratedCompanionRig
{
    // Each service takes the address of members declared before it, so the declaration order below
    // is the wiring order. The first tagged-text loader captures this, so the rig must stay where
    // it was built and must not be copied or moved. The other tagged-text sources answer empty,
    // which leaves the bundled assets as the only source of tagged words.
    GeneratedCompanionRig()
        : assets({TestSupport::generatedAssetRoot()})
        , offline(assets)
        , overlay(ConfessionSpanishOverlayDeps{&assets})
        , text(BibleJsonService::Deps{&assets, nullptr, nullptr, {}, {}})
        , tagged(OfflineTaggedText::Deps{[this](QString path) { return AssetPacks::loadString(std::move(path), &assets); },
              [](QString) -> Task<QString> { co_return QString(); }, {}})
        , taggedText(TaggedTextService::Deps{
              &tagged, [](QString, QString, int) -> Task<QList<TaggedRow>> { co_return QList<TaggedRow>(); }})
        , lexicons(LexiconServiceDeps{&assets, nullptr, nullptr, nullptr, &changes})
        , wordStudy(wordStudyDeps())
        , indexLoader(&assets)
        , copyLoader(&assets)
        , finderLoader(&assets)
    { }

    // Runs inside the constructor's initialiser list, before wordStudy exists. It may therefore
    // only take addresses of members declared above wordStudy.
    WordStudyServiceDeps wordStudyDeps()
    {
        WordStudyServiceDeps d;
        d.assets = &assets;
        d.text = &text;
        d.taggedText = &taggedText;
        d.lexicon = &lexicons;
        d.packChanges = &changes;
        return d;
    }

    // Static, so that the skip macro can ask before a rig is built. Both files must exist: the
    // lexeme index for the words and the KJV Strong's index for the alignment.
    static bool generated()
    {
        const QString root = TestSupport::generatedAssetRoot();
        return QFile::exists(root + QStringLiteral("/") + LexemeIndex::kAssetPath)
            && QFile::exists(root + QStringLiteral("/assets/word_study/strong_index_kjv.json"));
    }

    QList<StudyPath> paths(const QString &setId)
    {
        return buildPaths(runTask(loadPathsDocument(setId, StudyLanguage::en, {&offline.library, &overlay})));
    }
    // The shipped Shorter Catechism carries no proof texts; the Larger one cites verses for
    // nearly every answer.
    QList<StudyPath> largerPaths() { return paths(QStringLiteral("westminster-larger-catechism")); }

    // The day's pool stands in as a few resolved words of the generated lexicon.
    QList<LexemeChip> poolChips()
    {
        QList<LexemeChip> chips;
        // The index and the copy are loaded once here and shared by every word of the loop.
        const LexemeChipSources sources{runTask(indexLoader.load()), runTask(copyLoader.load()), &lexicons};
        for (const char *strong : {"G0026", "G5485", "G4102", "G1680", "G2222", "G3056", "H0157", "H2617"}) {
            if (std::optional<LexemeChip> chip = runTask(resolveChip(QString::fromLatin1(strong), sources))) {
                // A word that resolves but has no quiz meaning is dropped too, so the list can be
                // shorter than the eight numbers. Tests that need a certain count assert it
                // themselves.
                if (!lexemeQuizMeaning(*chip).isEmpty()) {
                    chips.append(*chip);
                }
            }
        }
        return chips;
    }

    // The loaders capture this, so the result must not outlive the rig. Callers get a fresh value
    // each time and may replace single hooks, such as align or loadPool, without touching another
    // test's.
    PathLexiconDeps deps()
    {
        PathLexiconDeps d;
        d.loadIndex = [this] { return indexLoader.load(); };
        d.loadCopy = [this] { return copyLoader.load(); };
        d.loadFinder = [this] { return finderLoader.load(); };
        d.align = [this](QString bookId, int chapter, QString translationId, int verse) {
            return wordStudy.alignVerseTokens(std::move(bookId), chapter, std::move(translationId), verse);
        };
        // Resolved once per call to deps() and captured by value, so each later loadPool answers
        // the same chips in the same order. A repeated draw can then be compared exactly.
        const QList<LexemeChip> pool = poolChips();
        d.loadPool = [pool] { return companionPool(pool); };
        d.lexicons = &lexicons;
        return d;
    }

    // The same runs value picks the proof verses and seeds the question. Passing different ones
    // would test a verse list that does not belong to that run.
    std::optional<PathQuestion> lexicon(const StudyPath &path, int runs, PathLexiconDeps with)
    {
        return runTask(buildPathLexiconQuestion(path, runs, QStringLiteral("kjv"), pathProofVerses(path, runs), std::move(with)));
    }

    FileAssetSource assets;
    AssetPackChanges changes;
    OfflineConfessionLibrary offline;
    ConfessionSpanishOverlay overlay;
    BibleJsonService text;
    OfflineTaggedText tagged;
    TaggedTextService taggedText;
    LexiconService lexicons;
    WordStudyService wordStudy;
    LexemeIndexLoader indexLoader;
    LexemeCopyLoader copyLoader;
    LexiconFinderIndexLoader finderLoader;
};

// A macro because GTEST_SKIP returns from the function it stands in. Inside a helper it would
// leave only the helper, and the test would go on without its assets.
#define REQUIRE_GENERATED_COMPANIONS()                                                                                                     \
    if (!GeneratedCompanionRig::generated()) {                                                                                             \
        GTEST_SKIP() << "the lexicon and word-study assets were not generated";                                                            \
    }

// Takes what follows the first colon of the card id and normalises it, so that a short G25 and a
// padded G0025 compare as equal.
QString companionStrongOf(const PathQuestion &question)
{
    return LexiconExplorerService::normalizeStrong(question.card.id.section(QLatin1Char(':'), 1));
}

} // namespace

TEST(PathLexiconDraw, TaggedWordsAreNormalisedFirstSeenAndFreeOfStopWords)
{
    // The set holds the padded form, G0846 for a listed G846, so a number has to be normalised
    // before it is looked up.
    EXPECT_TRUE(PathLexiconDraw::_stopSet().contains(QStringLiteral("G0846")));
    EXPECT_EQ(PathLexiconDraw::_stopSet().size(), kPathLexiconStopWords.size() - 4) << "G846, H853, H834 and H413 are written twice";

    PathLexiconDeps deps;
    deps.align = [](QString, int, QString, int) {
        // G846 and a bare 0846 both become G0846, a stop word, and go. Three spellings lead to
        // G5485, and "favour" is kept for it because its key sorts before "grace", although it is
        // written later here. The blank word, the empty number and X12 are dropped, and the
        // occurrence suffix after the bar is cut off. Two words are left.
        return companionAlignment(VerseAlignmentMap{{"him|1", "G846"}, {"them|1", "0846"}, {"grace|1", "5485"}, {"grace|2", "G5485"},
            {"favour|1", "G5485"}, {" |1", "G1"}, {"sinned|1", "G264"}, {"nothing|1", ""}, {"bad|1", "X12"}});
    };
    const PathVerse verse{QStringLiteral("romans"), 3, 23, QStringLiteral("Romans 3:23")};
    const auto words = runTask(PathLexiconDraw::_taggedWords(verse, QStringLiteral("kjv"), PathLexiconDraw::_stopSet(), deps));
    EXPECT_EQ(words, (QList<std::pair<QString, QString>>{{"G5485", "favour"}, {"G0264", "sinned"}}));

    // The return type is spelled out because a lambda that is itself a coroutine cannot have it
    // deduced. The one above only returns a task made elsewhere.
    deps.align = [](QString, int, QString, int) -> Task<VerseAlignmentMap> {
        throw StateError(QStringLiteral("no source"));
        co_return VerseAlignmentMap{};
    };
    EXPECT_TRUE(runTask(PathLexiconDraw::_taggedWords(verse, QStringLiteral("kjv"), {}, deps)).isEmpty())
        << "a failed alignment has no words";
}

TEST(PathLexiconDraw, AFewChipsBorrowTheDaysPoolForDistractors)
{
    // Two chips are too few and four are enough. The first case gives 2 + 1 = 3 chips with the
    // pool after the verse's own words, while the second stays at four and leaves the pool out.
    const QList<LexemeChip> two{LexemeChip{"G0025", "ἀγαπάω"}, LexemeChip{"G5485", "χάρις"}};
    const QList<LexemeChip> four = two + QList<LexemeChip>{LexemeChip{"G4102", "πίστις"}, LexemeChip{"G1680", "ἐλπίς"}};
    const QList<LexemeChip> pool{LexemeChip{"G2222", "ζωή"}};
    PathLexiconDeps deps;
    deps.loadPool = [pool] { return companionPool(pool); };
    EXPECT_EQ(runTask(PathLexiconDraw::_distractorBank(two, deps)), two + pool);
    EXPECT_EQ(runTask(PathLexiconDraw::_distractorBank(four, deps)), four);
    // A failing pool costs only the extra distractors: the verse's own chips still come back and
    // the error does not escape.
    deps.loadPool = [] { return companionFailingPool(); };
    EXPECT_EQ(runTask(PathLexiconDraw::_distractorBank(two, deps)), two);
}

TEST(PathLexiconQuestion, RepeatsForTheRunsAndChangesWithTheNextCompletion)
{
    REQUIRE_GENERATED_COMPANIONS();
    GeneratedCompanionRig rig;
    const QList<StudyPath> paths = rig.largerPaths();
    ASSERT_GE(paths.size(), 5);
    const QSet<QString> stop = PathLexiconDraw::_stopSet();
    bool changed = false;
    int asked = 0;
    // Five paths are tried because a single one may have no question, or may happen to draw the
    // same word twice.
    for (int i = 0; i < 5; ++i) {
        const StudyPath &path = paths.at(i);
        // Each call gets new deps, so a repeated answer comes from the path and the runs and not
        // from state kept in the hooks.
        const std::optional<PathQuestion> first = rig.lexicon(path, 0, rig.deps());
        const std::optional<PathQuestion> again = rig.lexicon(path, 0, rig.deps());
        const std::optional<PathQuestion> next = rig.lexicon(path, 1, rig.deps());
        // Asserted before again is dereferenced below: once both agree and first has a value,
        // again has one as well.
        ASSERT_EQ(first.has_value(), again.has_value()) << path.id().toStdString();
        if (!first) {
            continue;
        }
        ++asked;
        EXPECT_EQ(first->kind, PathQuestionKind::lexicon);
        EXPECT_EQ(first->card.id, again->card.id);
        EXPECT_EQ(first->exercise, again->exercise);
        // Both sides are in normalised form. An unpadded number would slip past the set and make
        // this check pass for nothing.
        EXPECT_FALSE(stop.contains(companionStrongOf(*first))) << first->card.id.toStdString();
        // The exercise's evidence is the one proof verse the word came from, among the first three.
        const QList<PathVerse> verses = pathProofVerses(path, 0);
        ASSERT_TRUE(first->exercise);
        ASSERT_EQ(first->exercise->verses.size(), 1);
        const QuizVerseRef shown = first->exercise->verses.first();
        // Equal start and end mean that the evidence is one verse and not a range.
        EXPECT_EQ(shown.verse, shown.endVerse);
        bool fromFirstThree = false;
        // The template argument is needed because 3 is an int and size() a qsizetype, which
        // std::min would not accept together. The bound also keeps paths with fewer than three
        // verses within range.
        for (qsizetype v = 0; v < std::min<qsizetype>(3, verses.size()); ++v) {
            if (verses[v].bookId == shown.book && verses[v].chapter == shown.chapter && verses[v].verse == shown.verse) {
                fromFirstThree = true;
                // The title names the citation of the very verse shown, so the two cannot drift
                // apart unnoticed.
                EXPECT_EQ(first->card.title, QStringLiteral("A word from ") + verses[v].citation);
            }
        }
        EXPECT_TRUE(fromFirstThree) << path.id().toStdString();
        // A missing question, another card, or the same card with another exercise all count as a
        // change.
        if (!next || next->card.id != first->card.id || next->exercise != first->exercise) {
            changed = true;
        }
    }
    // Guards against an empty pass: if no path asked a question, the checks in the loop would
    // never have run.
    EXPECT_GE(asked, 3) << "most of the first paths cite verses with tagged words";
    EXPECT_TRUE(changed) << "another completion draws anew on at least one of the first five paths";
}

TEST(PathLexiconQuestion, ToleratesAFailingFinderAndPassesOverStopWordVerses)
{
    REQUIRE_GENERATED_COMPANIONS();
    GeneratedCompanionRig rig;
    const QList<StudyPath> paths = rig.largerPaths();
    ASSERT_FALSE(paths.isEmpty());
    const StudyPath path = paths.first();
    const QList<PathVerse> verses = pathProofVerses(path, 0);
    // The last part of this test blanks the first verse, so there must be a second one to draw
    // from.
    ASSERT_GE(verses.size(), 2);

    PathLexiconDeps failingFinder = rig.deps();
    // Only the finder is replaced. Index, copy, alignment and pool still work, so the question has
    // to come through without it.
    failingFinder.loadFinder = [] { return companionFailingFinder(); };
    EXPECT_TRUE(rig.lexicon(path, 0, failingFinder)) << "the words are only left unpolished";

    EXPECT_FALSE(runTask(buildPathLexiconQuestion(path, 0, QStringLiteral("kjv"), {}, rig.deps()))) << "no proof verses, no question";
    const StudyPath shorter = rig.paths(QStringLiteral("westminster-shorter-catechism")).first();
    // With its proofs the Shorter Catechism's first path asks a word of its verses too.
    ASSERT_FALSE(pathProofVerses(shorter, 0).isEmpty());
    EXPECT_TRUE(rig.lexicon(shorter, 0, rig.deps()));

    // The first verse says only "the" and "and": the word comes from a later verse.
    PathLexiconDeps stopFirst = rig.deps();
    // Copied out of the list because the hook below captures it by value and compares each
    // requested verse with it.
    const PathVerse skipped = verses.first();
    WordStudyService *wordStudy = &rig.wordStudy;
    // Answers stop words for the one skipped verse and passes every other verse on to the real
    // service. Matching on book, chapter and verse keeps the rest of the path as it was.
    stopFirst.align = [skipped, wordStudy](QString bookId, int chapter, QString translationId, int verse) {
        if (bookId == skipped.bookId && chapter == skipped.chapter && verse == skipped.verse) {
            return companionAlignment(VerseAlignmentMap{{"the|1", "G3588"}, {"and|1", "G2532"}});
        }
        return wordStudy->alignVerseTokens(std::move(bookId), chapter, std::move(translationId), verse);
    };
    const std::optional<PathQuestion> later = rig.lexicon(path, 0, stopFirst);
    // No question is an accepted outcome, since the later verses may yield no usable word. If
    // there is one, its evidence must not be the blanked verse.
    if (later) {
        const QuizVerseRef shown = later->exercise->verses.first();
        EXPECT_FALSE(shown.book == skipped.bookId && shown.chapter == skipped.chapter && shown.verse == skipped.verse);
    }
}

TEST(PathLexiconQuestion, OneUsableWordTakesItsDistractorsFromThePoolNeverItsOwnNumber)
{
    REQUIRE_GENERATED_COMPANIONS();
    GeneratedCompanionRig rig;
    const StudyPath path = rig.largerPaths().first();
    PathLexiconDeps deps = rig.deps();
    // Every verse carries one word, "loved" (G25); the pool also holds a namesake of it.
    deps.align = [](QString, int, QString, int) { return companionAlignment(VerseAlignmentMap{{"loved|1", "G25"}, {"the|1", "G3588"}}); };
    QList<LexemeChip> pool = rig.poolChips();
    // The verse offers a single usable word, so all three wrong options of a four-option exercise
    // must come from the pool. The assertion stands before the namesake is added because that chip
    // may not be used.
    ASSERT_GE(pool.size(), 3);
    // Its number is written G25 while the answer's is G0025, so comparing the raw strings would
    // let it through. Lemma, gloss and label all carry the marker, which shows up whichever of
    // them an option displays.
    const LexemeChip namesake{"G25", "NAMESAKE-LEMMA", "", "", "NAMESAKE-GLOSS", 1, QStringLiteral("NAMESAKE-LABEL")};
    pool.prepend(namesake);
    deps.loadPool = [pool] { return companionPool(pool); };

    // Several runs, because one draw could miss the namesake by luck even if it were allowed.
    for (int runs = 0; runs < 4; ++runs) {
        const std::optional<PathQuestion> question = rig.lexicon(path, runs, deps);
        ASSERT_TRUE(question) << runs;
        EXPECT_EQ(companionStrongOf(*question), "G0025");
        for (const QString &option : question->exercise->options) {
            EXPECT_FALSE(option.contains(QStringLiteral("NAMESAKE"))) << option.toStdString();
        }
        EXPECT_EQ(question->exercise->options.size(), 4);
    }
}

namespace {

// The id doubles as the name, which is enough to tell the topics apart. The verses go in as proof
// texts, which are what the draw matches against a path's verses.
TopicQuizEntry companionEntry(const QString &id, const QList<TopicVerseRef> &verses)
{
    TopicQuizEntry entry;
    entry.topic.id = id;
    entry.topic.name = id;
    entry.topic.color = QStringLiteral("#336699");
    entry.proofTexts = verses;
    return entry;
}

TopicVerseRef companionRef(const char *book, int chapter, int verse)
{
    TopicVerseRef ref;
    ref.bookId = QString::fromLatin1(book);
    ref.chapter = chapter;
    ref.verse = verse;
    return ref;
}

// Taken by value, as with the alignment above, so the task owns its pool.
Task<TopicQuizPool> companionTopicPool(TopicQuizPool pool)
{
    co_return pool;
}

// Answers empty text for every verse, which shows that a topic question can be built without the
// words of its verses.
Task<QString> companionNoText(TopicVerseRef)
{
    co_return QString();
}

} // namespace

TEST(PathTopicQuestion, PrefersAnItemCitingAProofVerseElseDrawsFromAll)
{
    TopicQuizPool pool;
    // No verse is shared between the three topics, so a proof verse points to one topic at most.
    pool.entries = {companionEntry("grace", {companionRef("ephesians", 2, 8), companionRef("titus", 2, 11), companionRef("john", 1, 14)}),
        companionEntry("sin", {companionRef("romans", 3, 23), companionRef("romans", 5, 12), companionRef("psalms", 51, 5)}),
        companionEntry("faith", {companionRef("hebrews", 11, 1), companionRef("romans", 10, 17), companionRef("james", 2, 17)})};
    pool.quizzable = pool.entries;
    const QList<TopicQuizItem> items = topicQuizItems(pool);
    // The ids of everything that can be asked, used below to check that a free draw stays inside
    // the pool.
    QSet<QString> allIds;
    for (const TopicQuizItem &item : items) {
        allIds.insert(item.card.id);
    }
    PathTopicDeps deps;
    // Both arguments are ignored, so every run sees the same pool. Any difference between runs
    // then comes from the draw itself.
    deps.loadPool = [pool](std::int64_t, QList<Topic>) { return companionTopicPool(pool); };
    StudyPath path;
    path.setId = QStringLiteral("westminster-shorter-catechism");
    path.index = 4;
    const PathVerseText noText = [](TopicVerseRef verse) { return companionNoText(std::move(verse)); };

    // No topic cites Genesis 1:1, and only "sin" cites Romans 3:23. That leaves one matching item,
    // so all four runs must return the same card although their runs differ.
    const QList<PathVerse> citing{{"genesis", 1, 1, "Genesis 1:1"}, {"romans", 3, 23, "Romans 3:23"}};
    for (int runs = 0; runs < 4; ++runs) {
        const std::optional<PathQuestion> question = runTask(buildPathTopicQuestion(path, runs, {}, noText, citing, deps));
        ASSERT_TRUE(question);
        EXPECT_EQ(question->kind, PathQuestionKind::topic);
        EXPECT_EQ(question->card.id, topicQuizCardId(pool.entries[1].topic.id, companionRef("romans", 3, 23)));
    }

    // With no match the draw falls back to all items instead of giving up, so here the card may
    // change with the runs.
    const QList<PathVerse> none{{"genesis", 1, 1, "Genesis 1:1"}};
    QSet<QString> drawn;
    for (int runs = 0; runs < 12; ++runs) {
        const std::optional<PathQuestion> question = runTask(buildPathTopicQuestion(path, runs, {}, noText, none, deps));
        ASSERT_TRUE(question);
        EXPECT_TRUE(allIds.contains(question->card.id));
        // The second call has the same inputs and must land on the same card. Together with the
        // count below, this separates a draw that varies with the runs from one that is merely
        // random.
        EXPECT_EQ(runTask(buildPathTopicQuestion(path, runs, {}, noText, none, deps))->card.id, question->card.id) << "repeatable";
        drawn.insert(question->card.id);
    }
    EXPECT_GT(drawn.size(), 1) << "the draw is over every item";

    // With an empty pool there is nothing to fall back to, so the answer is no question even for
    // the verses that matched before.
    deps.loadPool = [](std::int64_t, QList<Topic>) { return companionTopicPool(TopicQuizPool::empty()); };
    EXPECT_FALSE(runTask(buildPathTopicQuestion(path, 0, {}, noText, citing, deps)));
}
