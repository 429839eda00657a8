/*
 * Checks how the council index is read from its JSON asset and what it answers afterwards: visible
 * councils, titles, year range, stance filters and the councils that list a given text. Most tests
 * take the shared fixture, change a few keys, serialise it into a fake asset source and read an
 * index from that, so nothing touches the disk. Read builds an independent index each time, while
 * load keeps its result for the whole process. That is why a single test calls load, with the
 * asset source installed first and cleared again at the end.
 */
#include "features/councils/application/council_index.h"
#include "features/councils/application/council_texts.h"
#include "services/assets/asset_source.h"
#include "shared/state/app_colors.h"

#include "council_index_fixture.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace {

// Goes through real bytes, so parsing is tested along with the reading of keys. The fake source is
// gone when this returns, so the index must hold everything it needs by then.
CouncilIndex councilIndexOver(const Json &json)
{
    FakeAssetSource assets;
    assets.add(CouncilIndex::kAssetPath, toJsonBytes(json));
    return CouncilIndex::read(assets);
}

// Takes the text as it is, for small hand-written files that do not build on the fixture.
CouncilIndex councilIndexOfText(const QByteArray &text)
{
    FakeAssetSource assets;
    assets.add(CouncilIndex::kAssetPath, text);
    return CouncilIndex::read(assets);
}

QStringList councilIds(const QList<Council> &councils)
{
    QStringList ids;
    for (const Council &council : councils) {
        ids.append(council.id);
    }
    return ids;
}

// Gives a reference into the caller's document, so assigning through it edits that document in
// place. Adding councils afterwards may move the entries and leave the reference dangling.
Json &councilFixtureEntry(Json &json, const char *id)
{
    for (Json &council : json["councils"]) {
        // The list holds an element that is not an object, and asking it for a key would throw, so
        // it is passed over first.
        if (council.is_object() && council.value("id", "") == id) {
            return council;
        }
    }
    // Throwing makes a mistyped id stop the test instead of letting it run on an unchanged
    // fixture.
    throw std::runtime_error("no such council");
}

} // namespace

TEST(CouncilIndex, ReadsTheFixtureKeyByKey)
{
    const CouncilIndex index = councilIndexOver(councilIndexFixture());

    EXPECT_EQ(index.title(), QStringLiteral("The Seven Councils")); // an empty meta title
    EXPECT_EQ(index.subtitle(), QStringLiteral("Seven gatherings of the early church"));
    EXPECT_EQ(index.allCouncils().size(), 7); // the element 42 is skipped
    // 2.9 sorts as 2, before the 3 written ahead of it; hidden ones are left out.
    EXPECT_EQ(councilIds(index.councils()), QStringList({"nicaea-1", "constantinople-1", "ephesus", "chalcedon", "nicaea-2"}));
    // The fraction is dropped from the stored value as well, not just for sorting. This list
    // includes the hidden councils.
    EXPECT_EQ(index.allCouncils()[1].ordinal, 2);

    const Council nicaea = *index.byId(QStringLiteral("nicaea-1"));
    EXPECT_FALSE(nicaea.hidden); // 1 is not the literal true
    // The number in this list is kept as text, where a number in place of a name would reject the
    // whole file.
    EXPECT_EQ(nicaea.condemned, QStringList({"Arius", "3"}));
    ASSERT_EQ(nicaea.canonHighlights.size(), 2);
    EXPECT_EQ(nicaea.canonHighlights[1].number, 20);
    ASSERT_EQ(nicaea.terms.size(), 2);
    EXPECT_EQ(nicaea.terms[0].strong, QStringLiteral("G3672"));
    // A missing number stays distinguishable as no value, while a missing note reads as an empty
    // text.
    EXPECT_EQ(nicaea.terms[1].strong, std::nullopt);
    EXPECT_EQ(nicaea.terms[1].note, QString());
    ASSERT_EQ(nicaea.figures.size(), 2);
    EXPECT_EQ(nicaea.figures[0].letterSlug, QStringLiteral("athanasius"));
    EXPECT_EQ(nicaea.figures[1].letterSlug, std::nullopt);
    EXPECT_EQ(
        nicaea.after.communions, QList<CouncilCommunion>({{QStringLiteral("Rome"), true}, {QStringLiteral("Arian churches"), false}}));
    EXPECT_EQ(nicaea.canonsSuppliedNote, std::nullopt);

    // A pending document with a letter id is pending; one without ids is pending unflagged.
    EXPECT_EQ(nicaea.availableDocuments().size(), 2);
    const QList<CouncilDocument> pending = nicaea.pendingDocuments();
    ASSERT_EQ(pending.size(), 2);
    EXPECT_TRUE(pending[0].pending);
    // Having an id does not lift the flag; this entry stays pending although it names a letter.
    EXPECT_EQ(pending[0].letterId, QStringLiteral("eusebius-letter"));
    EXPECT_FALSE(pending[1].pending);
    EXPECT_EQ(pending[1].kind, CouncilDocumentKind::sentence);

    const Council constantinople = *index.byId(QStringLiteral("constantinople-1"));
    // The stance is matched with its exact case, so a capital letter makes it unknown, and an
    // unknown stance reads as partial.
    EXPECT_EQ(constantinople.receptionStance, CouncilReceptionStance::partial); // "Full"
    EXPECT_EQ(constantinople.canonsSuppliedNote, QStringLiteral("The canons come down from later collections."));
    ASSERT_EQ(constantinople.documents.size(), 1);
    EXPECT_EQ(constantinople.documents[0].kind, CouncilDocumentKind::letter); // "creed" is no kind
    // An empty id is kept and makes the document available.
    EXPECT_EQ(constantinople.documents[0].documentId, QString());
    EXPECT_EQ(constantinople.availableDocuments().size(), 1);

    const Council ephesus = *index.byId(QStringLiteral("ephesus"));
    // Lists and texts without content come back empty, so callers can use them without a check;
    // the optional note comes back as no value.
    EXPECT_TRUE(ephesus.condemned.isEmpty());
    EXPECT_EQ(ephesus.after.split, QString());
    EXPECT_TRUE(ephesus.after.communions.isEmpty());
    EXPECT_EQ(ephesus.canonsSuppliedNote, std::nullopt);
}

