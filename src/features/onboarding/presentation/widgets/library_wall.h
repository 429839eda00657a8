#pragma once

#include "features/onboarding/domain/library_wall_content.h"

#include <QImage>
#include <QWidget>

#include <chrono>
#include <memory>

class Ticker;
class TickerProvider;

// The rounded tile under the wall's cards: the fill, a 1 px border in the line colour and
// the corner radius.
void wallTile(QPainter &painter, const QRectF &box, double radius, unsigned fill = 0x12FFECD6, unsigned line = 0x24FFECD6);

// The creeds' names: Cardo at 13.5 px (the reading font's colour is the chip's).
QFont _creedStyle();
// The words: Cardo at 17 px, falling back to Noto Serif Hebrew.
QFont _wordStyle();

// The warm monochrome of the wall: L = 0.2126 R + 0.7152 G + 0.0722 B, out (L, 0.85 L,
// 0.68 L), alpha kept. Works on a premultiplied image in place.
void applyWarmMonochrome(QImage &image);

// One row of the wall: its cards drawn once, through the warm tint, into a strip one period
// long (the distinct items, each followed by 10 px), then only shifted by its offset.
class _WallRow
{
public:
    static constexpr double kItemGap = 10;

    _WallRow(WallRowSpec spec, int index, double devicePixelRatio);

    const WallRowSpec &spec() const { return m_spec; }
    double offset() const { return m_offset; }
    void setOffset(double offset) { m_offset = offset; }
    double period() const { return m_period; }
    // The item widths, in order.
    const QList<double> &itemWidths() const { return m_widths; }
    const QImage &strip() const { return m_strip; }

    // The row's left edge on screen of the strip copy that holds item 0's start, within
    // one period: moving left for an ordinary row, right from the right edge when reversed.
    double stripOrigin(double width) const;
    void paint(QPainter &painter, double top, double width) const;

private:
    WallRowSpec m_spec;
    double m_offset;
    double m_period = 0;
    QList<double> m_widths;
    QImage m_strip;
};

// The drifting backdrop of the starter library's download: six rows of small cards (what
// the app offers, some of its authors, creeds, hymns, source-language words) in a warm
// monochrome, alternate rows drifting the other way, faded at the top and bottom. One
// ticker moves every row; with animations off they stand still and resume from there. It
// takes no input and has no accessible content; opacity 0 paints nothing.
class LibraryWall : public QWidget
{
    Q_OBJECT

public:
    explicit LibraryWall(double opacity = 0.14, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);
    ~LibraryWall() override;

    double opacity() const { return m_opacity; }
    void setOpacity(double opacity);

    const QList<_WallRow> &rows() const { return m_rows; }
    bool drifting() const;

    // The top of the wall's 478 px in an area of that height: centred, cut equally.
    static double wallTop(double areaHeight);

    // The wall as drawn now into an image of `size` (tests and benchmarks).
    QImage renderWall(QSize size);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void ensureRows();
    void syncMotion();
    void tick(std::chrono::microseconds elapsed);
    void paintWall(QPainter &painter, QSize size);

    double m_opacity;
    QList<_WallRow> m_rows;
    double m_rowsRatio = 0;
    std::unique_ptr<Ticker> m_ticker;
    std::chrono::microseconds m_lastTick{0};
    QImage m_frame;
};
