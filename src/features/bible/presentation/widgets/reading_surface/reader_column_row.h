#pragma once

#include "shared/widgets/reader_row.h"

// A row of the reading list: its content inside the list's side padding and, on the
// desktop shell, in a centred column of 92 % of that width, so lines stay a readable
// length on a wide window. The first and last rows also carry the list's top and bottom
// padding. Every row of the reader's lists derives from it.
class ReaderColumnRow : public ReaderRow
{
public:
    struct Frame
    {
        double left = 0.0;
        double right = 0.0;
        double top = 0.0;
        double bottom = 0.0;
        bool desktopColumn = false;
        // The reading text's size, which bounds the desktop column's measure.
        double textPx = 17.0;
        bool operator==(const Frame &) const = default;
    };

    explicit ReaderColumnRow(const Frame &frame);

    double layout(double width) final;
    void paint(QPainter &painter, const QRectF &rect) final;
    QList<RowAnchor> anchors() const final;
    std::optional<double> lineTopAt(double y) const final;
    bool hasActionAt(QPointF point) const final;
    void tap(QPointF point) final;
    void setPressed(bool pressed) final;
    bool hasLongPressAt(QPointF point) const final;
    void longPress(QPointF point) final;
    QString pressIdentity() const final { return contentPressIdentity(); }
    std::optional<QPointF> pressPointFor(const QString &identity) const final;
    QList<RowAccessibleNode> accessibleNodes() const final;

    // Where the content sits in row coordinates after the last layout.
    QRectF contentRect() const { return m_content; }

protected:
    virtual double layoutContent(double width) = 0;
    // The painter's origin is the content's top left.
    virtual void paintContent(QPainter &painter, double width) = 0;
    virtual QList<RowAnchor> contentAnchors() const { return {}; }
    // In content coordinates.
    virtual std::optional<double> contentLineTopAt(double) const { return std::nullopt; }
    virtual bool contentActionAt(QPointF) const { return false; }
    virtual void contentTap(QPointF) { }
    virtual void contentPressed(bool) { }
    // A long press is offered where this answers true (asked as the press starts, at its
    // point); contentLongPress then gets the held point.
    virtual bool contentLongPressAt(QPointF) const { return false; }
    virtual void contentLongPress(QPointF) { }
    // In content coordinates.
    virtual QString contentPressIdentity() const { return QString(); }
    virtual std::optional<QPointF> contentPressPointFor(const QString &) const { return std::nullopt; }
    // In content coordinates.
    virtual QList<RowAccessibleNode> contentAccessibleNodes() const { return {}; }

private:
    Frame m_frame;
    QRectF m_content;
};
