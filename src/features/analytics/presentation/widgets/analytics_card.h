#pragma once

#include <QString>

class DecoratedBox;
class QLabel;
class QWidget;

// The pieces every analytics card is made of: the stained-glass card frame (the surface
// under the palette's card gradient and overlay, a thin border), its heading and its
// muted wrapping lines.

inline constexpr int kAnalyticsCardPadding = 16;
inline constexpr double kAnalyticsCardRadius = 16;

DecoratedBox *analyticsCardFrame(QWidget *parent);
QLabel *analyticsCardHeading(const QString &text, QWidget *parent);
QLabel *analyticsMutedText(const QString &text, QWidget *parent);
