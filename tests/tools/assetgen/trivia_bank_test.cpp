// The complete-the-verse trivia bank over one small chapter of Ruth in the three wordings:
// which verses and words serve, the five runs, the options, the difficulty, the modern and
// Spanish texts, the headings and the credit line; and that a second run writes the same bytes.

#include "trivia_bank.h"

#include "features/paths/application/trivia_library.h"
#include "features/paths/domain/trivia_index.h"
#include "models/trivia_question.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace {

// Verse v: "Then <name> saw the <a> and the <b> by the <c>." with every name and noun
// tagged with a number of its own and "saw" with H0007 in every verse. Verse 2 has one noun
// twice; verse 13 carries a tag its text lacks.
struct TriviaBankFixture
{
    // One name for each of verses 1 to 12, taken as names[v - 1]. All three wordings get the same
    // name, so a name answer reads alike in the KJV, BSB and Spanish texts.
    QStringList names{
        "Naomi", "Orpah", "Mahlon", "Chilion", "Boaz", "Elimelech", "Obed", "Jesse", "Salmon", "Nahshon", "Amminadab", "Hezron"};
    // The three noun lists run in step: 36 entries, three to a verse, and the same index carries
    // the same number in all three texts. Verse 3 uses indexes 6, 7 and 8, so "kinsman",
    // "redeemer" and "pariente" all get H1006. A word added to or moved in one list has to be
    // matched in the other two.
    QStringList kjvNouns{"barley", "field", "gleaner", "sheaf", "threshing", "harvest", "kinsman", "mother", "daughter", "widow", "cloak",
        "grain", "reaper", "servant", "handful", "vineyard", "pitcher", "measure", "parched", "vinegar", "morsel", "bread", "floor", "heap",
        "mantle", "shoe", "elders", "city", "gate", "house", "water", "vessel", "bundle", "portion", "wheat", "ephah"};
    QStringList bsbNouns{"grain", "acre", "worker", "bundle", "floorboard", "crop", "redeemer", "mom", "girl", "widower", "shawl", "wheat",
        "harvester", "helper", "fistful", "orchard", "jug", "scoop", "roasted", "sauce", "bite", "loaf", "ground", "pile", "wrap", "sandal",
        "leaders", "town", "doorway", "home", "drink", "jar", "packet", "share", "corn", "basket"};
    QStringList rvNouns{"cebada", "campo", "espigadora", "gavilla", "trilla", "siega", "pariente", "madre", "hija", "viuda", "manto",
        "grano", "segador", "criado", "puñado", "viña", "cántaro", "medida", "tostado", "vinagre", "bocado", "pan", "era", "montón", "capa",
        "zapato", "ancianos", "ciudad", "puerta", "casa", "agua", "vasija", "manojo", "porción", "trigo", "efa"};

    // Pads to three digits, so verse 3 gives H2003. Names take the H2 range, nouns the H1 range
    // and the verb H0007, so a number can't stand for two kinds of word.
    static QString nameNumber(int verse) { return QStringLiteral("H2%1").arg(verse, 3, 10, QLatin1Char('0')); }
    static QString nounNumber(int noun) { return QStringLiteral("H1%1").arg(noun, 3, 10, QLatin1Char('0')); }

    // The number of each KJV word of the fixture.
    QHash<QString, QString> kjvNumbers;

    // Builds a verse's text and its tag list from the same pieces. numbers[0] is the name's number
    // and numbers[1] to numbers[3] are those of the nouns. With tagNouns false the nouns stay in
    // the list with an empty number, so the tags still follow the text word for word.
    TriviaBank::Verse verse(const QString &lead, const QString &name, const QString &verb, const QStringList &nouns,
        const QStringList &numbers, const QString &by, bool tagNouns = true)
    {
        TriviaBank::Verse out;
        // The first arg call fills the three lowest placeholders, the second the remaining four,
        // which is why `by` stands between the second and third noun in its argument list.
        out.text = QStringLiteral("%1 %2 %3 the %4 and the %5 %6 the %7.").arg(lead, name, verb, nouns[0], nouns[1], by, nouns[2]);
        out.tags = {{lead, QString(), false}, {name, numbers[0], false}, {verb, QStringLiteral("H0007"), false},
            {QStringLiteral("the"), QString(), false}};
        // The finished list has eleven tags: lead, name, verb, "the" at 0 to 3, the nouns at 4, 7
        // and 10, and the small words between them. inputs() reaches into it by index, so the
        // order matters.
        for (int i = 0; i < 3; ++i) {
            out.tags.append({nouns[i], tagNouns ? numbers[i + 1] : QString(), false});
            if (i < 2) {
                out.tags.append({i == 0 ? QStringLiteral("and") : by, QString(), false});
                out.tags.append({QStringLiteral("the"), QString(), false});
            }
        }
        return out;
    }

