#pragma once

#include "services/hymns/hymn_score_map.h"
#include "shared/widgets/picture_cache.h"

#include <QColor>
#include <QRectF>
#include <QString>

#include <memory>
#include <optional>

class QPainter;

// What the pictures of the sounding bar's column depend on: while the bar holds, its shadow
// and edge stay the same, and once its flash has died down so does all of it, so most
// frames of a bar copy the column.
struct HymnScoreColumnLook
{
    QRectF column;
    QColor accent;
    double ratio = 1;

    bool operator==(const HymnScoreColumnLook &) const = default;
};
// What the cursor view keeps across frames: the column's picture and the needle's.
struct HymnScoreCursorPictures
{
    PicturesForLook<HymnScoreColumnLook> column;
    SlidingMarkPictures<QColor> needle;
};

// One frame of what the score view draws over the engraved page, in the page's pixels
// (score units × `scale`): the highlighted stanza's lyric rows and their verse numbers,
// or masks over every lyric row while lyrics are hidden; then the cursor: a glowing
// column over the chord that sounds (flashing as it starts), its sounding note heads
// lit, and a gold needle that travels to the next column with a diamond on the top note.
// Made anew for every frame; cheap to make and compare.
class HymnScoreCursorPainter
{
public:
    static inline const QColor kNeedleGold = QColor(0xE8, 0xB8, 0x4B);

    struct Inputs
    {
        std::optional<CursorBar> bar;
        std::shared_ptr<const HymnScoreMap> map;
        int verse = 0;
        double scale = 1;
        QColor accent;
        QColor needleColor = kNeedleGold;
        // The accent unless given.
        std::optional<QColor> diamondColor;
        bool maskLyrics = false;
        QColor maskColor;
        bool reduceMotion = false;
        QString fontFamily;
        // Kept by the view across frames; none paints the column afresh.
        HymnScoreCursorPictures *pictures = nullptr;
    };

    explicit HymnScoreCursorPainter(Inputs inputs);

    const Inputs &inputs() const { return m_inputs; }
    QColor diamondColor() const { return m_inputs.diamondColor.value_or(m_inputs.accent); }

    // Draws the frame; marks wholly outside `exposed` (when given) are not drawn.
    void paint(QPainter &painter, const QRectF &exposed = QRectF()) const;
    // Whether this frame differs from `previous` in what it draws: the bar's place,
    // width, progress and needle, the stanza, scale, colours, masking and motion.
    bool shouldRepaint(const HymnScoreCursorPainter &previous) const;
    // Where the cursor's marks (column with its glow and shadow, heads, needle, diamond)
    // can reach; empty without a bar.
    QRectF cursorBounds() const;

private:
    void paintVerseNumbers(QPainter &painter, const QRectF &exposed) const;
    void paintColumn(QPainter &painter, const QRectF &column, double pulse) const;
    void paintColumnShadow(QPainter &painter, const QRectF &column) const;
    // The glow and the body, which follow the flash.
    void paintColumnBody(QPainter &painter, const QRectF &column, double pulse) const;
    void paintColumnEdge(QPainter &painter, const QRectF &column) const;
    void paintLitHeads(QPainter &painter, const CursorBar &bar, double pulse) const;
    void paintNeedle(QPainter &painter, const CursorBar &bar) const;
    void paintNeedleLine(QPainter &painter, QPointF top, double length) const;
    void paintDiamond(QPainter &painter, QPointF centre, double halfDiagonal) const;

    Inputs m_inputs;
};
