/*
 * Converts between the kinds of full list and the text segments that name them. Each name read
 * back through analyzeSeeAllKindFromSegment gives the kind it came from, so the strings in both
 * functions must change together.
 */
#include "features/analyze/domain/analyze_see_all_kind.h"

QString analyzeSeeAllKindName(AnalyzeSeeAllKind kind)
{
    switch (kind) {
    case AnalyzeSeeAllKind::verses:
        return QStringLiteral("verses");
    case AnalyzeSeeAllKind::clusters:
        return QStringLiteral("clusters");
    case AnalyzeSeeAllKind::pairs:
        break;
    }
    return QStringLiteral("pairs");
}

AnalyzeSeeAllKind analyzeSeeAllKindFromSegment(const QString &segment)
{
    if (segment == QLatin1String("verses")) {
        return AnalyzeSeeAllKind::verses;
    }
    if (segment == QLatin1String("clusters")) {
        return AnalyzeSeeAllKind::clusters;
    }
    return AnalyzeSeeAllKind::pairs;
}
