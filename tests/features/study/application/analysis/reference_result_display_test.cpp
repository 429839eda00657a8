// What the reference result kit shows: tinted spans over the highlight ranges, the stacked
// bar's segments, the tab widths, the verse card's wash and the fixed sentences and icons.

#include "features/study/application/analysis/reference_result_display.h"
#include "shared/state/card_decoration.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const QString kRefDisplayJohn314
    = QStringLiteral("And as Moses lifted up the serpent in the wilderness, even so must the Son of man be lifted up:");

Color refDisplayColorOf(const QString &key)
{
    return key == QLatin1String("verbal") ? Color::rgb(0x3366FF) : Color::rgb(0xFF6633);
}

QStringList refDisplayTexts(const QString &text, const AnalysisTextRuns &runs)
{
    QStringList out;
    for (const AnalysisTextRun &run : runs) {
        out.append((run.isTinted() ? QStringLiteral("*") : QString()) + text.mid(run.start, run.end - run.start));
    }
    return out;
}

} // namespace

TEST(RwSpans, SkipKeepsTheFirstAndCarveGivesSharedWordsToTheShorter)
{
    const QList<ReferenceHighlight> overlapping{{QStringLiteral("Moses lifted up the serpent"), QStringLiteral("verbal")},
        {QStringLiteral("the serpent in the wilderness"), QStringLiteral("typological")}};
    EXPECT_EQ(refDisplayTexts(kRefDisplayJohn314, rwSpans(kRefDisplayJohn314, overlapping, refDisplayColorOf, RwOverlap::skip)),
        (QStringList{"And as ", "*Moses lifted up the serpent", " in the wilderness, even so must the Son of man be lifted up:"}));
    const AnalysisTextRuns carved = rwSpans(kRefDisplayJohn314, overlapping, refDisplayColorOf, RwOverlap::carve);
    QStringList tinted;
    for (const QString &piece : refDisplayTexts(kRefDisplayJohn314, carved)) {
        if (piece.startsWith(QLatin1Char('*'))) {
            tinted.append(piece);
        }
    }
    EXPECT_GE(tinted.size(), 2) << refDisplayTexts(kRefDisplayJohn314, carved).join(QLatin1Char('|')).toStdString();

    // The tint is 34 % of the key's colour over the surface, semi-bold; plain runs carry none.
    const AnalysisTextRuns skipped = rwSpans(kRefDisplayJohn314, overlapping, refDisplayColorOf);
    EXPECT_EQ(skipped.at(1).background, textHighlightColor(Color::rgb(0x3366FF), 0.34));
    EXPECT_TRUE(skipped.at(1).semiBold);
    EXPECT_FALSE(skipped.at(0).isTinted());
    EXPECT_FALSE(skipped.at(0).semiBold);

    EXPECT_EQ(refDisplayTexts(kRefDisplayJohn314,
                  rwSpans(kRefDisplayJohn314, {{QStringLiteral("MOSES"), QStringLiteral("verbal")}}, refDisplayColorOf)),
        (QStringList{"And as ", "*Moses", " lifted up the serpent in the wilderness, even so must the Son of man be lifted up:"}));
    const QStringList whole{kRefDisplayJohn314};
    EXPECT_EQ(refDisplayTexts(kRefDisplayJohn314,
                  rwSpans(kRefDisplayJohn314, {{QStringLiteral("Aaron"), QStringLiteral("verbal")}}, refDisplayColorOf)),
        whole);
    EXPECT_EQ(refDisplayTexts(kRefDisplayJohn314, rwSpans(kRefDisplayJohn314, {}, refDisplayColorOf)), whole);
    EXPECT_TRUE(rwSpans(QString(), {}, refDisplayColorOf).isEmpty());
}

