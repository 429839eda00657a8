#include "services/bible/bible_reference_parser.h"

#include "constants/bible_books.h"
#include "services/assets/asset_source.h"
#include "services/bible/bible_json_service.h"

#include "test_support.h"

#include <gtest/gtest.h>

namespace {

struct ParseCase
{
    const char *text;
    std::optional<ParsedBibleReference> expected;
};

ParsedBibleReference parsedRef(const char *book, int chapter, int first, int last)
{
    return ParsedBibleReference{QString::fromUtf8(book), chapter, first, last};
}

} // namespace

TEST(BibleReferenceParser, ParsesTypedReferencesOverTheCanonicalBooks)
{
    const ParseCase cases[] = {
        // Case, blanks after the colon, aliases.
        {"jn 3:16", parsedRef("john", 3, 16, 16)},
        {"JOHN 3:16", parsedRef("john", 3, 16, 16)},
        {"John 3: 16", parsedRef("john", 3, 16, 16)},
        {"  John 3:16  ", parsedRef("john", 3, 16, 16)},
        {"John 3 : 16", std::nullopt},
        {"1 Sam 17", parsedRef("1-samuel", 17, 1, 1)},
        {"1Samuel 17:45", parsedRef("1-samuel", 17, 45, 45)},
        {"Rev 22:21", parsedRef("revelation", 22, 21, 21)},
        {"Song of Songs 2:1", parsedRef("song-of-solomon", 2, 1, 1)},
        {"Song of Solomon 2:1", parsedRef("song-of-solomon", 2, 1, 1)},
        {"Job 1:1", parsedRef("job", 1, 1, 1)},
        // Dashes: hyphen, en dash, em dash, blanks around them.
        {"Psalm 23:1\u20136", parsedRef("psalms", 23, 1, 6)},
        {"Psalm 23:1\u20146", parsedRef("psalms", 23, 1, 6)},
        {"John 3:16 - 18", parsedRef("john", 3, 16, 18)},
        // Whole chapters read as verse 1.
        {"John 3", parsedRef("john", 3, 1, 1)},
        // The plural rule, both ways.
        {"Revelations 22", parsedRef("revelation", 22, 1, 1)},
        {"Lamentation 3:22", parsedRef("lamentations", 3, 22, 22)},
        // Prefixes: too short, ambiguous, unique.
        {"Ph 1:1", std::nullopt},
        {"Phi 1:1", std::nullopt},
        {"Jud 1", std::nullopt},
        {"Phile 1", parsedRef("philemon", 1, 1, 1)},
        {"Gene 1:1", parsedRef("genesis", 1, 1, 1)},
        // Single-chapter books read a number without ":" as a verse.
        {"Jude 3", parsedRef("jude", 1, 3, 3)},
        {"Jude 3-5", parsedRef("jude", 1, 3, 5)},
        {"Jude 1:3", parsedRef("jude", 1, 3, 3)},
        {"3 John 4", parsedRef("3-john", 1, 4, 4)},
        {"Obadiah 1-4", parsedRef("obadiah", 1, 1, 4)},
        // Chapter ranges and cross-chapter ranges are not supported.
        {"Genesis 1-3", std::nullopt},
        {"Genesis 1:1-2:3", std::nullopt},
        {"Jude 1-2:3", std::nullopt},
        // Unknown books and text that is no reference.
        {"Tobit 1:1", std::nullopt},
        {"John", std::nullopt},
        {"3:16", std::nullopt},
        {"", std::nullopt},
        {"John 99999999999:1", std::nullopt},
        {"John 3:99999999999", std::nullopt},
    };
    for (const ParseCase &c : cases) {
        EXPECT_EQ(BibleReferenceParser::parse(QString::fromUtf8(c.text)), c.expected) << c.text;
    }
}

