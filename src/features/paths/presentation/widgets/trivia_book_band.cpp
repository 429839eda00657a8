/*
 * Draws one book of the trivia map as a band: a pressable header and, when the book has chapters,
 * a body with stained glass, an optional plate picture and a trail of chapter nodes. The children
 * are built once from the inputs; resizeEvent() lays them out and paintEvent() draws the panel and
 * glass beneath them. The header asks the band for its status and texts at each paint and keeps no
 * copies. Header and plate both open the book through openFromBand(). The glass comes from one
 * cache shared by the bands, which drawGlassAhead() can fill early.
 */
#include "features/paths/presentation/widgets/trivia_book_band.h"

#include "features/paths/domain/trivia_map_geometry.h"
#include "features/paths/domain/trivia_node_state.h"
#include "features/paths/presentation/widgets/path_list_views.h"
#include "features/paths/presentation/widgets/trivia_chapter_node.h"
#include "features/paths/presentation/widgets/trivia_trail_painters.h"
#include "shared/state/card_decoration.h"
#include "shared/state/stained_glass_pattern.h"
#include "shared/widgets/feature_views/plates_views.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_layer.h"
#include "shared/widgets/painted_shadow.h"
#include "shared/widgets/shell_window.h"
#include "shared/widgets/stained_glass_band.h"
#include "shared/widgets/study_language_scope.h"
#include "shared/widgets/transform_effect.h"
#include "shared/widgets/view_factory.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

constexpr Color kBookBandWhite = Color::argb(0xFFFFFFFF);
constexpr double kBookHeaderLeft = 14;
constexpr double kBookHeaderPad = 10;
constexpr double kBookNameGap = 2;
constexpr double kBookStatusGap = 8;
constexpr double kBookIcon = 22;
constexpr double kBookPathInset = 14;
// Plate and path split the body's width in 20 shares, 11 to 9; without a plate the path has it
// all.
constexpr int kBookPlateShares = 11;
constexpr int kBookPathShares = 9;

QFont bookNameFont()
{
    return fontPx(16, QFont::ExtraBold);
}

QFont bookStatusFont()
{
    return fontPx(12.5);
}

QFont plateCreditFont()
{
    return fontPx(10.5, QFont::DemiBold);
}

// 16 × 1.2 is 19.2, rounded up to 20 so that the name is not clipped.
double bookNameLineHeight()
{
    return std::ceil(16 * 1.2);
}

