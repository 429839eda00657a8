/*
 * Builds the display titles of pairs and clusters and turns text names into hues. Both title()
 * methods go through one helper that abbreviates each passage label with abbreviateReferenceLabel
 * and joins them; only the separator differs.
 */
#include "features/analyze/domain/analyze_records.h"

#include "services/bible/reference_format.h"

#include <QStringList>

namespace {

QString analyzeAbbreviatedLabels(const QList<PassageRef> &refs, const QString &between)
{
    QStringList labels;
    for (const PassageRef &ref : refs) {
        labels.append(abbreviateReferenceLabel(ref.label()));
    }
    // join puts the separator only between labels, so a single passage gives its bare label and an
    // empty list an empty string.
    return labels.join(between);
}

} // namespace

AnalyzeHue analyzeHueNamed(const QString &name)
{
    if (name == QLatin1String("amber")) {
        return AnalyzeHue::amber;
    }
    if (name == QLatin1String("periwinkle")) {
        return AnalyzeHue::periwinkle;
    }
    if (name == QLatin1String("teal")) {
        return AnalyzeHue::teal;
    }
    return AnalyzeHue::sky;
}

QString AnalysisPair::title() const
{
    return analyzeAbbreviatedLabels({first, second}, QStringLiteral(" \u22EF "));
}

QString StarterCluster::title() const
{
    return analyzeAbbreviatedLabels(refs, QStringLiteral(" + "));
}

QString StarterCluster::labelFor(const QString &theme, qsizetype refs)
{
    return theme.trimmed() + QStringLiteral(" \u00B7 ") + QString::number(refs) + QStringLiteral(" TEXTS");
}
