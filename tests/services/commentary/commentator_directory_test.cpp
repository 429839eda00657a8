// The commentator directory: its file read field by field, names of unknown ids, the
// catena rule, the live copy merged in, and the built-in load that retries a failure.

#include "services/commentary/commentator_directory.h"

#include "services/assets/asset_source.h"

#include "test_support.h"

#include <gtest/gtest.h>

namespace {

Commentator directoryRecord(const char *id, QList<std::pair<QString, int>> books = {}, const char *name = nullptr)
{
    Commentator c;
    c.id = QString::fromLatin1(id);
    c.name = QString::fromLatin1(name ? name : id);
    c.books = std::move(books);
    return c;
}

QStringList directoryIds(const CommentatorDirectory &directory)
{
    QStringList ids;
    for (const Commentator &c : directory.authors()) {
        ids.append(c.id + QLatin1Char('=') + c.name);
    }
    return ids;
}

} // namespace

TEST(CommentatorDirectoryParse, FieldsAreReadOrDefaultedOneByOneInFileOrder)
{
    const QList<Commentator> authors = parseCommentators(QString::fromUtf8(R"({"authors": {
        "zeta": {"name": "Zeta", "category": "Puritans", "century": 4.9, "portrait": "https://p/z.png",
                 "books": {"romans": 3, "exodus": "x", "genesis": 2.7}, "entries": 12.2, "other": 1},
        "nameless": {"category": 7, "century": "4", "books": [], "entries": "9"},
        "broken": "not an object",
        "blank": {"name": "", "portrait": null},
        "zeta": {"name": "Zeta again", "century": -2}
    }, "ignored": 1})"));
    ASSERT_EQ(authors.size(), 3);
    // A later duplicate replaces the first in its place.
    EXPECT_EQ(authors[0].id, "zeta");
    EXPECT_EQ(authors[0].name, "Zeta again");
    EXPECT_EQ(authors[0].century, -2);
    EXPECT_EQ(authors[0].centuryLabel(), "2nd century BC");

    const Commentator nameless = authors[1];
    EXPECT_EQ(nameless.name, "nameless");
    EXPECT_EQ(nameless.category, "7");
    EXPECT_EQ(nameless.century, 0);
    EXPECT_TRUE(nameless.books.isEmpty());
    EXPECT_EQ(nameless.entries, 0);
    EXPECT_EQ(nameless.centuryLabel(), "");
    EXPECT_EQ(authors[2].name, "");
    EXPECT_EQ(authors[2].portrait, std::nullopt);

    const QList<Commentator> first = parseCommentators(QString::fromUtf8(R"({"authors": {
        "zeta": {"name": "Zeta", "century": 4.9, "portrait": "https://p/z.png", "books": {"romans": 3, "exodus": "x", "genesis": 2.7}, "entries": 12.2}}})"));
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(first[0].century, 4);
    EXPECT_EQ(first[0].portrait, "https://p/z.png");
    // The file's order is kept: the first book is the default one.
    EXPECT_EQ(first[0].books, (QList<std::pair<QString, int>>{{"romans", 3}, {"genesis", 2}}));
    EXPECT_EQ(first[0].entries, 12);
    EXPECT_TRUE(first[0].covers(QStringLiteral("genesis")));
    EXPECT_FALSE(first[0].covers(QStringLiteral("exodus")));

    for (const char *empty : {"[]", R"({"authors": []})", R"({"other": {}})", "3"}) {
        EXPECT_TRUE(parseCommentators(QString::fromLatin1(empty)).isEmpty()) << empty;
    }
    EXPECT_THROW(parseCommentators(QStringLiteral("{nope")), FormatError);
}

TEST(CommentatorDirectoryRules, NamesCatenasAndTheLiveCopy)
{
    const CommentatorDirectory directory({directoryRecord("mhcc", {{"genesis", 4}}, "Matthew Henry"), directoryRecord("quiet", {}, "")});
    EXPECT_EQ(directory.nameOf(QStringLiteral("mhcc")), "Matthew Henry");
    EXPECT_EQ(directory.nameOf(QStringLiteral("quiet")), "");
    EXPECT_EQ(directory.nameOf(QStringLiteral("desert-hermit")), "Desert Hermit");

    const struct
    {
        const char *category;
        int century;
        bool compilation;
    } catenas[] = {{"Early Fathers", 6, false}, {"Early Fathers", 7, true}, {"Reformers", 16, false}, {"early fathers", 9, false}};
    for (const auto &c : catenas) {
        Commentator record = directoryRecord("x");
        record.category = QString::fromLatin1(c.category);
        record.century = c.century;
        EXPECT_EQ(record.isCompilation(), c.compilation) << c.category << " " << c.century;
    }

    // Without coverage a live record never hides a built-in one, but joins when new; with
    // coverage it replaces the built-in one in its place.
    const CommentatorDirectory merged = directory.mergedWith({directoryRecord("mhcc", {}, "Catalogue Henry"),
        directoryRecord("new", {}, "Newcomer"), directoryRecord("quiet", {{"psalms", 2}}, "Hosted Quiet")});
    EXPECT_EQ(directoryIds(merged), QStringList({"mhcc=Matthew Henry", "quiet=Hosted Quiet", "new=Newcomer"}));
    EXPECT_EQ(directoryIds(directory.mergedWith({})), directoryIds(directory));
}

TEST(CommentatorDirectoryLoad, TheBuiltInFileIsReadOnceAndAFailureIsTriedAgain)
{
    FakeAssetSource assets;
    CommentatorDirectory::setAssetsForTesting(&assets);
    EXPECT_TRUE(TestSupport::runTask(CommentatorDirectory::load()).authors().isEmpty());
    assets.add(QString::fromLatin1(CommentatorDirectory::kAssetPath),
        R"({"authors":{"tdavid":{"name":"C. H. Spurgeon","books":{"psalms":150}}}})");
    const CommentatorDirectory loaded = TestSupport::runTask(CommentatorDirectory::load());
    EXPECT_EQ(loaded.nameOf(QStringLiteral("tdavid")), "C. H. Spurgeon");
    TestSupport::runTask(CommentatorDirectory::load());
    EXPECT_EQ(assets.readCount(QString::fromLatin1(CommentatorDirectory::kAssetPath)), 2);
    CommentatorDirectory::setAssetsForTesting(nullptr);
}
