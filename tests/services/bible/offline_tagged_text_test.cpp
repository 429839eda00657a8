/*
 * Exercises OfflineTaggedText, which turns a book's JSON file into the word rows of one chapter.
 * Source and book name the asset, as in TAGNT_jude.json, while LXXGK first tries the book's file
 * in a pack folder. The fixture supplies the asset loader, the pack folder and the change
 * listener, so each test can count reads and announce a pack change itself. An answer of nullopt
 * means that the book is unavailable; an empty list means that the book was read but has no such
 * chapter. Both decoded and unavailable books are remembered, and a pack change makes the layer
 * forget only the unavailable ones.
 */
#include "services/bible/offline_tagged_text.h"

#include "services/asset_packs/asset_packs.h"
#include "services/assets/asset_source.h"

#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using TestSupport::runTask;
using TestSupport::u;

namespace {

class OfflineTaggedTextTest : public ::testing::Test
{
protected:
    // The hooks capture the fixture, so a layer must not outlive it. Each test keeps its layer as
    // a local variable, which is destroyed first.
    OfflineTaggedText::Deps deps()
    {
        OfflineTaggedText::Deps d;
        d.loadAsset = [this](QString path) { return assets.loadString(path); };
        d.packTaggedDir = [this](QString packId) { return taggedDir(packId); };
        d.listenForPackChanges = [this](std::function<void()> callback) {
            // Counts registrations and keeps the callback, so that a test can play the part of a
            // pack change by calling packsChanged.
            ++listenerRegistrations;
            packsChanged = std::move(callback);
            return QMetaObject::Connection();
        };
        return d;
    }

    Task<QString> taggedDir(QString packId)
    {
        // Remembered so that a test can see which pack id the layer asked for.
        askedPack = packId;
        co_return packRoot.path();
    }

