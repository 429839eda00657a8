// The Witness map's choices: which verses it offers and shows with which text, which
// stemma nodes stay lit, how a reading's witnesses are laid out and bracketed, and how its
// strip fades and pages.

#include "features/insights/domain/edition_verse_map.h"
#include "features/insights/domain/edition_verse_orbit.h"

#include <gtest/gtest.h>

namespace {

BookReadings mapReadings(const char *source)
{
    // Chapter 3 has one variation unit at verse 3 and one at verse 5, and no other verse has an
    // entry. Only the source differs between callers, and it decides the credit and which
    // edition's text is preferred.
    return BookReadings::parse(QStringLiteral(R"({"source":"%1","units":{"3":{
        "3":[{"base":"a","with":["Qere"],"alt":[{"text":"b","with":["Ketiv"]}]}],
        "5":[{"base":"c","with":["Qere"],"alt":[{"text":"–","with":["Ketiv"]}]}]}}})")
                                   .arg(QString::fromLatin1(source)));
}

TEST(EditionVerseMap, OffersOnlyTheVersesTheApparatusRecordsAndFallsBackToTheFirst)
{
    const BookReadings readings = mapReadings("oshb");
    // The result keeps the offered verses that the apparatus records, so 1, 2 and 4 drop out of
    // the five.
    EXPECT_EQ(editionVersesWithVariants(readings, 3, {1, 2, 3, 4, 5}), (QList<int>{3, 5}));
    EXPECT_EQ(editionMapShownVerse({3, 5}, 5), 5);
    EXPECT_EQ(editionMapShownVerse({3, 5}, 4), 3) << "a chosen verse no longer offered";
    EXPECT_EQ(editionMapShownVerse({3, 5}, std::nullopt), 3);
    // With nothing on offer there is no verse to show, even if one was chosen before.
    EXPECT_EQ(editionMapShownVerse({}, 3), std::nullopt);
    EXPECT_EQ(editionVariantsCount(1), QStringLiteral("1 verse with variants"));
    EXPECT_EQ(editionVariantsCount(6), QStringLiteral("6 verses with variants"));
    EXPECT_EQ(editionApparatusCredit(readings), QStringLiteral("Open Scriptures Hebrew Bible · CC BY 4.0"));

    EditionWitnesses comparison;
    // The base is deliberately not the SBLGNT, so that the source of the readings, and not the
    // base, has to explain which text is picked below.
    comparison.baseEdition = QStringLiteral("tr");
    comparison.rows = {EditionWitness{QStringLiteral("tr"), QStringLiteral("TR"), QString(), {}, {{3, QStringLiteral("tr text")}}},
        EditionWitness{QStringLiteral("sblgnt"), QStringLiteral("SBLGNT"), QString(), {}, {{3, QStringLiteral("sbl text")}}}};
    comparison.readings = mapReadings("sblgntapp");
    EXPECT_EQ(editionMapVerseText(comparison, 3), QStringLiteral("sbl text")) << "New Testament readings prefer the SBLGNT";
    // Neither row has a text for verse 4, and the answer is an empty string.
    EXPECT_EQ(editionMapVerseText(comparison, 4), QString());
    // Changing the source alone moves the choice back to the row of the base edition.
    comparison.readings = mapReadings("oshb");
    EXPECT_EQ(editionMapVerseText(comparison, 3), QStringLiteral("tr text"));
}

TEST(EditionVerseMap, LightsTheSelectionAndWhatIsJoinedToIt)
{
    // Both units share the base witness Qere, while each alternative has a witness of its own.
    // Selecting Qere therefore has to reach across the units, and selecting an alternative must
    // not.
    const auto graph = buildEditionVerseOrbit({QStringLiteral("3:3"),
        {VariationUnit{
             QStringLiteral("a"), {QStringLiteral("Qere")}, {AltReading{QStringLiteral("b"), {QStringLiteral("Ketiv")}, std::nullopt}}},
            VariationUnit{
                QStringLiteral("c"), {QStringLiteral("Qere")}, {AltReading{QStringLiteral("d"), {QStringLiteral("Other")}, std::nullopt}}}},
        QString(), QStringLiteral("base"), false, nullptr, editionMapPalette(true), Color::argb(0xFF888888)});
    EXPECT_EQ(editionStemmaLit(*graph, std::nullopt), std::nullopt);
    // No answer means that nothing is dimmed. The verse is joined to every unit, so selecting it
    // counts as selecting nothing.
    EXPECT_EQ(editionStemmaLit(*graph, QStringLiteral("v")), std::nullopt);
    // How far the light spreads depends on the node. A unit lights the verse, its readings and
    // their witnesses; a reading lights its unit and its witnesses but not the verse; a witness
    // lights its readings in each unit but not the units.
    const struct
    {
        const char *selected;
        QSet<QString> lit;
    } cases[] = {
        {"u0", {"u0", "v", "u0r0", "u0r1", "w:Qere", "w:Ketiv"}},
        {"u0r1", {"u0r1", "u0", "w:Ketiv"}},
        {"w:Qere", {"w:Qere", "u0r0", "u1r0"}},
    };
    for (const auto &testCase : cases) {
        EXPECT_EQ(editionStemmaLit(*graph, QString::fromLatin1(testCase.selected)), testCase.lit) << testCase.selected;
    }
    const auto lit = editionStemmaLit(*graph, QStringLiteral("u0r1"));
    EXPECT_TRUE(editionStemmaDimmed(lit, QStringLiteral("u0r0")));
    EXPECT_FALSE(editionStemmaDimmed(lit, QStringLiteral("w:Ketiv")));
    EXPECT_FALSE(editionStemmaDimmed(std::nullopt, QStringLiteral("u0r0")));
}

