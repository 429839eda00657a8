#pragma once

#include "features/devotional/application/devotional_session.h"
#include "features/devotional/domain/devotional_step_views_rules.h"

#include <QList>
#include <QWidget>

#include <vector>

class AnimationController;
class TickerProvider;

// The progress strip of a devotional session: a diamond per item in its kind's colour,
// joined by gold leads that fill as the user moves on; the current diamond is enlarged
// and breathes with a soft glow (held at half strength while the desktop does not
// animate). Fewer than two items show a plain bar instead.
class DevotionalJourneyCheckpoints : public QWidget
{
    Q_OBJECT

public:
    DevotionalJourneyCheckpoints(QList<SessionItem> items, int position, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~DevotionalJourneyCheckpoints() override;

    void setPosition(int position);
    int position() const { return m_position; }
    bool showsStrip() const;
    // The shown fill of the lead after checkpoint `index` (0..1).
    double leadFill(int index) const;
    double paneScale(int index) const;
    double breath() const;
    bool breathing() const;
    DevotionalCheckpointGlow glowAt(int index) const;
    // The pane's centre in the view.
    QPointF paneCentre(int index) const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    void syncBreath();
    double leadWidth() const;
    QRectF paneBox(int index) const;
    void paintPane(QPainter &painter, int index) const;
    void paintLead(QPainter &painter, int index) const;
    void paintBar(QPainter &painter) const;

    QList<SessionItem> m_items;
    int m_position;
    bool m_leadsStarted = false;
    TickerProvider &m_ticker;
    AnimationController *m_breathe;
    std::vector<AnimationController *> m_leads;
    std::vector<AnimationController *> m_scales;
};
