// The trivia bank the build generates, when it did: every file reads through the app's
// library, every question quotes its KJV verse with the verse's own word blanked, the
// Spanish texts and headings are where the session looks for them, and the manifest and
// licence name what the bank was made from.

#include "constants/bible_books.h"
#include "features/paths/application/trivia_library.h"
#include "services/assets/asset_source.h"
#include "services/bible_canon.h"
#include "utils/json.h"

#include "test_support.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// Reads the generated folder both through the library and as raw JSON, so the tests can hold one
// against the other. The library is constructed with the address of the asset source, so the
// source has to stay declared before it: members are initialised in declaration order.
struct GeneratedTrivia
{
    FileAssetSource assets{{TestSupport::generatedAssetRoot()}};
    TriviaLibrary library{&assets};

    // The index file stands for the whole bank; the tests skip when it is missing and treat all
    // else as required.
    bool available() const { return assets.exists(TriviaLibrary::kIndexPath); }
    // The path must exist, because the optional is dereferenced without a check. Files that may be
    // absent, such as the Spanish ones, are read through the asset source directly.
    Json read(const QString &path) const { return parseJsonObject(*assets.read(path)); }

    // Book id → chapter → verse → KJV text.
    QHash<int, QHash<int, QString>> kjvChapters(const QString &bookId) const
    {
        // Keyed by the numbers in the file, so a lookup with value() for a chapter or verse that
        // isn't there gives an empty text instead of a neighbouring one.
        QHash<int, QHash<int, QString>> chapters;
        const Json book = read(QStringLiteral("assets/bible/translations/kjv/books/%1.json").arg(bookId));
        for (const Json &chapter : book.at("chapters")) {
            for (const Json &verse : chapter.at("verses")) {
                chapters[chapter.at("number").get<int>()][verse.at("number").get<int>()] = qs(verse.at("text").get<std::string>());
            }
        }
        return chapters;
    }
};

// Takes what stands between the first opening quotation mark and the last character, which is the
// closing mark. For "X: “ab”" the size is 7 and the mark is at 3, so 7 - 3 - 2 = 2 characters are
// taken from position 4: "ab".
QString generatedTriviaQuote(const QString &question)
{
    const qsizetype open = question.indexOf(QStringLiteral("“"));
    return question.mid(open + 1, question.size() - open - 2);
}