// A body's stained glass: the pattern of a 360 square scaled to cover the body, drawn for
// the body's size so only the strip it shows is filled and it stays sharp at any width.
QPixmap renderBandGlass(int number, Color tint, QSizeF body, qreal ratio)
{
    // The longer side sets the scale, so the square covers the body. For a body of 800 × 200 the
    // side is 800 and the shift below is -300, which shows the middle strip of the pattern.
    const double side = std::max(body.width(), body.height());
    const QSize pixels = (body * ratio).toSize();
    QImage strip(pixels, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    QPainter glass(&strip);
    glass.setRenderHint(QPainter::Antialiasing);
    // The order matters: device pixels first, then the shift in the body's own units, then the
    // pattern's scale. Shifting after the last scale would multiply the shift too.
    glass.scale(ratio, ratio);
    glass.translate(0, (body.height() - side) / 2);
    glass.scale(side / 360.0, side / 360.0);
    // The pattern's number depends on the book alone (book 3 gives 26), not on the size or the
    // ratio.
    paintStainedGlass(glass, QSizeF(360, 360), number * 5 + 11, stainedGlassTintPalette(tint));
    // The painter has to let go of the image before it is moved into the pixmap.
    glass.end();
    // Set only after painting: a painter on an image that already has a ratio applies it itself,
    // and the scale above would count twice.
    strip.setDevicePixelRatio(ratio);
    return QPixmap::fromImage(std::move(strip));
}

// The bodies' glass of the books drawn lately, so that the hub built again after a round
// (on every progress change) does not draw each band's glass anew. Bounded by bytes: the
// shared pixmap cache is too small for a map of every book and a wide window.
class BandGlassCache
{
public:
    static constexpr qint64 kBudgetBytes = 16 * 1024 * 1024;

    QPixmap get(int number, Color tint, QSizeF body, qreal ratio)
    {
        // Everything that changes the picture is in the key. Sizes are kept to one decimal and the
        // ratio to two, so smaller differences share an entry.
        const QString key = QStringLiteral("%1:%2:%3x%4@%5")
                                .arg(number)
                                .arg(tint.toArgb(), 8, 16, QLatin1Char('0'))
                                .arg(body.width(), 0, 'f', 1)
                                .arg(body.height(), 0, 'f', 1)
                                .arg(ratio, 0, 'f', 2);
        for (qsizetype i = 0; i < m_entries.size(); ++i) {
            if (m_entries.at(i).first == key) {
                // A hit moves to the front, which keeps the list ordered from latest to oldest
                // use.
                m_entries.move(i, 0);
                return m_entries.first().second;
            }
        }
        QPixmap glass = renderBandGlass(number, tint, body, ratio);
        m_entries.prepend({key, glass});
        m_bytes += bytesOf(glass);
        // The entries unused for longest go first, but the newest stays even when it alone exceeds
        // the budget. Pixmaps of 1600 × 400 take 2,560,000 bytes each: six fit in the 16,777,216,
        // and a seventh pushes out the last.
        while (m_bytes > kBudgetBytes && m_entries.size() > 1) {
            m_bytes -= bytesOf(m_entries.last().second);
            m_entries.removeLast();
        }
        return glass;
    }

private:
    // Counts 4 bytes for each device pixel; widening before the product keeps large sizes from
    // overflowing an int.
    static qint64 bytesOf(const QPixmap &pixmap) { return qint64(pixmap.width()) * pixmap.height() * 4; }

    QList<std::pair<QString, QPixmap>> m_entries;
    qint64 m_bytes = 0;
};

BandGlassCache &bandGlassCache()
{
    // Made on first use and kept for the whole process, so a band built again finds the glass of
    // the one it replaces.
    static BandGlassCache cache;
    return cache;
}

// The band's header: kicker and name, then the status and the chevron.
class TriviaBookHeaderFace : public PaintedLayer
{
public:
    explicit TriviaBookHeaderFace(const TriviaBookBand *band)
        : m_band(band)
    { }

protected:
    void paintLayer(QPainter &painter) override
    {
        const TriviaBookStatus status = m_band->status();
        const QRectF content = QRectF(rect()).adjusted(kBookHeaderLeft, kBookHeaderPad, -kBookHeaderPad, -kBookHeaderPad);
        // `right` moves left as each item takes its place, and the name gets the rest. In a face
        // 360 wide it starts at 350; a chevron and a check bring it to 306, the gap to 298, and
        // from the left edge at 14 the text has 284.
        double right = content.right();
        const QColor soft = toQColor(kBookBandWhite.withOpacity(0.82));
        if (status.tappable) {
            const QRectF chevron(right - kBookIcon, content.center().y() - kBookIcon / 2, kBookIcon, kBookIcon);
            MaterialIcons::paint(painter, chevron, QStringLiteral("chevron_right"), soft, kBookIcon);
            right = chevron.left();
        }
        // A walked book shows the check in place of its status text.
        if (status.kind == TriviaBookStatus::Kind::walked) {
            const QRectF check(right - kBookIcon, content.center().y() - kBookIcon / 2, kBookIcon, kBookIcon);
            MaterialIcons::paint(painter, check, QStringLiteral("check_circle"), toQColor(kTriviaDoneGreen), kBookIcon);
            right = check.left();
        } else {
            const QFontMetricsF metrics(bookStatusFont());
            const double width = metrics.horizontalAdvance(status.text);
            painter.setFont(bookStatusFont());
            painter.setPen(soft);
            painter.drawText(QRectF(right - width, content.top(), width, content.height()), Qt::AlignRight | Qt::AlignVCenter, status.text);
            right -= width;
        }
        // At least 1 px, so a very narrow band still gives the text a positive width.
        const double textWidth = std::max(1.0, right - kBookStatusGap - content.left());
        PathsKicker::paint(painter, content.topLeft(), textWidth, m_band->kickerText(), m_band->tint().accent);
        const QFont name = bookNameFont();
        painter.setFont(name);
        painter.setPen(toQColor(kBookBandWhite));
        const QRectF nameBox(content.left(), content.top() + PathsKicker::height() + kBookNameGap, textWidth, bookNameLineHeight());
        painter.drawText(
            nameBox, Qt::AlignLeft | Qt::AlignVCenter, QFontMetricsF(name).elidedText(m_band->nameText(), Qt::ElideRight, textWidth));
    }

private:
    const TriviaBookBand *m_band;
};

// The plate's fade toward the panel and its credit line, over the picture.
class TriviaPlateOverlay : public PaintedLayer
{
public:
    TriviaPlateOverlay(Color fade, QString credit, QWidget *parent)
        : PaintedLayer(parent, QPainter::TextAntialiasing)
        , m_fade(fade)
        , m_credit(std::move(credit))
    { }

protected:
    void paintLayer(QPainter &painter) override
    {
        QLinearGradient fade(QPointF(0, 0), QPointF(width(), 0));
        fade.setColorAt(0, toQColor(m_fade.withOpacity(0)));
        // Clear up to 45 % of the width, then growing to the solid panel colour at the right edge,
        // where the picture runs into the path's side of the body.
        fade.setColorAt(0.45, toQColor(m_fade.withOpacity(0)));
        fade.setColorAt(1, toQColor(m_fade));
        painter.fillRect(rect(), fade);
        const QFont font = plateCreditFont();
        const QFontMetricsF metrics(font);
        // Leaves 10 px on both sides; a longer credit is cut with an ellipsis.
        const double width = std::max(1.0, double(this->width()) - 20);
        painter.setFont(font);
        painter.setPen(toQColor(kBookBandWhite.withOpacity(0.8)));
        const QRectF line(10, height() - 8 - metrics.height(), width, metrics.height());
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, metrics.elidedText(m_credit, Qt::ElideRight, width));
    }

private:
    Color m_fade;
    QString m_credit;
};

