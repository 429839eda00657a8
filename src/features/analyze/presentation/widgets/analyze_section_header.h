#pragma once

#include "shared/widgets/height_for_width_widget.h"
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class ElidedTextLabel;

// A hub section's header: the title bold on the left; an optional action label at the
// right, bottom-aligned, smaller and secondary, that runs the action when tapped. Without
// a label there is no control.
class AnalyzeSectionHeader : public QWidget
{
    Q_OBJECT

public:
    AnalyzeSectionHeader(
        const QString &title, const QString &actionLabel = QString(), std::function<void()> onAction = {}, QWidget *parent = nullptr);

    QString title() const;
    // Null without an action label.
    QWidget *action() const { return m_action; }

private:
    ElidedTextLabel *m_title;
    QWidget *m_action = nullptr;
};

// Laid over a horizontal rail's right edge, full height and 44 wide: the page background
// from transparent to opaque. Pointer events pass through.
class AnalyzeEdgeFade : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 44;

    explicit AnalyzeEdgeFade(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// Cards in rows of as many tiles of about 150 as the width holds (one to four), each row
// sharing the width equally with `gap` between cells and every cell the row's height; a
// short last row keeps its empty cells. `sideInset` on both sides.
class AnalyzeCardGrid : public HeightForWidthOf<QWidget>
{
    Q_OBJECT

public:
    AnalyzeCardGrid(double rowHeight, const QList<QWidget *> &children, double sideInset, double gap, QWidget *parent = nullptr);

    const QList<QWidget *> &cards() const { return m_cards; }

    int heightForWidth(int width) const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    double m_rowHeight;
    QList<QWidget *> m_cards;
    double m_inset;
    double m_gap;
};

// The marker a set-up page is placed in when its rails lay out as grids (the two-page
// shells). Rails look for it among their ancestors when they are shown.
class AnalyzeRailsAsGrid : public QWidget
{
    Q_OBJECT

public:
    explicit AnalyzeRailsAsGrid(QWidget *child, QWidget *parent = nullptr);

    // True when `widget` sits inside a marker.
    static bool of(const QWidget *widget);
};
