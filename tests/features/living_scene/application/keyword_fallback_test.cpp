/*
 * Checks how a trivia question is matched to a tagged word of its cited verses by comparing
 * stemmed words with token glosses. The tests go from the word helpers, to scanBook on a small
 * hand-made book, to resolveAll on the generated text. On that last path questions are grouped by
 * book, the tagged text arrives through one callback and the lexicon index through another, and
 * the index supplies the details of the matched word.
 */
#include "features/living_scene/application/keyword_fallback.h"

#include "features/lexicon/data/lexicon_finder_index.h"
#include "services/asset_packs/asset_packs.h"
#include "services/assets/asset_source.h"

#include "test_support.h"

#include <gtest/gtest.h>

namespace {

LexemeToken keywordFallbackToken(const char *strong, const char *morph, const char *gloss)
{
    LexemeToken token;
    token.text = QStringLiteral("w");
    token.strong = QString::fromUtf8(strong);
    token.morph = QString::fromUtf8(morph);
    token.gloss = QString::fromUtf8(gloss);
    return token;
}

// Chapter 1 of a small book: verse 3 holds a verb and a noun of "light", verse 4 two nouns
// of "garden" and a tokenless Strong's number, verse 5 a noun of "river".
LexemeBookVerses keywordFallbackBook()
{
    // Tokens are listed in reading order, which decides ties between equally good matches.
    QList<LexemeVerse> verses;
    verses.append(LexemeVerse{1, 3,
        {keywordFallbackToken("H1001", "HVqp3ms", "give light"), keywordFallbackToken("H1002", "HNcbsa", "light"),
            keywordFallbackToken("H1003", "HC", "and")}});
    verses.append(LexemeVerse{1, 4,
        {keywordFallbackToken("", "HNcmsa", "garden"), keywordFallbackToken("H1004", "HNcmsa", "garden"),
            keywordFallbackToken("H1005", "HR/Ncmsa", "in/garden")}});
    verses.append(LexemeVerse{1, 5, {keywordFallbackToken("H1006", "HNcmpa", "rivers")}});
    // A noun of "light" outside chapter 1. No row cites chapter 2, so H1007 must not turn up in
    // the results.
    verses.append(LexemeVerse{2, 1, {keywordFallbackToken("H1007", "HNcmsa", "light")}});
    return std::make_shared<const QList<LexemeVerse>>(std::move(verses));
}

// The chapter is fixed at 1. Answer and question pass through contentWords, so a row holds stems
// such as "river" and not the words as written.
KeywordScanRow keywordFallbackRow(const char *id, int first, int last, const char *answer, const char *question)
{
    return KeywordScanRow{QString::fromUtf8(id), 1, first, last, KeywordFallback::contentWords(QString::fromUtf8(answer)),
        KeywordFallback::contentWords(QString::fromUtf8(question))};
}

// The question text is the same for each call, so the cases differ in their book, verses and
// answer.
TriviaQuestion keywordFallbackQuestion(const char *id, const char *book, int chapter, QList<int> verses, const char *answer)
{
    TriviaQuestion question;
    question.id = QString::fromUtf8(id);
    question.book = QString::fromUtf8(book);
    question.chapter = chapter;
    question.verses = std::move(verses);
    question.question = QStringLiteral("What did God call into being first?");
    question.answer = QString::fromUtf8(answer);
    return question;
}

} // namespace