TEST(GeneratedTrivia, EveryQuestionQuotesItsVerseWithTheVersesOwnWordBlanked)
{
    GeneratedTrivia bank;
    if (!bank.available()) {
        GTEST_SKIP() << "the trivia bank was not generated";
    }
    const QList<CanonBook> canon = [&] {
        QList<CanonBook> books;
        const Json canonFile = bank.read(QString::fromLatin1(BibleCanon::kAssetPath));
        for (const Json &book : canonFile.at("books")) {
            books.append(CanonBook::fromJson(book));
        }
        return books;
    }();
    // Stops here on a wrong count, since the loops below run over this list and an empty one would
    // let their checks pass without looking at anything.
    ASSERT_EQ(canon.size(), 66);
    const TriviaIndex index = runTask(bank.library.index());
    int questions = 0;
    int checked = 0;
    QSet<QString> ids;
    for (const CanonBook &book : canon) {
        const TriviaBook file = runTask(bank.library.book(book.id));
        ASSERT_FALSE(file.isEmpty()) << book.id.toStdString();
        const QHash<int, QHash<int, QString>> kjv = bank.kjvChapters(book.id);
        // The loop below follows the index alone, so a chapter that is in the book file but not in
        // the index is caught only by this comparison of sizes.
        EXPECT_EQ(file.chapters.size(), index.chaptersOf(book.id).size()) << book.id.toStdString();
        for (const auto &[chapter, count] : index.chaptersOf(book.id)) {
            const QList<TriviaQuestion> list = file.chapter(chapter);
            EXPECT_EQ(list.size(), count) << book.id.toStdString() << " " << chapter;
            EXPECT_LE(list.size(), 5);
            for (const TriviaQuestion &question : list) {
                // Runs across all books, not per chapter: it picks the sampled questions below and
                // gives the total at the end.
                ++questions;
                ids.insert(question.id);
                // An id is book, chapter and verse joined by dots, as in "john.3.16". The count of
                // parts is asserted because parts[2] is read next.
                const QStringList parts = question.id.split(QLatin1Char('.'));
                ASSERT_EQ(parts.size(), 3) << question.id.toStdString();
                EXPECT_EQ(parts[0], book.id);
                EXPECT_EQ(parts[1], QString::number(chapter));
                // Exactly one verse, the one in the id. It is asserted since first() is called on
                // this list below and needs an element.
                ASSERT_EQ(question.verses, QList<int>{parts[2].toInt()}) << question.id.toStdString();
                EXPECT_EQ(question.wrong.size(), 3);
                // Every text from the verse, the chapter and the sentence frame; every 29th
                // question is compared with its verse whole (about 200 of them).
                const QString frame = QStringLiteral("Complete %1 %2:%3: “").arg(book.name).arg(chapter).arg(question.verses.first());
                // The frame ends with the opening quotation mark, so for chapter 3, verse 16 of a
                // book named John the question has to begin with "Complete John 3:16: “" and the
                // quoted verse follows at once.
                ASSERT_TRUE(question.question.startsWith(frame)) << question.question.toStdString();
                const QString verse = kjv.value(chapter).value(question.verses.first());
                EXPECT_TRUE(verse.contains(question.answer)) << question.id.toStdString();
                // The space between verses keeps the last word of one from fusing with the first
                // of the next. The hash gives the verses in no fixed order, which doesn't matter
                // as the text is only searched.
                QString chapterText;
                for (const QString &text : kjv.value(chapter)) {
                    chapterText += text + QLatin1Char(' ');
                }
                for (const QString &option : question.wrong) {
                    EXPECT_TRUE(chapterText.contains(option)) << question.id.toStdString() << " " << option.toStdString();
                    // A wrong option must come from the chapter but must not be a word of the
                    // verse itself, or it would be a second right answer. The lookarounds demand a
                    // whole word: "art" is not found in "heart", nor "father" in "father’s". Case
                    // is ignored, and the Unicode option lets \w cover letters beyond ASCII.
                    const QRegularExpression word(QStringLiteral("(?<![\\w’'-])%1(?![\\w’'-])").arg(QRegularExpression::escape(option)),
                        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
                    EXPECT_FALSE(word.match(verse).hasMatch()) << question.id.toStdString() << " " << option.toStdString();
                }
                if (questions % 29 == 0) {
                    ++checked;
                    // Putting the answer back in place of the blank must give the verse to the
                    // letter, punctuation included.
                    EXPECT_EQ(generatedTriviaQuote(question.question).replace(QStringLiteral("_____"), question.answer), verse)
                        << question.id.toStdString();
                }
            }
        }
    }
    // Guards the sampling itself. With more than 5000 questions, every 29th makes at least 172
    // comparisons, so fewer than 150 would mean that the sample was not taken.
    EXPECT_GE(checked, 150);
    EXPECT_GT(questions, 5000);

    // Every Spanish entry translates an English question and keeps three options.
    int spanish = 0;
    for (const CanonBook &book : canon) {
        // A book without a Spanish file is passed over; the total after the loop makes sure that
        // not too many are.
        const std::optional<QByteArray> bytes = bank.assets.read(TriviaLibrary::kSpanishFolder + book.id + QStringLiteral(".json"));
        if (!bytes) {
            continue;
        }
        const QString name = bookNameIn(StudyLanguage::es, book.id, book.name);
        for (const TriviaQuestionText &text : TriviaLibrary::spanishFromJson(parseJsonObject(*bytes))) {
            ++spanish;
            // Uses the ids gathered in the English loop, so this part has to come after it.
            EXPECT_TRUE(ids.contains(text.id)) << text.id.toStdString();
            EXPECT_EQ(text.wrong.size(), 3) << text.id.toStdString();
            EXPECT_TRUE(text.question.startsWith(QStringLiteral("Completa ") + name + QLatin1Char(' '))) << text.question.toStdString();
            EXPECT_TRUE(text.question.contains(QStringLiteral("_____"))) << text.id.toStdString();
        }
    }
    // Spanish may cover fewer questions than English but has to reach more than half: for 5001
    // questions, 5001 / 2 is 2500, and at least 2501 entries are needed.
    EXPECT_GT(spanish, questions / 2);

    const TriviaHeadings headings = runTask(bank.library.headings(StudyLanguage::en));
    EXPECT_EQ(headings.books.value(QStringLiteral("genesis")).value(1), (TriviaChapterHeading{QStringLiteral("The Creation"), 1}));
    // No Spanish headings are expected, and asking for them must give an empty set.
    EXPECT_TRUE(runTask(bank.library.headings(StudyLanguage::es)).isEmpty());
}

TEST(GeneratedTrivia, ManifestAndLicenceNameTheInputs)
{
    GeneratedTrivia bank;
    if (!bank.available()) {
        GTEST_SKIP() << "the trivia bank was not generated";
    }
    const Json section = bank.read(QStringLiteral("assets/bible/generated-manifest.json")).at("trivia");
    QStringList inputs;
    for (const Json &input : section.at("inputs")) {
        // An input is named by its package or, failing that, by its folder. One with neither
        // becomes an empty string and fails the checks below.
        inputs << qs(input.value("package", input.value("folder", std::string())));
    }
    // Asserted because the three entries are indexed next; their order is part of what is checked.
    ASSERT_EQ(inputs.size(), 3);
    EXPECT_TRUE(inputs[0].startsWith(QStringLiteral("sword-text-kjv "))) << inputs[0].toStdString();
    EXPECT_TRUE(inputs[1].contains(QStringLiteral("bsb"))) << inputs[1].toStdString();
    EXPECT_EQ(inputs[2], QStringLiteral("sword-text-sparv 2.60-1"));
    for (const char *key : {"questions", "old_testament", "new_testament", "easy", "medium", "hard", "modern", "spanish", "bytes"}) {
        EXPECT_GT(section.at(key).get<qint64>(), 0) << key;
    }
    // The three levels have to add up to the total, which fails if a question is counted under no
    // level or under two.
    EXPECT_EQ(section.at("easy").get<int>() + section.at("medium").get<int>() + section.at("hard").get<int>(),
        section.at("questions").get<int>());

    // Trimmed so that a final newline in the file doesn't defeat the comparison with its ending.
    const QString licence = QString::fromUtf8(*bank.assets.read(QStringLiteral("assets/licenses/trivia.txt"))).trimmed();
    EXPECT_TRUE(
        licence.endsWith(QStringLiteral("Credit line: Bible trivia questions generated from the King James Version (1769 text), the "
                                        "Berean Standard Bible and the Reina-Valera 1909. Public domain.")))
        << licence.toStdString();
}

} // namespace
