// The style files: what each key decodes to, which violations fail the whole file, the
// chapters ranked by shift, and loads that read a failed file once.

#include "services/insights/book_style.h"

#include "services/assets/asset_source.h"

#include "test_support.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

namespace {

// A valid book file with `extra` keys put in (a later key of the same name wins).
Json bookStyleJson(const char *extra = "{}")
{
    // The base file is valid but uneven on purpose: a fractional token count, a class without a
    // label, a null rate, a neighbour without a name and chapters without "aramaic". The profile
    // names "verb" before "noun", so sorting the keys by name would show.
    Json object = parseJson(QByteArray(R"({"book": "daniel", "testament": "ot", "tokens": 1200.9, "verses": 357,
        "chapters": [{"n": 1, "shift": 0.5}, {"n": 2, "shift": 1.5, "aramaic": 0.9}, {"n": 3, "shift": 1.5}],
        "classes": [{"id": "noun", "label": "Nouns"}, {"id": "verb"}],
        "profile": {"verb": 120.5, "noun": null}, "vocabulary": {"lemmas": 900, "hapaxShare": 0.52},
        "nearest": [{"book": "ezra", "name": "Ezra"}], "farthest": {"book": "psalms"}})"));
    const Json added = parseJson(QByteArray(extra));
    // The merge is shallow: an extra key replaces the whole value under that name. Passing a
    // "vocabulary" with only "lemmasPer1000" therefore also takes away the base file's 900 lemmas.
    for (auto it = added.begin(); it != added.end(); ++it) {
        object[it.key()] = *it;
    }
    return object;
}

QString bookStyleFailure(const Json &object)
{
    // Turns the outcome into text: the exception's message, or a fixed marker when decoding
    // returns. The decoded style itself is dropped, so callers learn only whether the file passed
    // and why not.
    try {
        BookStyle::fromJson(object);
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    }
    return QStringLiteral("<decoded>");
}

} // namespace

TEST(BookStyle, DecodesTheFileAndFailsItOnAnyViolation)
{
    const BookStyle style = BookStyle::fromJson(bookStyleJson());
    EXPECT_EQ(style.book, "daniel");
    EXPECT_FALSE(style.isGreek());
    // A fraction is cut off, not rounded: 1200.9 becomes 1200.
    EXPECT_EQ(style.tokens, 1200);
    // A class without a label shows its id instead, so "verb" stands in both places.
    EXPECT_EQ(style.classes, (QList<StyleClass>{{"noun", "Nouns"}, {"verb", "verb"}}));
    // Null reads 0 and the keys keep their file order.
    EXPECT_EQ(style.profile, (StyleRates{{"verb", 120.5}, {"noun", 0.0}}));
    EXPECT_EQ(style.vocabulary.lemmas, 900);
    // An optional rate that is absent stays unset, so it can be told apart from a real 0.
    EXPECT_EQ(style.vocabulary.lemmasPer1000, std::nullopt);
    // A neighbour without a name repeats its book id as the name.
    EXPECT_EQ(style.farthest, (StyleNeighbour{"psalms", "psalms"}));
    EXPECT_FALSE(style.eligible);
    // Equal shifts: the lower chapter first.
    QList<int> ranked;
    // The shifts are 0.5, 1.5 and 1.5 for chapters 1, 2 and 3. The largest comes first and the tie
    // goes to the lower number, giving 2, 3, 1.
    for (const StyleChapter &chapter : style.byShift()) {
        ranked.append(chapter.n);
    }
    EXPECT_EQ(ranked, (QList<int>{2, 3, 1}));
    ASSERT_TRUE(style.chapter(2));
    EXPECT_EQ(style.chapter(2)->aramaic, 0.9);
    EXPECT_FALSE(style.chapter(9));
    // A chapter without a shift still decodes but has nothing to be ranked by, so it is left out
    // of the list.
    EXPECT_TRUE(BookStyle::fromJson(bookStyleJson(R"({"chapters": [{"n": 4}]})")).byShift().isEmpty());

    // The table marks where decoding is lenient and where it is strict. A mistyped "eligible" or a
    // "farthest" that is no object passes, but a "farthest" object must name its book. Counts
    // given as text or null, a numeric name and list entries that are no objects fail the whole
    // file.
    const struct
    {
        const char *extra;
        bool decodes;
    } cases[] = {
        {R"({"eligible": "true"})", true},
        {R"({"eligible": 1})", true},
        {R"({"farthest": []})", true},
        {R"({"farthest": "psalms"})", true},
        {R"({"farthest": {"name": "X"}})", false},
        {R"({"classes": [{"label": "Nouns"}]})", false},
        {R"({"tokens": "1200"})", false},
        {R"({"minTokens": 12.7})", true},
        {R"({"name": 3})", false},
        {R"({"verses": null})", false},
        {R"({"chapters": {}})", false},
        {R"({"chapters": [3]})", false},
        {R"({"nearest": ["ezra"]})", false},
        {R"({"profile": {"verb": "many"}})", false},
        {R"({"vocabulary": {"lemmas": 10, "lemmasPer1000": 150.5}})", true},
    };
    // Each case changes one key of an otherwise valid file, so a failure can only come from that
    // key.
    for (const auto &c : cases) {
        EXPECT_EQ(bookStyleFailure(bookStyleJson(c.extra)) == QLatin1String("<decoded>"), c.decodes) << c.extra;
    }
    // Only the boolean true makes a book eligible. The text "true" decodes without an error but
    // reads as false.
    EXPECT_FALSE(BookStyle::fromJson(bookStyleJson(R"({"eligible": "true"})")).eligible);
    EXPECT_TRUE(BookStyle::fromJson(bookStyleJson(R"({"eligible": true})")).eligible);
    // A "farthest" that is no object counts as absent.
    EXPECT_FALSE(BookStyle::fromJson(bookStyleJson(R"({"farthest": []})")).farthest);
    EXPECT_EQ(BookStyle::fromJson(bookStyleJson(R"({"minTokens": 12.7})")).minTokens, 12);
    // The base file's 900 is gone because the extra key replaced the whole vocabulary, and a
    // missing lemma count reads as 0.
    EXPECT_EQ(BookStyle::fromJson(bookStyleJson(R"({"vocabulary": {"lemmasPer1000": 150.5}})")).vocabulary.lemmas, 0);
}

