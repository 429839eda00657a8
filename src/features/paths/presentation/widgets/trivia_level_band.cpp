/*
 * Draws one level of a book as a band: a header bar above a coloured panel holding an optional
 * round picture and a path of chapter nodes joined by a trail. The band sorts its chapters, builds
 * the parts once, and places them again on every resize. Placement rules set the path's margins
 * and leads, and the path then works out node centres and gives the trail the same points in its
 * own layer's coordinates. Stacking order matters, as picture, path and header can overlap.
 */
#include "features/paths/presentation/widgets/trivia_level_band.h"

#include "features/paths/domain/trivia_map_geometry.h"
#include "features/paths/presentation/widgets/trivia_chapter_node.h"
#include "features/paths/presentation/widgets/trivia_trail_painters.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/feature_views/plates_views.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_layer.h"
#include "shared/widgets/painted_shadow.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/study_language_scope.h"
#include "shared/widgets/view_factory.h"
#include "theme/color_conversion.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <cmath>

namespace {

constexpr Color kLevelWhite = Color::argb(0xFFFFFFFF);
constexpr double kLevelHeaderInset = 20;
constexpr double kLevelArtSide = 20;
constexpr double kLevelArtBorder = 3;
// Room around the art's circle for its shadow (10 down, blur 24).
constexpr double kLevelArtShadowReach = 36;
constexpr double kLevelCreditGap = 8;

QFont levelTitleFont()
{
    return fontPx(15, QFont::Bold);
}

QFont levelRangeFont()
{
    return fontPx(13, QFont::Medium);
}

QFont levelNumberFont()
{
    return fontPx(13.5, QFont::DemiBold);
}

QFont levelCreditFont()
{
    return fontPx(10.5, QFont::DemiBold);
}

// The level's picture in its round frame with its credit under it. The widget reaches past
// the circle for the shadow; the circle stands at circleRect().
class TriviaLevelArtFace : public PaintedLayer
{
public:
    // Sizes the widget for circle, credit and shadow. At a diameter of 200 it is 272 wide, 36 more
    // on each side, so the shadow is not cut off at the widget's edge.
    TriviaLevelArtFace(const PlateEntry &plate, double diameter)
        : PaintedLayer(nullptr, QPainter::Antialiasing)
        , m_diameter(diameter)
        , m_credit(plate.credit())
    {
        const QFontMetricsF metrics(levelCreditFont());
        setFixedSize(int(std::ceil(diameter + 2 * kLevelArtShadowReach)),
            int(std::ceil(kLevelArtShadowReach + diameter + kLevelCreditGap + metrics.height() + kLevelArtShadowReach)));
        m_thumb = ViewFactory<PlateThumbView>::make(plate, QPointF(0, -0.6), new QWidget);
        // A plate that yields no view gets a plain widget, so the lines below and thumb() have
        // something to work with; the dark disc painted behind it then shows in its place.
        if (!m_thumb) {
            m_thumb = new QWidget;
        }
        m_thumb->setParent(this);
        // Mouse events fall through the picture to the face, so a tap on it counts as a tap on the
        // whole art.
        m_thumb->setAttribute(Qt::WA_TransparentForMouseEvents);
        const QRect circle = circleRect().toAlignedRect();
        m_thumb->setGeometry(circle);
        // A mask is in the widget's own coordinates, so the ellipse starts at 0, 0 and not at the
        // circle's place in the face.
        m_thumb->setMask(QRegion(QRect(QPoint(0, 0), circle.size()), QRegion::Ellipse));
        // Made after the picture and so stacked above it. It covers the whole face, which lets it
        // use circleRect() without converting coordinates.
        m_ring = new Ring(this);
        m_ring->setGeometry(rect());
    }

