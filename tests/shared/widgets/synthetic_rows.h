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

    double layout(double width) override { return m_heightForWidth ? m_heightForWidth(width) : m_height; }
    // Rows whose height follows the width they are laid out at.
    void setHeightForWidth(std::function<double(double)> heightForWidth) { m_heightForWidth = std::move(heightForWidth); }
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
        m_pressed = pressed;
        if (m_onPressed) {
            m_onPressed(m_index, pressed);
        }
    }
    // Rows that name what a press is on: "row <index>", found again at the row's middle.
    void setNamesPresses(bool names) { m_namesPresses = names; }
    QString pressIdentity() const override { return m_namesPresses && m_pressed ? QStringLiteral("row %1").arg(m_index) : QString(); }
    std::optional<QPointF> pressPointFor(const QString &identity) const override
    {
        if (!m_namesPresses || identity != QStringLiteral("row %1").arg(m_index)) {
            return std::nullopt;
        }
        return QPointF(10.0, 1.0);
    }

private:
    int m_index;
    double m_height;
    QList<RowAnchor> m_anchors;
    std::function<void(int)> m_onTap;
    std::function<void(int)> m_onLongPress;
    std::function<void(int, bool)> m_onPressed;
    std::function<double(double)> m_heightForWidth;
    bool m_pressed = false;
    bool m_namesPresses = false;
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
        auto row = std::make_unique<SyntheticRow>(index + indexOffset, heights[index], rowAnchors, onTap, onLongPress, onPressed);
        if (heightForWidth) {
            row->setHeightForWidth([this, index](double width) { return heightForWidth(index, width); });
        }
        row->setNamesPresses(namesPresses);
        return row;
    }
    int tailRows() const override { return tail; }
    double tailExtent() const override { return tailHeight; }

    std::vector<double> heights;
    std::map<int, RowAnchor> anchors;
    std::function<void(int)> onBuild;
    std::function<void(int)> onTap;
    std::function<void(int)> onLongPress;
    std::function<void(int, bool)> onPressed;
    // When set, row `index` laid out at `width` is this high (heights are then unused).
    std::function<double(int index, double width)> heightForWidth;
    // Rows name their presses, so that a row built again under one takes it wherever it is.
    bool namesPresses = false;
    int indexOffset = 0;
    int builds = 0;
    int tail = 0;
    double tailHeight = 0.0;
};