TEST(StyleIndex, DecodesTheTestamentsAndTheirBooks)
{
    // Both keys may be missing: an empty object is a valid index with empty lists.
    const StyleIndex empty = StyleIndex::fromJson(parseJson(QByteArray("{}")));
    EXPECT_TRUE(empty.testaments.isEmpty());
    EXPECT_TRUE(empty.groups.isEmpty());

    const StyleIndex index = StyleIndex::fromJson(parseJson(QByteArray(R"({"minTokens": 1000,
        "groups": {"paulineEpistles": "Pauline Epistles"},
        "testaments": {"ot": {"label": "Old Testament", "books": [{"id": "ruth", "tokens": 2000, "eligible": true, "x": 0.5}]},
                       "nt": {"books": [{"id": "romans", "name": "Romans", "group": "paulineEpistles", "eligible": true, "x": -1, "y": 0.25,
                                         "nearest": ["galatians"]}, {"id": "jude", "eligible": 1, "x": 1, "y": 1}]}}})")));
    EXPECT_EQ(index.minTokens, 1000);
    EXPECT_EQ(index.groups, (QList<QPair<QString, QString>>{{"paulineEpistles", "Pauline Epistles"}}));
    ASSERT_EQ(index.testaments.size(), 2);
    // The testaments are expected in the order the file gives them; sorted by key, "nt" would come
    // first.
    EXPECT_EQ(index.testaments.at(0).key, "ot");
    EXPECT_FALSE(index.testaments.at(0).isGreek());
    // Placed needs eligible, x and y.
    EXPECT_FALSE(index.testaments.at(0).books.at(0).placed());
    // A negative coordinate is an ordinary position: x is -1 here and the book is still placed.
    const StyleBookPoint &romans = index.testaments.at(1).books.at(0);
    EXPECT_TRUE(romans.placed());
    EXPECT_EQ(romans.nearest, QStringList{"galatians"});
    // Jude has both coordinates, but its "eligible" is the number 1, which does not count as true.
    EXPECT_FALSE(index.testaments.at(1).books.at(1).placed());
    EXPECT_EQ(index.testaments.at(1).books.at(1).name, "jude");

    // Each text breaks one rule: a book without an id, a testament that is a list, a label that is
    // a number and a group name that is a number. One such fault fails the whole index.
    for (const char *broken : {R"({"testaments": {"nt": {"books": [{"name": "No id"}]}}})", R"({"testaments": {"nt": []}})",
             R"({"testaments": {"ot": {"label": 3}}})", R"({"groups": {"x": 1}})"}) {
        EXPECT_THROW(StyleIndex::fromJson(parseJson(QByteArray(broken))), std::exception) << broken;
    }
}

TEST(StyleIndex, TestamentSplitsPlacedFromUnplacedAndOrdersGroupsByFirstBook)
{
    const StyleTestament nt = StyleTestament::fromJson(QStringLiteral("nt"), parseJson(QByteArray(R"({"books": [
        {"id": "mark", "group": "gospels", "eligible": true, "x": 0, "y": 0},
        {"id": "jude", "group": "general", "eligible": true, "x": 1},
        {"id": "phlm", "eligible": false, "x": 1, "y": 1},
        {"id": "john", "group": "gospels", "eligible": true, "x": 0.5, "y": 0.5},
        {"id": "mark", "name": "Second Mark", "group": "pauline"}]})")));
    const auto ids = [](const QList<StyleBookPoint> &books) {
        QStringList result;
        for (const StyleBookPoint &book : books) {
            result.append(book.id);
        }
        return result;
    };
    // Mark sits at 0, 0 and is still placed, so a zero coordinate must not be taken for a missing
    // one.
    EXPECT_EQ(ids(nt.placed()), (QStringList{"mark", "john"}));
    // Jude lacks y, phlm is not eligible, and the second mark has neither eligibility nor
    // coordinates. The repeated id is kept as a book of its own.
    EXPECT_EQ(ids(nt.unplaced()), (QStringList{"jude", "phlm", "mark"}));
    // The ungrouped book adds nothing; an unplaced book's group still counts.
    EXPECT_EQ(nt.groupOrder(), (QStringList{"gospels", "general", "pauline"}));
    ASSERT_NE(nt.byId(QStringLiteral("mark")), nullptr);
    // The first book with the id wins. It has no name and so shows its id, while the later one
    // would answer "Second Mark".
    EXPECT_EQ(nt.byId(QStringLiteral("mark"))->name, "mark");
    EXPECT_EQ(nt.byId(QStringLiteral("acts")), nullptr);
}

TEST(BookStyleLoads, ReadsAFailedFileOnceAndRefusesUnsafeIds)
{
    FakeAssetSource assets;
    assets.add(QStringLiteral("assets/insights/style/daniel.json"), QByteArray(toJsonString(bookStyleJson()).toUtf8()));
    // This is valid JSON whose "book" is a number, so the failure comes from decoding and not from
    // reading the asset.
    assets.add(QStringLiteral("assets/insights/style/broken.json"), "{\"book\": 3}");
    assets.add(QStringLiteral("assets/insights/style/index.json"), "{\"minTokens\": 1000}");
    BookStyleLoads loads(&assets);
    // The small coroutine awaits the shared future and hands its result on as a Task, the form
    // runTask is given throughout these tests.
    const std::optional<BookStyle::Ptr> daniel
        = runTask([](SharedFuture<std::optional<BookStyle::Ptr>> f) -> Task<std::optional<BookStyle::Ptr>> { co_return co_await f; }(
                                                                        loads.book(QStringLiteral("daniel"))));
    ASSERT_TRUE(daniel);
    EXPECT_EQ((*daniel)->book, "daniel");

    const auto wait
        = [](SharedFuture<std::optional<BookStyle::Ptr>> f) -> Task<std::optional<BookStyle::Ptr>> { co_return co_await f; };
    EXPECT_FALSE(runTask(wait(loads.book(QStringLiteral("broken")))));
    // The count is taken after the first failure and compared later, so the test does not fix how
    // many reads that failure takes, only that asking again adds none.
    const int reads = assets.readCount(QStringLiteral("assets/insights/style/broken.json"));
    EXPECT_FALSE(runTask(wait(loads.book(QStringLiteral("broken")))));
    EXPECT_EQ(assets.readCount(QStringLiteral("assets/insights/style/broken.json")), reads);
    // An id that climbs out of the style folder gives an empty optional, just as a failed file
    // does, so callers have one outcome to handle.
    EXPECT_FALSE(runTask(wait(loads.book(QStringLiteral("../index")))));

    const auto waitIndex
        = [](SharedFuture<std::optional<StyleIndex::Ptr>> f) -> Task<std::optional<StyleIndex::Ptr>> { co_return co_await f; };
    const std::optional<StyleIndex::Ptr> index = runTask(waitIndex(loads.index()));
    ASSERT_TRUE(index);
    EXPECT_EQ((*index)->minTokens, 1000);
    // Two calls return futures over the same state, so later callers join the first load instead
    // of starting another.
    EXPECT_EQ(loads.index().state(), loads.index().state());
}
