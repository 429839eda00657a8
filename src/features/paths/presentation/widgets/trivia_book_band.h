#pragma once

#include "features/paths/domain/trivia_map_rules.h"
#include "features/paths/domain/trivia_progress.h"
#include "features/paths/presentation/widgets/trivia_chapter_node.h"
#include "models/plate_entry.h"
#include "services/bible_canon.h"
#include "shared/widgets/press_bounce.h"

#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <functional>
#include <optional>

class StainedGlassBand;
class TickerProvider;
class TransformEffect;
template<typename Painter>
class TriviaTrailLayer;
class TriviaTrailPainter;

// Taps that open a page hand on the tapped view's rectangle (none while not laid out).
using TriviaOpenAction = std::function<void(std::optional<QRectF> origin)>;
using TriviaPlayAction = std::function<void(int chapter, std::optional<QRectF> origin)>;

// What a trail of chapter nodes shows: its chapters in order, the book they belong to and
// its tint, the progress store's chapter results, the current chapter and a node's play.
struct TriviaTrailInputs
{
    QList<int> chapters;
    QString bookId;
    Color tint;
    // The progress store's chapter results.
    TriviaChapterMap store;
    std::optional<int> currentChapter;
    TriviaPlayAction onPlay;
};

// What a book's band and its journey hero both start from: the book and its place in the
// canon, its trivia chapters with their results, the current chapter and the two taps.
struct TriviaBookInputs
{
    CanonBook book;
    int number = 1;
    // The book's trivia chapters, ascending; empty when it has none yet.
    QList<int> chapters;
    TriviaChapterMap store;
    // The first chapter without a finished run; none when all are finished.
    std::optional<int> currentChapter;
    TriviaOpenAction onOpen;
    TriviaPlayAction onPlay;
};

// A book band's picture: the plate cropped to cover its box from the top centre, melting
// into `fadeColor` toward the right, its maker and date along the bottom. A tap calls
// `onTap`. Without an installed picture the box stays empty.
class TriviaBandPlate : public PressableBase
{
    Q_OBJECT

public:
    TriviaBandPlate(PlateEntry plate, Color fadeColor, std::function<void()> onTap, QWidget *parent = nullptr);

    const PlateEntry &plate() const { return m_plate; }
    QString creditText() const;
    QWidget *thumb() const { return m_thumb; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    PlateEntry m_plate;
    Color m_fade;
    QWidget *m_thumb;
    QWidget *m_overlay;
};

// A book's preview on a small serpentine trail: its nodes 44 across, finished ones green
// and joined by green lines, the current chapter (given only for the current book) white.
// The box the nodes stand in is (rows − 1) × 66 + 64 high; the widget is that box grown by
// boxMargin() on every side so the nodes' effects are not cut. Place it with setBox().
class TriviaChapterPath : public TriviaNodeBox
{
    Q_OBJECT

public:
    using Inputs = TriviaTrailInputs;

    explicit TriviaChapterPath(Inputs inputs, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    const Inputs &inputs() const { return m_inputs; }
    // The box's height for the chapters shown.
    double boxHeight() const;
    // Lays the nodes out for `box` (in the parent's coordinates).
    void setBox(const QRectF &box);
    TriviaTrailLayer<TriviaTrailPainter> *trail() const { return m_trail; }

private:
    Inputs m_inputs;
    TriviaTrailLayer<TriviaTrailPainter> *m_trail;
};

// One book of the hub's journey map: a dark panel in the book's tint, clipped to rounded
// corners, with a header (number, name, progress, and the way into the book's journey
// once it has trivia) over a 150-pixel body of its picture beside a four-chapter preview.
// The current book is outlined and lifted in its tint.
class TriviaBookBand : public QWidget
{
    Q_OBJECT

public:
    struct Inputs : TriviaBookInputs
    {
        bool isCurrent = false;
        std::optional<PlateEntry> plate;
    };

    static constexpr double kBodyHeight = 150;
    static constexpr double kRadius = 16;

    explicit TriviaBookBand(Inputs inputs, QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    const Inputs &inputs() const { return m_inputs; }
    // The chapters the band previews.
    static QList<int> preview(const QList<int> &chapters, std::optional<int> currentChapter);
    QList<int> preview() const { return preview(m_inputs.chapters, m_inputs.currentChapter); }

    TriviaBookColours tint() const { return m_colours; }
    int completed() const;
    TriviaBookStatus status() const;
    QString kickerText() const;
    QString nameText() const;

    PressBounce *header() const { return m_header; }
    QWidget *body() const { return m_body; }
    TriviaBandPlate *plate() const { return m_plate; }
    TriviaChapterPath *chapterPath() const { return m_path; }

    static double headerHeight();
    // Draws the body glass of book `number` for a band `width` wide into the cache of the
    // books drawn lately, so that the band made later paints at once.
    static void drawGlassAhead(int number, double width, qreal ratio);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void openFromBand();
    QRectF pathArea() const;

    Inputs m_inputs;
    TriviaBookColours m_colours;
    PressBounce *m_header;
    QWidget *m_body = nullptr;
    TriviaBandPlate *m_plate = nullptr;
    TriviaChapterPath *m_path = nullptr;
    QWidget *m_outline = nullptr;
    TransformEffect *m_shadow = nullptr;
    // The body's stained glass, kept by the band (and by a small cache of the books drawn
    // lately): rendering one again costs a scroll frame.
    QPixmap m_glass;
};
