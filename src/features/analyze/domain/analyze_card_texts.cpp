#include "features/analyze/domain/analyze_card_texts.h"

#include "services/bible/reference_format.h"

#include <algorithm>

namespace {

const QString kNothingToSetUp = QStringLiteral(" \u00B7 nothing to set up");

} // namespace

QList<AnalyzeHue> analyzeHuesOf(const QList<ThemeShare> &shares)
{
    QList<AnalyzeHue> hues;
    for (const ThemeShare &share : shares) {
        hues.append(share.hue);
    }
    return hues;
}

QString analyzeReadyText(const FeaturedVerse &verse)
{
    const qsizetype passages = verse.allPassages().size();
    const QString picked
        = passages == 1 ? QStringLiteral("Passage picked for you") : QString::number(passages) + QStringLiteral(" passages picked for you");
    return picked + kNothingToSetUp;
}

bool analyzeShowsThemeBar(const FeaturedVerse &verse)
{
    return !verse.isMultiPassage() && !verse.distribution.isEmpty();
}

AnalyzeFeaturedAction analyzeFeaturedAction(const FeaturedVerse &verse)
{
    switch (verse.kind) {
    case FeaturedAnalysisKind::verse:
        return {QStringLiteral("balance"), QStringLiteral("Analyze this verse")};
    case FeaturedAnalysisKind::reference:
        return {QStringLiteral("swap_horiz"), QStringLiteral("See how they connect")};
    case FeaturedAnalysisKind::multiReference:
        break;
    }
    return {QStringLiteral("auto_awesome"),
        QStringLiteral("Compare all ") + QString::number(verse.allPassages().size()) + QStringLiteral(" passages")};
}

QStringList analyzeFeaturedPillLabels(const QList<PassageRef> &passages)
{
    QStringList labels;
    for (const PassageRef &passage : passages) {
        labels.append(passages.size() < 3 ? passage.label() : abbreviateReferenceLabel(passage.label()));
    }
    return labels;
}

int analyzeTopicChipCount(const FeaturedTopicVerse &topics)
{
    return int(std::min<qsizetype>(kAnalyzeTopicChipsShown, topics.topics.size()));
}

int analyzeTopicMoreCount(const FeaturedTopicVerse &topics)
{
    return std::max(0, topics.total - analyzeTopicChipCount(topics));
}

QString analyzeTopicReadyText(int total)
{
    const QString grounded = total == 1 ? QStringLiteral("1 topic grounded in this verse")
                                        : QString::number(total) + QStringLiteral(" topics grounded in this verse");
    return grounded + kNothingToSetUp;
}

QString analyzeReferenceTypeLabel(AnalyzeHub::ReferenceType type)
{
    switch (type) {
    case AnalyzeHub::ReferenceType::samePerson:
        return QStringLiteral("Same Person");
    case AnalyzeHub::ReferenceType::typology:
        return QStringLiteral("Typology");
    case AnalyzeHub::ReferenceType::quotation:
        return QStringLiteral("Quotation");
    case AnalyzeHub::ReferenceType::prophecy:
        return QStringLiteral("Prophecy");
    case AnalyzeHub::ReferenceType::thematic:
        break;
    }
    return QStringLiteral("Thematic");
}

QString analyzeThemeCountText(int count)
{
    return QString::number(count) + (count == 1 ? QStringLiteral(" analysis") : QStringLiteral(" analyses"));
}

QString analyzeHeavyVerseKicker(const HeavyVerse &verse)
{
    return verse.topic.toUpper() + QStringLiteral(" \u00B7 ") + QString::number(verse.weight) + QLatin1Char('%');
}

QList<AnalyzeSeeAllRowData> analyzeSeeAllRows(const QList<AnalysisPair> &pairs)
{
    QList<AnalyzeSeeAllRowData> rows;
    for (const AnalysisPair &pair : pairs) {
        rows.append({analyzeReferenceTypeLabel(pair.type).toUpper(), pair.title(), pair.hook, analyzeHuesOf(pair.distribution), pair});
    }
    return rows;
}

QList<AnalyzeSeeAllRowData> analyzeSeeAllRows(const QList<FeaturedVerse> &verses)
{
    QList<AnalyzeSeeAllRowData> rows;
    for (const FeaturedVerse &verse : verses) {
        rows.append({verse.kindLabel.toUpper(), abbreviateReferenceLabel(verse.passage.label()), verse.hook,
            analyzeHuesOf(verse.distribution), verse});
    }
    return rows;
}

QList<AnalyzeSeeAllRowData> analyzeSeeAllRows(const QList<StarterCluster> &clusters)
{
    QList<AnalyzeSeeAllRowData> rows;
    for (const StarterCluster &cluster : clusters) {
        rows.append({cluster.label, cluster.title(), cluster.hook, cluster.hues, cluster});
    }
    return rows;
}
