#pragma once

#include "features/study/domain/node_explanation_layout.h"
#include "features/study/presentation/widgets/connected_reference_row.h"
#include "features/study/presentation/widgets/study_workspace_launch.h"
#include "models/study_records.h"
#include "shared/widgets/press_bounce.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class AnimationController;
class DiagramNodeSelection;
class ElidedTextLabel;
class QScrollArea;
class TickerProvider;
class TransformEffect;

// A link type's pill as the explanations and the orbit card show it: fully rounded on the
// background, a 1.4-px outline and the label (11 px, bold) in the type's colour, 10 by 4
// inside.
ConnectedRefPillLook referenceTypePillLook(const QString &label, Color color);

// What an explanation says about a node: its label and a close icon, the type pill in the
// node's colour and the link's reason (or the sentence of a link saved without one),
// which scrolls when the explanation is cut.
class NodeExplanationContent : public QWidget
{
    Q_OBJECT

public:
    NodeExplanationContent(const DiagramNodeLayout &node, std::function<void()> onDismiss, QWidget *parent = nullptr);

    QString reasonText() const;
    // The content's height at `width` with the whole reason.
    int naturalHeight(int width) const;
    QWidget *closeButton() const { return m_close; }

private:
    ElidedTextLabel *m_reason;
    QWidget *m_close;
    QWidget *m_pill;
    ElidedTextLabel *m_title;
    QScrollArea *m_reasonScroll;
};

// The explanation of the selected node over the canvas, as a card beside the node or a
// banner along the bottom: a surface with rounded corners on the stained-glass card look
// and its shadow, which takes every press on itself so that none reaches the canvas. It
// opens and closes with the canvas's selection animation.
class NodeExplanationView : public QWidget
{
    Q_OBJECT

public:
    NodeExplanationView(NodeExplainStyle style, const DiagramNodeLayout &node, const QSizeF &canvas, AnimationController &animation,
        std::function<void()> onDismiss, QWidget *parent = nullptr);

    NodeExplainStyle style() const { return m_style; }
    const DiagramNodeLayout &node() const { return m_node; }
    NodeExplanationContent *content() const { return m_content; }
    // The surface's rectangle in the canvas, without the shadow's room.
    QRectF surfaceRect() const { return m_surface; }
    // Places the surface again for a canvas size.
    void place(const QSizeF &canvas);
    double shownOpacity() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void follow();

    NodeExplainStyle m_style;
    DiagramNodeLayout m_node;
    AnimationController &m_animation;
    NodeExplanationContent *m_content;
    TransformEffect *m_effect;
    QRectF m_surface;
    bool m_below = true;
    double m_reach = 0;
};

// The interactive diagram of one to six connected passages: the painter over the whole
// area, a tap that selects the node under it (the one drawn on top) or closes the open
// explanation, and that explanation on top in the chosen style.
class ReferenceDiagramCanvas : public QWidget
{
    Q_OBJECT

public:
    ReferenceDiagramCanvas(QString passageId, std::shared_ptr<const QList<ReferenceLink>> references, StudyWorkspaceDeps deps,
        AnimationController *flow, NodeExplainStyle style, QWidget *parent = nullptr);
    ~ReferenceDiagramCanvas() override;

    // New links from the parent: a selected node whose link is gone is cleared at once.
    void setReferences(std::shared_ptr<const QList<ReferenceLink>> references);
    void setExplainStyle(NodeExplainStyle style);

    DiagramNodeSelection &selection() const { return *m_selection; }
    AnimationController &selectController() const { return *m_select; }
    // Null while nothing is selected.
    NodeExplanationView *explanation() const { return m_explanation; }
    // The nodes as laid out for the current size.
    QList<DiagramNodeLayout> nodes() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void showExplanation();

    QString m_passageId;
    std::shared_ptr<const QList<ReferenceLink>> m_references;
    StudyWorkspaceDeps m_deps;
    QPointer<AnimationController> m_flow;
    NodeExplainStyle m_style;
    AnimationController *m_select;
    DiagramNodeSelection *m_selection;
    QPointer<NodeExplanationView> m_explanation;
};

// The pill that switches explanations between "Card" and "Banner".
class ExplainStyleToggle : public PressableBase
{
    Q_OBJECT

public:
    ExplainStyleToggle(NodeExplainStyle style, std::function<void()> onToggle, QWidget *parent = nullptr);

    void setStyle(NodeExplainStyle style);
    QString text() const { return nodeExplainStyleName(m_style); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    NodeExplainStyle m_style;
};
