#pragma once

#include "shared/widgets/painted_row_list.h"

#include <QPointF>
#include <QString>

#include <optional>

// A painted list of confession rows (section cards, full-text blocks) in which a drag
// over body text selects it and Ctrl+C copies the selection; every other press reaches
// the rows as taps.
class ConfessionRowsView : public PaintedRowList
{
    Q_OBJECT

public:
    explicit ConfessionRowsView(QWidget *parent = nullptr);

    QString selectedText() const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPointF localIn(int index, QPointF point) const;
    void clearSelections(std::optional<int> except = std::nullopt);

    std::optional<int> m_selecting;
    QPointF m_pressAt;
    bool m_dragged = false;
};