    QRectF circleRect() const { return QRectF(kLevelArtShadowReach, kLevelArtShadowReach, m_diameter, m_diameter); }
    QWidget *thumb() const { return m_thumb; }
    QString credit() const { return m_credit; }

protected:
    // This layer lies under the child widgets: the shadow and the dark disc come first, then the
    // picture and rim cover the disc. The credit sits below the circle, where no picture hides it.
    void paintLayer(QPainter &painter) override
    {
        paintBoxShadow(
            painter, circleRect(), m_diameter / 2, BoxShadowSpec{Color::argb(0xFF000000).withOpacity(0.35), QPointF(0, 10), 24, 0});
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(Color::argb(0xFF000000).withOpacity(0.25)));
        painter.drawEllipse(circleRect());
        const QFont font = levelCreditFont();
        const QFontMetricsF metrics(font);
        // Leaves 4 free on each side of the credit: under a circle of 200 it gets 192 and is
        // elided beyond that.
        const double width = std::max(1.0, m_diameter - 8);
        painter.setFont(font);
        painter.setPen(toQColor(kLevelWhite.withOpacity(0.78)));
        const QRectF line(circleRect().left() + 4, circleRect().bottom() + kLevelCreditGap, width, metrics.height());
        painter.drawText(line, Qt::AlignHCenter | Qt::AlignVCenter, metrics.elidedText(m_credit, Qt::ElideRight, width));
    }

private:
    // The white rim over the picture.
    class Ring : public PaintedLayer
    {
    public:
        explicit Ring(TriviaLevelArtFace *face)
            : PaintedLayer(face, QPainter::Antialiasing)
            , m_face(face)
        { }

    protected:
        void paintLayer(QPainter &painter) override
        {
            painter.setPen(QPen(toQColor(kLevelWhite.withOpacity(0.28)), kLevelArtBorder));
            painter.setBrush(Qt::NoBrush);
            // A pen draws centred on its path, so moving in by half of 3 keeps the rim's outer
            // edge on the circle, flush with the picture.
            const double half = kLevelArtBorder / 2;
            painter.drawEllipse(m_face->circleRect().adjusted(half, half, -half, -half));
        }

    private:
        TriviaLevelArtFace *m_face;
    };

    double m_diameter;
    QString m_credit;
    QWidget *m_thumb = nullptr;
    Ring *m_ring = nullptr;
};

} // namespace

// ---- TriviaLevelHeader ----

TriviaLevelHeader::TriviaLevelHeader(
    QList<int> chapters, int level, std::optional<QString> title, Color panel, bool isCurrentLevel, QWidget *parent)
    : QWidget(parent)
    , m_chapters(std::move(chapters))
    , m_level(level)
    , m_title(std::move(title))
    , m_panel(panel)
    , m_current(isCurrentLevel)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(int(kTriviaLevelHeaderHeight));
}

// A title of nothing but spaces counts as none and leaves text.title empty, which paintEvent uses
// to choose its layout. A real title is passed on as it is, untrimmed.
TriviaLevelHeader::TitleText TriviaLevelHeader::titleText() const
{
    TitleText text;
    text.range = triviaLevelRange(m_chapters, StudyLanguageScope::of(this));
    if (m_title && !m_title->trimmed().isEmpty()) {
        text.title = *m_title;
    }
    return text;
}

QString TriviaLevelHeader::levelText() const
{
    return triviaLevelNumberText(m_level, StudyLanguageScope::of(this));
}

Color TriviaLevelHeader::barColour() const
{
    return triviaLevelHeaderColour(m_panel, m_current);
}

QSize TriviaLevelHeader::sizeHint() const
{
    return QSize(360, int(kTriviaLevelHeaderHeight));
}

