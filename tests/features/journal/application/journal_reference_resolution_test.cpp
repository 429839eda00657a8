/*
 * Pins how the citations, topics and lexemes of a journal become links to letters, study topics
 * and lexicon lemmas. Small builders fill in just the fields that matter, and tables of cases run
 * them through the free resolvers and through a letter index shared by many citations. The lexeme
 * part goes through coroutines: a scripted finder records the words it is asked for, and the last
 * case takes the default finder. Where several candidates fit equally well, the expectations take
 * the earliest in the list; where nothing fits, the result is empty.
 */
#include "features/journal/application/journal_reference_resolution.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

Letter resolutionLetter(const QString &id, const QString &author, const QString &title, std::optional<QString> shortTitle = std::nullopt)
{
    Letter letter;
    letter.id = id;
    letter.author = author;
    letter.title = title;
    letter.shortTitle = std::move(shortTitle);
    return letter;
}

JournalCitation resolutionCitation(const QString &author, const QString &work = {})
{
    JournalCitation citation;
    citation.author = author;
    citation.work = work;
    return citation;
}

Topic resolutionTopic(const QString &id, const QString &name)
{
    Topic topic;
    topic.id = id;
    topic.name = name;
    return topic;
}

FinderLemma resolutionLemma(const QString &id)
{
    FinderLemma lemma;
    lemma.id = id;
    return lemma;
}

} // namespace

// `_norm` lower-cases and puts one blank for each character that is no plain letter, without
// trimming or joining blanks: the ü leaves "m ller", and the comma with the blank after it leaves
// two.
TEST(JournalReferenceResolution, NamesAreNormalisedIntoLongTokens)
{
    EXPECT_EQ(_norm(QStringLiteral("Müller, J.")), QStringLiteral("m ller  j "));
    // Tokens shorter than three letters fall away (st, of), a repeated one counts once, and the
    // order of first appearance stays. "the" has three letters and is kept.
    EXPECT_EQ(_nameTokens(QStringLiteral("St. John of the Cross, John")), QStringList({"john", "the", "cross"}));
    EXPECT_TRUE(_nameTokens(QStringLiteral("J. R. de la")).isEmpty());
    // These two are alike through their first five letters, "grego", while "gregx" differs in the
    // fifth. "greg" is too short for that rule, although "gregory" begins with it.
    EXPECT_TRUE(_tokensAlike(QStringLiteral("gregory"), QStringLiteral("gregorius")));
    EXPECT_FALSE(_tokensAlike(QStringLiteral("gregory"), QStringLiteral("gregxry")));
    EXPECT_FALSE(_tokensAlike(QStringLiteral("greg"), QStringLiteral("gregory")));
}

// An author that matches with a work that does not still gives an author link: "Hexaemeron" ends
// at l2, the first letter by Basil of Caesarea. A name without usable tokens, such as "J. R. de
// la", gives no link at all.
TEST(JournalReferenceResolution, CitationsResolveByAuthorThenWork)
{
    const QList<Letter> letters = {
        resolutionLetter("l1", "Gregory of Nyssa", "On the Soul"),
        resolutionLetter("l2", "Basil of Caesarea", "Letter 12 to Gregory and Letter 7 too"),
        resolutionLetter("l3", "Basil of Caesarea", "Epistle 07 to Amphilochius"),
        resolutionLetter("l4", "Basil of Caesarea", "To Amphilochius", QStringLiteral("Epistle 7")),
        resolutionLetter("l5", "Basil", "On the Holy Spirit"),
        resolutionLetter("l6", "Cyprian of Carthage", "On the Unity of the Church"),
        resolutionLetter("l7", "Gregorius Nyssenus", "Against Eunomius"),
    };
    struct Case
    {
        const char *author;
        const char *work;
        CitationLinkKind kind;
        // Null where no letter is expected.
        const char *letterId;
    };
    // Two traces: "Epistle 7" passes l2, whose title only says "letter", and l3, where "epistle
    // 07" does not contain "epistle 7", and ends at the short title of l4. "Amphilochius" stands
    // in the titles of both l3 and l4, and the earlier one wins.
    const Case cases[] = {
        {"J. R. de la", "", CitationLinkKind::none, nullptr},
        {"Augustine", "Enchiridion", CitationLinkKind::none, nullptr},
        // A surname alone finds the first letter of the fuller author...
        {"Cyprian", "", CitationLinkKind::author, "l6"},
        // ...unless a later letter's author has exactly the same tokens.
        {"Basil", "", CitationLinkKind::author, "l5"},
        // Equal-sized names pair on a shared five-letter prefix, not on a fourth-letter change.
        {"Gregorios Nyssenos", "", CitationLinkKind::author, "l7"},
        {"Grexory Nyssa", "", CitationLinkKind::none, nullptr},
        // Containment wins first; "letter 12 … letter 7" only ever by containment.
        {"Basil of Caesarea", "Letter 7", CitationLinkKind::letter, "l2"},
        {"Basil of Caesarea", "Epistle 7", CitationLinkKind::letter, "l4"},
        {"Basil of Caesarea", "Amphilochius", CitationLinkKind::letter, "l3"},
        {"Cyprian", "church", CitationLinkKind::letter, "l6"},
        {"Basil of Caesarea", "Hexaemeron", CitationLinkKind::author, "l2"},
    };
    // Each citation on its own, then all through one index, forwards and backwards: what an
    // earlier citation left read in the index does not change a later one's link.
    const CitationLetterIndex forwards(letters);
    const CitationLetterIndex backwards(letters);
    // A link without a letter and a null `letterId` both become an empty string, so one comparison
    // covers the rows without a link too.
    const auto check = [](const CitationLink &link, const Case &c, const char *how) {
        EXPECT_EQ(link.kind, c.kind) << c.author << " / " << c.work << " " << how;
        EXPECT_EQ(link.letter ? link.letter->id : QString(), c.letterId ? QString::fromLatin1(c.letterId) : QString())
            << c.author << " / " << c.work << " " << how;
    };
    for (const Case &c : cases) {
        check(resolveCitationLink(resolutionCitation(c.author, c.work), letters), c, "alone");
        check(forwards.resolve(resolutionCitation(c.author, c.work)), c, "forwards");
    }
    // In reverse, the index has answered other citations before each row than in the forward pass,
    // so a dependence on earlier reads would show up as a different link.
    for (auto it = std::rbegin(cases); it != std::rend(cases); ++it) {
        check(backwards.resolve(resolutionCitation(it->author, it->work)), *it, "backwards");
    }
    EXPECT_EQ(resolveCitationLink(resolutionCitation("Basil"), {}).kind, CitationLinkKind::none);
}

