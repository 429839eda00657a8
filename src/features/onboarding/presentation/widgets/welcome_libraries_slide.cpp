/*
 * Draws the libraries page of the tour: a heading above a column of cards, where a card has a
 * strip of drifting tiles on the left and a title, arrow and chip on the right. The slide builds
 * its rows from the showcase list; a row creates its marquee once and, on resize, gives it the
 * width left over by the side text. The marquee's controller is not started at construction but
 * through sync, which runs on show, on hide and when the motion policy changes. Controller ticks
 * then trigger repaints, and painting turns the controller's value into a horizontal shift of
 * repeated tile sets.
 */
#include "features/onboarding/presentation/widgets/welcome_libraries_slide.h"

#include "config/build_config.h"
#include "features/onboarding/presentation/widgets/feature_tour_slides.h"
#include "services/assets/asset_source.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/material_glyph.h"
#include "shared/widgets/portrait_pictures.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <QVBoxLayout>

#include <limits>
#include <memory>

namespace {

// Twice kGraphic: the portrait is requested at 60 and drawn into a 30 by 30 box.
constexpr int kPortraitSide = 60;
constexpr double kGraphic = 30;
constexpr double kLibraryCardPadding = 10;
constexpr double kSideGap = 14;

QFont libraryFont(double px, int weight)
{
    QFont font = fontPx(px);
    font.setWeight(QFont::Weight(weight));
    return font;
}

// The libraries' tile pictures, read once for the process; a missing one stays absent
// and its tiles show the library's icon.
QSvgRenderer *tileRenderer(const QString &asset)
{
    // The map owns the renderers and nothing here removes an entry, so the raw pointer handed out
    // stays good even when the hash grows.
    static QHash<QString, std::shared_ptr<QSvgRenderer>> renderers;
    auto found = renderers.constFind(asset);
    // A failed read or an invalid SVG is stored as a null entry too, so the asset is not read
    // again on later paints.
    if (found == renderers.constEnd()) {
        std::shared_ptr<QSvgRenderer> renderer;
        if (const std::optional<QByteArray> bytes = AssetSource::instance().read(asset)) {
            renderer = std::make_shared<QSvgRenderer>(*bytes);
            if (!renderer->isValid()) {
                renderer.reset();
            }
        }
        found = renderers.insert(asset, renderer);
    }
    return found->get();
}

// An item with an image address never uses the library's tile picture: until its portrait is there
// it shows the icon. The icon also serves a library without a tile asset or with one that could
// not be loaded.
void _tileGraphic(QPainter &painter, const QRectF &box, const LibraryItem &item, const LibraryShowcase &showcase, Color colour)
{
    if (item.imageUrl) {
        const QImage portrait = PortraitPictures::instance().picture(*item.imageUrl, kPortraitSide);
        if (!portrait.isNull()) {
            painter.save();
            QPainterPath circle;
            circle.addEllipse(box);
            // The clip makes the square portrait round; the surrounding save and restore keep it
            // from cutting off the name drawn afterwards.
            painter.setClipPath(circle);
            painter.drawImage(box, portrait);
            painter.restore();
            return;
        }
    } else if (showcase.tileAsset) {
        if (QSvgRenderer *renderer = tileRenderer(*showcase.tileAsset)) {
            renderer->render(&painter, box);
            return;
        }
    }
    MaterialIcons::paint(painter, box, showcase.icon, toQColor(colour), 17);
}

} // namespace

