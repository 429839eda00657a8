#pragma once

#include "features/lexicon/application/grammar/grammar_reading.h"
#include "features/lexicon/application/source_text/original_text_grammar.h"
#include "shared/widgets/height_for_width_widget.h"
#include "utils/color.h"

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>

#include <functional>
#include <optional>

class GrammarSegmentedSwitch;
class QPainter;

// The marks every grammar view shares. Stateless: inputs in, view out.

// A rule's numbered disc in its family's hue.
class GrammarRuleBadge : public QWidget
{
    Q_OBJECT

public:
    GrammarRuleBadge(int number, GrammarFamily family, double size, QWidget *parent = nullptr);

    // The disc painted into `box` by a view that draws its own badges.
    static void paint(QPainter &painter, const QRectF &box, int number, GrammarFamily family);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_number;
    GrammarFamily m_family;
};

// The strength's dot: filled for firm, at 35 % for a tendency, a ring for debated.
class GrammarStrengthDot : public QWidget
{
    Q_OBJECT

public:
    explicit GrammarStrengthDot(GrammarStrength strength, QWidget *parent = nullptr);

    static void paint(QPainter &painter, const QRectF &box, GrammarStrength strength);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    GrammarStrength m_strength;
};

// "Firm rule · The article" with the strength's dot: the match's own strength, else its
// rule's.
class GrammarStrengthLine : public QWidget
{
    Q_OBJECT

public:
    explicit GrammarStrengthLine(const GrammarMatch &match, QWidget *parent = nullptr);

    QString text() const { return m_text; }

private:
    QString m_text;
};

// A verse text framed on the theme's background inside a 1-pixel border, filling the width.
class OriginalTextVerseCard : public QWidget
{
    Q_OBJECT

public:
    explicit OriginalTextVerseCard(QWidget *view, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The small capitalised label over a section: muted, 10.5, weight 800, spaced 0.7.
class GrammarKicker : public QLabel
{
    Q_OBJECT

public:
    explicit GrammarKicker(const QString &text, QWidget *parent = nullptr);
};

// "Words" | "Rules · 3" | "Clauses": choosing a segment calls `show` with its view and
// rule number 0, nothing else.
class GrammarViewSwitch : public QWidget
{
    Q_OBJECT

public:
    GrammarViewSwitch(
        InterlinearView current, int ruleCount, int clauseCount, std::function<void(InterlinearView, int)> show, QWidget *parent = nullptr);

    GrammarSegmentedSwitch *segmentedSwitch() const { return m_switch; }

private:
    GrammarSegmentedSwitch *m_switch;
};

// A 1-pixel line in the theme's border colour across the width, between sections.
QWidget *grammarDivider(QWidget *parent = nullptr);

// A rounded panel of the grammar views: a fill and a 1-pixel border, each when given, and
// corners of `radius` (`kPill`: fully rounded ends). Its layout is the caller's.
class GrammarFrame : public QWidget
{
    Q_OBJECT

public:
    static constexpr double kPill = -1;

    GrammarFrame(std::optional<Color> fill, std::optional<Color> border, double radius, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<Color> m_fill;
    std::optional<Color> m_border;
    double m_radius;
};

// A flat text button of the grammar views ("All rules", "Next"): the text in the primary
// colour, weight 600, with a Material icon of 18 before it or, with `iconAfter`, after it;
// muted and inert while disabled.
class GrammarTextButton : public QAbstractButton
{
    Q_OBJECT

public:
    GrammarTextButton(const QString &text, const QString &icon, bool iconAfter, std::function<void()> onTap, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_icon;
    bool m_iconAfter;
};

// Two views at the two ends of the full width, centred on each other; when they do not fit
// side by side, the second wraps under the first, at the start.
class GrammarEnds : public HeightForWidthOf<QWidget>
{
    Q_OBJECT

public:
    GrammarEnds(QWidget *leading, QWidget *trailing, QWidget *parent = nullptr);

    // Whether the two stand side by side at this width.
    bool fitsAt(int width) const;

    int heightForWidth(int width) const override;
    QSize minimumSizeHint() const override;

protected:
    int hintWidth() const override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int arrange(int width, bool place) const;

    QWidget *m_leading;
    QWidget *m_trailing;
};