// The level number is measured and drawn first, at its full width, and title and range share what
// is left. So on a narrow band they are shortened and the number is not.
void TriviaLevelHeader::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(rect(), toQColor(barColour()));
    const QRectF content = QRectF(rect()).adjusted(kLevelHeaderInset, 0, -kLevelHeaderInset, 0);

    const QFont number = levelNumberFont();
    const QString level = levelText();
    const double numberWidth = QFontMetricsF(number).horizontalAdvance(level);
    painter.setFont(number);
    painter.setPen(toQColor(kLevelWhite));
    painter.drawText(QRectF(content.right() - numberWidth, 0, numberWidth, height()), Qt::AlignRight | Qt::AlignVCenter, level);

    // Title and range as one line, elided as one.
    const double free = std::max(1.0, content.width() - numberWidth - 12);
    const TitleText text = titleText();
    const QFont titleFont = levelTitleFont();
    const QFontMetricsF titleMetrics(titleFont);
    // Centres the title font's ascent and descent on the bar. With a height of 40, ascent 14 and
    // descent 4 the baseline is 20 + 5 = 25, and the text spans 11 to 29. The smaller range font
    // uses the same baseline, so both read as one line.
    const double baseline = height() / 2.0 + (titleMetrics.ascent() - titleMetrics.descent()) / 2;
    // Without a title the range takes its place, in the title's font and full white.
    if (text.title.isEmpty()) {
        painter.setFont(titleFont);
        painter.drawText(QPointF(content.left(), baseline), titleMetrics.elidedText(text.range, Qt::ElideRight, free));
        return;
    }
    const QString lead = text.title + QStringLiteral(" · ");
    const double leadWidth = titleMetrics.horizontalAdvance(lead);
    painter.setFont(titleFont);
    // When title and separator fill the room, the range is left out and the title is elided
    // without the separator, so no dot is left hanging at the end.
    if (leadWidth >= free) {
        painter.drawText(QPointF(content.left(), baseline), titleMetrics.elidedText(text.title, Qt::ElideRight, free));
        return;
    }
    painter.drawText(QPointF(content.left(), baseline), lead);
    const QFont rangeFont = levelRangeFont();
    painter.setFont(rangeFont);
    painter.setPen(toQColor(kLevelWhite.withOpacity(0.75)));
    // The check above means free - leadWidth is greater than zero here.
    painter.drawText(
        QPointF(content.left() + leadWidth, baseline), QFontMetricsF(rangeFont).elidedText(text.range, Qt::ElideRight, free - leadWidth));
}

// ---- TriviaLevelPath ----

TriviaLevelPath::TriviaLevelPath(Inputs inputs, QWidget *parent, TickerProvider *ticker)
    : TriviaNodeBox(parent)
    , m_inputs(std::move(inputs))
    , m_trail(new TriviaLevelTrailView(this))
{
    // Sorted before the nodes are made from the list, so the path runs in chapter order whatever
    // order the caller gave.
    std::sort(m_inputs.chapters.begin(), m_inputs.chapters.end());
    const double inset = topInset();
    // The leads reach up to 34 past the box; the nodes' effects about as far.
    m_margin = int(std::ceil(std::max({m_inputs.leadIn, m_inputs.leadOut, 34.0})));
    // onPlay is passed by address, and it has to be the member's: the constructor's own argument
    // has been moved from and is gone once construction ends.
    m_nodes = makeTriviaChapterNodes(m_inputs.chapters, m_inputs.bookId, m_inputs.store, m_inputs.currentChapter, m_inputs.tint,
        kTriviaLevelNodeSize, inset, &m_inputs.onPlay, m_margin, this, ticker);
}

double TriviaLevelPath::insetFor(const QList<int> &chapters, std::optional<int> currentChapter)
{
    return triviaLevelInsetFor(chapters, currentChapter);
}

// Recomputes everything that depends on the size: centres, trail layer, node places and the
// trail's painter. The nodes themselves are kept and only moved.
void TriviaLevelPath::setBox(const QRectF &box)
{
    const QPointF origin = takeBox(box);
    m_centres = triviaLevelPathCenters(int(m_nodes.size()), box.size(), m_inputs.mirrored, topInset());
    // The trail's layer runs from the lead-in's end to the lead-out's, so the leads end at
    // the panel's edges where the neighbouring bands' trails go on.
    const QRectF layer(origin.x(), origin.y() - m_inputs.leadIn, box.width(), box.height() + m_inputs.leadIn + m_inputs.leadOut);
    m_trail->setGeometry(layer.toAlignedRect());
    QList<QPointF> shown;
    QList<bool> done;
    placeNodes(origin, shown, done);
    QList<TriviaTrailPoint> points;
    for (const QPointF &centre : std::as_const(shown)) {
        // Subtracts the trail's real geometry, which was rounded to whole pixels, and not the
        // fractional layer; otherwise the trail could sit up to a pixel off the nodes.
        const QPointF inLayer = centre - QPointF(m_trail->geometry().topLeft());
        points.append(TriviaTrailPoint{inLayer.x(), inLayer.y()});
    }
    // Keeps the trail beneath its sibling nodes, so it runs behind them.
    m_trail->lower();
    m_trail->setPainter(TriviaLevelTrailPainter(points, done, kTriviaLevelNodeSize / 2, m_inputs.leadIn, m_inputs.leadOut));
}