    // A failed ASSERT leaves only this helper, and the calling test goes on. The file is closed
    // when the function returns, so its bytes are written out before a layer reads it.
    void writePackFile(const QString &name, const QByteArray &text)
    {
        QFile file(packRoot.path() + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // Runs the lookup to its end, so calls made through this helper never overlap. The test of
    // simultaneous requests calls the layer directly instead.
    std::optional<QList<TaggedRow>> rows(OfflineTaggedText &layer, const char *book, int chapter, const char *source)
    {
        return runTask(layer.rows(QString::fromUtf8(book), chapter, QString::fromUtf8(source)));
    }

    FakeAssetSource assets;
    QTemporaryDir packRoot;
    QString askedPack;
    std::function<void()> packsChanged;
    int listenerRegistrations = 0;
};

} // namespace

TEST_F(OfflineTaggedTextTest, ReadsVersesInNumericOrderAndSkipsMalformedTokens)
{
    // The nesting is chapter, verse, then a list of tokens that begin with the word form and its
    // number. Verse 10 stands before verse 2 on purpose.
    assets.add(QStringLiteral("assets/tagged_text/TAGNT_1-john.json"), QByteArrayLiteral(R"({
        "1": {
            "10": [["δέ", "G1161"]],
            "2": [["καὶ", "G2532"], ["ἡ", null], ["ζωὴ"], [], "loose", [""], [7, 8]],
            "x": [["skipped", "G1"]],
            "3": {"not": "a list"}
        },
        "2": "not an object"
    })"));
    OfflineTaggedText layer(deps());

    const auto chapter1 = rows(layer, "1-john", 1, "TAGNT");
    ASSERT_TRUE(chapter1);
    // Verse 2 comes before 10, which sorting the keys as text would reverse. A null or absent
    // number gives an empty string, and the numbers 7 and 8 become text. Tokens without a form,
    // the loose string, the key "x" and the verse that is no list leave no row.
    const QList<TaggedRow> expected = {
        {u("καὶ"), u("G2532"), 2},
        {u("ἡ"), QString(), 2},
        {u("ζωὴ"), QString(), 2},
        {u("7"), u("8"), 2},
        {u("δέ"), u("G1161"), 10},
    };
    EXPECT_EQ(*chapter1, expected);

    // A chapter the book lacks, or one that is no object: rows, but none.
    EXPECT_EQ(rows(layer, "1-john", 2, "TAGNT"), std::optional<QList<TaggedRow>>(QList<TaggedRow>()));
    EXPECT_EQ(rows(layer, "1-john", 5, "TAGNT"), std::optional<QList<TaggedRow>>(QList<TaggedRow>()));
    // The book file is read and decoded once.
    EXPECT_EQ(assets.readCount(QStringLiteral("assets/tagged_text/TAGNT_1-john.json")), 1);
}

TEST_F(OfflineTaggedTextTest, EachChapterReadAgainAnswersItsOwnRows)
{
    // Chapter 3 holds the single word "c3" with "G3", and so on, so a row served from the wrong
    // chapter gives itself away.
    QByteArray book = "{";
    for (int chapter = 1; chapter <= 6; ++chapter) {
        book += QByteArray(chapter > 1 ? "," : "") + "\"" + QByteArray::number(chapter) + "\": {\"1\": [[\"c" + QByteArray::number(chapter)
            + "\", \"G" + QByteArray::number(chapter) + "\"]]}";
    }
    book += "}";
    assets.add(QStringLiteral("assets/tagged_text/TAGNT_jude.json"), book);
    assets.add(QStringLiteral("assets/tagged_text/TAHOT_jude.json"), QByteArrayLiteral(R"({"1": {"1": [["hebrew", "H1"]]}})"));
    OfflineTaggedText layer(deps());
    // More chapters than are kept, in and out of order, and the same chapter of another corpus.
    for (const int chapter : {1, 2, 1, 3, 4, 5, 6, 1, 6, 2}) {
        const auto found = rows(layer, "jude", chapter, "TAGNT");
        ASSERT_TRUE(found);
        EXPECT_EQ(*found, (QList<TaggedRow>{{QStringLiteral("c%1").arg(chapter), QStringLiteral("G%1").arg(chapter), 1}})) << chapter;
        // Asked between the other reads: the same book and chapter number in another corpus must
        // not be mixed up with the TAGNT rows.
        EXPECT_EQ(rows(layer, "jude", 1, "TAHOT")->value(0).form, u("hebrew"));
    }
}

TEST_F(OfflineTaggedTextTest, SeptuagintPackFileComesBeforeTheAssets)
{
    assets.add(QStringLiteral("assets/tagged_text/LXXGK_genesis.json"), QByteArrayLiteral(R"({"1": {"1": [["asset", "G1"]]}})"));
    assets.add(QStringLiteral("assets/tagged_text/LXXGK_exodus.json"), QByteArrayLiteral(R"({"1": {"1": [["asset", "G2"]]}})"));
    // Only the pack's own file counts for the other sources.
    assets.add(QStringLiteral("assets/tagged_text/TAGNT_genesis.json"), QByteArrayLiteral(R"({"1": {"1": [["tagnt", "G3"]]}})"));
    // Files in the pack carry the book's name alone, without the source prefix that the assets
    // have.
    writePackFile(QStringLiteral("genesis.json"), QByteArrayLiteral(R"({"1": {"1": [["ἐν", "G1722"]]}})"));
    OfflineTaggedText layer(deps());

    EXPECT_EQ(rows(layer, "genesis", 1, "LXXGK")->value(0), (TaggedRow{u("ἐν"), u("G1722"), 1}));
    EXPECT_EQ(askedPack, QStringLiteral("lxxgr"));
    // The pack file was enough, so the asset was not even opened.
    EXPECT_EQ(assets.readCount(QStringLiteral("assets/tagged_text/LXXGK_genesis.json")), 0);
    // No pack file for the book: the asset serves.
    EXPECT_EQ(rows(layer, "exodus", 1, "LXXGK")->value(0), (TaggedRow{u("asset"), u("G2"), 1}));
    // The pack folder does hold a genesis.json, but it belongs to LXXGK; TAGNT goes to its own
    // asset.
    EXPECT_EQ(rows(layer, "genesis", 1, "TAGNT")->value(0), (TaggedRow{u("tagnt"), u("G3"), 1}));
}

TEST_F(OfflineTaggedTextTest, UnavailableBooksAreRememberedUntilThePacksChange)
{
    // A file that exists but cannot be parsed is treated like one that is missing: nullopt,
    // remembered after one read.
    assets.add(QStringLiteral("assets/tagged_text/TAHOT_ruth.json"), QByteArrayLiteral("{ not json"));
    OfflineTaggedText layer(deps());

    EXPECT_EQ(rows(layer, "jonah", 1, "TAHOT"), std::nullopt);
    // Another chapter of the same book costs no new read, because the absence is remembered for
    // the book and not for the chapter.
    EXPECT_EQ(rows(layer, "jonah", 2, "TAHOT"), std::nullopt);
    EXPECT_EQ(rows(layer, "ruth", 1, "TAHOT"), std::nullopt);
    EXPECT_EQ(rows(layer, "ruth", 1, "TAHOT"), std::nullopt);
    EXPECT_EQ(assets.readCount(QStringLiteral("assets/tagged_text/TAHOT_jonah.json")), 1);
    EXPECT_EQ(assets.readCount(QStringLiteral("assets/tagged_text/TAHOT_ruth.json")), 1);
    // Ids that would leave the folder are no book, without a read.
    EXPECT_EQ(rows(layer, "../secret", 1, "TAHOT"), std::nullopt);
    // The source becomes part of the file name too, so it is checked just as the book is.
    EXPECT_EQ(rows(layer, "ruth", 1, "../TAHOT"), std::nullopt);

    // An asset pack arrives with the missing book.
    assets.add(QStringLiteral("assets/tagged_text/TAHOT_jonah.json"), QByteArrayLiteral(R"({"1": {"1": [["וַֽיְהִי֙", "H1961"]]}})"));
    // Set only if the layer registered its listener; calling an empty std::function would throw.
    ASSERT_TRUE(packsChanged);
    packsChanged();
    EXPECT_EQ(rows(layer, "jonah", 1, "TAHOT")->size(), 1);
    // One read that found nothing before the change, and one that succeeded after it.
    EXPECT_EQ(assets.readCount(QStringLiteral("assets/tagged_text/TAHOT_jonah.json")), 2);
    // Decoded books are kept across changes; the listener was registered once.
    packsChanged();
    EXPECT_EQ(rows(layer, "jonah", 1, "TAHOT")->size(), 1);
    EXPECT_EQ(assets.readCount(QStringLiteral("assets/tagged_text/TAHOT_jonah.json")), 2);
    EXPECT_EQ(listenerRegistrations, 1);
}

TEST_F(OfflineTaggedTextTest, SimultaneousRequestsShareOneRead)
{
    assets.add(QStringLiteral("assets/tagged_text/TAGNT_jude.json"), QByteArrayLiteral(R"({"1": {"1": [["Ἰούδας", "G2455"]]}})"));
    OfflineTaggedText layer(deps());
    // Both requests are started before either is awaited, so the second one arrives while the
    // first may still be running.
    auto first = TestSupport::start(layer.rows(QStringLiteral("jude"), 1, QStringLiteral("TAGNT")));
    auto second = TestSupport::start(layer.rows(QStringLiteral("jude"), 1, QStringLiteral("TAGNT")));
    // The time limit turns a request that never finishes into a failure instead of a hang.
    ASSERT_TRUE(TestSupport::waitUntilReady(first, std::chrono::seconds(5)));
    ASSERT_TRUE(TestSupport::waitUntilReady(second, std::chrono::seconds(5)));
    EXPECT_EQ(TestSupport::resultOf(first), TestSupport::resultOf(second));
    EXPECT_EQ(TestSupport::resultOf(first)->size(), 1);
    EXPECT_EQ(assets.readCount(QStringLiteral("assets/tagged_text/TAGNT_jude.json")), 1);
}

TEST_F(OfflineTaggedTextTest, TheAssetPackChangeSignalForgetsMissingBooks)
{
    OfflineTaggedText::Deps d = deps();
    d.listenForPackChanges = nullptr; // the process's change signal
    OfflineTaggedText layer(std::move(d));
    EXPECT_EQ(rows(layer, "obadiah", 1, "TAHOT"), std::nullopt);
    assets.add(QStringLiteral("assets/tagged_text/TAHOT_obadiah.json"), QByteArrayLiteral(R"({"1": {"1": [["חֲז֖וֹן", "H2377"]]}})"));
    // The new file alone changes nothing: the book stays unavailable until the signal is sent.
    EXPECT_EQ(rows(layer, "obadiah", 1, "TAHOT"), std::nullopt);
    AssetPackChanges::instance().notify();
    EXPECT_EQ(rows(layer, "obadiah", 1, "TAHOT")->size(), 1);
}

TEST_F(OfflineTaggedTextTest, RowsCarryTheirMorphologyCodes)
{
    // The third value is the code as it stands; the gloss and what follows are no part of
    // it, even where a gloss looks like a code.
    assets.add(QStringLiteral("assets/tagged_text/TAGNT_john.json"),
        QByteArrayLiteral(
            R"({"3": {"16": [["ἠγάπησεν", "G0025", "V-AAI-3S", "loved", "agapaō", 511], ["ὁ", "G3588", "T-NSM", "the", "ho", 511],
                                     ["V-", "G1063", "V-", "3AAI-S--"], ["γὰρ", "G1063"]]}})"));
    assets.add(QStringLiteral("assets/tagged_text/TAHOT_genesis.json"),
        QByteArrayLiteral(R"({"1": {"1": [["בָּרָ֣א", "H1254", "HVqp3ms", "he created"], ["אֵ֥ת", "H0853", "HTo", "ABCDEFGH"]]}})"));
    OfflineTaggedText layer(deps());

    // Collects the codes in row order. A missing book yields an empty list, so the comparison
    // fails cleanly instead of reading an empty optional.
    const auto codesOf = [&](const char *book, int chapter, const char *source) {
        QStringList codes;
        const std::optional<QList<TaggedRow>> found = rows(layer, book, chapter, source);
        for (const TaggedRow &row : found.value_or(QList<TaggedRow>())) {
            codes.append(row.morphology);
        }
        return codes;
    };
    // "V-" is not completed from the gloss "3AAI-S--" beside it, and the token that ends after its
    // number has an empty code.
    EXPECT_EQ(codesOf("john", 3, "TAGNT"), QStringList({"V-AAI-3S", "T-NSM", "V-", ""}));
    // "ABCDEFGH" stands in the gloss position and must not be appended to "HTo".
    EXPECT_EQ(codesOf("genesis", 1, "TAHOT"), QStringList({"HVqp3ms", "HTo"}));
}