// A work is first sought as text in the titles. Only then does its number count, with "letter" and
// "epistle" taken as the same word.
TEST(JournalReferenceResolution, LetterNumbersCompareAsText)
{
    const QList<Letter> letters = {
        resolutionLetter("a", "Cyprian", "Epistle 07 to the Clergy"),
        resolutionLetter("b", "Cyprian", "Letter 12, then letter 7"),
        resolutionLetter("c", "Cyprian", "To Cornelius", QStringLiteral("Epistle 7")),
    };
    // "Letter 7" is no substring of any title; "07" is not 7; "letter 12 … letter 7" names 12 first.
    const CitationLink link = resolveCitationLink(resolutionCitation("Cyprian", "Epistle 7"), letters);
    EXPECT_EQ(link.kind, CitationLinkKind::letter);
    EXPECT_EQ(link.letter->id, QStringLiteral("c"));
    // Found as text: "letter 12, then letter 7" contains "letter 7", although b's first number is
    // 12.
    EXPECT_EQ(resolveCitationLink(resolutionCitation("Cyprian", "Letter 7"), letters).letter->id, QStringLiteral("b"));
    // With "the" in front, the work is part of no title, so the number decides: a gives 07, b
    // gives 12 and c gives 7.
    const CitationLink byNumber = resolveCitationLink(resolutionCitation("Cyprian", "the letter 7"), letters);
    EXPECT_EQ(byNumber.letter->id, QStringLiteral("c")) << "by number, the joined titles of c first name letter 7";
}

TEST(JournalReferenceResolution, TopicsMatchBySignificantWords)
{
    // Filler words such as "the" and "of" are dropped, and a final s is cut so that plural and
    // singular meet.
    EXPECT_EQ(_significantWords(QStringLiteral("The Prayers of the Saints")), QStringList({"prayer", "saint"}));
    // The cut takes a single s whatever is left: "s" becomes an empty word that stays in the list,
    // and "is" becomes "i".
    EXPECT_EQ(_significantWords(QStringLiteral("s is")), QStringList({"", "i"}));
    const QList<Topic> study = {
        resolutionTopic("t-faith", "Faith"),
        resolutionTopic("t-common", "Common grace"),
        resolutionTopic("t-god", "Grace of God"),
        resolutionTopic("t-fw", "Faith and Works"),
        resolutionTopic("t-prayer", "Prayer"),
        resolutionTopic("t-empty", "The"),
    };
    struct Case
    {
        const char *topic;
        const char *match;
    };
    // "Faith and works" goes to t-fw although t-faith comes earlier and shares a word. "grace"
    // fits t-common and t-god and takes the earlier. "the" has no significant word left, so it
    // does not even meet t-empty.
    const Case cases[] = {
        {"Prayers", "t-prayer"},
        {"Faith and works", "t-fw"},
        {"grace", "t-common"},
        {"Faith in trials", "t-faith"},
        {"Hope", nullptr},
        {"the", nullptr},
    };
    QList<JournalTopic> topics;
    for (const Case &c : cases) {
        topics.append(JournalTopic{QString::fromUtf8(c.topic), {}, std::nullopt});
    }
    const QList<ResolvedJournalTopic> resolved = resolveJournalTopics(topics, study);
    // The loop below uses one index for three lists, so a different count has to stop the test
    // here.
    ASSERT_EQ(resolved.size(), topics.size());
    for (qsizetype i = 0; i < resolved.size(); ++i) {
        EXPECT_EQ(resolved[i].topic, topics[i]);
        // `fromLatin1` makes a null string of a null pointer, which equals the empty id of an
        // unmatched topic.
        EXPECT_EQ(resolved[i].match ? resolved[i].match->id : QString(), QString::fromLatin1(cases[i].match)) << cases[i].topic;
    }
    // The indices follow the table: 0 is "Prayers" and 4 is "Hope".
    EXPECT_EQ(resolved[0].route(), QStringLiteral("/topics/t-prayer"));
    EXPECT_EQ(resolved[4].route(), std::nullopt);
    const ResolvedJournalTopic odd{JournalTopic{"x", {}, std::nullopt}, resolutionTopic("a/b c", "X")};
    EXPECT_EQ(odd.route(), QStringLiteral("/topics/a%2Fb%20c")) << "an id stays one route segment";
}

