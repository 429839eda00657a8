#pragma once

// Painted rows of given heights for scroll view tests: each paints a band whose colour
// follows its list and index, so grabs show whether rows moved.

#include "shared/widgets/reader_row.h"

#include <QColor>
#include <QPainter>

#include <functional>
#include <map>
#include <random>
#include <vector>

class SyntheticRow : public ReaderRow
{
public:
    SyntheticRow(int index, double height, QList<RowAnchor> anchors, std::function<void(int)> onTap,
        std::function<void(int)> onLongPress = {}, std::function<void(int, bool)> onPressed = {})
        : m_index(index)
        , m_height(height)
        , m_anchors(std::move(anchors))
        , m_onTap(std::move(onTap))
        , m_onLongPress(std::move(onLongPress))
        , m_onPressed(std::move(onPressed))
    { }

    double layout(double) override { return m_height; }
    void paint(QPainter &painter, const QRectF &rect) override
    {
        painter.fillRect(rect, QColor::fromHsv((m_index * 37) % 360, 90, 230));
        painter.fillRect(QRectF(rect.left(), rect.top(), rect.width() * ((m_index % 10) + 1) / 11.0, 2.0), Qt::black);
    }
    QList<RowAnchor> anchors() const override { return m_anchors; }
    bool hasActionAt(QPointF) const override { return bool(m_onTap); }
    void tap(QPointF) override { m_onTap(m_index); }
    bool hasLongPressAt(QPointF) const override { return bool(m_onLongPress); }
    void longPress(QPointF) override { m_onLongPress(m_index); }
    void setPressed(bool pressed) override
    {
        if (m_onPressed) {
            m_onPressed(m_index, pressed);
        }
    }

private:
    int m_index;
    double m_height;
    QList<RowAnchor> m_anchors;
    std::function<void(int)> m_onTap;
    std::function<void(int)> m_onLongPress;
    std::function<void(int, bool)> m_onPressed;
};

class SyntheticSource : public ReaderRowSource
{
public:
    explicit SyntheticSource(std::vector<double> heights = {})
        : heights(std::move(heights))
    { }

    static SyntheticSource uniform(int count, double height) { return SyntheticSource(std::vector<double>(count, height)); }
    static std::vector<double> randomHeights(int count, unsigned seed, double low = 20, double high = 180)
    {
        std::mt19937 random(seed);
        std::uniform_real_distribution<double> pick(low, high);
        std::vector<double> list(count);
        for (double &h : list) {
            h = pick(random);
        }
        return list;
    }

    int rowCount() const override { return int(heights.size()); }
    std::unique_ptr<ReaderRow> buildRow(int index) override
    {
        ++builds;
        if (onBuild) {
            onBuild(index);
        }
        QList<RowAnchor> rowAnchors;
        if (auto it = anchors.find(index); it != anchors.end()) {
            rowAnchors.append(it->second);
        }
        return std::make_unique<SyntheticRow>(index + indexOffset, heights[index], rowAnchors, onTap, onLongPress, onPressed);
    }
    int tailRows() const override { return tail; }
    double tailExtent() const override { return tailHeight; }

    std::vector<double> heights;
    std::map<int, RowAnchor> anchors;
    std::function<void(int)> onBuild;
    std::function<void(int)> onTap;
    std::function<void(int)> onLongPress;
    std::function<void(int, bool)> onPressed;
    int indexOffset = 0;
    int builds = 0;
    int tail = 0;
    double tailHeight = 0.0;
};
