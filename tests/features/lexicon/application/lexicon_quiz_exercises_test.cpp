#include "features/lexicon/application/lexicon_quiz_exercises.h"

#include "features/lexicon/data/lexeme_index.h"
#include "models/bible_models.h"
#include "services/assets/asset_source.h"
#include "test_support.h"
#include "utils/errors.h"
#include "utils/json.h"

#include <gtest/gtest.h>

namespace {

// "shepherd" (H7462) in Psalm 23:1 and 23:2 of the tagged text; the lemma index claims one
// more verse in the Psalms than the text holds, and one in Genesis, whose text is missing.
struct QuizVerseFixture
{
    FakeAssetSource assets;
    std::unique_ptr<LexemeTaggedBook> books;
    std::unique_ptr<LexiconConcordance> concordance;
    std::shared_ptr<const LexemeIndex> index;
    bool psalmsIndexLoaded = true;
    QStringList aligned;

    QuizVerseFixture()
    {
        Json psalms = Json::object();
        psalms["23"]["1"] = Json::array({Json::array({"יְהוָה", "H3068"}), Json::array({"רֹעִי", "H7462"})});
        psalms["23"]["2"] = Json::array({Json::array({"יַרְבִּיצֵנִי", "H7257"}), Json::array({"רֹעִי", "H7462"})});
        assets.add("assets/tagged_text/TAHOT_psalms.json", toJsonBytes(psalms));
        books = std::make_unique<LexemeTaggedBook>(LexemeTaggedBook::Deps{&assets, {}});
        LexiconConcordanceDeps deps;
        deps.books = books.get();
        deps.chapterScripture = [](QString, int, QString) -> Task<VerseTexts> {
            co_return VerseTexts{{1, QStringLiteral(" The LORD is my shepherd; I shall not want. ")},
                {2, QStringLiteral("He maketh me to lie down in green pastures")}};
        };
        concordance = std::make_unique<LexiconConcordance>(std::move(deps));
        index = std::make_shared<const LexemeIndex>(LexemeIndex::parse(R"({"corpora": {"TAHOT": {"books": {"psalms": 100},
            "order": ["genesis", "psalms"], "lemmas": {"H7462": {"b": {"psalms": 3, "genesis": 1}}}}}})"));
    }

    LexiconQuizExercises service()
    {
        LexiconQuizExerciseDeps deps;
        deps.concordance = concordance.get();
        deps.alignVerseTokens = [this](QString bookId, int chapter, QString translationId, int verse) -> Task<VerseAlignmentMap> {
            aligned.append(QStringLiteral("%1 %2:%3 %4").arg(bookId).arg(chapter).arg(verse).arg(translationId));
            if (verse == 1) {
                co_return VerseAlignmentMap{{"LORD|0", "H3068"}, {"shepherd|0", "h 7462"}};
            }
            // An empty word, and an id that normalises to the Greek one, are no match.
            co_return VerseAlignmentMap{{"|0", "H7462"}, {"pastures|0", "7462"}};
        };
        deps.bookIndex = [this](const QString &translationId) -> std::shared_ptr<const BibleIndex> {
            if (!psalmsIndexLoaded) {
                throw StateError(QStringLiteral("Bible index not loaded for ") + translationId);
            }
            auto index = std::make_shared<BibleIndex>();
            index->books.append(BibleBookMeta{QStringLiteral("psalms"), QStringLiteral("Psalms")});
            return index;
        };
        return LexiconQuizExercises(std::move(deps));
    }
};

LexemeChip quizShepherd()
{
    LexemeChip chip;
    chip.strong = QStringLiteral("H7462");
    chip.lemma = QStringLiteral("רָעָה");
    chip.transliteration = QStringLiteral("ra'ah");
    return chip;
}

} // namespace