TEST(RwStackedBar, SegmentsAreProportionalWithZeroCountingAsOne)
{
    const auto dim = [](const char *key, int percent) { return ReferenceWeightDimension{QString::fromLatin1(key), {}, percent, {}}; };
    const QList<RwBarSegment> segments = rwStackedBarSegments({dim("verbal", 60), dim("thematic", 40), dim("nonsense", 0)});
    ASSERT_EQ(segments.size(), 3);
    EXPECT_NEAR(segments.at(0).fraction, 60.0 / 101, 1e-9);
    EXPECT_NEAR(segments.at(1).fraction, 40.0 / 101, 1e-9);
    EXPECT_NEAR(segments.at(2).fraction, 1.0 / 101, 1e-9);
    EXPECT_EQ(segments.at(0).color, referenceDimensionColor(QStringLiteral("verbal")));
    EXPECT_EQ(segments.at(2).color, Color::argb(0xFF7F8C8D));
    EXPECT_TRUE(rwStackedBarSegments({dim("verbal", 0), dim("thematic", 0)}).isEmpty());
    EXPECT_TRUE(rwStackedBarSegments({}).isEmpty());
}

TEST(RwTabShares, WidthsFollowTheLabelLengthPlusFour)
{
    const QList<double> shares = rwTabShares({"Synthesis", "References", "Evidence", "Map", "Voices"});
    const QList<double> ratio{13, 14, 12, 7, 10};
    ASSERT_EQ(shares.size(), ratio.size());
    for (qsizetype i = 0; i < ratio.size(); ++i) {
        EXPECT_NEAR(shares.at(i), ratio.at(i) / 56, 1e-9) << i;
    }
}

TEST(RwWash, TokensJoinBackAndTwoCrestsRunThroughTheWords)
{
    const QStringList tokens = rwWashTokens(QStringLiteral("  Ye must\tbe born  again "));
    EXPECT_EQ(tokens, (QStringList{"  ", "Ye", " ", "must", "\t", "be", " ", "born", "  ", "again", " "}));
    EXPECT_EQ(tokens.join(QString()), QStringLiteral("  Ye must\tbe born  again "));
    EXPECT_TRUE(rwWashTokens(QString()).isEmpty());
    EXPECT_EQ(rwWashTokens(QStringLiteral("   ")), QStringList{"   "});
    EXPECT_FALSE(rwIsWashWord(QStringLiteral("   ")));

    // Word k of n at value v: c = |((2k/n − v) mod 1) × 2 − 1|, s = (1 − c)²(3 − 2(1 − c)).
    struct Case
    {
        int word;
        int words;
        double value;
        double crest;
    };
    const QList<Case> cases{
        {0, 4, 0.5, 1.0}, // phase 0.5: the crest
        {0, 4, 0.0, 0.0}, // phase 0: a trough
        {1, 4, 0.0, 1.0}, // 2/4 = 0.5
        {2, 4, 0.0, 0.0}, // 4/4 wraps to 0
        {0, 4, 0.25, 0.5}, // phase 0.75: c = 0.5, s = 0.25 × 2
        {0, 0, 0.5, 1.0}, // no word: n taken as 1
    };
    for (const Case &c : cases) {
        EXPECT_NEAR(rwWashCrest(c.word, c.words, c.value), c.crest, 1e-9) << c.word << " " << c.words << " " << c.value;
    }
    EXPECT_DOUBLE_EQ(rwWashRise(1.0), 1.0);
    EXPECT_DOUBLE_EQ(rwWashRise(0.0), -1.0);
}

TEST(RwDisplayTexts, TranslationNoteAndEvidenceIcons)
{
    EXPECT_EQ(rwTranslationNoteText(QStringLiteral("esv"), QStringLiteral("bsb")),
        QStringLiteral("ESV isn't available for word-level analysis — shown in BSB."));
    const QList<QPair<const char *, const char *>> icons{{"lexical", "translate"}, {"structural", "account_tree_outlined"},
        {"intertextual", "link"}, {"theological", "menu_book_outlined"}, {"historical", "history_edu_outlined"},
        {"liturgical", "fact_check_outlined"}};
    for (const auto &[key, icon] : icons) {
        EXPECT_EQ(rwEvidenceIcon(QString::fromLatin1(key)), QString::fromLatin1(icon)) << key;
    }
    EXPECT_EQ(rwDimensionsIdentity({{QStringLiteral("verbal"), {}, 1, {}}, {QStringLiteral("thematic"), {}, 2, {}}}),
        QStringLiteral("verbal|thematic"));
}