// The first letter of a lemma id tells its language: G for Greek, H for Hebrew and also for
// Aramaic.
TEST(JournalReferenceResolution, LexemesTakeTheLemmaOfTheirLanguage)
{
    const QList<FinderLemma> mixed = {resolutionLemma("H0157"), resolutionLemma("G0025"), resolutionLemma("H0160")};
    const QList<FinderLemma> hebrewOnly = {resolutionLemma("H0157")};
    auto lexeme = [](LexemeLanguage language) { return JournalLexeme{"love", language, {}, {}, std::nullopt}; };
    EXPECT_EQ(_resolve(lexeme(LexemeLanguage::greek), mixed)->id, QStringLiteral("G0025"));
    EXPECT_EQ(_resolve(lexeme(LexemeLanguage::hebrew), mixed)->id, QStringLiteral("H0157"));
    EXPECT_EQ(_resolve(lexeme(LexemeLanguage::aramaic), mixed)->id, QStringLiteral("H0157"));
    // An unknown language gets H0157, which heads the list.
    EXPECT_EQ(_resolve(lexeme(LexemeLanguage::unknown), mixed)->id, QStringLiteral("H0157"));
    // There is no falling back to another language: Greek with only a Hebrew lemma stays
    // unresolved.
    EXPECT_EQ(_resolve(lexeme(LexemeLanguage::greek), hebrewOnly), std::nullopt);
    EXPECT_EQ(_resolve(lexeme(LexemeLanguage::unknown), {}), std::nullopt);
}

TEST(JournalReferenceResolution, LexemesResolveInTurnAndAFinderFailureFailsTheWhole)
{
    QStringList asked;
    // The captures of a lambda coroutine live in the closure and not in the coroutine's frame, so
    // the finder and `asked` have to outlast each run.
    JournalLemmaFinder finder = [&asked](QString word) -> Task<QList<FinderLemma>> {
        asked.append(word);
        if (word == QStringLiteral("boom")) {
            throw std::runtime_error("finder down");
        }
        // Both words are declared Greek, but "b" gets a Hebrew lemma, so it has to come back
        // unresolved and not be left out of the result.
        co_return QList<FinderLemma>{resolutionLemma(word == QStringLiteral("a") ? "G0001" : "H0002")};
    };
    const QList<JournalLexeme> words
        = {{"a", LexemeLanguage::greek, {}, {}, std::nullopt}, {"b", LexemeLanguage::greek, {}, {}, std::nullopt}};
    const QList<ResolvedJournalLexeme> resolved = TestSupport::runTask(resolveJournalLexemes(words, finder));
    ASSERT_EQ(resolved.size(), 2);
    EXPECT_EQ(resolved[0].route(), QStringLiteral("/lexicon/G0001"));
    EXPECT_EQ(resolved[1].lemma, std::nullopt);
    EXPECT_EQ(resolved[1].route(), std::nullopt);
    EXPECT_EQ(asked, QStringList({"a", "b"}));

    const QList<JournalLexeme> failing = {{"boom", LexemeLanguage::greek, {}, {}, std::nullopt}};
    EXPECT_ANY_THROW(TestSupport::runTask(resolveJournalLexemes(failing, finder)));
}

// No finder is passed, so the default one answers. The typed id "G26" is padded to four digits,
// and the Greek word leads to the same lemma.
TEST(JournalReferenceResolution, TheRealFinderResolvesAStrongsIdAndAGreekWord)
{
    REQUIRE_OPEN_DATA_ASSET("assets/lexicons/finder_index.json");
    const QList<JournalLexeme> words
        = {{"G26", LexemeLanguage::greek, {}, {}, std::nullopt}, {QStringLiteral("ἀγάπη"), LexemeLanguage::greek, {}, {}, std::nullopt}};
    const QList<ResolvedJournalLexeme> resolved = TestSupport::runTask(resolveJournalLexemes(words));
    ASSERT_EQ(resolved.size(), 2);
    for (const ResolvedJournalLexeme &word : resolved) {
        // Stops before the dereference below if a word found no lemma.
        ASSERT_TRUE(word.lemma.has_value()) << word.lexeme.word.toStdString();
        EXPECT_EQ(word.lemma->id, QStringLiteral("G0026"));
        EXPECT_EQ(word.route(), QStringLiteral("/lexicon/G0026"));
    }
}