TEST(KeywordFallbackWords, StemsSplitsAndWeighs)
{
    // The expected stems fit a floor of three remaining letters: "cometh" loses "eth", but "goes"
    // loses just the "s" because dropping "es" would leave "go", and "sing" and "was" stay whole.
    // "cities" has its ending replaced instead of cut.
    const std::pair<const char *, const char *> stems[]
        = {{"blessed", "bless"}, {"cometh", "com"}, {"goes", "goe"}, {"cities", "city"}, {"sing", "sing"}, {"was", "was"}};
    for (const auto &[word, stem] : stems) {
        EXPECT_EQ(KeywordFallback::stemWord(QString::fromUtf8(word)), QString::fromUtf8(stem)) << word;
    }
    // The stop words and the possessive "Lord's" vanish, and the words that remain come back
    // lower-case, stemmed and in text order.
    EXPECT_EQ(KeywordFallback::contentWords(QStringLiteral("The Lord's garden, and rivers!")),
        (QStringList{QStringLiteral("garden"), QStringLiteral("river")}));
    EXPECT_EQ(KeywordFallback::contentWords(QStringLiteral("Árbol 12 trees, trees")),
        (QStringList{QStringLiteral("rbol"), QStringLiteral("tre")}))
        << "accented letters and digits split words; each word once";
    EXPECT_EQ(KeywordFallback::stopWords().size(), 85);

    // A noun weighs 2, a verb or adjective 1, anything else 0. Slash-separated parts are weighed
    // together and the best one counts: "HC/Vqw3ms" gives 1 for its verb, "HVqp3ms/Ncmsa" gives 2
    // for its noun. "H-NSF" fits neither form and gives 0.
    const std::pair<const char *, int> parts[] = {{"HNcmsa", 2}, {"HC/Vqw3ms", 1}, {"HR/Ncfsa", 2}, {"N-NSF", 2}, {"V-AAI-3S", 1},
        {"A-NSM", 1}, {"H-NSF", 0}, {"", 0}, {"HVqp3ms/Ncmsa", 2}, {"CONJ", 0}};
    for (const auto &[code, weight] : parts) {
        EXPECT_EQ(KeywordFallback::partOfSpeech(QString::fromUtf8(code)), weight) << code;
    }
    EXPECT_EQ(KeywordFallback::corpusFor(QStringLiteral("1-john")), LexemeTaggedBook::kGreek);
    EXPECT_EQ(KeywordFallback::corpusFor(QStringLiteral("psalms")), LexemeTaggedBook::kHebrew);
}

TEST(KeywordFallbackScan, PicksTheBestGlossMatchOfTheCitedVerses)
{
    struct Case
    {
        KeywordScanRow row;
        std::optional<KeywordScanResult> pick;
    };
    // In "question-only" the answer word matches no gloss, so the question's "light" decides, and
    // the noun H1002 beats the verb H1001 that comes before it. In "first-noun" the first garden
    // token has no Strong's number and is passed over, and H1004 wins over the later H1005.
    const Case cases[] = {
        {keywordFallbackRow("question-only", 3, 3, "Darkness", "What did the first day bring, light?"),
            KeywordScanResult{"question-only", "H1002", 3}},
        {keywordFallbackRow("first-noun", 4, 4, "A garden", ""), KeywordScanResult{"first-noun", "H1004", 4}},
        {keywordFallbackRow("noun-over-verb", 3, 3, "light", ""), KeywordScanResult{"noun-over-verb", "H1002", 3}},
        {keywordFallbackRow("range", 3, 5, "rivers", ""), KeywordScanResult{"range", "H1006", 5}},
        {keywordFallbackRow("between", 3, 5, "garden", ""), KeywordScanResult{"between", "H1004", 4}},
        {keywordFallbackRow("nothing", 3, 5, "Moses", "Who?"), std::nullopt},
    };
    KeywordScanJob job{keywordFallbackBook(), {}};
    for (const Case &c : cases) {
        job.rows.append(c.row);
    }
    // The book has no chapter 9, so this row must add no result even though its word "light"
    // occurs elsewhere.
    job.rows.append(KeywordScanRow{QStringLiteral("no-chapter"), 9, 1, 3, {QStringLiteral("light")}, {}});
    const QList<KeywordScanResult> results = KeywordFallback::scanBook(job);
    // Rows without a pick are left out of the results, not returned empty, and the others keep the
    // order of the job's rows.
    QList<KeywordScanResult> expected;
    for (const Case &c : cases) {
        if (c.pick) {
            expected.append(*c.pick);
        }
    }
    EXPECT_EQ(results, expected);
}