TEST(LexiconQuizExercises, FindsTheVerseOfABusyBookAndItsAlignedWord)
{
    QuizVerseFixture fixture;
    LexiconQuizExercises quiz = fixture.service();

    // Seed 0: the Psalms (three uses) at offset 0.
    const std::optional<LexemeQuizVerse> verse = TestSupport::runTask(quiz.findLexemeQuizVerse(quizShepherd(), fixture.index, 0, "kjv"));
    ASSERT_TRUE(verse);
    EXPECT_EQ(*verse, (LexemeQuizVerse{"Psalm 23:1", "The LORD is my shepherd; I shall not want.", "shepherd", 0, "psalms", 23, 1}));
    EXPECT_EQ(verse->ref(), (QuizVerseRef{"psalms", 23, 1, 1}));
    EXPECT_EQ(fixture.aligned, QStringList({"psalms 23:1 kjv"}));

    const struct
    {
        int seed;
        std::optional<int> verse;
    } seeds[] = {
        {1, std::nullopt}, // Genesis, whose tagged text is missing
        {2, 1}, // the Psalms at offset 2, past the text's two verses: offset 0 instead
        {4, std::nullopt}, // the Psalms at offset 1: verse 2, whose alignment has no usable word
    };
    for (const auto &c : seeds) {
        const auto found = TestSupport::runTask(quiz.findLexemeQuizVerse(quizShepherd(), fixture.index, c.seed, "kjv"));
        EXPECT_EQ(found ? std::optional<int>(found->verse) : std::nullopt, c.verse) << c.seed;
    }
    EXPECT_FALSE(TestSupport::runTask(quiz.findLexemeQuizVerse(quizShepherd(), nullptr, 0, "kjv")));

    fixture.psalmsIndexLoaded = false;
    const auto unloaded = TestSupport::runTask(quiz.findLexemeQuizVerse(quizShepherd(), fixture.index, 0, "kjv"));
    ASSERT_TRUE(unloaded);
    EXPECT_EQ(unloaded->reference, "psalms 23:1");
}

TEST(LexiconQuizExercises, BuildsAVerseKindOrNothing)
{
    QuizVerseFixture fixture;
    LexiconQuizExercises quiz = fixture.service();
    LexiconQuizPool pool;
    pool.index = fixture.index;
    const auto hebrew = [](const char *id, const char *gloss, const char *lemma) {
        LexemeChip chip;
        chip.strong = QString::fromLatin1(id);
        chip.gloss = QString::fromLatin1(gloss);
        chip.lemma = QString::fromUtf8(lemma);
        return chip;
    };
    pool.chips = {hebrew("H3068", "Yahweh", "יְהוָה"), hebrew("H0430", "God", "אֱלֹהִים"), hebrew("H0136", "Lord", "אֲדֹנָי")};

    // Without a meaning only the verse kinds remain; every seed gives one of them with its verse.
    for (const int seed : {0, 2, 6, 8}) {
        const std::optional<SentenceExercise> exercise =
            TestSupport::runTask(quiz.buildLexiconQuizExercise(quizShepherd(), nullptr, pool, seed, "kjv"));
        ASSERT_TRUE(exercise) << seed;
        EXPECT_EQ(exercise->options.size(), 4) << seed;
        EXPECT_EQ(exercise->verses, QList<QuizVerseRef>({{"psalms", 23, 1, 1}})) << seed;
        const bool cloze = exercise->answer == "shepherd" && exercise->before == "The LORD is my ";
        const bool original = exercise->answer == "רָעָה · ra'ah" && exercise->before == "In Psalm 23:1, \"shepherd\" translates ";
        EXPECT_TRUE(cloze || original) << seed << " " << exercise->before.toStdString();
        // Built twice, the same.
        EXPECT_EQ(TestSupport::runTask(quiz.buildLexiconQuizExercise(quizShepherd(), nullptr, pool, seed, "kjv")), exercise);
    }

    // A word with neither a meaning nor a verse has no exercise: seed 1 lands on Genesis,
    // which has no text, and an empty lemma index has no record.
    fixture.aligned.clear();
    EXPECT_FALSE(TestSupport::runTask(quiz.buildLexiconQuizExercise(quizShepherd(), nullptr, pool, 1, "kjv")));
    LexiconQuizPool failing = pool;
    failing.index = std::make_shared<const LexemeIndex>();
    EXPECT_FALSE(TestSupport::runTask(quiz.buildLexiconQuizExercise(quizShepherd(), nullptr, failing, 0, "kjv")));
    EXPECT_TRUE(fixture.aligned.isEmpty());
}
