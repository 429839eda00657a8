/*
 * Lays out a theme picking page, with a preview card above a scrolling grid of colour swatches,
 * and keeps both in step with the stored theme. A tap on a swatch doesn't change the grid itself:
 * it calls back into the reading preferences store, whose change signal then runs follow(), which
 * gives the new id to the card and the grid together. Both cross-fade from the old theme to the
 * new one. Grid indexes are positions in BibleThemePalette::all(), shared by layout, hit testing
 * and the swatch picture cache. The scroll offset is kept in the carousel memory, outside the
 * grid, and a teaser can glide the grid until the user scrolls.
 */
#include "features/onboarding/presentation/widgets/welcome_appearance_slide.h"

#include "constants/bible_theme_palettes.h"
#include "services/onboarding/welcome_carousel_memory.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/state/reading_preferences_store.h"
#include "shared/widgets/bare_layout.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_shadow.h"
#include "shared/widgets/stained_glass_band.h"
#include "shared/widgets/stained_glass_swatch_overlay.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"
#include "utils/scheduler.h"
#include "utils/ticker.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

constexpr Color kPreviewTextureShade = Color::argb(0xFF0A0A14);
const QString kPreviewVerse = QStringLiteral("For God so loved the world that he gave his only Son.");

// Paints a circle's fill: the palette's gradient from the top-left, else its background.
void paintSwatchFill(QPainter &painter, const QRectF &circle, const BibleThemePalette &palette)
{
    QBrush fill;
    if (palette.hasGradient()) {
        QLinearGradient gradient(circle.topLeft(), circle.bottomRight());
        const int count = int(palette.gradient.size());
        for (int i = 0; i < count; ++i) {
            // The stops are spread evenly, so three colours land at 0, 0.5 and 1. A single colour
            // is placed at 0 directly, because the division would otherwise be 0 by 0.
            gradient.setColorAt(count == 1 ? 0.0 : double(i) / (count - 1), toQColor(palette.gradient[size_t(i)]));
        }
        fill = gradient;
    } else {
        fill = toQColor(palette.background);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(circle);
}

// The slide's palette icon in the current primary colour.
class AppearanceSlideIcon : public QWidget
{
public:
    explicit AppearanceSlideIcon(QWidget *parent)
        : QWidget(parent)
    {
        setFixedSize(56, 56);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The colour is read at each paint and not stored, so a plain update() is enough after a
        // theme change.
        MaterialIcons::paint(painter, rect(), QStringLiteral("palette"), toQColor(AppColors::primary()), 56);
    }
};

} // namespace

// ---- _ThemePreviewCard

