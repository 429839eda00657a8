#pragma once

#include "models/featured_verse.h"
#include "shared/widgets/painted_text_widget.h"

#include <QList>
#include <QString>
#include <QWidget>

class QLabel;

// The parts of the analyze hub's featured cards, reusable by the hub's other sections.

// A Material icon as a label of `size` in `color`.
QLabel *analyzeIconLabel(const QString &name, const QColor &color, double size, QWidget *parent = nullptr);

// One pill per passage, wrapping; a bold "+" before every pill after the first. Labels in
// full below three passages, abbreviated from three; the first filled in the text colour,
// the others outlined.
class AnalyzeFeaturedPills : public QWidget
{
    Q_OBJECT

public:
    explicit AnalyzeFeaturedPills(const QList<PassageRef> &passages, QWidget *parent = nullptr);

    QStringList labels() const { return m_labels; }

private:
    QStringList m_labels;
};

// A check mark and one line of text, elided.
class AnalyzeFeaturedReadyLine : public PaintedTextWidget
{
    Q_OBJECT

public:
    explicit AnalyzeFeaturedReadyLine(const QString &text, QWidget *parent = nullptr);
};

// The full-width bar in the text colour with a soft shadow: the icon, the label and a
// trailing arrow. Not a control of its own: the card around it takes the tap.
class AnalyzeFeaturedGoButton : public QWidget
{
    Q_OBJECT

public:
    AnalyzeFeaturedGoButton(const QString &icon, const QString &label, QWidget *parent = nullptr);

    QString icon() const { return m_icon; }
    QString label() const { return m_label; }

private:
    QString m_icon;
    QString m_label;
};

// A bar 6 high with corners of 3, one segment per share, widths in proportion to the
// percents (a share of 0 takes no width), coloured by hue.
class AnalyzeThemeBar : public QWidget
{
    Q_OBJECT

public:
    explicit AnalyzeThemeBar(const QList<ThemeShare> &shares, QWidget *parent = nullptr);

    const QList<ThemeShare> &shares() const { return m_shares; }
    // The segments for the bar's width, left to right.
    QList<QRectF> segments() const;

    QSize sizeHint() const override { return {120, 6}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<ThemeShare> m_shares;
};