    // Builds the whole input and, on the way, fills kjvNumbers. A test must therefore call this
    // before it looks up the number of an answer or option. Calling it again inserts the same
    // pairs and returns equal inputs.
    TriviaBank::Inputs inputs()
    {
        TriviaBank::Inputs in;
        in.books = {{QStringLiteral("ruth"), QStringLiteral("Ruth"), false}};
        // An answer whose number occurs in 10 or more verses is easy, in fewer than 2 hard, and
        // anything between is medium.
        in.easyFrom = 10;
        in.hardBelow = 2;
        QMap<int, TriviaBank::Verse> kjv;
        QMap<int, TriviaBank::Verse> bsb;
        QMap<int, TriviaBank::Verse> rv;
        for (int v = 1; v <= 12; ++v) {
            // Verse v owns the three noun indexes from (v - 1) * 3: verse 1 has 0 to 2 and verse
            // 12 has 33 to 35, the last entry of the lists.
            int a = (v - 1) * 3;
            int b = a + 1;
            const int c = a + 2;
            if (v == 2) {
                b = a; // the same noun twice: its number serves no answer
            }
            // Taken after b may have been changed, so verse 2 gets H2002, H1003, H1003, H1005: its
            // repeated noun repeats its number as well, in all three texts.
            const QStringList numbers{nameNumber(v), nounNumber(a), nounNumber(b), nounNumber(c)};
            QStringList kjvWords{kjvNouns[a], kjvNouns[b], kjvNouns[c]};
            kjv.insert(v, verse(QStringLiteral("Then"), names[v - 1], QStringLiteral("saw"), kjvWords, numbers, QStringLiteral("by")));
            kjvNumbers.insert(names[v - 1], numbers[0]);
            for (int i = 0; i < 3; ++i) {
                kjvNumbers.insert(kjvWords[i], numbers[i + 1]);
            }
            // The BSB lacks the numbers of verse 12's nouns; verse 3 carries its first noun's number twice.
            TriviaBank::Verse modern = verse(QStringLiteral("Then"), names[v - 1], QStringLiteral("noticed"),
                {bsbNouns[a], bsbNouns[b], bsbNouns[c]}, numbers, QStringLiteral("near"), v != 12);
            if (v == 3) {
                // Tag 6 is the "the" before the second noun. Giving it H1006, the number of the
                // first noun at tag 4, leaves that number on two words with "and" between them, so
                // there is no single stretch of text to blank out for it.
                modern.tags[6].strong = numbers[1];
            }
            bsb.insert(v, modern);
            // The Spanish text lacks the numbers of verse 11's nouns.
            rv.insert(v,
                verse(QStringLiteral("Entonces"), names[v - 1], QStringLiteral("vio"), {rvNouns[a], rvNouns[b], rvNouns[c]}, numbers,
                    QStringLiteral("junto"), v != 11));
        }
        // The numbers 90 to 93 lie beyond the 36 nouns, so nothing in verse 13 shares a noun
        // number with another verse. "stone" is added to the tags but not to the text, which is
        // what makes the verse count as mismatched and keeps it from serving as a question.
        TriviaBank::Verse mismatched = verse(QStringLiteral("Then"), QStringLiteral("Ruth"), QStringLiteral("saw"),
            {QStringLiteral("wall"), QStringLiteral("tower"), QStringLiteral("road")},
            {nameNumber(13), nounNumber(90), nounNumber(91), nounNumber(92)}, QStringLiteral("by"));
        mismatched.tags.append({QStringLiteral("stone"), nounNumber(93), false});
        kjv.insert(13, mismatched);
        in.kjv[QStringLiteral("ruth")][1] = kjv;
        // The BSB and Spanish texts are optional, so each must hold a Text before it can be
        // dereferenced and filled.
        in.bsb = TriviaBank::Text();
        (*in.bsb)[QStringLiteral("ruth")][1] = bsb;
        in.rv1909 = TriviaBank::Text();
        (*in.rv1909)[QStringLiteral("ruth")][1] = rv;
        in.bsbHeadings[QStringLiteral("ruth")][1] = {1, QStringLiteral("Naomi and Ruth")};
        return in;
    }