TEST(CouncilIndex, HiddenCouncilsCountOnlyTowardAllHidden)
{
    const CouncilIndex index = councilIndexOver(councilIndexFixture());
    EXPECT_EQ(index.byId(QStringLiteral("constantinople-2")), std::nullopt);
    // The stances come from the visible councils and are compared as a set, so their order does
    // not matter here.
    EXPECT_EQ(index.stancesPresent(),
        QSet<CouncilReceptionStance>({CouncilReceptionStance::full, CouncilReceptionStance::partial, CouncilReceptionStance::rejected}));
    EXPECT_EQ(index.yearRangeLabel(), QStringLiteral("325 – 787"));
    // Five of the seven are visible, so the title counts those five.
    EXPECT_EQ(index.displayTitle(), QStringLiteral("The First Five Councils"));
    EXPECT_FALSE(index.isEmpty());
    EXPECT_FALSE(index.allHidden());

    Json one = councilIndexFixture();
    for (Json &council : one["councils"]) {
        if (council.is_object()) {
            // The comparison gives a real boolean, true for every council except Chalcedon, which
            // leaves exactly one visible.
            council["hidden"] = council["id"] != "chalcedon";
        }
    }
    const CouncilIndex single = councilIndexOver(one);
    EXPECT_EQ(single.displayTitle(), QStringLiteral("The First One Councils"));
    // With one council the first and last years are the same, and the range is still written out
    // in full.
    EXPECT_EQ(single.yearRangeLabel(), QStringLiteral("451 – 451"));

    Json none = councilIndexFixture();
    none["meta"]["title"] = "Councils of the Church";
    for (Json &council : none["councils"]) {
        if (council.is_object()) {
            council["hidden"] = true;
        }
    }
    const CouncilIndex hidden = councilIndexOver(none);
    EXPECT_TRUE(hidden.isEmpty());
    // Both are true here, which tells "all hidden" apart from a file without councils, where the
    // second is false.
    EXPECT_TRUE(hidden.allHidden());
    EXPECT_EQ(hidden.yearRangeLabel(), QString());
    EXPECT_TRUE(hidden.stancesPresent().isEmpty());
    // With nothing visible there is no number to put in the title, so the one from the file is
    // shown.
    EXPECT_EQ(hidden.displayTitle(), QStringLiteral("Councils of the Church"));

    Json all = councilIndexFixture();
    for (Json &council : all["councils"]) {
        if (council.is_object()) {
            council["hidden"] = false;
        }
    }
    // Once nothing is hidden, the title no longer says "First".
    EXPECT_EQ(councilIndexOver(all).displayTitle(), QStringLiteral("The Seven Councils"));
}