// The band's outline, drawn over its picture and nodes.
class TriviaBandOutline : public PaintedLayer
{
public:
    TriviaBandOutline(Color colour, double width, QWidget *parent)
        : PaintedLayer(parent, QPainter::Antialiasing)
        , m_colour(colour)
        , m_width(width)
    { }

protected:
    void paintLayer(QPainter &painter) override
    {
        painter.setPen(QPen(toQColor(m_colour), m_width));
        painter.setBrush(Qt::NoBrush);
        // Box and radius both shrink by half the pen, so the stroke stays inside the band and its
        // outer edge keeps the band's corner radius.
        const double half = m_width / 2;
        painter.drawRoundedRect(
            QRectF(rect()).adjusted(half, half, -half, -half), TriviaBookBand::kRadius - half, TriviaBookBand::kRadius - half);
    }

private:
    Color m_colour;
    double m_width;
};

} // namespace

// ---- TriviaBandPlate ----

TriviaBandPlate::TriviaBandPlate(PlateEntry plate, Color fadeColor, std::function<void()> onTap, QWidget *parent)
    : PressableBase(parent)
    , m_plate(std::move(plate))
    , m_fade(fadeColor)
{
    m_thumb = ViewFactory<PlateThumbView>::make(m_plate, QPointF(0, -1), new QWidget);
    // An empty widget stands in when there is no picture view, so resizeEvent() can use m_thumb
    // unchecked.
    if (!m_thumb) {
        m_thumb = new QWidget;
    }
    m_thumb->setParent(this);
    // Taps on the picture fall through to this button.
    m_thumb->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Created after the picture, so it is stacked above it.
    m_overlay = new TriviaPlateOverlay(m_fade, creditText(), this);
    setOnTap(std::move(onTap));
}

QString TriviaBandPlate::creditText() const
{
    return m_plate.credit();
}

void TriviaBandPlate::resizeEvent(QResizeEvent *)
{
    m_thumb->setGeometry(rect());
    m_overlay->setGeometry(rect());
}

// ---- TriviaChapterPath ----

TriviaChapterPath::TriviaChapterPath(Inputs inputs, QWidget *parent, TickerProvider *ticker)
    : TriviaNodeBox(parent)
    , m_inputs(std::move(inputs))
    , m_trail(new TriviaTrailView(this))
{
    // The nodes are given the address of onPlay inside m_inputs, so m_inputs has to be filled
    // first and stay in place while they live.
    m_nodes = makeTriviaChapterNodes(m_inputs.chapters, m_inputs.bookId, m_inputs.store, m_inputs.currentChapter, m_inputs.tint,
        kTriviaPreviewNodeSize, 0, &m_inputs.onPlay, m_margin, this, ticker);
}

double TriviaChapterPath::boxHeight() const
{
    // Depends on the number of chapters alone, so the band can ask for it before it gives the path
    // a box.
    return triviaSerpentineHeight(int(m_inputs.chapters.size()));
}