TEST(BibleReferenceParser, BookNamesResolveThroughAliasesNamesAndPrefixes)
{
    const struct
    {
        const char *name;
        std::optional<QString> expected;
    } cases[] = {
        {"1 Sam.", QStringLiteral("1-samuel")},
        {"songofsolomon", QStringLiteral("song-of-solomon")},
        {"Canticles", QStringLiteral("song-of-solomon")},
        {"apoc", QStringLiteral("revelation")},
        {"Philip", QStringLiteral("philippians")},
        {"Revelation", QStringLiteral("revelation")},
        {"2 Thessalonians", QStringLiteral("2-thessalonians")},
        {"...", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(BibleReferenceParser::bookIdFromName(QString::fromUtf8(c.name)), c.expected) << c.name;
    }

    // A book list that names one book twice: a prefix matching both names is still one book.
    BibleBookMeta first;
    first.id = QStringLiteral("wisdom");
    first.name = QStringLiteral("Wisdom");
    BibleBookMeta second = first;
    second.name = QStringLiteral("Wisdom of Solomon");
    BibleBookMeta other;
    other.id = QStringLiteral("sirach");
    other.name = QStringLiteral("Sirach");
    const QList<BibleBookMeta> books = {first, second, other};
    EXPECT_EQ(BibleReferenceParser::bookIdFromName(QStringLiteral("Wis"), books), QStringLiteral("wisdom"));
    EXPECT_EQ(BibleReferenceParser::bookIdFromName(QStringLiteral("Sir"), books), QStringLiteral("sirach"));
    EXPECT_EQ(BibleReferenceParser::parse(QStringLiteral("Wisd 7:26"), books), parsedRef("wisdom", 7, 26, 26));
}

TEST(BibleReferenceParser, NamesComeFromTheFirstLoadedPreferredIndex)
{
    FakeAssetSource assets;
    const auto addIndex = [&](const char *id, const char *psalmsName) {
        const Json index = Json{{"id", id}, {"translation", id},
            {"books", Json::array({Json{{"id", "psalms"}, {"name", psalmsName}}, Json{{"id", "john"}, {"name", "John"}}})}};
        assets.add(QStringLiteral("assets/bible/translations/%1/index.json").arg(QString::fromUtf8(id)), toJsonBytes(index));
    };
    addIndex("web", "Psalter");
    addIndex("kjv", "Book of Psalms");
    addIndex("vulgate", "Liber Psalmorum");
    BibleJsonService::Deps deps;
    deps.assets = &assets;
    BibleJsonService texts(deps);

    // Nothing loaded: the canonical list ("Song Of Solomon" and all).
    EXPECT_EQ(BibleReferenceParser::bookList(texts), kCanonicalBooks());
    // A translation outside the four is never used for names.
    TestSupport::runTask(texts.loadBibleData(QStringLiteral("vulgate")));
    EXPECT_EQ(BibleReferenceParser::bookList(texts), kCanonicalBooks());

    TestSupport::runTask(texts.loadBibleData(QStringLiteral("web")));
    const auto webBooks = BibleReferenceParser::bookList(texts);
    EXPECT_EQ(webBooks.size(), 2);
    EXPECT_EQ(BibleReferenceParser::parse(QStringLiteral("Psalter 23:1"), webBooks), parsedRef("psalms", 23, 1, 1));
    // Aliases do not depend on the list; prefixes do ("gene" is in no book name here).
    EXPECT_EQ(BibleReferenceParser::parse(QStringLiteral("Gen 1:1"), webBooks), parsedRef("genesis", 1, 1, 1));
    EXPECT_EQ(BibleReferenceParser::parse(QStringLiteral("Gene 1:1"), webBooks), std::nullopt);

    // kjv comes first in the order however late it was loaded.
    TestSupport::runTask(texts.loadBibleData(QStringLiteral("kjv")));
    EXPECT_EQ(BibleReferenceParser::bookList(texts).value(0).name, QStringLiteral("Book of Psalms"));
}

TEST(BibleReferenceParser, AnyUnicodeBlankSeparatesWhileDigitsStayAscii)
{
    const ParseCase cases[] = {
        {"John\u00A03:16", parsedRef("john", 3, 16, 16)},
        {"John 3:16\u2009-\u200918", parsedRef("john", 3, 16, 18)},
        {"1\u202FSam\u300017", parsedRef("1-samuel", 17, 1, 1)},
        {"John\u16803:\u205F16", parsedRef("john", 3, 16, 16)},
        {"John\u20283:16", parsedRef("john", 3, 16, 16)},
        {"John\u20293:16", parsedRef("john", 3, 16, 16)},
        {"John\u20003:16\u200A-\u200A17", parsedRef("john", 3, 16, 17)},
        {"John\uFEFF3:16", parsedRef("john", 3, 16, 16)},
        {"\uFEFFJohn 3:16\uFEFF", parsedRef("john", 3, 16, 16)},
        {"John 3:16\u0085", parsedRef("john", 3, 16, 16)},
        {"John\t3:16", parsedRef("john", 3, 16, 16)},
        // Digits of other scripts are no chapter or verse numbers.
        {"John \u0663:16", std::nullopt},
        {"John 3:\uFF11\uFF16", std::nullopt},
        // A zero-width space is no blank.
        {"John\u200B3:16", std::nullopt},
    };
    for (const ParseCase &c : cases) {
        EXPECT_EQ(BibleReferenceParser::parse(QString::fromUtf8(c.text)), c.expected) << c.text;
    }
}

TEST(BibleReferenceParser, TextLongerThanAnyReferenceIsNone)
{
    const QString padding(190, QLatin1Char(' '));
    // Blanks around the text do not count towards the length.
    EXPECT_EQ(BibleReferenceParser::parse(padding + QStringLiteral("John 3:16") + padding), parsedRef("john", 3, 16, 16));
    const QString name = QStringLiteral("John") + QString(191, QLatin1Char(' '));
    EXPECT_EQ((name + QStringLiteral("3:16")).size(), 199);
    EXPECT_EQ(BibleReferenceParser::parse(name + QStringLiteral("3:16")), parsedRef("john", 3, 16, 16));
    EXPECT_EQ(BibleReferenceParser::parse(name + QStringLiteral(" 3:16")), parsedRef("john", 3, 16, 16));
    EXPECT_EQ(BibleReferenceParser::parse(name + QStringLiteral("  3:16")), std::nullopt);
    // The shape whose matching time grows with the square of its length.
    EXPECT_EQ(BibleReferenceParser::parse(QString(100000, QLatin1Char('1')).replace(1, 1, QLatin1Char(' '))), std::nullopt);
}

TEST(BibleReferenceParser, NamesFollowTheBookListAsItChanges)
{
    BibleBookMeta book;
    book.id = QStringLiteral("psalms");
    book.name = QStringLiteral("Psalter");
    QList<BibleBookMeta> books = {book};
    EXPECT_EQ(BibleReferenceParser::bookIdFromName(QStringLiteral("Psalter"), books), QStringLiteral("psalms"));
    // The same list, renamed in place, and another list: each answers from its own names.
    books[0].name = QStringLiteral("Liber Psalmorum");
    EXPECT_EQ(BibleReferenceParser::bookIdFromName(QStringLiteral("Psalter"), books), std::nullopt);
    EXPECT_EQ(BibleReferenceParser::bookIdFromName(QStringLiteral("Liber Psalmorum"), books), QStringLiteral("psalms"));
    EXPECT_EQ(BibleReferenceParser::bookIdFromName(QStringLiteral("Genesis"), kCanonicalBooks()), QStringLiteral("genesis"));
    EXPECT_EQ(BibleReferenceParser::bookIdFromName(QStringLiteral("Liber"), books), QStringLiteral("psalms"));
    // Letters outside ASCII that lower-case into it count as those letters.
    EXPECT_EQ(BibleReferenceParser::normalizeName(QStringLiteral(u"1 \u212Aings.")), QStringLiteral("1kings"));
    EXPECT_EQ(BibleReferenceParser::normalizeName(QStringLiteral(u"Éxodo")), QStringLiteral("xodo"));
}
