#pragma once

#include "shared/widgets/wrap_row.h"
#include <QList>
#include <QStringList>
#include <QWidget>

#include <optional>

// How a commentator's words spread over the parts of a chapter: one segment per share,
// weighted by it (a zero share keeps a sliver), strongest first; with the legend under it
// when asked.
class ChapterDwellBar : public QWidget
{
    Q_OBJECT

public:
    ChapterDwellBar(QList<double> shares, QStringList labels, double height, bool legend, QWidget *parent = nullptr);

    const QList<double> &parts() const { return m_parts; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

    // Paints the bar alone into `box` on any painter.
    static void paintBar(QPainter &painter, const QRectF &box, const QList<double> &parts);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QList<double> m_parts;
    double m_height;
    QWidget *m_legend = nullptr;
};

// The dots and texts under a dwell bar: one entry per share (or per label without
// shares), wrapping.
class ChapterDwellLegend : public WrapRowView
{
    Q_OBJECT

public:
    ChapterDwellLegend(QStringList labels, std::optional<QList<double>> parts, QWidget *parent = nullptr);

    QStringList texts() const { return m_texts; }

private:
    QStringList m_texts;
};
