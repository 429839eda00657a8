#pragma once

#include "features/onboarding/domain/reference_showcases.h"
#include "shared/widgets/feature_views/study_views.h"
#include "shared/widgets/painted_text_widget.h"

#include <QList>
#include <QPixmap>
#include <QWidget>

class AnimationController;
class TickerProvider;

// The icon, "Analyze how passages connect" and what the analysis does.
class _ExplainHeader : public QWidget
{
    Q_OBJECT

public:
    explicit _ExplainHeader(QWidget *parent = nullptr);
};

// The result's head: its label, a "DEEP" pill and a "Save" pill that do nothing.
class _MiniHeader : public QWidget
{
    Q_OBJECT

public:
    explicit _MiniHeader(const QString &label, QWidget *parent = nullptr);
};

// A reference's relation type as an upper-cased pill on the primary colour.
class _TypeBadge : public PaintedTextWidget
{
    Q_OBJECT

public:
    explicit _TypeBadge(const QString &type, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The spokes from the hub to each satellite: a line, an arrow and a travelling dot.
struct _SpokePainter
{
    QPointF origin;
    QList<QPointF> points;
    Color colour;
    double pulse = 0;
    ReferenceFlowPaintersView::Paint drawDot;

    void paint(QPainter &painter) const;
};

// The hub-and-spokes diagram of a synthesis: the anchor on the left, the satellites on the
// right, a dot travelling each spoke every 1.7 s.
class WelcomeAnalyzeHub : public QWidget
{
    Q_OBJECT

public:
    WelcomeAnalyzeHub(QString anchor, QStringList satellites, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    const QStringList &satellites() const { return m_satellites; }
    const AnimationController *pulse() const { return m_pulse; }
    _SpokePainter spokePainter() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return QSize(0, sizeHint().height()); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void syncPulse();
    void paintNodes(QPainter &painter) const;

    QString m_anchor;
    QStringList m_satellites;
    AnimationController *m_pulse;
    ReferenceFlowPaintersView::Paint m_drawDot;
    QPixmap m_nodes;
};

// The analyze tour's second slide: a finished "Synthesis" of Exodus 3:14 and three "I AM"
// sayings, laid out 460 px wide and scaled down as a whole to the slide.
class WelcomeAnalyzeSlide : public QWidget
{
    Q_OBJECT

public:
    explicit WelcomeAnalyzeSlide(QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    // The result card at its own 460 px layout, and the scale it is shown at.
    QWidget *resultCard() const { return m_card; }
    double cardScale() const;
    WelcomeAnalyzeHub *hub() const { return m_hub; }

private:
    QWidget *m_card = nullptr;
    QWidget *m_cardHost = nullptr;
    WelcomeAnalyzeHub *m_hub = nullptr;
};
