#pragma once

#include "shared/widgets/press_bounce.h"

#include <QString>

#include <functional>

class QPainter;
class QRectF;

// The header row of a collapsible reference card (dictionary, encyclopedia): an icon, a
// small spaced caption over the headword line, and a chevron pointing up while the card is
// open and down while it is closed. The whole row is one button that toggles the card.
class ReferenceCardHeader : public PressableBase
{
    Q_OBJECT

public:
    ReferenceCardHeader(const QString &icon, const QString &caption, const QString &headwordLine, bool expanded,
        std::function<void()> onToggle, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_icon;
    QString m_caption;
    QString m_headword;
    bool m_expanded;
};

// Where a reference card's content starts below its header, and its inner margins.
namespace ReferenceCardMetrics {
inline constexpr int kPadX = 14;
inline constexpr int kPadTop = 10;
inline constexpr int kPadBottom = 12;
inline constexpr double kRadius = 12;
} // namespace ReferenceCardMetrics

// The card behind the header and the content: the surface colour and a 1 px border.
void paintReferenceCard(QPainter &painter, const QRectF &box);
