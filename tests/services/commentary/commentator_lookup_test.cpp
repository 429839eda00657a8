#include "features/commentary_summary/domain/rounded_words.h"
#include "services/commentary/commentator_lookup.h"

#include <gtest/gtest.h>

namespace {

Commentator lookupCommentator(const QString &id, const QString &name)
{
    Commentator commentator;
    commentator.id = id;
    commentator.name = name;
    return commentator;
}

} // namespace

TEST(RoundedWordsTest, RoundsFromAThousandAndGroupsTheDigits)
{
    const QList<std::pair<qint64, QString>> cases{
        {0, QStringLiteral("0")},
        {999, QStringLiteral("999")},
        {1000, QStringLiteral("1,000")},
        {1049, QStringLiteral("1,000")},
        {1050, QStringLiteral("1,100")},
        {1234, QStringLiteral("1,200")},
        {1250, QStringLiteral("1,300")},
        {12345, QStringLiteral("12,300")},
        {999950, QStringLiteral("1,000,000")},
        {1000000, QStringLiteral("1,000,000")},
    };
    for (const auto &[count, text] : cases) {
        EXPECT_EQ(roundedWords(count), text) << count;
    }
}

TEST(CommentatorLookupTest, LeadFirstAndPlaceholders)
{
    EXPECT_EQ(leadFirst(QStringLiteral("a"), {QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("b")}),
        (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_EQ(leadFirst(QStringLiteral("a"), {}), QStringList{QStringLiteral("a")});
    const Commentator unknown = placeholderCommentator(QStringLiteral("origen"));
    EXPECT_EQ(unknown.name, QStringLiteral("origen"));
    EXPECT_EQ(unknown.id, QStringLiteral("origen"));
    EXPECT_EQ(unknown.century, 0);
    EXPECT_TRUE(unknown.books.isEmpty());
    EXPECT_EQ(unknown.entries, 0);
}

TEST(CommentatorLookupTest, WhoWritesOnAChapter)
{
    const QStringList authors{QStringLiteral("mhcc"), QStringLiteral("tdavid"), QStringLiteral("scofield")};
    QMap<int, QMap<int, quint64>> masks;
    masks[23][1] = 0b001;
    masks[23][4] = 0b100;
    masks[24] = {};
    EXPECT_EQ(commentatorsOnChapter(authors, masks, 23), (QStringList{QStringLiteral("mhcc"), QStringLiteral("scofield")}));
    EXPECT_TRUE(commentatorsOnChapter(authors, masks, 24).isEmpty());
    EXPECT_TRUE(commentatorsOnChapter(authors, masks, 25).isEmpty());
    // The 64th author is the top bit.
    QStringList many;
    for (int i = 0; i < 64; ++i) {
        many.append(QStringLiteral("c%1").arg(i));
    }
    masks[1][1] = quint64(1) << 63;
    EXPECT_EQ(commentatorsOnChapter(many, masks, 1), QStringList{QStringLiteral("c63")});
}

TEST(CommentatorLookupTest, ANameIsFoundTrimmedButExactly)
{
    const CommentatorDirectory directory(
        {lookupCommentator(QStringLiteral("tdavid"), QStringLiteral("C. H. Spurgeon")), lookupCommentator(QStringLiteral("x"), QStringLiteral("C. H. Spurgeon"))});
    EXPECT_EQ(commentatorNamed(directory, QStringLiteral("  C. H. Spurgeon ")).value().id, QStringLiteral("tdavid"));
    EXPECT_EQ(commentatorNamed(directory, QStringLiteral("c. h. spurgeon")), std::nullopt);
    EXPECT_EQ(commentatorNamed(directory, QStringLiteral("   ")), std::nullopt);
    EXPECT_EQ(commentatorNamed(CommentatorDirectory::empty(), QStringLiteral("C. H. Spurgeon")), std::nullopt);
}
