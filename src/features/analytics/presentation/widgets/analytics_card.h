#pragma once

#include <QString>

class CircularProgress;
class DecoratedBox;
struct CardDecoration;
class QLabel;
class QScrollArea;
class QStackedLayout;
class QVBoxLayout;
class QWidget;

// The pieces every analytics card is made of: the stained-glass card frame (the surface
// under the palette's card gradient and overlay, a thin border), its heading and its
// muted wrapping lines.

inline constexpr int kAnalyticsCardPadding = 16;
inline constexpr double kAnalyticsCardRadius = 16;

DecoratedBox *analyticsCardFrame(QWidget *parent);
CardDecoration analyticsCardDecoration();
// The plain frame of a card that is still loading: the surface fill and the thin border,
// without the palette's gradient or overlay.
CardDecoration analyticsLoadingCardDecoration();
// A block that scrolls `content` (kept at its own size) sideways and draws nothing of its
// own; it is as tall as the content and its scroll bar.
QScrollArea *analyticsSidewaysScroll(QWidget *content, QWidget *parent);
// Replaces the block's content (the old one is deleted) and fits the block to it.
void setSidewaysScrollContent(QScrollArea *area, QWidget *content);
// Makes the block as tall as its content now is.
void fitSidewaysScroll(QScrollArea *area);
// The card of `owner`, filling it: the stained-glass frame and the column inside its
// padding that the card's content goes in.
struct AnalyticsCardColumn
{
    DecoratedBox *card = nullptr;
    QVBoxLayout *column = nullptr;
};
AnalyticsCardColumn analyticsCardColumn(QWidget *owner);
// The card of `owner`, filling it: the stained-glass frame with its padding around a host
// whose faces (loading, empty, the chart) stack, one shown at a time.
struct AnalyticsCardFaces
{
    DecoratedBox *card = nullptr;
    QWidget *host = nullptr;
    QStackedLayout *faces = nullptr;
};
AnalyticsCardFaces analyticsCardFaces(QWidget *owner);
// A face of the host holding a centred spinner, `height` tall; added to the faces.
CircularProgress *addAnalyticsSpinnerFace(const AnalyticsCardFaces &card, int height);
QLabel *analyticsCardHeading(const QString &text, QWidget *parent);
QLabel *analyticsMutedText(const QString &text, QWidget *parent);