void _tile(QPainter &painter, const QRectF &box, const LibraryItem &item, const LibraryShowcase &showcase, Color colour)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(toQColor(colour.withOpacity(0.45)), 1));
    painter.setBrush(toQColor(colour.withOpacity(0.14)));
    // The half-pixel inset puts the centre of the 1 px pen inside the edge, so the whole outline
    // falls within the box.
    painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 9, 9);

    const QRectF inner = box.adjusted(4, 6, -4, -6);
    const QFont font = libraryFont(8.5, 700);
    const ElidedTextLabel::Lines lines = ElidedTextLabel::wrap(item.name, font, int(inner.width()), 2);
    const QFontMetricsF metrics(font);
    const double lineHeight = 8.5 * 1.12;
    const double textHeight = lineHeight * double(lines.lines.size());
    // Centres the graphic, a gap of 4 and the name as one block. In a 74 high tile the inner
    // height is 62: one line of 9.52 gives an offset of 9.24, two lines give 4.48. The lower bound
    // of 0 keeps the graphic from rising above the inner edge when the block is too tall.
    const double top = inner.top() + std::max(0.0, (inner.height() - kGraphic - 4 - textHeight) / 2);
    _tileGraphic(painter, QRectF(inner.center().x() - kGraphic / 2, top, kGraphic, kGraphic), item, showcase, colour);
    painter.setFont(font);
    painter.setPen(toQColor(AppColors::text()));
    double y = top + kGraphic + 4;
    for (const QString &line : lines.lines) {
        painter.drawText(QRectF(inner.left(), y, inner.width(), lineHeight), Qt::AlignHCenter | Qt::AlignVCenter, line);
        y += lineHeight;
    }
    painter.restore();
}

// Anchored by its right edge and vertical centre, so a longer text grows to the left. The choice
// of text and colour matches chipText and chipColour, and the font and padding are repeated in
// sideWidth and in the row's paintEvent; change them together or the reserved space no longer
// fits.
QRectF _chip(QPainter &painter, const LibraryShowcase &showcase, double right, double centreY)
{
    const QString text = showcase.comingSoon ? QStringLiteral("Soon") : showcase.verse;
    const Color c = showcase.comingSoon ? AppColors::textMuted() : AppColors::primary();
    const QFont font = libraryFont(12, 700);
    const QFontMetricsF metrics(font);
    const QSizeF size(metrics.horizontalAdvance(text) + 20, metrics.height() + 10);
    const QRectF box(right - size.width(), centreY - size.height() / 2, size.width(), size.height());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(toQColor(c.withOpacity(0.4)), 1));
    painter.setBrush(toQColor(c.withOpacity(0.1)));
    painter.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    painter.setFont(font);
    painter.setPen(toQColor(c));
    painter.drawText(box, Qt::AlignCenter, text);
    painter.restore();
    return box;
}

// --- Marquee --------------------------------------------------------------------------