    // Reads the written JSON back through the app's own TriviaLibrary, so the tests judge the
    // questions as the app would load them and not the raw bytes.
    static QList<TriviaQuestion> questionsOf(const TriviaBank::Output &output)
    {
        return TriviaLibrary::bookFromJson(
            QStringLiteral("ruth"), parseJsonObject(output.files.value(QStringLiteral("assets/trivia/ruth.json"))))
            .chapter(1);
    }
};

QString triviaQuoted(const QString &question, const QString &open, const QString &close)
{
    // Takes what lies between the first opening mark and the last closing mark, without the marks,
    // so a closing mark inside the verse would not cut it short. The + 1 relies on the opening
    // mark being a single character.
    const qsizetype from = question.indexOf(open);
    return question.mid(from + 1, question.lastIndexOf(close) - from - 1);
}

// Checks the rules that hold whichever word the bank picks: the verse comes from its run, the
// filled blank gives back the verse, and the options are real words of other verses. The test
// doesn't pin the words themselves, so a different choice within the rules still passes.
TEST(TriviaBank, AsksOneWordOfAVerseFromEachOfFiveRuns)
{
    TriviaBankFixture fixture;
    const TriviaBank::Inputs inputs = fixture.inputs();
    const TriviaBank::Output output = TriviaBank::build(inputs);
    const QList<TriviaQuestion> questions = TriviaBankFixture::questionsOf(output);
    ASSERT_EQ(questions.size(), 5);
    // Twelve candidate verses cut into five runs: 1-2, 3-4, 5-7, 8-9, 10-12.
    const QList<std::pair<int, int>> runs{{1, 2}, {3, 4}, {5, 7}, {8, 9}, {10, 12}};
    // The runs are cut at i * 12 / 5 rounded down, that is after 0, 2, 4, 7, 9 and 12 verses,
    // which makes them two or three verses long. Verse 13 is no candidate and belongs to none of
    // them.
    for (int i = 0; i < 5; ++i) {
        const TriviaQuestion &question = questions[i];
        ASSERT_EQ(question.verses.size(), 1);
        const int verse = question.verses.first();
        EXPECT_GE(verse, runs[i].first) << i;
        EXPECT_LE(verse, runs[i].second) << i;
        EXPECT_EQ(question.id, QStringLiteral("ruth.1.%1").arg(verse));
        EXPECT_TRUE(question.explanation.isEmpty());

        // The blank filled with the answer gives the verse as displayed.
        const QString verseText = inputs.kjv[QStringLiteral("ruth")][1][verse].text;
        EXPECT_TRUE(question.question.startsWith(QStringLiteral("Complete Ruth 1:%1: “").arg(verse))) << question.question.toStdString();
        EXPECT_EQ(
            triviaQuoted(question.question, QStringLiteral("“"), QStringLiteral("”")).replace(QStringLiteral("_____"), question.answer),
            verseText);
        EXPECT_NE(question.answer, QStringLiteral("saw")); // "saw" is in every verse, but has three letters
        // The lookup is by exact spelling, so it also proves that the answer is one of the
        // fixture's names or KJV nouns and was written with its own capitals.
        const QString answerNumber = fixture.kjvNumbers.value(question.answer);
        ASSERT_FALSE(answerNumber.isEmpty()) << question.answer.toStdString();
        if (verse == 2) {
            EXPECT_NE(question.answer, fixture.kjvNouns[3]); // tagged twice in its verse
        }

        // Three options of other verses, numbers apart, capitalised as the answer.
        ASSERT_EQ(question.wrong.size(), 3);
        // Starts with the answer's number and grows with the options, so an option is compared
        // with the answer and with the options before it.
        QSet<QString> numbers{answerNumber};
        for (const QString &option : question.wrong) {
            const QString number = fixture.kjvNumbers.value(option);
            ASSERT_FALSE(number.isEmpty()) << option.toStdString();
            EXPECT_FALSE(numbers.contains(number));
            numbers.insert(number);
            // Looks for the option anywhere in the verse in any case, even inside a longer word: a
            // word of the verse itself would be a second plausible answer.
            EXPECT_FALSE(verseText.contains(option, Qt::CaseInsensitive)) << option.toStdString();
            // A capital would give a name away among nouns, so a name is offered with names and a
            // noun with nouns.
            EXPECT_EQ(option.front().isUpper(), question.answer.front().isUpper()) << option.toStdString();
        }

        // Difficulty by the verses the answer's number occurs in: 10 or more easy, 2 or more medium.
        int frequency = 0;
        // Counts verses, not words: the noun that stands twice in verse 2 adds one to the
        // frequency, not two.
        for (const TriviaBank::Verse &v : inputs.kjv[QStringLiteral("ruth")][1]) {
            frequency
                += std::any_of(v.tags.cbegin(), v.tags.cend(), [&](const TaggedWord &tag) { return tag.strong == answerNumber; }) ? 1 : 0;
        }
        // The fixture's names and nouns each occur in one verse, so the frequency here is 1 and
        // the expected difficulty is hard. Easy and medium are reached in the next test by moving
        // the thresholds.
        EXPECT_EQ(question.difficulty,
            frequency >= 10      ? TriviaDifficulty::easy
                : frequency >= 2 ? TriviaDifficulty::medium
                                 : TriviaDifficulty::hard);
    }
    // The index holds the number of questions for each chapter of each book: five for Ruth 1.
    EXPECT_EQ(parseJsonObject(output.files.value(QStringLiteral("assets/trivia/index.json"))),
        parseJson(QByteArrayLiteral(R"({"books": {"ruth": {"1": 5}}})")));
}

