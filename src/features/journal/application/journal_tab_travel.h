#pragma once

#include "utils/color.h"

#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <array>
#include <memory>
#include <optional>

class AnimationController;
class TickerProvider;

// The four tabs of a processed recording or video, in tab order, as the two-by-two grid
// shows them: Summary top left, Transcript top right, References bottom left, Quiz bottom
// right.
struct JournalTabInfo
{
    Color hue;
    // A Material Symbols name.
    QString icon;
    QString label;
};
const std::array<JournalTabInfo, 4> &journalTabTable();

// Which tab of four is current and how a change between tabs is under way: a jump asked
// for by a tap is animated here (the index changes at once, the value runs from the
// previous index to it), while a page view being dragged reports its continuous position
// through setOffsetValue. The grid reads value() on every tick and never stores it.
class JournalTabController : public QObject
{
    Q_OBJECT

public:
    static constexpr int kLength = 4;

    explicit JournalTabController(TickerProvider &ticker, QObject *parent = nullptr);
    ~JournalTabController() override;

    int index() const { return m_index; }
    int previousIndex() const { return m_previous; }
    // While a jump asked for with animateTo runs.
    bool indexIsChanging() const { return m_changing; }
    // The continuous tab position: the jump's or the drag's, else the index.
    double value() const;

    // A tap: the index becomes `index` at once and the value runs there.
    void animateTo(int index);
    // A page view's position while dragged or settling (0..3); once it rests on a whole
    // page that page becomes the index.
    void setOffsetValue(double value);

Q_SIGNALS:
    // The index changed.
    void indexChanged(int index);
    // The value moved (every frame of a jump or a drag).
    void ticked();

private:
    std::unique_ptr<AnimationController> m_animation;
    int m_index = 0;
    int m_previous = 0;
    bool m_changing = false;
    std::optional<double> m_dragValue;
};

// Where the thumb stands between two tabs: at `from` for t = 0, at `to` for t = 1.
struct JournalTabTravel
{
    int from = 0;
    double t = 0;
    int to = 0;

    bool operator==(const JournalTabTravel &) const = default;
};

// The travel for the controller's state: during a jump from the previous index straight to
// the index (t the share of the way, clamped); at rest or while dragged between the two
// tabs on either side of the value. The value is clamped to 0..3 first.
JournalTabTravel journalTabTravel(double value, int index, int previousIndex, bool indexIsChanging);
JournalTabTravel journalTabTravel(const JournalTabController &controller);

// The grid's cells for an available width: each (width − 6) / 2 wide and 44 high, rows 50
// apart, so the grid is 94 high.
struct JournalTabGridGeometry
{
    static constexpr double kCellHeight = 44;
    static constexpr double kGap = 6;
    static constexpr double kHeight = 94;

    double width = 0;

    double cellWidth() const { return (width - kGap) / 2; }
    QRectF cell(int index) const;
};

// What one frame of the grid draws: the thumb's place, size, scale and hue, and each
// tile's emphasis (how much of the thumb covers it).
struct JournalTabFrame
{
    QRectF thumb;
    double thumbScale = 1;
    Color hue;
    std::array<double, 4> emphasis = {};
};
JournalTabFrame journalTabFrame(const JournalTabTravel &travel, const JournalTabGridGeometry &geometry);

// A tile's label turns bold once more than half of the thumb covers it.
inline bool journalTabLabelIsBold(double emphasis)
{
    return emphasis > 0.5;
}

// The thumb's fill: the hue at 0.22 (dark palette) or 0.16 (light) over the palette's light
// surface colour.
Color journalTabThumbFill(Color hue, bool dark, Color lightSurface);
// The top of the thumb's vertical gradient: the fill moved 10 % toward white.
Color journalTabThumbGradientTop(Color fill);

// The content box every tile centres: the widest bold label rounded up, plus the badge's
// 28 and the gap's 9.
double journalTabContentWidth(double widestLabel);