TEST(KeywordFallback, ResolvesOnTheGeneratedTextAndGroupsByBook)
{
    // Static, because the book loader below is static too and keeps a pointer to this source.
    static FileAssetSource assets({TestSupport::generatedAssetRoot()});
    // Without the generated data the test is skipped, not failed.
    if (!assets.exists(QStringLiteral("assets/tagged_text/TAHOT_genesis.json")) || !assets.exists(LexiconFinderIndex::kAssetPath)) {
        GTEST_SKIP() << "the tagged text was not generated";
    }
    static LexemeTaggedBook books(LexemeTaggedBook::Deps{&assets, {}});
    QStringList read;
    // The first callback records what it is asked for as corpus_book, which lets the test check
    // the order and number of book reads. It captures the list by reference, so the list is
    // declared before the fallback.
    KeywordFallback fallback(KeywordFallback::Deps{
        [&read](QString bookId, QString corpus) {
            read.append(corpus + QLatin1Char('_') + bookId);
            return books.book(std::move(bookId), std::move(corpus), std::nullopt);
        },
        []() -> Task<std::shared_ptr<const LexiconFinderIndex>> {
            co_return std::make_shared<const LexiconFinderIndex>(
                parseFinderIndex(AssetPacks::readBytes(LexiconFinderIndex::kAssetPath, &assets)));
        },
    });

    // A question that cites no verses joins no group, so the run ends without loading the finder
    // index.
    const auto empty = TestSupport::runTask(fallback.resolveAll({keywordFallbackQuestion("none", "genesis", 1, {}, "light")}));
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(fallback.finderLoads(), 0) << "no group, no finder";

    // Two books are interleaved, with one question lacking verses and one whose book id holds a
    // path. Luke comes first here, so its text must be read first, and once for both of its
    // questions.
    const QList<TriviaQuestion> questions{
        keywordFallbackQuestion("luke-first", "luke", 2, {7}, "a manger"),
        keywordFallbackQuestion("genesis-light", "genesis", 1, {3}, "light"),
        keywordFallbackQuestion("no-verses", "genesis", 1, {}, "light"),
        keywordFallbackQuestion("luke-again", "luke", 2, {7}, "a manger"),
        keywordFallbackQuestion("unsafe", "../genesis", 1, {3}, "light"),
    };
    const auto matches = TestSupport::runTask(fallback.resolveAll(questions), std::chrono::seconds(60));
    EXPECT_EQ(read, (QStringList{QStringLiteral("TAGNT_luke"), QStringLiteral("TAHOT_genesis")})) << "first-seen order, once each";
    ASSERT_TRUE(matches.contains(QStringLiteral("genesis-light")));
    const KeywordMatch &light = matches[QStringLiteral("genesis-light")];
    EXPECT_EQ(light.verse, 3);
    EXPECT_EQ(light.word.strongs, QStringList{QStringLiteral("H0216")});
    EXPECT_TRUE(light.word.isHebrew);
    // The expected lemma details come from a separate parse of the same index file, so they follow
    // the generated data and are not written into the test.
    const auto index = parseFinderIndex(AssetPacks::readBytes(LexiconFinderIndex::kAssetPath, &assets));
    const FinderLemma *entry = index.lemma("H0216");
    ASSERT_TRUE(entry);
    EXPECT_EQ(light.word.lemma, entry->lemma);
    // The alternative transliteration wins when there is one; the plain one is the fallback.
    EXPECT_EQ(light.word.transliteration, entry->altTranslit.isEmpty() ? entry->translit : entry->altTranslit);
    EXPECT_EQ(light.word.gloss, entry->gloss);
    EXPECT_FALSE(matches.contains(QStringLiteral("no-verses")));
    EXPECT_FALSE(matches.contains(QStringLiteral("unsafe"))) << "an unsafe book id reads nothing";
    ASSERT_TRUE(matches.contains(QStringLiteral("luke-first")));
    EXPECT_FALSE(matches[QStringLiteral("luke-first")].word.isHebrew);
    // Both Luke questions share one read but each has its own entry under its id.
    EXPECT_EQ(matches[QStringLiteral("luke-first")].word.strongs, matches[QStringLiteral("luke-again")].word.strongs);
}
