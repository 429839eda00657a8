#pragma once

#include <QMetaType>
#include <QString>

#include <optional>

// The guided tours of single features, opened at "/tour/<name>".
enum class FeatureTour { analyze, studies, paths, library, bible, topics, journal, devotional, widgets };

QString featureTourName(FeatureTour tour);
// "Analyze", "Studies", ... "Widgets".
QString featureTourLabel(FeatureTour tour);
// "/tour/" followed by the tour's name.
QString featureTourLocation(FeatureTour tour);

namespace FeatureTours {
// The tour of that name; none for any other name or none.
std::optional<FeatureTour> byName(const std::optional<QString> &name);
} // namespace FeatureTours

Q_DECLARE_METATYPE(FeatureTour)
