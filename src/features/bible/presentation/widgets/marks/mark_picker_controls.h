#pragma once

#include "models/markup.h"
#include "shared/widgets/painted_text_widget.h"
#include "shared/widgets/press_bounce.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

struct MarkColor;
class QPainter;
class QScrollArea;

// The mark editor's choice controls. Each shows the choice it is given and calls its action
// with the tapped value, the chosen one again too; the editor holds the choices. "Selected"
// is a surface fill with a primary border, "plain" a background fill with a border-coloured
// one; the mark colour is the display colour the editor passes in.

// A section label: upper-cased, muted, 10.5 px bold with spaced letters.
class MarkPickerLabel : public PaintedTextWidget
{
    Q_OBJECT

public:
    explicit MarkPickerLabel(const QString &text, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A pill of the scope row or the motion row: 11 px of side inset, the text at most 120 px
// (cut with an ellipsis), a 9-px dot 6 px before it when given.
class MarkPickerChip : public PressableBase
{
    Q_OBJECT

public:
    MarkPickerChip(const QString &text, bool selected, std::function<void()> onTap, std::optional<QColor> dot, QWidget *parent = nullptr);
    QString text() const { return m_text; }
    // The text as drawn: cut to the 120 px, measured in the chip's own semibold 12 px.
    QString shownText() const;
    bool isSelected() const { return m_selected; }
    void tap();
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    bool m_selected;
    std::function<void()> m_onTap;
    std::optional<QColor> m_dot;
};

// "New", then one chip per mark on the same text; nothing for an empty list. "New" is
// chosen while no mark is edited, and choosing it answers no mark (the editor makes a new
// one); a mark's chip answers that mark.
class MarkScopeRow : public QWidget
{
    Q_OBJECT

public:
    MarkScopeRow(const QList<Markup> &marks, const std::optional<QString> &editedId,
        std::function<void(const std::optional<Markup> &)> onSelect, QWidget *parent = nullptr);
    QList<MarkPickerChip *> chips() const { return m_chips; }

private:
    QList<MarkPickerChip *> m_chips;
};

// The six mark colours as 38-px circles spread across the row.
class MarkColorSwatches : public QWidget
{
    Q_OBJECT

public:
    MarkColorSwatches(const QString &chosenHex, std::function<void(const MarkColor &)> onTap, QWidget *parent = nullptr);
    QList<QWidget *> swatches() const { return m_swatches; }
    // The swatch ticked, or -1.
    int selectedIndex() const { return m_selected; }

private:
    QList<QWidget *> m_swatches;
    int m_selected = -1;
};

// The sample word "Abc" of a style, drawn in a box 26 px high.
class MarkStyleDemo : public QWidget
{
    Q_OBJECT

public:
    static constexpr double kHeight = 26.0;
    MarkStyleDemo(MarkupType type, QColor color, QWidget *parent = nullptr);
    static void paintSample(QPainter &painter, const QRectF &box, MarkupType type, const QColor &color);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    MarkupType m_type;
    QColor m_color;
};

// One cell of the style grid: its sample over its name.
class MarkStyleCell : public PressableBase
{
    Q_OBJECT

public:
    MarkStyleCell(MarkupType type, bool selected, QColor color, std::function<void()> onTap, QWidget *parent = nullptr);
    MarkupType type() const { return m_type; }
    bool isSelected() const { return m_selected; }
    void tap();
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return QSize(40, sizeHint().height()); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    MarkupType m_type;
    bool m_selected;
    QColor m_color;
    std::function<void()> m_onTap;
};

// The twelve offered styles in three rows of four. The cell of the edited mark's type
// carries the style anchor (a type the grid does not offer anchors none).
class MarkStyleGrid : public QWidget
{
    Q_OBJECT

public:
    MarkStyleGrid(MarkupType chosen, QColor color, std::function<void(MarkupType)> onTap, std::optional<MarkupType> anchored,
        QWidget *parent = nullptr);
    MarkStyleCell *cell(MarkupType type) const;
    QList<MarkStyleCell *> cells() const { return m_cells; }
    // The anchored cell, or null.
    QWidget *anchor() const { return m_anchor; }

private:
    QList<MarkStyleCell *> m_cells;
    QWidget *m_anchor = nullptr;
};

// "Outline" and "Filled", filling half the row together.
class MarkFillToggle : public QWidget
{
    Q_OBJECT

public:
    MarkFillToggle(bool fill, QColor color, std::function<void(bool)> onTap, QWidget *parent = nullptr);
    QList<QWidget *> cells() const { return m_cells; }

private:
    QList<QWidget *> m_cells;
};

// The thirteen motions, each chip reading its identifier, in a row that scrolls sideways.
class MarkAnimationChips : public QWidget
{
    Q_OBJECT

public:
    MarkAnimationChips(MarkupAnimation chosen, std::function<void(MarkupAnimation)> onTap, QWidget *parent = nullptr);
    QList<MarkPickerChip *> chips() const { return m_chips; }

private:
    QList<MarkPickerChip *> m_chips;
};

// "Fill" with its toggle, then "Motion when selected" with the motion chips.
class MarkBorderOptions : public QWidget
{
    Q_OBJECT

public:
    MarkBorderOptions(bool fill, QColor color, MarkupAnimation animation, std::function<void(bool)> onFill,
        std::function<void(MarkupAnimation)> onAnimation, QWidget *parent = nullptr);
    MarkFillToggle *fillToggle() const { return m_fill; }
    MarkAnimationChips *motionChips() const { return m_motions; }

private:
    MarkFillToggle *m_fill;
    MarkAnimationChips *m_motions;
};
