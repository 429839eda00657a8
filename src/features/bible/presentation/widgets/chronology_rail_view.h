#pragma once

#include "models/pericope.h"

#include <QWidget>

#include <functional>
#include <optional>

// The date strip under the reader's header: the dated passage being read on the time line,
// scrubbed to jump to another. Until the reference views bring the full time line, it
// shows the passage's chapters and date and hands a released scrub's fraction (0..1 of its
// width) to `seek`; a tap on the label line opens "Meanwhile" when there is a passage.
class ChronologyRail : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kHeight = 51;

    explicit ChronologyRail(QWidget *parent = nullptr);

    void setPericope(const std::optional<Pericope> &pericope);
    const std::optional<Pericope> &pericope() const { return m_pericope; }
    // Receives the rail fraction where a scrub was released.
    std::function<void(double fraction)> seek;
    // Opens the "Meanwhile" sheet; empty without a passage.
    std::function<void()> open;

    QSize sizeHint() const override { return QSize(320, kHeight); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QRectF labelRect() const;

    std::optional<Pericope> m_pericope;
    std::optional<double> m_scrub;
    bool m_pressedOnLabel = false;
};
