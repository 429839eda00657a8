// The BSB's notes on where its Old Testament leaves the Masoretic Text.

#include "services/bible/bsb_text_basis.h"

#include "services/assets/asset_source.h"
#include "test_support.h"

#include <gtest/gtest.h>

using TestSupport::runTask;

TEST(BsbTextBasis, ParsesNotesAndSkipsWhatBreaksTheFormat)
{
    const BsbTextBasis basis = BsbTextBasis::parse(R"({"books": {
        "genesis": {
            "4": {"8": [{"kind": "departs", "note": "SP, LXX; Hebrew lacks this.", "follows": "SP, LXX", "mt": "lacks this",
                          "mtLacks": true, "english": "Let us go", "strong": "H7704"},
                        {"kind": "Departs", "note": "MT; Syriac other", "mtLacks": "true"},
                        {"note": 12, "english": null, "follows": 3},
                        {"kind": "departs"}, {"kind": "departs", "note": ""}, {"note": null}, "not an object", 7],
                  "9": [{"note": ""}],
                  "x": [{"note": "skipped verse key"}],
                  "10": {"note": "not a list"}},
            "3a": {"1": [{"note": "skipped chapter key"}]},
            "5": {"1": [{"note": ""}]}},
        "exodus": {"1": {"1": [{"note": null}]}},
        "leviticus": "not an object"}})");
    const QList<TextBasisNote> notes = basis.notesFor("genesis", 4, 8);
    ASSERT_EQ(notes.size(), 3);
    EXPECT_EQ(notes.at(0),
        (TextBasisNote{TextBasisKind::departs, TextBasisSource::bsb, QStringLiteral("SP, LXX"), QStringLiteral("lacks this"), true,
            QStringLiteral("Let us go"), QStringLiteral("H7704"), QStringLiteral("SP, LXX; Hebrew lacks this.")}));
    // Any other kind, letter case included, is a variant; "mtLacks" counts only as a boolean.
    EXPECT_EQ(notes.at(1).kind, TextBasisKind::variant);
    EXPECT_FALSE(notes.at(1).mtLacks);
    EXPECT_EQ(notes.at(1).follows, std::nullopt);
    // Values that are not text are read as their text; null is none.
    EXPECT_EQ(notes.at(2).note, "12");
    EXPECT_EQ(notes.at(2).follows, "3");
    EXPECT_EQ(notes.at(2).english, std::nullopt);

    // A verse, chapter or book left without notes is absent.
    EXPECT_TRUE(basis.notesFor("genesis", 4, 9).isEmpty());
    EXPECT_FALSE(basis.books().value("genesis").contains(5));
    EXPECT_FALSE(basis.books().contains("exodus"));
    EXPECT_FALSE(basis.books().contains("leviticus"));
    EXPECT_EQ(basis.books().value("genesis").keys(), QList<int>{4});
    EXPECT_EQ(basis.books().value("genesis").value(4).keys(), QList<int>{8});
    // A book with notes, at a verse or chapter without.
    EXPECT_TRUE(basis.notesFor("genesis", 4, 1).isEmpty());
    EXPECT_TRUE(basis.notesFor("genesis", 1, 1).isEmpty());
    EXPECT_TRUE(basis.notesFor("ruth", 1, 1).isEmpty());

    // The caller names the source.
    const BsbTextBasis rotherham
        = BsbTextBasis::parse(R"({"books": {"genesis": {"1": {"1": [{"note": "a"}, {"note": "b"}]}}}})", TextBasisSource::rotherham);
    for (const TextBasisNote &note : rotherham.notesFor("genesis", 1, 1)) {
        EXPECT_EQ(note.source, TextBasisSource::rotherham);
    }

    for (const char *broken : {"", "{", "[]", R"({"books": []})", R"({"other": {}})", "3"}) {
        EXPECT_TRUE(BsbTextBasis::parse(QString::fromUtf8(broken)).isEmpty()) << broken;
    }
}

TEST(BsbTextBasis, AMissingOrBrokenFileIsTheEmptySet)
{
    FakeAssetSource assets;
    EXPECT_TRUE(runTask(BsbTextBasis::read(&assets)).isEmpty());
    assets.add(BsbTextBasis::kAssetPath, "{ broken");
    EXPECT_TRUE(runTask(BsbTextBasis::read(&assets)).isEmpty());
    assets.add(BsbTextBasis::kAssetPath, R"({"books": {"ruth": {"1": {"2": [{"note": "n"}]}}}})");
    EXPECT_EQ(runTask(BsbTextBasis::read(&assets)).notesFor("ruth", 1, 2).size(), 1);
}