// Keeps the text and moves the thresholds around it. With easyFrom 1 a frequency of 1 is already
// easy; with 100 and 1 it is neither high enough for easy nor below 1, so medium; with 100 and 100
// it falls below the second limit and is hard.
TEST(TriviaBank, DifficultyFollowsTheThresholds)
{
    TriviaBankFixture fixture;
    TriviaBank::Inputs inputs = fixture.inputs();
    for (const auto &[easyFrom, hardBelow, expected] : {std::tuple{1, 1, TriviaDifficulty::easy},
             std::tuple{100, 1, TriviaDifficulty::medium}, std::tuple{100, 100, TriviaDifficulty::hard}}) {
        inputs.easyFrom = easyFrom;
        inputs.hardBelow = hardBelow;
        for (const TriviaQuestion &question : TriviaBankFixture::questionsOf(TriviaBank::build(inputs))) {
            EXPECT_EQ(question.difficulty, expected) << easyFrom << " " << hardBelow;
        }
    }
}

// A question needs four words in another wording: the answer and three options. The test works out
// from the numbers alone whether a text has all four, then expects the full wording or none of it.
TEST(TriviaBank, WritesTheModernAndSpanishWordingOnlyWithEveryPiece)
{
    TriviaBankFixture fixture;
    const TriviaBank::Inputs inputs = fixture.inputs();
    const TriviaBank::Output output = TriviaBank::build(inputs);
    const QList<TriviaQuestion> questions = TriviaBankFixture::questionsOf(output);
    const QHash<QString, TriviaQuestionText> spanish
        = TriviaLibrary::spanishFromJson(parseJsonObject(output.files.value(QStringLiteral("assets/trivia/es/ruth.json"))));

    // Gathers the numbers that occur in a chapter, whichever verse they stand in, because the
    // options come from other verses than the question.
    const auto numbersIn = [](const QMap<int, TriviaBank::Verse> &chapter) {
        QSet<QString> numbers;
        for (const TriviaBank::Verse &verse : chapter) {
            for (const TaggedWord &tag : verse.tags) {
                numbers.insert(tag.strong);
            }
        }
        return numbers;
    };
    const QSet<QString> bsbNumbers = numbersIn((*inputs.bsb)[QStringLiteral("ruth")][1]);
    const QSet<QString> rvNumbers = numbersIn((*inputs.rv1909)[QStringLiteral("ruth")][1]);
    int modern = 0;
    int withoutModern = 0;
    int withoutSpanish = 0;
    for (const TriviaQuestion &question : questions) {
        const int verse = question.verses.first();
        // The answer's number goes in first; the check for verse 3 below relies on numbers.first()
        // being the answer and not an option.
        QStringList numbers{fixture.kjvNumbers.value(question.answer)};
        for (const QString &option : question.wrong) {
            numbers.append(fixture.kjvNumbers.value(option));
        }
        const bool bsbHasAll = std::all_of(numbers.cbegin(), numbers.cend(), [&](const QString &n) { return bsbNumbers.contains(n); });
        // Verse 3 of the BSB carries its first noun's number on two words.
        const bool bsbOneRun = !(verse == 3 && numbers.first() == TriviaBankFixture::nounNumber(6));
        // The modern wording falls away in two cases: one of the four numbers belongs to verse
        // 12's nouns, H1033 to H1035, which the BSB leaves untagged, or the answer is verse 3's
        // first noun, whose number stands on two separate words there.
        EXPECT_EQ(question.hasModern(), bsbHasAll && bsbOneRun) << question.id.toStdString();
        if (question.hasModern()) {
            ++modern;
            const QString bsbText = (*inputs.bsb)[QStringLiteral("ruth")][1][verse].text;
            EXPECT_EQ(triviaQuoted(*question.modernQuestion, QStringLiteral("“"), QStringLiteral("”"))
                          .replace(QStringLiteral("_____"), *question.modernAnswer),
                bsbText);
            EXPECT_TRUE(question.modernQuestion->startsWith(QStringLiteral("Complete Ruth 1:%1: “").arg(verse)));
            EXPECT_EQ(question.modernWrong->size(), 3);
        } else {
            ++withoutModern;
        }

        const bool rvHasAll = std::all_of(numbers.cbegin(), numbers.cend(), [&](const QString &n) { return rvNumbers.contains(n); });
        // The Spanish text leaves verse 11's nouns, H1030 to H1032, untagged. A question that uses
        // one of them as answer or option must be missing from the Spanish file altogether, not
        // written with a gap.
        EXPECT_EQ(spanish.contains(question.id), rvHasAll) << question.id.toStdString();
        if (spanish.contains(question.id)) {
            const TriviaQuestionText &text = spanish[question.id];
            // The Spanish question has its own lead, book name and quotation marks, so it is cut
            // out with « and » where the English one uses curly quotes.
            EXPECT_TRUE(text.question.startsWith(QStringLiteral("Completa Rut 1:%1: «").arg(verse))) << text.question.toStdString();
            EXPECT_EQ(triviaQuoted(text.question, QStringLiteral("«"), QStringLiteral("»")).replace(QStringLiteral("_____"), text.answer),
                (*inputs.rv1909)[QStringLiteral("ruth")][1][verse].text);
            EXPECT_EQ(text.wrong.size(), 3);
            EXPECT_TRUE(text.explanation.isEmpty());
        } else {
            ++withoutSpanish;
        }
    }
    // Both kinds must have turned up, or the checks in one of the two branches above would have
    // passed without running.
    EXPECT_GT(modern, 0);
    EXPECT_GT(withoutModern, 0);
    EXPECT_GT(withoutSpanish + int(spanish.size()), 0);

    // Without the BSB and the Spanish text: no modern fields, no Spanish files, empty headings.
    TriviaBank::Inputs englishOnly = inputs;
    // Works on a copy, because `inputs` is const and was used for the expectations above.
    // Resetting the optionals stands for texts that were not supplied.
    englishOnly.bsb.reset();
    englishOnly.rv1909.reset();
    englishOnly.bsbHeadings.clear();
    const TriviaBank::Output plain = TriviaBank::build(englishOnly);
    for (const TriviaQuestion &question : TriviaBankFixture::questionsOf(plain)) {
        EXPECT_FALSE(question.modernQuestion || question.modernAnswer || question.modernWrong);
    }
    EXPECT_FALSE(plain.files.contains(QStringLiteral("assets/trivia/es/ruth.json")));
    EXPECT_EQ(parseJsonObject(plain.files.value(QStringLiteral("assets/trivia/headings.json"))),
        parseJson(QByteArrayLiteral(R"({"books": {}})")));
}

