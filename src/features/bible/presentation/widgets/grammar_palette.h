#pragma once

#include "features/bible/application/source_text/original_text_grammar.h"
#include "features/lexicon/application/grammar/grammar_reading.h"

#include <QLabel>
#include <QWidget>

#include <functional>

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
