#pragma once

#include "features/lexicon/domain/lexeme_page_layout.h"
#include "shared/widgets/painted_pressable.h"

#include <QList>
#include <QWidget>

#include <functional>

// One tab: its icon and label, primary and bold while current, muted otherwise; beside
// each other in the top style, the icon above the label (one line, shrunk to fit) in the
// bottom style.
class LexemeTabButton : public PaintedPressable
{
    Q_OBJECT

public:
    LexemeTabButton(const LexemeTabSpec &spec, bool current, bool topStyle, QWidget *parent = nullptr);

    LexemeTab tab() const { return m_spec.tab; }
    bool current() const { return m_current; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QFont labelFont() const;

    LexemeTabSpec m_spec;
    bool m_current;
    bool m_topStyle;
};

// The four tabs on the surface colour, with a line on the edge toward the content: a row of
// tabs as wide as their content with an underline under the current one (top style, the
// desktop), or four equal cells over the dock's inset (bottom style). A tap calls back with
// the tab, the current one too.
class LexemeTabBar : public QWidget
{
    Q_OBJECT

public:
    LexemeTabBar(LexemeTab current, std::function<void(LexemeTab)> onTab, bool topStyle, QWidget *parent = nullptr);

    bool topStyle() const { return m_topStyle; }
    LexemeTab current() const { return m_current; }
    void setCurrent(LexemeTab tab);
    QList<LexemeTabButton *> buttons() const { return m_buttons; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void fill();

    LexemeTab m_current;
    std::function<void(LexemeTab)> m_onTab;
    bool m_topStyle;
    QList<LexemeTabButton *> m_buttons;
};
