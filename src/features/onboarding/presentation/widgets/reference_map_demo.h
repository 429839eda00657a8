#pragma once

#include "features/onboarding/domain/reference_showcases.h"
#include "shared/widgets/feature_views/study_views.h"
#include "shared/widgets/painted_text_widget.h"

#include <QPixmap>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>

class AnimationController;
class QLabel;
class QVBoxLayout;
class TickerProvider;

// A topic key as written, in its demo palette colour (muted outside the palette).
class DemoTopicChip : public PaintedTextWidget
{
    Q_OBJECT

public:
    explicit DemoTopicChip(const QString &key, QWidget *parent = nullptr);

    Color colour() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A fully rounded pill of one reference kind that switches its polygon.
class _FilterPill : public PaintedTextWidget
{
    Q_OBJECT

public:
    _FilterPill(const QString &label, Color colour, bool selected, std::function<void()> onTap, QWidget *parent = nullptr);

    bool isSelected() const { return m_selected; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Color m_colour;
    bool m_selected;
    std::function<void()> m_onTap;
};

// The eight-axis radar with one polygon per series; labels sit outside the chart box.
class _RadarChart : public QWidget
{
    Q_OBJECT

public:
    explicit _RadarChart(QList<_RadarSeries> series, QWidget *parent = nullptr);

    const QList<_RadarSeries> &series() const { return m_series; }
    void paintRadar(QPainter &painter) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintGrid(QPainter &painter, const QPointF &centre, double radius) const;

    QList<_RadarSeries> m_series;
    mutable QPixmap m_grid;
};

// "Topics by Reference": the radar of John 3:16's connected references over eight topics,
// with the two kind pills, a description of one kind, the count bars and the cards of the
// kinds shown. Both kinds show whenever the view is made.
class StatisticsRadarView : public QWidget
{
    Q_OBJECT

public:
    explicit StatisticsRadarView(QWidget *parent = nullptr);

    const QSet<_FilterKind> &enabled() const { return m_enabled; }
    void _toggle(_FilterKind kind);

    _RadarChart *chart() const { return m_chart; }
    QList<_FilterPill *> pills() const { return m_pills; }
    QString header() const;
    // Null unless exactly one kind shows.
    QLabel *description() const { return m_description; }
    QStringList cardReferences() const;

private:
    void rebuild();

    QSet<_FilterKind> m_enabled{_FilterKind::parallel, _FilterKind::allusion};
    QVBoxLayout *m_body = nullptr;
    QWidget *m_content = nullptr;
    _RadarChart *m_chart = nullptr;
    QList<_FilterPill *> m_pills;
    QLabel *m_description = nullptr;
    QLabel *m_header = nullptr;
    QStringList m_cards;
};

// The map's flowing edges: from each reference into "Jn 3:16", with arrowheads.
struct _EdgeFlowPainter
{
    QPointF centre;
    QList<std::pair<QPointF, _RefNode>> edges;
    double flow = 0;
    ReferenceFlowPaintersView::Paint drawFlow;

    void paint(QPainter &painter) const;
};

// John 3:16 and four connected references joined by flowing edges, over the "Connected"
// and "Statistics" tabs.
class ReferenceMapDemo : public QWidget
{
    Q_OBJECT

public:
    enum class Tab { connected, statistics };

    explicit ReferenceMapDemo(QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~ReferenceMapDemo() override;

    Tab tab() const { return m_tab; }
    void setTab(Tab tab);
    QWidget *graph() const { return m_graph; }
    const AnimationController *flow() const { return m_flow; }
    _EdgeFlowPainter edgePainter() const;
    // The shown face: the connected list or a StatisticsRadarView.
    QWidget *face() const { return m_face; }
    QStringList connectedReferences() const;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void showFace();
    void syncFlow();

    Tab m_tab = Tab::connected;
    AnimationController *m_flow;
    AnimationController *m_fade;
    QWidget *m_graph;
    QList<QWidget *> m_tabs;
    QLabel *m_header;
    QVBoxLayout *m_faceSlot;
    QWidget *m_face = nullptr;
    ReferenceFlowPaintersView::Paint m_drawFlow;
};