TEST(EditionVerseMap, LaysWitnessesInARowOnlyWhenEachFitsAndBracketsThem)
{
    // Two sigla at 40 px each need 80 px; at 79 each would have 39.5.
    EXPECT_TRUE(editionStemmaRowLayout({"WH", "NA28"}, 80));
    EXPECT_FALSE(editionStemmaRowLayout({"WH", "NA28"}, 79)) << "under 40 px each";
    EXPECT_FALSE(editionStemmaRowLayout({"WH", "Ketiv1"}, 400)) << "a six-character siglum";
    EXPECT_FALSE(editionStemmaRowLayout({}, 400));

    // A stroke is x1, y1, x2, y2 within a width of 100 and a height of 16. One witness gets a
    // straight stem in the middle. For two, the stem stops at 0.45 × 16 = 7.2, a bar runs between
    // the column centres 25 and 75, and a drop falls from each end to 16.
    EXPECT_TRUE(stemmaBracketStrokes(0, 100, 16).isEmpty());
    EXPECT_EQ(stemmaBracketStrokes(1, 100, 16), (QList<StemmaStroke>{{50, 0, 50, 16}}));
    EXPECT_EQ(stemmaBracketStrokes(2, 100, 16),
        (QList<StemmaStroke>{{50, 0, 50, 7.2}, {25, 7.2, 75, 7.2}, {25, 7.2, 25, 16}, {75, 7.2, 75, 16}}));
}

TEST(EditionVerseMap, TheStripFadesPastTwoPixelsAndPagesWithinItsExtents)
{
    // The arguments are the scroll offset and its two extents. An edge fades when more than 2 px
    // are hidden beyond it: offset 2 is too little at the start, 3 is enough, and at 299 just 1 px
    // is left before the end.
    EXPECT_EQ(stripFadeFlags(0, 0, 300), (StripFades{false, true}));
    EXPECT_EQ(stripFadeFlags(2, 0, 300), (StripFades{false, true}));
    EXPECT_EQ(stripFadeFlags(3, 0, 300), (StripFades{true, true}));
    EXPECT_EQ(stripFadeFlags(299, 0, 300), (StripFades{true, false}));
    EXPECT_EQ(stripFadeFlags(0, 0, 0), (StripFades{false, false}));

    // The fade is 22 px wide as a fraction of the strip: 22 / 220 = 0.1. At 48 px it would be
    // 0.458 and is held at 0.45, so two fades cannot meet in the middle.
    EXPECT_DOUBLE_EQ(stripEdgeFade(220, true, false).fraction, 0.1);
    EXPECT_DOUBLE_EQ(stripEdgeFade(48, true, true).fraction, 0.45) << "narrower than 22 / 0.45";
    // An edge that fades starts fully transparent, and one that does not stays opaque.
    EXPECT_EQ(stripEdgeFade(220, true, false).startAlpha, 0.0);
    EXPECT_EQ(stripEdgeFade(220, true, false).endAlpha, 1.0);

    // A page is 0.8 of the visible width, here 160, so part of the old view stays in sight. 100 +
    // 160 = 260; 100 - 160 and 450 + 160 leave the extents and are held at 0 and 500.
    EXPECT_DOUBLE_EQ(stripPageTarget(100, 1, 200, 0, 500), 260);
    EXPECT_DOUBLE_EQ(stripPageTarget(100, -1, 200, 0, 500), 0);
    EXPECT_DOUBLE_EQ(stripPageTarget(450, 1, 200, 0, 500), 500);
}

} // namespace
