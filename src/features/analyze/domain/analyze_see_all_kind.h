#pragma once

#include <QMetaType>
#include <QString>

// The lists of the analyze hub that open in full.
enum class AnalyzeSeeAllKind { pairs, verses, clusters };

QString analyzeSeeAllKindName(AnalyzeSeeAllKind kind);
// "verses" and "clusters" by name; anything else the pairs.
AnalyzeSeeAllKind analyzeSeeAllKindFromSegment(const QString &segment);

Q_DECLARE_METATYPE(AnalyzeSeeAllKind)
