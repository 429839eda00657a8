#pragma once

#include "features/lexicon/application/author_share.h"
#include "features/lexicon/domain/lexeme_chart_views.h"
#include "shared/widgets/height_for_width_widget.h"

#include <QRectF>

#include <memory>

// "Who uses it": the word's uses as one bar split by author group, largest share first,
// the legend (with two groups or more), then the same groups ranked by density with the
// line saying whether the order flips, and the caption. Painted as one view, its texts laid
// out once per width; a segment too thin for its percent still answers with its tooltip.
// Without an attested group it shows nothing.
class LexemeAuthorShareCard : public HeightForWidthWidget
{
    Q_OBJECT

public:
    explicit LexemeAuthorShareCard(AuthorShare share, QWidget *parent = nullptr);
    ~LexemeAuthorShareCard() override;

    // At the current width, for tests: the bar's segments and where the bar stands.
    const QList<LexemeChartViews::ShareSegment> &segments() const;
    QRectF barRect() const;
    bool legendShown() const { return LexemeChartViews::legendShown(m_share); }
    // The tooltip of the segment under a point of the card, or empty.
    QString tooltipAt(QPointF point) const;

    int heightForWidth(int width) const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct Layout;
    const Layout &layoutFor(int width) const;

    AuthorShare m_share;
    QList<LexemeChartViews::DensityRow> m_density;
    mutable std::unique_ptr<Layout> m_layout;
};
