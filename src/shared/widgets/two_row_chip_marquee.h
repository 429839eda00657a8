#pragma once

#include "shared/widgets/open_hint_chip.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <vector>

class AnimationController;
class TickerProvider;

// One endless row of the marquee: copies of the chip strip laid end to end, gliding one
// copy per cycle at 22 px a second (rightward for the first row, leftward for the
// second). The strip is measured after the first frame and again only when the number of
// chips changes; until then it stands still with two copies.
class MarqueeRow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kHeight = 38;

    MarqueeRow(std::vector<MarqueeChip> chips, bool rightward, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~MarqueeRow() override;

    void setChips(std::vector<MarqueeChip> chips);
    int chipCount() const { return int(m_chips.size()); }
    // The measured width of one copy (0 before measuring).
    double copyWidth() const { return m_copyWidth; }
    int copies() const { return int(m_copies.size()); }
    double shift() const;
    std::chrono::milliseconds cycle() const;
    bool gliding() const;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    void rebuildStrip();
    void measureAfterFrame();
    void measure();
    void place();
    void sync();

    std::vector<MarqueeChip> m_chips;
    bool m_rightward;
    AnimationController *m_controller;
    QWidget *m_strip;
    QList<QPointer<QWidget>> m_copies;
    double m_copyWidth = 0;
};

// A set of tappable chips as two rows gliding in opposite directions: chips at even
// positions in the first row, odd ones in the second (8 below), which is left out when
// it would be empty.
class TwoRowChipMarquee : public QWidget
{
    Q_OBJECT

public:
    explicit TwoRowChipMarquee(std::vector<MarqueeChip> chips, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    void setChips(std::vector<MarqueeChip> chips);
    MarqueeRow *firstRow() const { return m_first; }
    // Null while the second row would be empty.
    MarqueeRow *secondRow() const { return m_second->isHidden() ? nullptr : m_second; }

private:
    MarqueeRow *m_first;
    MarqueeRow *m_second;
};
