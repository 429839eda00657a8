#pragma once

#include "features/confessions/domain/confession_reader_page.h"

#include <QString>
#include <QWidget>

#include <array>
#include <functional>

class AnimationController;
class TickerProvider;

// One segment of a toggle pill.
struct ConfessionToggleSegment
{
    QString label;
    QString icon;
    // What assistive technology announces in place of the label; empty for the label.
    QString semanticLabel;
};

// A rounded pill of two segments: the current one filled with the primary colour and
// drawn in the ink legible on it, taking no taps; the other transparent and muted, a tap
// choosing it. Fill changes fade over 150 ms.
class ConfessionTogglePill : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kHeight = 36;

    ConfessionTogglePill(std::array<ConfessionToggleSegment, 2> segments, int current, std::function<void(int index)> onChoose,
        QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    int current() const { return m_current; }
    void setCurrent(int index);
    // The segment's box after the last resize.
    QRectF segmentRect(int index) const;
    const ConfessionToggleSegment &segment(int index) const { return m_segments[size_t(index)]; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    double segmentWidth(int index) const;
    QFont labelFont() const;

    std::array<ConfessionToggleSegment, 2> m_segments;
    int m_current;
    std::function<void(int)> m_onChoose;
    // 0: the first segment filled, 1: the second.
    AnimationController *m_fill;
};

// "Full Text" or "Sections".
class ConfessionViewToggle : public ConfessionTogglePill
{
    Q_OBJECT

public:
    ConfessionViewToggle(ConfessionViewMode mode, std::function<void(ConfessionViewMode)> onChanged, QWidget *parent = nullptr,
        TickerProvider *ticker = nullptr);
};

// "Original" or "Modern"; with the AI flag the modern segment carries a sparkle and is
// announced as "Modern English, rendered by AI".
class ConfessionModernToggle : public ConfessionTogglePill
{
    Q_OBJECT

public:
    ConfessionModernToggle(
        bool useModern, std::function<void(bool)> onChanged, bool aiRendered, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
};

// "Modern English rendered by AI. The original words are under Original."
QWidget *makeConfessionAiRenderingNote(QWidget *parent = nullptr);

// The caption over the heading of the summary row.
QWidget *makeConfessionReaderSectionSummary(const QString &caption, const QString &heading, QWidget *parent = nullptr);