void TriviaChapterPath::setBox(const QRectF &box)
{
    const QPointF origin = takeBox(box);
    // The centres are set before the nodes are placed; placing them also fills the two lists that
    // the trail is painted from.
    m_centres = triviaSerpentineCenters(int(m_nodes.size()), box.width());
    QList<QPointF> shown;
    QList<bool> done;
    placeNodes(origin, shown, done);
    m_trail->setGeometry(rect());
    // The trail covers the whole widget, so it goes to the back to leave the nodes visible above
    // it.
    m_trail->lower();
    m_trail->setPainter(TriviaTrailPainter(shown, done));
}

// ---- TriviaBookBand ----

TriviaBookBand::TriviaBookBand(Inputs inputs, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
    , m_colours(TriviaBookColours::forBook(m_inputs.number))
{
    // The preview and the path below take the chapters from this list, so it is put in ascending
    // order first.
    std::sort(m_inputs.chapters.begin(), m_inputs.chapters.end());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    PressBounce::Options options;
    options.pressedScale = 0.985;
    options.hoverScale = 1.0;
    options.haptics = false;
    // Stays empty for a book without chapters, whose header then has nothing to open.
    std::function<void()> open;
    if (!m_inputs.chapters.isEmpty()) {
        open = [this] { openFromBand(); };
    }
    m_header = new PressBounce(new TriviaBookHeaderFace(this), std::move(open), options, this, ticker);

    // Without chapters m_body, m_plate and m_path all stay null. Sizing, layout and painting test
    // m_body alone, so m_path must exist whenever m_body does.
    if (!m_inputs.chapters.isEmpty()) {
        m_body = new QWidget(this);
        if (m_inputs.plate) {
            m_plate = new TriviaBandPlate(
                *m_inputs.plate, m_colours.panel, [this] { openFromBand(); }, m_body);
        }
        TriviaChapterPath::Inputs path;
        path.chapters = preview();
        path.bookId = m_inputs.book.id;
        path.tint = m_colours.tint;
        path.store = m_inputs.store;
        // Only the current book passes a chapter on; the others mark none as current.
        path.currentChapter = m_inputs.isCurrent ? m_inputs.currentChapter : std::nullopt;
        path.onPlay = m_inputs.onPlay;
        m_path = new TriviaChapterPath(std::move(path), m_body, ticker);
    }
    m_outline = new TriviaBandOutline(
        m_inputs.isCurrent ? m_colours.tint.withOpacity(0.85) : kBookBandWhite.withOpacity(0.1), m_inputs.isCurrent ? 1.4 : 1.0, this);
    if (m_inputs.isCurrent) {
        // The current book's lift falls outside the band, under what follows it.
        m_shadow = new TransformEffect(this);
        const BoxShadowSpec lift{m_colours.tint.withOpacity(0.3), QPointF(0, 6), 18, 0};
        // The lambda copies the shadow's values because it is called long after this constructor.
        // The extent of 42 passed with it is the offset of 6 plus twice the blur of 18, the room
        // the shadow needs around the band.
        m_shadow->setUnderlay(
            [lift](QPainter &painter, const QRectF &box) {
                painter.setRenderHint(QPainter::Antialiasing);
                paintBoxShadow(painter, box, kRadius, lift);
            },
            6 + 18 * 2);
        setGraphicsEffect(m_shadow);
    }
    // Last, because the hint includes the body only once m_body exists.
    resize(sizeHint());
}

QList<int> TriviaBookBand::preview(const QList<int> &chapters, std::optional<int> currentChapter)
{
    return triviaBookPreview(chapters, currentChapter);
}

int TriviaBookBand::completed() const
{
    // Counted from the store at each call, so a repaint of the header shows new progress without
    // the band being told.
    return triviaCompletedCount(m_inputs.store, m_inputs.book.id);
}

TriviaBookStatus TriviaBookBand::status() const
{
    return triviaBookStatus(completed(), int(m_inputs.chapters.size()), StudyLanguageScope::of(this));
}

QString TriviaBookBand::kickerText() const
{
    return triviaBookKicker(m_inputs.number, StudyLanguageScope::of(this)).toUpper();
}

QString TriviaBookBand::nameText() const
{
    return triviaBookName(m_inputs.book.id, m_inputs.book.name, StudyLanguageScope::of(this));
}

void TriviaBookBand::drawGlassAhead(int number, double width, qreal ratio)
{
    if (width > 0) {
        // Tint, body height and ratio have to match what paintEvent() asks for, or the band will
        // miss this entry and draw its glass again.
        bandGlassCache().get(number, TriviaBookColours::forBook(number).tint, QSizeF(width, kBodyHeight), ratio);
    }
}

double TriviaBookBand::headerHeight()
{
    // Two pads of 10 plus the taller of the text stack and the icon. With a kicker of 14 the stack
    // is 14 + 2 + 20 = 36 and the header 56. Rounding up lets resizeEvent() convert it to int
    // without losing a fraction.
    return std::ceil(2 * kBookHeaderPad + std::max(PathsKicker::height() + kBookNameGap + bookNameLineHeight(), kBookIcon));
}

QSize TriviaBookBand::sizeHint() const
{
    return QSize(360, int(headerHeight() + (m_body ? kBodyHeight : 0)));
}

QSize TriviaBookBand::minimumSizeHint() const
{
    return QSize(200, sizeHint().height());
}

void TriviaBookBand::openFromBand()
{
    if (m_inputs.onOpen) {
        // The rectangle is taken from the whole band, so a tap on the header and one on the plate
        // open from the same place.
        m_inputs.onOpen(pushOriginRect(this));
    }
}

QRectF TriviaBookBand::pathArea() const
{
    const double width = m_body ? m_body->width() : 0;
    // At a width of 800 the plate takes 800 × 11 / 20 = 440, so the path starts at 454 and is 332
    // wide. Without a plate it starts at 14 and is 772 wide.
    const double plateWidth = m_plate ? width * kBookPlateShares / (kBookPlateShares + kBookPathShares) : 0;
    return QRectF(plateWidth + kBookPathInset, 0, std::max(0.0, width - plateWidth - 2 * kBookPathInset), kBodyHeight);
}

void TriviaBookBand::resizeEvent(QResizeEvent *)
{
    const int header = int(headerHeight());
    m_outline->setGeometry(rect());
    // Raised at each layout so that the outline stays above the picture and the nodes.
    m_outline->raise();
    m_header->setGeometry(0, 0, width(), header);
    if (m_header->content()) {
        m_header->content()->setGeometry(m_header->rect());
    }
    if (!m_body) {
        return;
    }
    // Must come before pathArea(), which reads the body's width.
    m_body->setGeometry(0, header, width(), int(kBodyHeight));
    const QRectF area = pathArea();
    if (m_plate) {
        // Taking the inset off again gives the plate's width as pathArea() computed it, so the two
        // cannot drift apart.
        m_plate->setGeometry(0, 0, int(std::round(area.left() - kBookPathInset)), int(kBodyHeight));
        // The picture meets the band's rounded bottom-left corner.
        QPainterPath corner;
        // The shape reaches one radius above and one to the right of the plate, so its other three
        // corners fall outside and only the bottom-left one is cut. The band's own paint clip does
        // not apply to child widgets, hence the mask.
        corner.addRoundedRect(QRectF(0, -kRadius, m_plate->width() + kRadius, kBodyHeight + kRadius), kRadius, kRadius);
        m_plate->setMask(QRegion(corner.toFillPolygon().toPolygon()));
    }
    const double boxHeight = m_path->boxHeight();
    // Centres the path vertically in the body.
    m_path->setBox(QRectF(area.left(), (kBodyHeight - boxHeight) / 2, area.width(), boxHeight));
}

void TriviaBookBand::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect());
    QPainterPath clip;
    clip.addRoundedRect(card, kRadius, kRadius);
    painter.save();
    // Panel and glass are both cut to the rounded corners.
    painter.setClipPath(clip);
    painter.fillRect(card, toQColor(m_colours.panel));
    if (m_body) {
        const QRectF body(0, headerHeight(), width(), kBodyHeight);
        const qreal ratio = devicePixelRatioF();
        const QSize pixels = (body.size() * ratio).toSize();
        // The band holds its own pixmap and returns to the cache only when the pixel size or the
        // ratio changes, so it is unaffected when the cache drops the entry.
        if (m_glass.isNull() || m_glass.size() != pixels || m_glass.devicePixelRatio() != ratio) {
            m_glass = bandGlassCache().get(m_inputs.number, m_colours.tint, body.size(), ratio);
        }
        // The cached glass is drawn at full strength and toned down here, which lets the panel
        // colour show through.
        painter.setOpacity(0.55);
        painter.drawPixmap(body.topLeft(), m_glass);
        painter.setOpacity(1);
    }
    painter.restore();
}