// ---- TriviaLevelBand ----

TriviaLevelBand::TriviaLevelBand(Inputs inputs, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
    , m_colours(TriviaBookColours::forBook(m_inputs.number))
{
    // Done first because the header, the placement rules and the path are all given this list.
    std::sort(m_inputs.chapters.begin(), m_inputs.chapters.end());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_header = new TriviaLevelHeader(m_inputs.chapters, m_inputs.level, m_inputs.title, m_colours.panel, m_inputs.isCurrentLevel, this);
    if (m_inputs.plate) {
        auto *face = new TriviaLevelArtFace(*m_inputs.plate, artDiameter());
        PressBounce::Options options;
        options.pressedScale = 0.94;
        options.hoverScale = 1.03;
        options.haptics = false;
        auto *bounce = new PressBounce(face, m_inputs.onPlateTap, options, this, ticker);
        // The wrapper takes the face's fixed size, so resizeEvent only has to move it.
        bounce->setFixedSize(face->size());
        m_art = bounce;
    }
    // The path gets its current chapter from the placement, not straight from the inputs.
    // resizeEvent asks for the placement with the same inputs, so the leads set here fit the
    // margins used there.
    const TriviaLevelPlacement place = placement();
    TriviaLevelPath::Inputs path;
    path.chapters = m_inputs.chapters;
    path.bookId = m_inputs.bookId;
    path.tint = m_colours.tint;
    path.store = m_inputs.store;
    path.currentChapter = place.currentChapter;
    path.onPlay = m_inputs.onPlay;
    path.mirrored = place.mirrored;
    path.leadIn = place.leadIn;
    path.leadOut = place.leadOut;
    m_path = new TriviaLevelPath(std::move(path), this, ticker);
    // Gives the band its full height at once, before any parent has laid it out.
    resize(sizeHint());
}

// A caller can set its own height, as the two-page grid does by passing its panel height to the
// builder.
double TriviaLevelBand::panelHeight() const
{
    return m_inputs.height.value_or(kTriviaLevelPanelHeight);
}

TriviaLevelPlacement TriviaLevelBand::placement() const
{
    return triviaLevelPlacement(
        m_inputs.level, m_inputs.chapters, m_inputs.isCurrentLevel, m_inputs.currentChapter, m_inputs.connected, m_inputs.hasNext);
}

QRectF TriviaLevelBand::panelRect() const
{
    return QRectF(0, kTriviaLevelHeaderHeight, width(), panelHeight());
}

QSize TriviaLevelBand::sizeHint() const
{
    return QSize(360, int(std::ceil(kTriviaLevelHeaderHeight + panelHeight())));
}

QSize TriviaLevelBand::minimumSizeHint() const
{
    return QSize(240, sizeHint().height());
}

// The header spans the top, the art goes by its circle, and the path fills the panel less the
// placement's margins. Nothing else lays the children out, so a part added to the band needs its
// place here.
void TriviaLevelBand::resizeEvent(QResizeEvent *)
{
    m_header->setGeometry(0, 0, width(), int(kTriviaLevelHeaderHeight));
    const QRectF panel = panelRect();
    if (m_art) {
        const double d = artDiameter();
        const double left = triviaLevelArtLeft(m_inputs.level, panel.width(), d);
        // The art's widget begins 36 left of and above its circle. To put the circle at x 40, the
        // widget moves to 4.
        m_art->move(int(std::round(left - kLevelArtShadowReach)), int(std::round(panel.top() + kTriviaLevelArtTop - kLevelArtShadowReach)));
    }
    const TriviaLevelPlacement place = placement();
    // The sides are margins: a panel 360 wide with 20 on each side leaves 320. On a tiny panel the
    // size stops at 0 instead of turning negative.
    m_path->setBox(QRectF(panel.left() + place.left, panel.top() + place.top, std::max(0.0, panel.width() - place.left - place.right),
        std::max(0.0, panel.height() - place.top - place.bottom)));
    // Raised in this order the path lies over the picture, and the header over both, so a trail
    // reaching up past the panel's top goes under the bar.
    m_path->raise();
    m_header->raise();
}

// Fills just the panel; the strip above it is painted by the header.
void TriviaLevelBand::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(panelRect(), toQColor(m_colours.panel));
}