_ThemePreviewCard::_ThemePreviewCard(const BibleThemePalette &palette, QWidget *parent, TickerProvider *ticker)
    : HeightForWidthOf<QWidget>(HeightForWidthSizes::preferred(320), parent)
    , m_paletteId(palette.id)
    , m_from(decorationFor(palette))
    , m_to(m_from)
    , m_fade(new AnimationController(ticker ? *ticker : TickerProvider::system(), std::chrono::milliseconds(kFadeMs), this))
{
    setObjectName(QStringLiteral("ThemePreviewCard"));
    // The fade rests at 1, where paintEvent draws m_to alone. Without this the first paint would
    // run as if a palette change were under way.
    m_fade->setValue(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(m_fade, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
}

// Turns a palette into a card's look. Gradient and flat colour exclude each other, and the glass
// overlay is added on top of either one, tinted by the palette's primary colour moved 66% of the
// way towards the dark shade.
CardDecoration _ThemePreviewCard::decorationFor(const BibleThemePalette &palette)
{
    CardDecoration decoration;
    if (palette.hasGradient()) {
        decoration.gradient = LinearGradientSpec{QPointF(0, 0), QPointF(1, 1), palette.gradient};
    } else {
        decoration.color = palette.background;
    }
    if (palette.isStainedGlass()) {
        decoration.overlay = StainedGlassOverlaySpec{lerpColor(palette.primary, kPreviewTextureShade, 0.66), 7, 360, 0.3};
    }
    decoration.borderColor = palette.border;
    decoration.borderWidth = 1;
    decoration.radius = 12;
    return decoration;
}

// Starts a cross-fade to another palette. The same id returns early, so repeated store signals
// don't restart a running fade. A change in mid-fade begins from the full look of the previous
// target, not from the blend on screen at that moment.
void _ThemePreviewCard::setPalette(const BibleThemePalette &palette)
{
    if (palette.id == m_paletteId) {
        return;
    }
    m_paletteId = palette.id;
    // The old target has to be saved before the next line overwrites it.
    m_from = m_to;
    m_to = decorationFor(palette);
    m_fade->setValue(0);
    MotionPolicy::animate(*m_fade, 1.0, std::chrono::milliseconds(kFadeMs), Curves::easeOut());
    update();
}

QString _ThemePreviewCard::caption() const
{
    return QStringLiteral("JOHN 3:16  ·  ") + BibleThemePalette::byId(m_paletteId).name;
}

int _ThemePreviewCard::heightForWidth(int) const
{
    const double caption = QFontMetricsF(fontPx(10, QFont::Bold)).height();
    const double verse = 2 * 13 * 1.3;
    return int(std::ceil(12 + std::max(26.0, caption + 4 + verse) + 12));
}

void _ThemePreviewCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half pixel inset centres the 1 px border line on whole pixels, so it stays sharp and
    // inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double fade = m_fade->value();
    // The old look is drawn at full strength and the new one over it, so at 0.25 the new card
    // covers the old by a quarter. Fading both would let the page behind show through halfway.
    if (fade < 1) {
        paintCardDecoration(painter, box, m_from);
        painter.setOpacity(fade);
    }
    paintCardDecoration(painter, box, m_to);
    // The icon and text are drawn at full opacity, so they switch to the new palette at once while
    // the card behind them is still fading.
    painter.setOpacity(1);

    // Only the shown palette's own colours.
    const BibleThemePalette &palette = BibleThemePalette::byId(m_paletteId);
    const QRectF inner = box.adjusted(14, 12, -14, -12);
    MaterialIcons::paint(
        painter, QRectF(inner.left(), inner.center().y() - 13, 26, 26), QStringLiteral("menu_book"), toQColor(palette.primary), 26);
    const double textLeft = inner.left() + 26 + 12;
    QFont captionFont = fontPx(10, QFont::Bold);
    captionFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    const QFontMetricsF captionMetrics(captionFont);
    const QFont verseFont = fontPx(13);
    const double lineHeight = 13 * 1.3;
    const QRectF textBox(textLeft, inner.top(), inner.right() - textLeft, inner.height());
    const QStringList lines = ElidedTextLabel::wrap(kPreviewVerse, verseFont, int(textBox.width()), 2).lines;
    // The height uses the number of lines the verse really wrapped to, so a verse that fits on one
    // line is still centred against the icon.
    const double total = captionMetrics.height() + 4 + lines.size() * lineHeight;
    double y = inner.center().y() - total / 2;
    painter.setFont(captionFont);
    painter.setPen(toQColor(palette.primary));
    painter.drawText(QRectF(textLeft, y, textBox.width(), captionMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
        captionMetrics.elidedText(caption(), Qt::ElideRight, textBox.width()));
    y += captionMetrics.height() + 4;
    painter.setFont(verseFont);
    painter.setPen(toQColor(palette.text));
    for (const QString &line : lines) {
        painter.drawText(QRectF(textLeft, y, textBox.width(), lineHeight), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += lineHeight;
    }
}

// ---- _ThemeSwatch

_ThemeSwatch::_ThemeSwatch(const BibleThemePalette &palette, bool selected)
    : m_palette(palette)
    , m_selected(selected)
{ }

// Finds the largest circle that leaves 4 px and the name's height below it. With a cell of 80 by
// 100 and a name 12 px high, the side is min(80, 84) = 80. The name is measured in the medium
// weight whatever the selection, so selecting a swatch doesn't resize its circle. A cell too low
// for the name gives a side of 0, not a negative one.
QRectF _ThemeSwatch::circleIn(const QRectF &cell)
{
    const double nameHeight = QFontMetricsF(fontPx(10, QFont::Medium)).height();
    const double side = std::max(0.0, std::min(cell.width(), cell.height() - 4 - nameHeight));
    return {cell.center().x() - side / 2, cell.top(), side, side};
}

void _ThemeSwatch::paint(QPainter &painter, const QRectF &cell) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF circle = circleIn(cell).adjusted(2, 2, -2, -2);
    const Color accent = AppColors::accent();
    if (m_selected) {
        // The glow goes down before the fill, which then covers its middle and leaves the part
        // outside the circle visible.
        paintBoxShadow(painter, circle, circle.width() / 2, BoxShadowSpec{accent.withOpacity(0.55), QPointF(0, 0), 12, 1});
    }
    paintSwatchFill(painter, circle, m_palette);
    const bool glass = m_palette.isStainedGlass();
    StainedGlassSwatchOverlay::paint(painter, circle, m_palette);
    // "Aa" in the palette's text colour, shadowed on glass.
    QFont sample = fontPx(14, QFont::Bold);
    if (glass) {
        // The picture is sized in device pixels but carries the pixel ratio, so the text below is
        // still placed in logical units. The blur works on the raw pixels, which is why its sigma
        // is multiplied by the same ratio.
        QImage shadow(circle.size().toSize() * painter.device()->devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
        shadow.setDevicePixelRatio(painter.device()->devicePixelRatioF());
        shadow.fill(Qt::transparent);
        {
            // The inner scope ends this painter before the blur changes the image it draws on.
            QPainter shade(&shadow);
            shade.setFont(sample);
            shade.setPen(QColor(0, 0, 0, int(std::lround(255 * 0.54))));
            shade.drawText(QRectF(QPointF(0, 0), circle.size()), Qt::AlignCenter, QStringLiteral("Aa"));
        }
        blurImage(shadow, shadowBlurSigma(4) * shadow.devicePixelRatio());
        painter.drawImage(circle.topLeft(), shadow);
    }
    painter.setFont(sample);
    painter.setPen(toQColor(m_palette.text));
    painter.drawText(circle, Qt::AlignCenter, QStringLiteral("Aa"));
    // The brush left over from the fill must be cleared, or the ring's ellipse would be filled and
    // hide the sample text.
    painter.setBrush(Qt::NoBrush);
    if (m_selected) {
        painter.setPen(QPen(toQColor(accent), 4));
        // A pen is centred on its outline, so the 4 px ring is inset by 2 px and the 1 px border
        // by 0.5 px to keep both inside the circle.
        painter.drawEllipse(circle.adjusted(2, 2, -2, -2));
    } else {
        painter.setPen(QPen(toQColor(AppColors::border()), 1));
        painter.drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    QFont nameFont = fontPx(10, m_selected ? QFont::Bold : QFont::Medium);
    const QFontMetricsF nameMetrics(nameFont);
    const QRectF nameBox(cell.left(), circleIn(cell).bottom() + 4, cell.width(), nameMetrics.height());
    painter.setFont(nameFont);
    painter.setPen(toQColor(m_selected ? accent : AppColors::textSecondary()));
    painter.drawText(nameBox, Qt::AlignHCenter | Qt::AlignVCenter, nameMetrics.elidedText(m_palette.name, Qt::ElideRight, cell.width()));
    painter.restore();
}

// ---- _ThemePickerGrid

_ThemePickerGrid::_ThemePickerGrid(QString selectedId, std::function<void(const QString &)> onSelect, bool active,
    WelcomeCarouselMemory &memory, QWidget *parent, TickerProvider *ticker, Scheduler *scheduler)
    : QAbstractScrollArea(parent)
    , m_selectedId(std::move(selectedId))
    , m_onSelect(std::move(onSelect))
    , m_memory(memory)
    , m_selection(new AnimationController(ticker ? *ticker : TickerProvider::system(), std::chrono::milliseconds(180), this))
    , m_glide(new AnimationController(ticker ? *ticker : TickerProvider::system(), std::chrono::milliseconds(1000), this))
    , m_teaser(new ThemeTeaser(static_cast<ThemeTeaserScroll &>(*this), memory, scheduler ? *scheduler : Scheduler::system()))
{
    setObjectName(QStringLiteral("ThemePickerGrid"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    viewport()->setCursor(Qt::PointingHandCursor);
    // At 1 no selection fade is running, so the first paint shows the initial swatch as fully
    // selected.
    m_selection->setValue(1);
    connect(m_selection, &AnimationController::valueChanged, viewport(), qOverload<>(&QWidget::update));
    // The controller runs from 0 to 1 and is mapped onto the scroll range: a glide from 100 to 300
    // is at 200 when t is 0.5.
    connect(m_glide, &AnimationController::valueChanged, this,
        [this](double t) { verticalScrollBar()->setValue(int(std::lround(m_glideFrom + (m_glideTo - m_glideFrom) * t))); });
    connect(m_glide, &AnimationController::statusChanged, this, [this](AnimationStatus status) {
        if (status == AnimationStatus::Completed && m_glideDone) {
            // The callback is taken out and cleared before it runs, so it can start another glide
            // and store a new callback without losing it.
            std::function<void()> done = std::move(m_glideDone);
            m_glideDone = {};
            done();
        }
    });
    // Every scroll is remembered, so a rebuilt grid opens where this one was.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        if (!m_restoring) {
            m_memory.setThemePickerOffset(value);
        }
    });
    setActive(active);
}

_ThemePickerGrid::~_ThemePickerGrid()
{
    // The teaser goes first: its glide callbacks reach into this grid.
    m_teaser.reset();
}

// Moves the selection and fades between the two swatches. Just one previous id is kept: going from
// A to B and quickly on to C fades B out, while A is drawn unselected at once.
void _ThemePickerGrid::setSelectedId(const QString &id)
{
    if (id == m_selectedId) {
        return;
    }
    m_previousId = m_selectedId;
    m_selectedId = id;
    m_selection->setValue(0);
    MotionPolicy::animate(*m_selection, 1.0, std::chrono::milliseconds(180), Curves::easeOut());
    viewport()->update();
}

void _ThemePickerGrid::setActive(bool active)
{
    m_active = active;
    // The teaser is an entrance: with animations off it is left out.
    m_teaser->setActive(active && MotionPolicy::animationsEnabled());
}

// Gives a cell in content coordinates, before scrolling. Spacing is counted between columns and
// not at the outer edges. If kColumns were 3, index 4 would be row 1, column 1. The width is held
// at 0 when the viewport is narrower than the gaps.
QRectF _ThemePickerGrid::cellRect(int index) const
{
    const double width = viewport()->width();
    const double cellWidth = std::max(0.0, (width - (kColumns - 1) * kColumnSpacing) / kColumns);
    const double cellHeight = cellWidth / kCellRatio;
    const int row = index / kColumns;
    const int column = index % kColumns;
    return {column * (cellWidth + kColumnSpacing), kTopPadding + row * (cellHeight + kRowSpacing), cellWidth, cellHeight};
}

QRectF _ThemePickerGrid::visibleCellRect(int index) const
{
    return cellRect(index).translated(0, -offset());
}

double _ThemePickerGrid::offset() const
{
    return verticalScrollBar()->value();
}

double _ThemePickerGrid::contentHeight() const
{
    const int count = int(BibleThemePalette::all().size());
    if (count == 0) {
        return 0;
    }
    const QRectF last = cellRect(count - 1);
    // The extra space lets the last row scroll clear of the fade at the bottom edge, which
    // paintEvent starts at 88% of the height. In a viewport 300 px high the fade covers 36 px, and
    // 36 + 12 = 48 px are added here. An empty list returns earlier because it has no last cell.
    return last.bottom() + 0.12 * viewport()->height() + 12;
}

double _ThemePickerGrid::maxScrollExtent() const
{
    return verticalScrollBar()->maximum();
}

// Recomputes the scroll range after a resize and, on the first layout with a real size, restores
// the remembered offset. A resize to an empty viewport leaves m_laidOut false, so the restore
// waits for a usable range.
void _ThemePickerGrid::relayout()
{
    const int extent = std::max(0, int(std::ceil(contentHeight() - viewport()->height())));
    // Until the first layout is done, value changes come from the setup and not from scrolling, so
    // they aren't written to the memory. If 500 was remembered and the range ends at 300, the grid
    // opens at 300 and the memory still holds 500.
    m_restoring = !m_laidOut;
    // The range has to be set before the value, because the bar clamps a new value to the range it
    // has at that time.
    verticalScrollBar()->setRange(0, extent);
    verticalScrollBar()->setPageStep(std::max(1, viewport()->height()));
    verticalScrollBar()->setSingleStep(24);
    if (!m_laidOut && viewport()->width() > 0 && viewport()->height() > 0) {
        m_laidOut = true;
        // The remembered offset, clamped by the scroll's range.
        verticalScrollBar()->setValue(int(std::lround(m_memory.themePickerOffset())));
    }
    m_restoring = false;
}

void _ThemePickerGrid::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

// Cells are placed from the scroll value in each paint and the edge fade stays fixed to the
// viewport, so the whole viewport is repainted and no pixels are shifted.
void _ThemePickerGrid::scrollContentsBy(int, int)
{
    viewport()->update();
}

bool _ThemePickerGrid::attached() const
{
    return m_laidOut;
}

// Scrolls to an offset over time and calls done at the end. The start and target are stored before
// the controller is reset to 0, so a value change sent by that reset maps to the current offset
// and the grid doesn't jump.
void _ThemePickerGrid::glideTo(double to, std::chrono::milliseconds duration, Curve curve, std::function<void()> done)
{
    m_glideFrom = offset();
    m_glideTo = to;
    m_glideDone = std::move(done);
    m_glide->setValue(0);
    MotionPolicy::animate(*m_glide, 1.0, duration, curve);
}

// Ends a glide where it stands and still runs its callback, so whoever started it isn't left
// waiting. The callback is cleared before the call, which keeps it from running a second time.
void _ThemePickerGrid::stopGlide()
{
    m_glide->stop();
    if (m_glideDone) {
        std::function<void()> done = std::move(m_glideDone);
        m_glideDone = {};
        done();
    }
}

void _ThemePickerGrid::userScrolled()
{
    m_teaser->userScrolled();
}

void _ThemePickerGrid::wheelEvent(QWheelEvent *event)
{
    // The teaser hears of the gesture before the base class moves the bar. Glides and restored
    // offsets set the bar directly and don't pass through here, so they don't count as scrolling
    // by the user.
    userScrolled();
    QAbstractScrollArea::wheelEvent(event);
}

void _ThemePickerGrid::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        // These are the keys that scroll the area up or down; other keys go to the base class
        // without being reported to the teaser.
        userScrolled();
        break;
    default:
        break;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

// Tests the cells at their scrolled positions, name included. A point in a gap or past the last
// cell gives -1.
int _ThemePickerGrid::indexAt(QPointF point) const
{
    const int count = int(BibleThemePalette::all().size());
    for (int i = 0; i < count; ++i) {
        if (visibleCellRect(i).contains(point)) {
            return i;
        }
    }
    return -1;
}

void _ThemePickerGrid::mousePressEvent(QMouseEvent *event)
{
    // A press just notes the cell, and the choice is made on release. A press with another button
    // or in a gap is ignored, which leaves it for a parent widget to handle.
    m_pressed = event->button() == Qt::LeftButton ? indexAt(event->position()) : -1;
    if (m_pressed < 0) {
        event->ignore();
        return;
    }
    event->accept();
}

void _ThemePickerGrid::mouseReleaseEvent(QMouseEvent *event)
{
    // The pressed cell is reset first, so each press can select at most once. The release must
    // fall on the same cell; if the grid has scrolled another cell under the pointer meanwhile,
    // nothing is selected.
    const int pressed = std::exchange(m_pressed, -1);
    if (pressed < 0 || indexAt(event->position()) != pressed) {
        return;
    }
    if (m_onSelect) {
        m_onSelect(BibleThemePalette::all().at(pressed).id);
    }
}

// Returns the cached picture of a swatch, painting it on first use. Each index has two keys: index
// 3 is stored under 6 unselected and under 7 selected. The cell size and pixel ratio come from the
// current look, so paintEvent must bring m_look up to date before calling this.
const QImage &_ThemePickerGrid::swatchPicture(int index, bool selected)
{
    const int key = index * 2 + (selected ? 1 : 0);
    auto found = m_pictures.find(key);
    if (found == m_pictures.end()) {
        const QRectF cell = cellRect(index);
        // Room for the selected glow around the cell.
        const double reach = 16;
        const double ratio = m_look.ratio;
        QImage image((QSizeF(cell.width() + 2 * reach, cell.height() + 2 * reach) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        _ThemeSwatch(BibleThemePalette::all().at(index), selected).paint(painter, QRectF(reach, reach, cell.width(), cell.height()));
        painter.end();
        ++m_swatchPicturesPainted;
        found = m_pictures.insert(key, image);
    }
    return *found;
}

void _ThemePickerGrid::paintEvent(QPaintEvent *)
{
    const QSize size = viewport()->size();
    if (size.isEmpty()) {
        return;
    }
    const double ratio = viewport()->devicePixelRatioF();
    // Holds what a swatch picture depends on besides its palette and selection. When one of these
    // values differs, all pictures are dropped and repainted on demand. A further app colour used
    // by _ThemeSwatch has to be added here too, or old pictures would stay in use after it
    // changes.
    const Look look{cellRect(0).size(), AppColors::accent(), AppColors::border(), AppColors::textSecondary(), ratio};
    if (!(look == m_look)) {
        m_look = look;
        m_pictures.clear();
    }
    // The cells are drawn on a layer whose edges are then faded out, so only the grid's
    // own alpha changes.
    QImage layer((QSizeF(size) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(ratio);
    layer.fill(Qt::transparent);
    {
        QPainter painter(&layer);
        // Must equal the margin in swatchPicture, since each picture is drawn this far up and left
        // of its cell. It also keeps a cell that has just left the viewport drawn while its glow
        // can still be seen.
        const double reach = 16;
        const double fade = m_selection->value();
        const QList<BibleThemePalette> &palettes = BibleThemePalette::all();
        for (int i = 0; i < palettes.size(); ++i) {
            const QRectF cell = visibleCellRect(i);
            if (cell.bottom() + reach < 0 || cell.top() - reach > size.height()) {
                continue;
            }
            // Row heights can be fractional, so the top is rounded to keep the picture from being
            // smeared across two pixel rows.
            const QPointF at(cell.left() - reach, std::round(cell.top() - reach));
            const QString &id = palettes[i].id;
            const bool selected = id == m_selectedId;
            const bool wasSelected = id == m_previousId && fade < 1;
            // The two pictures of the newly selected swatch are mixed by the fade: at 0.25 the
            // plain one is drawn at 75% and the selected one over it at 25%. The previously
            // selected swatch below uses the same weights the other way round.
            if (selected && fade < 1) {
                painter.setOpacity(1 - fade);
                painter.drawImage(at, swatchPicture(i, false));
                painter.setOpacity(fade);
                painter.drawImage(at, swatchPicture(i, true));
                painter.setOpacity(1);
            } else if (wasSelected) {
                painter.setOpacity(fade);
                painter.drawImage(at, swatchPicture(i, false));
                painter.setOpacity(1 - fade);
                painter.drawImage(at, swatchPicture(i, true));
                painter.setOpacity(1);
            } else {
                painter.drawImage(at, swatchPicture(i, selected));
            }
        }
        QLinearGradient mask(0, 0, 0, size.height());
        mask.setColorAt(0, QColor(0, 0, 0, 0));
        mask.setColorAt(0.08, QColor(0, 0, 0, 255));
        mask.setColorAt(0.88, QColor(0, 0, 0, 255));
        mask.setColorAt(1.0, QColor(0, 0, 0, 0));
        painter.setOpacity(1);
        // This mode multiplies the layer's alpha by the mask's, so the mask's black colour doesn't
        // show. In a viewport 300 px high the cells fade in over the top 24 px and out from 264 px
        // down.
        painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        painter.fillRect(QRectF(QPointF(0, 0), QSizeF(size)), mask);
    }
    QPainter painter(viewport());
    painter.drawImage(QPointF(0, 0), layer);
}

// ---- WelcomeAppearanceSlide

WelcomeAppearanceSlide::WelcomeAppearanceSlide(ReadingPreferencesStore &reading, WelcomeCarouselMemory &memory, bool active,
    QWidget *parent, TickerProvider *ticker, Scheduler *scheduler)
    : QWidget(parent)
    , m_reading(&reading)
    , m_restyle(this, [this] { restyle(); })
{
    setObjectName(QStringLiteral("WelcomeAppearanceSlide"));
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *column = new QWidget(this);
    column->setMaximumWidth(kMaxWidth);
    outer->addWidget(column);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(0);

    m_icon = new AppearanceSlideIcon(column);
    layout->addWidget(m_icon, 0, Qt::AlignHCenter);
    layout->addSpacing(16);
    m_title = new ElidedTextLabel(QStringLiteral("Make it yours"), fontPx(24, QFont::Bold), toQColor(AppColors::text()), 2, 1.2, column);
    m_title->setCentred(true);
    layout->addWidget(m_title);
    layout->addSpacing(8);
    m_hint = new ElidedTextLabel(QStringLiteral("Tap a theme — the preview updates instantly. Scroll to see more."), fontPx(13),
        toQColor(AppColors::textSecondary()), 4, 1.4, column);
    m_hint->setCentred(true);
    layout->addWidget(m_hint);
    layout->addSpacing(14);
    m_card = new _ThemePreviewCard(BibleThemePalette::byId(reading.themeId()), column, ticker);
    layout->addWidget(m_card);
    layout->addSpacing(14);
    // The grid's callback holds a guarded pointer, so a tap after the store has been destroyed
    // does nothing.
    QPointer<ReadingPreferencesStore> store(&reading);
    m_grid = new _ThemePickerGrid(
        reading.themeId(),
        [store](const QString &id) {
            if (store) {
                store->setThemeId(id, QStringLiteral("onboarding"));
            }
        },
        active, memory, column, ticker, scheduler);
    // The stretch gives the grid the height left over by the icon, texts and card above it.
    layout->addWidget(m_grid, 1);

    // Connected once the card and grid exist, because follow() uses both without checking them.
    connect(&reading, &ReadingPreferencesStore::changed, this, &WelcomeAppearanceSlide::follow);
}

void WelcomeAppearanceSlide::setActive(bool active)
{
    m_grid->setActive(active);
}

void WelcomeAppearanceSlide::follow()
{
    if (!m_reading) {
        return;
    }
    // An id no palette has previews the dark palette and selects no swatch.
    m_card->setPalette(BibleThemePalette::byId(m_reading->themeId()));
    m_grid->setSelectedId(m_reading->themeId());
    m_restyle.request();
}

// Applies the app colours after a theme change. The labels store their colour and must be given
// the new one, while the icon and grid read theirs when painting. The grid's repaint then finds
// that its look has changed and rebuilds the swatch pictures.
void WelcomeAppearanceSlide::restyle()
{
    m_restyle.ran();
    m_title->setColor(toQColor(AppColors::text()));
    m_hint->setColor(toQColor(AppColors::textSecondary()));
    m_icon->update();
    m_grid->viewport()->update();
}
