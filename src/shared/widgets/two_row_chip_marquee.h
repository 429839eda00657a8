#pragma once

#include "shared/widgets/open_hint_chip.h"
#include "shared/widgets/picture_cache.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <chrono>
#include <vector>

class AnimationController;
class TickerProvider;

// One endless row of the marquee: copies of the chip strip laid end to end, gliding one
// copy per cycle at 22 px a second (rightward for the first row, leftward for the
// second). The strip is measured after the first frame and again only when the number of
// chips changes; until then it stands still with two copies. The chips stay real widgets
// moved with the strip (taps and screen readers reach the one under the pointer), but a
// frame of the drift copies one cached picture of the run per copy instead of painting
// every chip again; a chip paints itself only while hovered or pressed.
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

    // Paints of the chips themselves so far (for the benchmark of the drift).
    int chipPaints() const { return m_chipPaints; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // What the run's picture shows: the chips' labels and colours, and the text colour.
    struct RunLook
    {
        QStringList labels;
        QList<quint32> colors;
        quint32 text = 0;
        bool operator==(const RunLook &) const = default;
    };

    RunLook runLook() const;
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
    PicturesForLook<RunLook> m_run;
    int m_chipPaints = 0;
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