TEST(TriviaBank, WritesTheHeadingsAndTheSameBytesAgain)
{
    TriviaBankFixture fixture;
    // The inputs are built anew for each run, so equal files mean that the output depends on the
    // content alone and not on hash order or the time of the run.
    const TriviaBank::Output first = TriviaBank::build(fixture.inputs());
    const TriviaBank::Output second = TriviaBank::build(fixture.inputs());
    EXPECT_EQ(first.files, second.files);
    // The expected names are in sorted order: "headings.json" comes before "headings_es.json"
    // because a full stop sorts before an underscore.
    EXPECT_EQ(first.files.keys(),
        (QStringList{QStringLiteral("assets/trivia/es/ruth.json"), QStringLiteral("assets/trivia/headings.json"),
            QStringLiteral("assets/trivia/headings_es.json"), QStringLiteral("assets/trivia/index.json"),
            QStringLiteral("assets/trivia/ruth.json")}));
    const TriviaHeadings headings
        = TriviaHeadings::fromJson(parseJsonObject(first.files.value(QStringLiteral("assets/trivia/headings.json"))));
    // The heading goes in as verse and title and comes back through the app's reader as title and
    // verse.
    EXPECT_EQ(headings.books.value(QStringLiteral("ruth")).value(1), (TriviaChapterHeading{QStringLiteral("Naomi and Ruth"), 1}));
    EXPECT_EQ(parseJsonObject(first.files.value(QStringLiteral("assets/trivia/headings_es.json"))),
        parseJson(QByteArrayLiteral(R"({"books": {}})")));
    EXPECT_EQ(first.counts.at("questions").get<int>(), 5);
    // This is verse 13 with its extra "stone": it is reported as well as passed over.
    EXPECT_EQ(first.counts.at("verses_mismatched").get<int>(), 1);

    // The first level-one heading of each chapter, at the verse under it.
    const BsbCrossReferences::Book book
        = BsbCrossReferences::readUsfmBook(QByteArrayLiteral("\\id RUT\n\\c 1\n\\s1 Naomi Widowed\n\\p\n\\v 1 In the days\n\\s2 Ruth's "
                                                             "Loyalty\n\\v 6 Then Naomi\n\\s1 Ruth Clings\n\\v 15 Look\n"
                                                             "\\c 2\n\\p\n\\v 1 Now Naomi\n\\s1 Ruth Meets Boaz\n\\v 3 So Ruth\n"));
    // In chapter 1 the level-two heading and the second level-one heading, "Ruth Clings", are
    // ignored. In chapter 2 the first heading stands after verse 1, so it belongs to verse 3, the
    // next verse to follow it.
    const QMap<int, TriviaBank::Heading> first1 = TriviaBank::firstHeadings(book);
    ASSERT_EQ(first1.size(), 2);
    EXPECT_EQ(first1[1].title, QStringLiteral("Naomi Widowed"));
    EXPECT_EQ(first1[1].verse, 1);
    EXPECT_EQ(first1[2].title, QStringLiteral("Ruth Meets Boaz"));
    EXPECT_EQ(first1[2].verse, 3);
}

