#include "features/analyze/domain/analyze_builtin_data.h"

namespace {

PassageRef analyzeBuiltInRef(const char *bookId, const char *book, int chapter, int verse, std::optional<int> verseEnd = std::nullopt)
{
    return PassageRef{QString::fromUtf8(bookId), QString::fromUtf8(book), chapter, verse, verseEnd};
}

} // namespace

const QList<StarterCluster> &analyzeFallbackClusters()
{
    static const QList<StarterCluster> clusters = {
        StarterCluster{QStringLiteral("CREATION \u00B7 3 TEXTS"),
            {analyzeBuiltInRef("genesis", "Gen", 1, 2), analyzeBuiltInRef("jeremiah", "Jer", 4, 23),
                analyzeBuiltInRef("psalms", "Ps", 104, 30)},
            QStringLiteral("Formless and void, then re-creation"), {AnalyzeHue::sky, AnalyzeHue::amber, AnalyzeHue::teal}},
        StarterCluster{QStringLiteral("SERVANT \u00B7 4 TEXTS"),
            {analyzeBuiltInRef("isaiah", "Isa", 53, 4, 6), analyzeBuiltInRef("acts", "Acts", 8, 32),
                analyzeBuiltInRef("1-peter", "1 Pet", 2, 24), analyzeBuiltInRef("matthew", "Matt", 8, 17)},
            QStringLiteral("The Servant Songs across the canon"), {AnalyzeHue::amber, AnalyzeHue::periwinkle, AnalyzeHue::sky}},
    };
    return clusters;
}

const QList<ThemeIndexEntry> &analyzeBuiltInThemes()
{
    static const QList<ThemeIndexEntry> themes = {
        {QStringLiteral("Christophany"), AnalyzeHue::amber, 31},
        {QStringLiteral("Divine Name"), AnalyzeHue::periwinkle, 18},
        {QStringLiteral("Covenant"), AnalyzeHue::sky, 44},
        {QStringLiteral("Substitution"), AnalyzeHue::amber, 27},
    };
    return themes;
}

const QList<HeavyVerse> &analyzeBuiltInHeavyVerses()
{
    static const QList<HeavyVerse> verses = {
        {QStringLiteral("Providence"), 61, analyzeBuiltInRef("romans", "Romans", 8, 28),
            QStringLiteral("All things work together for good")},
        {QStringLiteral("Providence"), 54, analyzeBuiltInRef("genesis", "Genesis", 50, 20),
            QStringLiteral("You meant evil; God meant it for good")},
    };
    return verses;
}

const QList<ThreadChip> &analyzeBuiltInThreadChips()
{
    static const QList<ThreadChip> chips = {
        {QStringLiteral("Shared formless-void language"), AnalyzeHue::sky},
        {QStringLiteral("Spirit in creation"), AnalyzeHue::amber},
    };
    return chips;
}

FeaturedVerse fixedFeaturedVerse()
{
    FeaturedVerse verse;
    verse.passage = analyzeBuiltInRef("john", "John", 1, 1);
    verse.kindLabel = QStringLiteral("Topic Analysis");
    verse.hook = QStringLiteral("Four doctrinal threads in eighteen words \u2014 the density of the prologue, measured.");
    verse.distribution = {
        ThemeShare{QStringLiteral("The Word"), AnalyzeHue::sky, 40},
        ThemeShare{QStringLiteral("Creation"), AnalyzeHue::amber, 32},
        ThemeShare{QStringLiteral("Deity"), AnalyzeHue::periwinkle, 28},
    };
    verse.kind = FeaturedAnalysisKind::verse;
    return verse;
}
