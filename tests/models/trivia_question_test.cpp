// Trivia questions: what a question object decodes to, its seeded options, the modern
// wording and the Spanish translation.

#include "models/trivia_question.h"

#include <gtest/gtest.h>

namespace {

// Lays each key of `extra` over a complete base question: a key the base has is replaced, a new
// one is added. Nothing can be removed this way, so a test that needs a key gone erases it from
// the returned copy.
Json triviaQuestionJson(Json extra = Json::object())
{
    // The base leaves out "d" and every modern key, so decoding it unchanged also covers the
    // defaults for absent optional keys.
    Json json = parseJson(QByteArrayLiteral(R"({"id": "ruth.1.16", "q": "Complete Ruth 1:16: “… thy people shall be my _____ …”",
        "a": "people", "w": ["God", "sister", "land"], "v": [16, 17]})"));
    for (auto it = extra.begin(); it != extra.end(); ++it) {
        json[it.key()] = it.value();
    }
    return json;
}

TEST(TriviaQuestion, DecodesTheQuestionKeysWithBookAndChapterFromTheFile)
{
    const TriviaQuestion question = TriviaQuestion::fromJson(QStringLiteral("ruth"), 1, triviaQuestionJson());
    EXPECT_EQ(question.id, QStringLiteral("ruth.1.16"));
    EXPECT_EQ(question.book, QStringLiteral("ruth"));
    EXPECT_EQ(question.chapter, 1);
    EXPECT_EQ(question.answer, QStringLiteral("people"));
    EXPECT_EQ(question.wrong, (QStringList{QStringLiteral("God"), QStringLiteral("sister"), QStringLiteral("land")}));
    EXPECT_EQ(question.verses, (QList<int>{16, 17}));
    EXPECT_EQ(question.explanation, QString());
    // Absent modern wording and an absent English original are unset, not empty text, unlike the
    // explanation, which reads as an empty string.
    EXPECT_FALSE(question.modernQuestion);
    EXPECT_FALSE(question.englishOriginal);

    // Each required key, missing or of the wrong type, fails the question.
    for (const char *key : {"id", "q", "a", "w", "v"}) {
        // Built afresh on each pass, so exactly one key is missing at a time and a failure points
        // to the key printed with it.
        Json missing = triviaQuestionJson();
        missing.erase(key);
        EXPECT_THROW(TriviaQuestion::fromJson(QStringLiteral("ruth"), 1, missing), JsonDecodeError) << key;
    }
    // The two bad shapes are told apart: text where "w" needs a list fails as a decode error,
    // while a proper "v" list holding the text "16" instead of a number fails as a format error.
    EXPECT_THROW(TriviaQuestion::fromJson(QStringLiteral("ruth"), 1, triviaQuestionJson(Json{{"w", "God"}})), JsonDecodeError);
    EXPECT_THROW(TriviaQuestion::fromJson(QStringLiteral("ruth"), 1, triviaQuestionJson(Json{{"v", Json::array({"16"})}})), FormatError);

    // The record writes what it read.
    EXPECT_EQ(TriviaQuestion::fromJson(QStringLiteral("ruth"), 1, question.toJson()), question);
}

TEST(TriviaQuestion, ReadsThreeAsHardTwoAsMediumAndAnythingElseAsEasy)
{
    const struct
    {
        // Held as Json so that a row can carry a whole number, a fraction type, text or null. The
        // number 2.0 still counts as 2, but the text "3" is not converted and falls to easy.
        Json d;
        TriviaDifficulty expected;
    } cases[] = {
        {3, TriviaDifficulty::hard},
        {2, TriviaDifficulty::medium},
        {2.0, TriviaDifficulty::medium},
        {1, TriviaDifficulty::easy},
        {7, TriviaDifficulty::easy},
        {"3", TriviaDifficulty::easy},
        {nullptr, TriviaDifficulty::easy},
    };
    for (const auto &testCase : cases) {
        // A null row leaves "d" out altogether, so it checks the missing key and not a key that
        // holds null.
        const Json json = testCase.d.is_null() ? triviaQuestionJson() : triviaQuestionJson(Json{{"d", testCase.d}});
        EXPECT_EQ(TriviaQuestion::fromJson(QStringLiteral("ruth"), 1, json).difficulty, testCase.expected)
            << toJsonString(testCase.d).toStdString();
    }
}

TEST(TriviaQuestion, OptionsFollowTheSeedAndTheId)
{
    const TriviaQuestion question = TriviaQuestion::fromJson(QStringLiteral("ruth"), 1, triviaQuestionJson());
    const QStringList first = question.options(1700000000000);
    // The answer and the three wrong options: 1 + 3 = 4.
    EXPECT_EQ(first.size(), 4);
    EXPECT_TRUE(first.contains(question.answer));
    // Asking again with the same seed must give the same order, so a question shown twice does not
    // reshuffle.
    EXPECT_EQ(question.options(1700000000000), first);

    // Some other seed, and the same seed for another question, order them differently.
    bool otherSeedDiffers = false;
    bool otherIdDiffers = false;
    TriviaQuestion renamed = question;
    // Only the id changes; answer and wrong options stay the same, so a different order can come
    // from nothing but the id.
    renamed.id = QStringLiteral("ruth.1.17");
    // Four options have just 24 orders, so two seeds or two ids may agree by chance. One
    // difference among eight tries is enough, and a single matching order does not fail the test.
    for (qint64 seed = 1; seed <= 8; ++seed) {
        otherSeedDiffers = otherSeedDiffers || question.options(1700000000000 + seed) != first;
        otherIdDiffers = otherIdDiffers || renamed.options(seed) != question.options(seed);
    }
    EXPECT_TRUE(otherSeedDiffers);
    EXPECT_TRUE(otherIdDiffers);

    // With no wrong options left, the list is the answer alone, whatever the seed.
    TriviaQuestion alone = question;
    alone.wrong.clear();
    EXPECT_EQ(alone.options(5), QStringList{QStringLiteral("people")});
}

TEST(TriviaQuestion, ShowsTheModernWordingOnlyWithEveryModernPiece)
{
    const Json modern{{"qm", "Complete Ruth 1:16: “… your people will be my _____ …”"}, {"am", "people"},
        {"wm", Json::array({"God", "sister", "land"})}, {"xm", "Ruth stays with Naomi."}};
    const TriviaQuestion full = TriviaQuestion::fromJson(QStringLiteral("ruth"), 1, triviaQuestionJson(modern));
    EXPECT_TRUE(full.hasModern());
    const TriviaQuestion shown = full.inWording(true);
    EXPECT_EQ(shown.question, *full.modernQuestion);
    EXPECT_EQ(shown.explanation, QStringLiteral("Ruth stays with Naomi."));
    // Showing the modern wording copies it into the main fields and keeps the modern ones, so the
    // shown question still carries its source text.
    EXPECT_EQ(shown.modernQuestion, full.modernQuestion);
    EXPECT_EQ(full.inWording(false), full);

    Json noWrong = modern;
    noWrong.erase("wm");
    Json shortWrong = modern;
    // Two modern wrong options against three in "w": a short list counts as no modern wording at
    // all, just like a missing one.
    shortWrong["wm"] = Json::array({"God", "sister"});
    for (const Json &partial : {noWrong, shortWrong}) {
        const TriviaQuestion question = TriviaQuestion::fromJson(QStringLiteral("ruth"), 1, triviaQuestionJson(partial));
        EXPECT_FALSE(question.hasModern());
        // Asking for the modern wording of an incomplete set gives the question back unchanged,
        // never a mix of old and modern pieces.
        EXPECT_EQ(question.inWording(true), question);
    }
}

TEST(TriviaQuestion, TranslatesOnlyATextWithAsManyWrongOptions)
{
    // The English question has modern wording of its own, so the checks below can show that
    // translating drops it.
    const TriviaQuestion english = TriviaQuestion::fromJson(
        QStringLiteral("ruth"), 1, triviaQuestionJson(Json{{"qm", "modern"}, {"am", "people"}, {"wm", Json::array({"a", "b", "c"})}}));
    // The number 3 among the wrong options is read as the text "3". It therefore counts, and three
    // Spanish options match the three English ones.
    const TriviaQuestionText spanish = TriviaQuestionText::fromJson(parseJson(QByteArrayLiteral(
        R"({"id": "ruth.1.16", "q": "Completa Rut 1:16: «… tu pueblo será mi _____ …»", "a": "pueblo", "w": ["Dios", "hermana", 3]})")));
    EXPECT_EQ(spanish.wrong.last(), QStringLiteral("3"));

    const TriviaQuestion translated = english.translated(spanish);
    EXPECT_EQ(translated.answer, QStringLiteral("pueblo"));
    // Id and verses come from the English question; the translation supplies only the texts.
    EXPECT_EQ(translated.id, english.id);
    EXPECT_EQ(translated.verses, english.verses);
    EXPECT_FALSE(translated.modernQuestion);
    EXPECT_FALSE(translated.modernWrong);
    // Stops the test here when unset, because the next line dereferences it.
    ASSERT_TRUE(translated.englishOriginal);
    EXPECT_EQ(*translated.englishOriginal, english);
    // Translating again remembers the first English question.
    const TriviaQuestion twice = translated.translated(spanish);
    EXPECT_EQ(twice.englishOriginal, translated.englishOriginal);

    // Two wrong options against three: the translation is refused whole, and the result equals the
    // English question, with no original recorded.
    TriviaQuestionText fewer = spanish;
    fewer.wrong.removeLast();
    EXPECT_EQ(english.translated(fewer), english);

    // Only the id is required of a translation text; the other keys fall back to empty, and a text
    // without an id fails.
    const TriviaQuestionText bare = TriviaQuestionText::fromJson(parseJson(QByteArrayLiteral(R"({"id": "ruth.1.16"})")));
    EXPECT_EQ(bare.question, QString());
    EXPECT_TRUE(bare.wrong.isEmpty());
    EXPECT_THROW(TriviaQuestionText::fromJson(parseJson(QByteArrayLiteral(R"({"q": "x"})"))), JsonDecodeError);
}

TEST(TriviaQuestion, ModernWordingIsForEveryTranslationButTheKjvAndTheVulgate)
{
    // Both spellings of the id give the same result, so upper or lower case does not matter here.
    EXPECT_FALSE(modernWordingFor(QStringLiteral("KJV")));
    EXPECT_FALSE(modernWordingFor(QStringLiteral("kjv")));
    EXPECT_FALSE(modernWordingFor(QStringLiteral("Vulgate")));
    EXPECT_TRUE(modernWordingFor(QStringLiteral("bsb")));
    EXPECT_TRUE(modernWordingFor(QStringLiteral("web")));
    // An empty id is not one of the two exceptions, so it gets the modern wording.
    EXPECT_TRUE(modernWordingFor(QString()));
}

} // namespace
