// The shortening of analysis texts for map pills, edge labels and saved snapshots.

#include "features/study/application/analysis/analysis_text.h"

#include <gtest/gtest.h>

TEST(AnalysisText, PillLabelsClipsAndFirstSentences)
{
    const QString sixty = QString(60, QLatin1Char('a'));
    const struct
    {
        QString got;
        QString want;
    } cases[] = {
        // Cut at the last blank at or before index 26.
        {analysisPhrasePillLabel(QStringLiteral("For God so loved the world that he gave")), QStringLiteral("For God so loved the world…")},
        {analysisPhrasePillLabel(QStringLiteral("  For   God\nso loved  ")), QStringLiteral("For God so loved")},
        // No blank, or only one before half of the limit: cut at the limit.
        {analysisPhrasePillLabel(QStringLiteral("Unsearchablenessesesesesesesess")), QStringLiteral("Unsearchablenesseseseseses…")},
        {analysisPhrasePillLabel(QStringLiteral("In everlastingrighteousnessandpeace")), QStringLiteral("In everlastingrighteousnes…")},
        // A trailing run of punctuation goes before the ellipsis.
        {analysisPhrasePillLabel(QStringLiteral("Jesus wept; and the Jews, behold how he loved")),
            QStringLiteral("Jesus wept; and the Jews…")},
        {analysisPhrasePillLabel(QStringLiteral("For God so loved the world, that he gave")), QStringLiteral("For God so loved the…")},
        {analysisPhrasePillLabel(QStringLiteral("Grace upon grace upon;: grace and truth"), 24), QStringLiteral("Grace upon grace upon…")},
        // A cut at the limit never splits a surrogate pair.
        {analysisPhrasePillLabel(QString(25, QLatin1Char('x')) + QStringLiteral("\U0001D11Eyz")),
            QString(25, QLatin1Char('x')) + QStringLiteral("…")},
        {analysisClip(sixty, 60), sixty},
        {analysisClip(sixty + QLatin1Char('b'), 60), sixty + QStringLiteral("…")},
        {analysisClip(QStringLiteral("  kept  as  is "), 60), QStringLiteral("  kept  as  is ")},
        {analysisFirstSentence(QStringLiteral("Rises 3.5 points. Then falls.")), QStringLiteral("Rises 3.5 points.")},
        {analysisFirstSentence(QStringLiteral(" Why? Because. ")), QStringLiteral("Why?")},
        {analysisFirstSentence(QStringLiteral("No end at all")), QStringLiteral("No end at all")},
        {analysisFirstSentence(QStringLiteral("   ")), QString()},
        {analysisFirstSentence(QStringLiteral("The serpent lifted up in the wilderness prefigures the Son lifted up. More."), 40),
            QStringLiteral("The serpent lifted up in the wilderness…")},
        {analysisWeightWhy({QStringLiteral("typology"), QStringLiteral("Typology"), 70, QStringLiteral("The serpent prefigures. More.")},
             QStringLiteral("connection")),
            QStringLiteral("70% of the connection · The serpent prefigures.")},
        {analysisWeightWhy({QStringLiteral("literal"), QStringLiteral("Literal"), 55, QStringLiteral("  ")}, QStringLiteral("reading")),
            QStringLiteral("Literal carries 55% of the reading")},
    };
    for (const auto &[got, want] : cases) {
        EXPECT_EQ(got, want);
    }
}