TEST(CouncilIndex, AnyUnreadableFileIsTheFallback)
{
    // Puts one value of the wrong kind into an otherwise good file. The rest stays readable, so
    // getting the fallback shows that a single bad key rejects everything.
    const auto wrongKind = [](const char *id, const char *key, Json value) {
        Json json = councilIndexFixture();
        councilFixtureEntry(json, id)[key] = std::move(value);
        return toJsonBytes(json);
    };
    // This key sits inside a document, below the level the helper reaches, so it is changed by
    // hand.
    Json documentKind = councilIndexFixture();
    councilFixtureEntry(documentKind, "chalcedon")["documents"][0]["kind"] = 4;
    Json councilsObject = councilIndexFixture();
    councilsObject["councils"] = Json::object();

    const struct
    {
        const char *what;
        // No value means that the file is not added to the source at all, which differs from
        // adding an empty one.
        std::optional<QByteArray> text;
    } cases[] = {
        {"missing file", std::nullopt},
        {"not JSON", QByteArrayLiteral("{\"councils\": [")},
        {"a list at the top", QByteArrayLiteral("[]")},
        {"year as text", wrongKind("nicaea-2", "year", "787")},
        {"name as a number", wrongKind("ephesus", "name", 5)},
        {"condemned as text", wrongKind("ephesus", "condemned", "Nestorius")},
        {"stance as a number", wrongKind("ephesus", "receptionStance", 2)},
        {"kind as a number", toJsonBytes(documentKind)},
        {"councils as an object", toJsonBytes(councilsObject)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        FakeAssetSource assets;
        if (c.text) {
            assets.add(CouncilIndex::kAssetPath, *c.text);
        }
        const CouncilIndex index = CouncilIndex::read(assets);
        // The fallback has its own title. A readable file without a usable title gets "The Seven
        // Councils" instead, so this line can tell the two apart.
        EXPECT_EQ(index.title(), QStringLiteral("The Councils"));
        EXPECT_EQ(index.subtitle(), QString());
        EXPECT_EQ(index.source(), QString());
        EXPECT_TRUE(index.allCouncils().isEmpty());
        EXPECT_FALSE(index.allHidden());
        EXPECT_EQ(index.displayTitle(), QStringLiteral("The Councils"));
    }

    // Shapes that are not wrong kinds read through.
    EXPECT_EQ(councilIndexOfText(QByteArrayLiteral(R"({"meta": 5, "councils": null})")).title(), QStringLiteral("The Seven Councils"));
    EXPECT_EQ(councilIndexOfText(QByteArrayLiteral(R"({"meta": {"title": 7, "source": "S"}})")).source(), QStringLiteral("S"));
}

TEST(CouncilIndex, Texts)
{
    // Every hyphen turns into one space and each part gets a capital. Doubled or leading hyphens
    // are kept as spaces, so "a--b" becomes "A  B" with two.
    const struct
    {
        QString id;
        QString label;
    } topics[] = {
        {"lords-supper", "Lords Supper"},
        {"trinity", "Trinity"},
        {"means-of-grace", "Means Of Grace"},
        {"a--b", "A  B"},
        {"-x", " X"},
    };
    for (const auto &t : topics) {
        EXPECT_EQ(councilTopicLabel(t.id), t.label) << t.id.toStdString();
    }

    using F = CouncilStanceFilter;
    using S = CouncilReceptionStance;
    // The options follow a fixed order whatever order the set was given in, with "all" in front.
    // They appear from two stances upwards, since with a single one there is nothing to filter.
    EXPECT_EQ(CouncilStanceFilters::options({S::full, S::partial}), QList<F>({F::all, F::full, F::partial}));
    EXPECT_EQ(CouncilStanceFilters::options({S::partial, S::rejected, S::full}), QList<F>({F::all, F::full, F::partial, F::rejected}));
    EXPECT_TRUE(CouncilStanceFilters::options({S::full}).isEmpty());
    EXPECT_TRUE(CouncilStanceFilters::options({}).isEmpty());
    // Small counts are written as words. Eight is past the words used here, so the label falls
    // back to a plain "All".
    EXPECT_EQ(CouncilStanceFilters::pillLabel(F::all, 7), QStringLiteral("All seven"));
    EXPECT_EQ(CouncilStanceFilters::pillLabel(F::all, 1), QStringLiteral("All one"));
    EXPECT_EQ(CouncilStanceFilters::pillLabel(F::all, 8), QStringLiteral("All"));
    EXPECT_EQ(CouncilStanceFilters::pillLabel(F::rejected, 7), QStringLiteral("Not received"));

    Council council;
    council.yearLabel = QStringLiteral("AD 451");
    council.city = QStringLiteral("Chalcedon");
    EXPECT_EQ(councilWhereAndWhen(council), QStringLiteral("AD 451 · Chalcedon"));

    EXPECT_EQ(councilStanceColor(S::full), AppColors::primary());
    EXPECT_EQ(councilStanceColor(S::partial), AppColors::textSecondary());
    EXPECT_EQ(councilStanceColor(S::rejected), AppColors::warning());
}

TEST(CouncilIndex, LoadReadsOncePerRunAndKeepsAFailure)
{
    // The process's only load: a missing file gives the fallback, and a file that turns up
    // later is not read.
    FakeAssetSource assets;
    // Must come before the first load, because the outcome of that call is what the process keeps.
    AssetSource::setInstance(&assets);
    const CouncilIndex first = TestSupport::runTask(CouncilIndex::load());
    assets.add(CouncilIndex::kAssetPath, toJsonBytes(councilIndexFixture()));
    const CouncilIndex second = TestSupport::runTask(CouncilIndex::load());
    // Cleared while the fake source still exists, since it is a local that ends with this test.
    AssetSource::setInstance(nullptr);
    EXPECT_EQ(first.title(), QStringLiteral("The Councils"));
    EXPECT_EQ(second.title(), QStringLiteral("The Councils"));
    EXPECT_TRUE(second.allCouncils().isEmpty());
    // The failed attempt counts as the one read, so the second call did not even look at the
    // source.
    EXPECT_EQ(assets.totalReads(), 1);
}

TEST(CouncilIndex, ATextFindsTheVisibleCouncilsThatListItAndTheLibrarysCreedsTheirCouncils)
{
    Json json = councilIndexFixture();
    // Councils of the built-in index's ids, for the library's own creeds.
    json["councils"].push_back(Json{{"id", "constantinople-381"}, {"ordinal", 8}, {"name", "First Council of Constantinople"}});
    json["councils"].push_back(Json{{"id", "chalcedon-451"}, {"ordinal", 9}, {"name", "Council of Chalcedon"}, {"hidden", true}});
    const CouncilIndex index = councilIndexOver(json);
    const struct
    {
        const char *what;
        QString documentId;
        QString letterId;
        QStringList councils;
    } cases[] = {
        {"a document one council lists", QStringLiteral("chalcedon-definition"), {}, {QStringLiteral("chalcedon")}},
        // Listed by one council and set forth at another, which the index has.
        {"the library's Nicene Creed", QStringLiteral("nicene-creed"), {}, {QStringLiteral("nicaea-1"), QStringLiteral("constantinople-381")}},
        // The council that set it forth is hidden.
        {"the library's Definition of Chalcedon", QStringLiteral("chalcedonian-definition"), {}, {}},
        {"a letter", {}, QStringLiteral("nicaea-synodal-letter"), {QStringLiteral("nicaea-1")}},
        {"a text no council lists", QStringLiteral("westminster-confession"), {}, {}},
        // An empty id names nothing here, though a council lists an empty one.
        {"no id", {}, {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // An empty letter id picks the document lookup, so the row without any id tests that
        // lookup with an empty id.
        const QList<Council> found = c.letterId.isEmpty() ? index.councilsOfDocument(c.documentId) : index.councilsOfLetter(c.letterId);
        EXPECT_EQ(councilIds(found), c.councils);
    }
    // The built-in link from a creed to its council gives nothing unless the index really holds
    // that council.
    EXPECT_TRUE(CouncilIndex::fallback().councilsOfDocument(QStringLiteral("nicene-creed")).isEmpty());
}