// The first argument stands for the Berean text and the second for the Reina-Valera. The joining
// words change with the number of texts: a comma and "and" for three, "and" alone for two, nothing
// for the King James text by itself.
TEST(TriviaBank, CreditLineNamesTheTextsTheBankCameFrom)
{
    EXPECT_EQ(TriviaBank::creditLine(true, true),
        QStringLiteral("Credit line: Bible trivia questions generated from the King James Version (1769 text), the Berean Standard Bible "
                       "and the Reina-Valera 1909. Public domain."));
    EXPECT_EQ(TriviaBank::creditLine(false, true),
        QStringLiteral("Credit line: Bible trivia questions generated from the King James Version (1769 text) and the Reina-Valera 1909. "
                       "Public domain."));
    EXPECT_EQ(TriviaBank::creditLine(false, false),
        QStringLiteral("Credit line: Bible trivia questions generated from the King James Version (1769 text). Public domain."));
    const QString notice = QString::fromUtf8(TriviaBank::licenceNotice(true, false));
    // The notice is trimmed first, so a closing line break doesn't matter; the credit line has to
    // be the last thing in it.
    EXPECT_TRUE(notice.trimmed().endsWith(TriviaBank::creditLine(true, false)));
    EXPECT_FALSE(notice.contains(QStringLiteral("Reina")));
}

} // namespace