LibraryMarquee::LibraryMarquee(LibraryShowcase showcase, int direction, double opacity, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_showcase(std::move(showcase))
    , m_direction(direction)
    , m_opacity(opacity)
    , m_setWidth(libraryMarqueeSetWidth(int(m_showcase.items.size())))
    , m_palette(libraryTilePalette(AppColors::accent(), AppColors::primary()))
    , m_ctrl(new AnimationController(
          ticker ? *ticker : TickerProvider::system(), std::chrono::milliseconds(libraryMarqueePeriodMs(m_setWidth)), this))
{
    // The controller's duration is computed from m_setWidth during initialisation, so m_setWidth
    // must stay declared before m_ctrl in the class. Without a ticker from the caller, the system
    // one drives the animation.
    setObjectName(QStringLiteral("LibraryMarquee"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(74);
    connect(m_ctrl, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    connect(&MotionPolicyNotifier::instance(), &MotionPolicyNotifier::changed, this, &LibraryMarquee::sync);
    // A portrait that arrives is painted into the set the next time it is drawn.
    connect(&PortraitPictures::instance(), &PortraitPictures::arrived, this, [this] {
        // The recorded set may still hold the icon painted in the portrait's place, so an update
        // alone could show it again. The arrival is not matched to this library's items; any
        // portrait drops the set.
        m_set.forget();
        update();
    });
}

LibraryMarquee::~LibraryMarquee() = default;

int LibraryMarquee::periodMs() const
{
    return int(m_ctrl->duration().count());
}

bool LibraryMarquee::drifting() const
{
    return m_ctrl->isAnimating();
}

double LibraryMarquee::shift() const
{
    // A strip at rest sits at 0 whatever value the controller holds.
    return drifting() ? marqueeShift(m_ctrl->value(), m_setWidth, m_direction) : 0;
}

void LibraryMarquee::sync()
{
    MotionPolicy::syncEndless(this, *m_ctrl);
    if (!MotionPolicy::animationsEnabled()) {
        // With animations off, the value does not keep the position where the drift stopped.
        m_ctrl->setValue(0);
    }
    update();
}

bool LibraryMarquee::event(QEvent *event)
{
    // The base class handles the event first and its result is returned unchanged. Hiding a parent
    // also sends Hide to this widget, so leaving the slide reaches sync as well.
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
        sync();
    }
    return handled;
}

void LibraryMarquee::_oneSet(QPainter &painter) const
{
    for (int k = 0; k < m_showcase.items.size(); ++k) {
        // Tiles advance by width plus gap. For the seam between two copies to look like the other
        // gaps, m_setWidth has to include one gap after the last tile.
        const QRectF box(k * (kLibraryItemWidth + kLibraryItemGap), 0, kLibraryItemWidth, 74);
        _tile(painter, box, m_showcase.items.at(k), m_showcase, libraryTileColour(m_palette, k));
    }
}

void LibraryMarquee::paintEvent(QPaintEvent *)
{
    // An empty set would otherwise be a division by zero when the copies are counted.
    if (m_setWidth <= 0) {
        return;
    }
    QPainter painter(this);
    painter.setClipRect(rect());
    painter.setOpacity(m_opacity);
    // Whole-pixel steps keep the small text from blurring as it moves. Copies are laid out
    // rightwards from x, so a positive shift would leave a hole at the left edge.
    const double x = std::round(shift());
    // Enough copies to cover the box: two when it is narrower than a set.
    const int copies = std::max(2, int(std::ceil(width() / m_setWidth)) + 1);
    for (int i = 0; i < copies; ++i) {
        const QRectF bounds(x + i * m_setWidth, 0, m_setWidth, 74);
        // Skips copies that start past the right edge. With a width of 800, a set of 400 and no
        // shift, three copies are counted and the third, starting at 800, is not drawn; at a shift
        // of -400 it fills the last 400.
        if (bounds.left() >= width()) {
            break;
        }
        painter.save();
        painter.translate(bounds.left(), 0);
        // The painter is moved instead of the rectangle, so all copies ask m_set for the same
        // local area.
        m_set.draw(painter, 0, QRectF(0, 0, m_setWidth, 74), [this](QPainter &p) { _oneSet(p); });
        painter.restore();
    }
}

// --- Row ------------------------------------------------------------------------------

_LibraryRow::_LibraryRow(LibraryShowcase showcase, int direction, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_showcase(std::move(showcase))
{
    setObjectName(QStringLiteral("_LibraryRow"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(int(74 + 2 * kLibraryCardPadding));
    // The marquee is a child widget that paints itself, so the opacity set on the row's painter
    // does not reach it and is passed in. The showcase is copied because the row still needs its
    // title and chip.
    m_marquee = new LibraryMarquee(m_showcase, direction, opacity(), this, ticker);
}

QString _LibraryRow::chipText() const
{
    return m_showcase.comingSoon ? QStringLiteral("Soon") : m_showcase.verse;
}

Color _LibraryRow::chipColour() const
{
    return m_showcase.comingSoon ? AppColors::textMuted() : AppColors::primary();
}

QSize _LibraryRow::sizeHint() const
{
    return QSize(632, int(74 + 2 * kLibraryCardPadding));
}

double _LibraryRow::sideWidth() const
{
    const QFontMetricsF title(libraryFont(15, 700));
    const QFontMetricsF chip(libraryFont(12, 700));
    // The title is followed by a gap of 6 and the 16 px arrow, as laid out in paintEvent.
    const double titleWidth = title.horizontalAdvance(m_showcase.title) + 6 + 16;
    const double chipWidth = chip.horizontalAdvance(chipText()) + 20;
    // Rounded up so a fraction of a pixel is not lost. A title of 120.3 needs 142.3 and a chip
    // text of 40.2 needs 60.2, giving 143.
    return std::ceil(std::max(titleWidth, chipWidth));
}

void _LibraryRow::resizeEvent(QResizeEvent *)
{
    const double left = kLibraryCardPadding;
    // For a row 632 wide and a side of 143, this leaves 632 - 20 - 14 - 143 = 455. A row too
    // narrow for its side text gets a marquee of width 0, not a negative one.
    const double marqueeWidth = std::max(0.0, width() - 2 * kLibraryCardPadding - kSideGap - sideWidth());
    m_marquee->setGeometry(int(left), int(kLibraryCardPadding), int(marqueeWidth), 74);
}

void _LibraryRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setOpacity(opacity());
    // The current size is handed over before drawing because the positions inside the callback
    // derive from it.
    m_card.forLook(size()).draw(painter, 0, QRectF(rect()), [this](QPainter &p) {
        CardDecoration decoration;
        decoration.color = AppColors::surface();
        decoration.gradient = stainedGlassCardGradient();
        decoration.overlay = stainedGlassCardOverlay();
        decoration.borderColor = AppColors::borderLight();
        decoration.borderWidth = 1;
        decoration.radius = 14;
        paintCardDecoration(p, QRectF(rect()), decoration);

        const double right = width() - kLibraryCardPadding;
        const QFont titleFont = libraryFont(15, 700);
        const QFontMetricsF metrics(titleFont);
        const QFontMetricsF chipMetrics(libraryFont(12, 700));
        const double titleHeight = std::max(16.0, metrics.height());
        const double chipHeight = chipMetrics.height() + 10;
        // Centres title and chip as one block with 7 between them. With a title height of 20 and a
        // chip height of 26 in the 94 high row, the block starts at 20.5 and the chip's centre
        // lies at 60.5.
        const double top = (height() - titleHeight - 7 - chipHeight) / 2;
        MaterialIcons::paint(p, QRectF(right - 16, top + (titleHeight - 16) / 2, 16, 16), QStringLiteral("arrow_forward"),
            toQColor(AppColors::primary()), 16);
        const double titleWidth = metrics.horizontalAdvance(m_showcase.title);
        p.setFont(titleFont);
        p.setPen(toQColor(AppColors::text()));
        // The extra pixel of width guards against clipping by rounding; with right alignment it
        // falls on the left, so the text still ends 6 before the arrow.
        p.drawText(
            QRectF(right - 16 - 6 - titleWidth - 1, top, titleWidth + 1, titleHeight), Qt::AlignRight | Qt::AlignVCenter, m_showcase.title);
        _chip(p, m_showcase, right, top + titleHeight + 7 + chipHeight / 2);
    });
}

// --- Slide ----------------------------------------------------------------------------

WelcomeLibrariesSlide::WelcomeLibrariesSlide(QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("WelcomeLibrariesSlide"));
    QVBoxLayout *column = featureTourSlideColumn(this, 24, 24, 680);
    column->addWidget(new MaterialGlyph(QStringLiteral("collections_bookmark"), AppColors::primary(), 48), 0, Qt::AlignHCenter);
    column->addSpacing(10);
    auto *title = new ElidedTextLabel(QStringLiteral("Libraries linked to Scripture"), libraryFont(24, 700), toQColor(AppColors::text()),
        std::numeric_limits<int>::max() / 4, 1.2);
    title->setCentred(true);
    column->addWidget(title);
    column->addSpacing(4);
    auto *subtitle = new ElidedTextLabel(QStringLiteral("Explore resources that connect directly to Bible verses."), fontPx(13),
        toQColor(AppColors::textSecondary()), std::numeric_limits<int>::max() / 4, 1.4);
    subtitle->setCentred(true);
    column->addWidget(subtitle);
    column->addSpacing(18);
    const QList<LibraryShowcase> shows = libraryShowcases(BuildConfig::supabaseUrl() + QStringLiteral("/storage/v1/object/public"));
    for (int i = 0; i < shows.size(); ++i) {
        // Spacing goes between rows, so none is added above the first.
        if (i > 0) {
            column->addSpacing(12);
        }
        // Created without a parent; adding it to the column gives it one, which then owns it.
        // m_rows just refers to the rows.
        auto *row = new _LibraryRow(shows.at(i), libraryRowDirection(i), nullptr, ticker);
        m_rows << row;
        column->addWidget(row);
    }
    // Takes up the spare height, so the fixed-height rows stay together under the heading.
    column->addStretch(1);
}
