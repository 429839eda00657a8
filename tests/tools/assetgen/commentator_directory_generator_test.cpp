// The built-in commentator directory the generator writes beside the hosted commentaries,
// and what the app reads from the generated file.

#include "commentary_generator.h"
#include "commentator_directory_generator.h"

#include "services/commentary/commentator_directory.h"
#include "test_support.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Only the book and chapter vary between passages, since the test below counts passages by book.
// The name goes through the generator's own resolver, so "Romans" comes out as the id "romans".
CommentaryPassage passageIn(const char *book, int chapter)
{
    CommentaryPassage passage;
    passage.book = CommentaryAssets::resolveBook(QString::fromLatin1(book));
    passage.chapter = chapter;
    passage.verse = 1;
    passage.lastVerse = 1;
    passage.text = QStringLiteral("text");
    return passage;
}

// A file that can't be opened and an empty file both give an empty array. The caller takes either
// to mean that nothing was generated.
QByteArray generatedFile(const QString &relative)
{
    QFile file(TestSupport::generatedAssetRoot() + QLatin1Char('/') + relative);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(CommentatorDirectoryGenerator, CountsPassagesPerBookInCanonOrderAndReadsTheCenturyFromThePeriod)
{
    BuiltCommentary henry;
    henry.spec = commentarySpecs().at(0);
    ASSERT_EQ(henry.spec.id, "mhcc");
    // Out of canon order on purpose: Romans before Genesis.
    henry.passages = {passageIn("Romans", 1), passageIn("Genesis", 1), passageIn("Romans", 2), passageIn("Psalms", 23)};
    // No passages are added here, so this commentary must yield an empty book list, and its
    // cleared period must give century 0.
    BuiltCommentary undated;
    undated.spec = commentarySpecs().at(1);
    undated.spec.period.clear();

    // The JSON the generator makes goes straight into the app's parser, so a key that only one
    // side knows shows up here.
    const QList<Commentator> authors = parseCommentators(toJsonString(commentatorDirectoryJson({henry, undated})));
    ASSERT_EQ(authors.size(), 2);
    EXPECT_EQ(authors[0].id, "mhcc");
    EXPECT_EQ(authors[0].name, "Matthew Henry");
    EXPECT_EQ(authors[0].category, "Puritans");
    EXPECT_EQ(authors[0].century, 18);
    EXPECT_EQ(authors[0].portrait, std::nullopt);
    // Romans has two passages and the others one each, hence 4 entries below. The outer
    // parentheses keep the macro from splitting its argument at the commas.
    EXPECT_EQ(authors[0].books, (QList<std::pair<QString, int>>{{"genesis", 1}, {"psalms", 1}, {"romans", 2}}));
    EXPECT_EQ(authors[0].entries, 4);
    EXPECT_EQ(authors[1].century, 0);
    EXPECT_TRUE(authors[1].books.isEmpty());
}

TEST(CommentatorDirectoryGenerator, TheGeneratedDirectoryNamesTheHostedCommentariesAndIsAlsoTheHostedCopy)
{
    const QByteArray builtIn = generatedFile(kCommentatorDirectoryAsset);
    if (builtIn.isEmpty()) {
        GTEST_SKIP() << "the commentaries were not generated (no asset generator)";
    }
    // Compared byte for byte, so a difference in formatting alone also fails.
    EXPECT_EQ(generatedFile(kCommentatorDirectoryHosted), builtIn);
    const CommentatorDirectory directory(parseCommentators(QString::fromUtf8(builtIn)));
    const struct
    {
        const char *id;
        int century;
    } cases[] = {{"mhcc", 18}, {"tdavid", 19}, {"scofield", 20}};
    for (const auto &c : cases) {
        const std::optional<Commentator> commentator = directory[QString::fromLatin1(c.id)];
        // This must be an ASSERT: the lines after it dereference the optional.
        ASSERT_TRUE(commentator) << c.id;
        EXPECT_EQ(commentator->century, c.century) << c.id;
        EXPECT_GT(commentator->entries, 0) << c.id;
    }
    // Dereferenced without a check because the loop above has already asserted that this id is
    // present.
    const Commentator spurgeon = *directory[QStringLiteral("tdavid")];
    ASSERT_EQ(spurgeon.books.size(), 1);
    EXPECT_EQ(spurgeon.books.front().first, "psalms");
    EXPECT_EQ(spurgeon.books.front().second, spurgeon.entries);
    EXPECT_GE(directory[QStringLiteral("mhcc")]->bookCount(), 66);
}
