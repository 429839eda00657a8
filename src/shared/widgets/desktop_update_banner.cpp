/*
 * Shows the state of a desktop update as a card in the bottom right corner of the parent. The
 * controller's change signal leads to refresh(), which compares a key: the same key updates the
 * card in place, a new one replaces it. A replacement is a cross-fade of two grabbed pictures that
 * the banner paints itself while the real card stays hidden; when the fade ends the pictures are
 * dropped and the card is shown. place() sizes and positions the banner, so it has to follow each
 * change of card, picture or parent size.
 */
#include "shared/widgets/desktop_update_banner.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/painted_box.h"
#include "theme/color_conversion.h"
#include "utils/async.h"

#include <QDesktopServices>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>

namespace {

// The key that stands for no card. It is also the banner's first key, so a first refresh without
// an update returns early and builds nothing.
const QString kNoUpdate = QStringLiteral("no-update");
const QString kTag = QStringLiteral("DesktopUpdateBanner");

// Room around the card for its shadow (blur 16, 6 pixels down).
constexpr int kShadowBlur = 16;
constexpr int kShadowDrop = 6;
// Left and right get 16, the top 10 and the bottom 22, since the shadow lies 6 lower than the
// card.
const QMargins kShadowMargins(kShadowBlur, kShadowBlur - kShadowDrop, kShadowBlur, kShadowBlur + kShadowDrop);

// A font of `px` logical pixels, whatever the screen's DPI.
QFont pixelFont(const QWidget *widget, double px, QFont::Weight weight)
{
    // setPixelSize takes whole numbers only, and the card uses 12.5, so the size goes through
    // points: 13 pixels at 96 DPI are 9.75 points.
    QFont font = widget->font();
    font.setPointSizeF(px * 72.0 / std::max(1, widget->logicalDpiY()));
    font.setWeight(weight);
    return font;
}

QString lineHeightHtml(const QString &text, int percent)
{
    // Escaping makes the rich-text label show the text as written. The text is put in last, so a
    // "%1" inside it is not taken for a placeholder.
    return QStringLiteral("<div style=\"line-height:%1%\">%2</div>").arg(percent).arg(text.toHtmlEscaped());
}

// The phase glyphs, drawn on a 24-unit grid so they stay sharp at every pixel ratio.
void drawPhaseGlyph(QPainter &p, DesktopUpdatePhase phase)
{
    switch (phase) {
    case DesktopUpdatePhase::checking: {
        const QRectF ring(5, 5, 14, 14);
        // The arcs run from 40° to 190° and from 220° to 370°, which leaves two gaps of 30° for
        // the arrow heads.
        p.drawArc(ring, 40 * 16, 150 * 16);
        p.drawArc(ring, 220 * 16, 150 * 16);
        // Arrow heads at the end of each arc, pointing along the turn.
        p.drawPolyline(QPolygonF{QPointF(4.2, 8.8), QPointF(5.9, 12.4), QPointF(9.2, 10.6)});
        p.drawPolyline(QPolygonF{QPointF(19.8, 15.2), QPointF(18.1, 11.6), QPointF(14.8, 13.4)});
        break;
    }
    case DesktopUpdatePhase::upToDate:
        p.drawEllipse(QRectF(3, 3, 18, 18));
        p.drawPolyline(QPolygonF{QPointF(7.8, 12.2), QPointF(10.8, 15.2), QPointF(16.4, 9.2)});
        break;
    case DesktopUpdatePhase::downloading:
        p.drawLine(QPointF(12, 4), QPointF(12, 14.5));
        p.drawPolyline(QPolygonF{QPointF(7.5, 10.5), QPointF(12, 15), QPointF(16.5, 10.5)});
        p.drawPolyline(QPolygonF{QPointF(5, 16), QPointF(5, 19.5), QPointF(19, 19.5), QPointF(19, 16)});
        break;
    case DesktopUpdatePhase::failed:
        p.drawEllipse(QRectF(3, 3, 18, 18));
        p.drawLine(QPointF(12, 7.5), QPointF(12, 13));
        // Fills the dot. The brush stays set on the painter, so this must come after the outlined
        // circle.
        p.setBrush(p.pen().color());
        p.drawEllipse(QPointF(12, 16.4), 0.6, 0.6);
        break;
    case DesktopUpdatePhase::ready:
    case DesktopUpdatePhase::idle:
        p.drawRoundedRect(QRectF(3, 4, 18, 16), 2.5, 2.5);
        p.drawLine(QPointF(3, 8.5), QPointF(21, 8.5));
        p.drawLine(QPointF(12, 17.5), QPointF(12, 11.5));
        p.drawPolyline(QPolygonF{QPointF(9.2, 14.2), QPointF(12, 11.4), QPointF(14.8, 14.2)});
        break;
    }
}

QPixmap glyphPixmap(const QWidget *widget, int size, QColor color, const std::function<void(QPainter &)> &draw)
{
    const qreal ratio = widget->devicePixelRatioF();
    // Allocated in device pixels, then tagged with the ratio so that drawing goes on in logical
    // ones: size 20 at ratio 1.5 gives 30 × 30 device pixels.
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Maps the 24-unit grid to the wanted size. The pen scales along, so its 2 units come out
    // about 1.7 pixels wide at size 20.
    p.scale(size / 24.0, size / 24.0);
    p.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    draw(p);
    return pixmap;
}

// A soft shadow under a rounded rectangle: black at 20 %, blurred by a few box passes.
QImage blurredShadow(QSize card, qreal ratio)
{
    // A card of 300 × 100 gives an image of 332 × 132.
    const QSize logical = card.grownBy(kShadowMargins);
    QImage image(logical * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 51));
        // The drop puts the shape 16 pixels from each edge of the image, leaving the blur the same
        // room on every side.
        p.drawRoundedRect(QRectF(QPointF(kShadowMargins.left(), kShadowMargins.top() + kShadowDrop), QSizeF(card)),
            DesktopUpdateCard::kRadius, DesktopUpdateCard::kRadius);
    }
    const int w = image.width();
    const int h = image.height();
    // In device pixels: ratio 1 gives 3, ratio 2 gives 5. Three passes spread the edge by three
    // times the radius, 9 or 15 device pixels, which stays inside the 16 or 32 of the margin.
    const int radius = std::max(1, int(std::round(kShadowBlur * ratio / 6)));
    // The shadow is black throughout, so only its alpha needs blurring.
    std::vector<int> alpha(std::size_t(w) * h);
    for (int y = 0; y < h; ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            alpha[std::size_t(y) * w + x] = qAlpha(line[x]);
        }
    }
    std::vector<int> scratch(alpha.size());
    // Repeated box blurs come close to a Gaussian one. Each pass averages rows from alpha into
    // scratch, then columns from scratch back into alpha, so the next pass finds its input where
    // the last one left it.
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y) {
            int sum = 0;
            // The window around the first pixel; positions beyond the image repeat its edge pixel.
            for (int x = -radius; x <= radius; ++x) {
                sum += alpha[std::size_t(y) * w + std::clamp(x, 0, w - 1)];
            }
            for (int x = 0; x < w; ++x) {
                scratch[std::size_t(y) * w + x] = sum / (2 * radius + 1);
                // The running sum moves on by one pixel, so the cost does not grow with the
                // radius. With radius 3 at x = 10, pixel 14 comes in and pixel 7 goes out, leaving
                // 8 to 14, the window of x = 11.
                sum += alpha[std::size_t(y) * w + std::min(x + radius + 1, w - 1)] - alpha[std::size_t(y) * w + std::max(x - radius, 0)];
            }
        }
        for (int x = 0; x < w; ++x) {
            int sum = 0;
            for (int y = -radius; y <= radius; ++y) {
                sum += scratch[std::size_t(std::clamp(y, 0, h - 1)) * w + x];
            }
            for (int y = 0; y < h; ++y) {
                alpha[std::size_t(y) * w + x] = sum / (2 * radius + 1);
                sum += scratch[std::size_t(std::min(y + radius + 1, h - 1)) * w + x]
                    - scratch[std::size_t(std::max(y - radius, 0)) * w + x];
            }
        }
    }
    for (int y = 0; y < h; ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            // Premultiplied black is 0, 0, 0 at any alpha, so the value fits the image's format
            // without conversion.
            line[x] = qRgba(0, 0, 0, alpha[std::size_t(y) * w + x]);
        }
    }
    return image;
}

// The card keeps its size while it shows, so the last shadow is nearly always the one needed.
QImage shadowImage(QSize card, qreal ratio)
{
    // One entry for the whole process. The ratio of 0 matches no real screen, so the first call
    // draws.
    static QSize cachedCard;
    static qreal cachedRatio = 0;
    static QImage cached;
    if (card != cachedCard || ratio != cachedRatio) {
        cached = blurredShadow(card, ratio);
        cachedCard = card;
        cachedRatio = ratio;
    }
    return cached;
}

} // namespace

// ---- DesktopUpdateProgressBar ----

DesktopUpdateProgressBar::DesktopUpdateProgressBar(QWidget *parent)
    : QProgressBar(parent)
    , m_sweep(new QVariantAnimation(this))
{
    setFixedHeight(5);
    setTextVisible(false);
    setFormat(QStringLiteral("%p%"));
    m_sweep->setStartValue(0.0);
    m_sweep->setEndValue(1.0);
    m_sweep->setDuration(1400);
    // A count of -1 repeats the sweep until it is stopped.
    m_sweep->setLoopCount(-1);
    connect(m_sweep, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
}

// paintEvent draws from m_fraction. Range and value are kept in step for the QProgressBar
// underneath, where a range of 0 to 0 means unknown progress.
void DesktopUpdateProgressBar::setFraction(std::optional<double> fraction)
{
    m_fraction = fraction;
    if (fraction) {
        m_sweep->stop();
        setRange(0, 100);
        // The whole percent, as the card's text says it.
        setValue(int(std::floor(std::clamp(*fraction, 0.0, 1.0) * 100)));
    } else {
        setRange(0, 0);
        // Starting a running animation does nothing, so repeated calls while the progress is
        // unknown do not throw the sweep back to its beginning.
        m_sweep->start();
    }
    update();
}

void DesktopUpdateProgressBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QRectF track = QRectF(rect());
    p.setBrush(toQColor(AppColors::border()));
    p.drawRoundedRect(track, 4, 4);
    p.setBrush(toQColor(AppColors::primary()));
    if (m_fraction) {
        const double width = track.width() * std::clamp(*m_fraction, 0.0, 1.0);
        if (width > 0) {
            // A sliver is widened to the bar's height to keep its rounded ends: 1 % of 300 pixels
            // is drawn 5 wide instead of 3. At exactly 0 nothing is drawn.
            p.drawRoundedRect(QRectF(track.topLeft(), QSizeF(std::max(width, track.height()), track.height())), 4, 4);
        }
        return;
    }
    // A third of the track sweeping across, clipped to the track.
    QPainterPath clip;
    clip.addRoundedRect(track, 4, 4);
    p.setClipPath(clip);
    const double segment = track.width() / 3;
    // The segment starts just outside the left end and finishes just outside the right one, so the
    // loop has no visible jump. On a track of 300 it runs from -100 to 300 and is centred at half
    // time.
    const double x = -segment + m_sweep->currentValue().toDouble() * (track.width() + segment);
    p.drawRoundedRect(QRectF(x, 0, segment, track.height()), 4, 4);
}

// ---- DesktopUpdateCard ----

DesktopUpdateCard::DesktopUpdateCard(DesktopUpdatePhase phase, const DesktopUpdateCardCopy &copy, QWidget *parent)
    : QWidget(parent)
    , m_phase(phase)
    , m_icon(new QLabel(this))
    , m_title(new QLabel(this))
    , m_close(new QPushButton(this))
    , m_body(new QLabel(this))
    , m_progress(new DesktopUpdateProgressBar(this))
    , m_action(new QPushButton(this))
{
    setFixedWidth(kWidth);
    setAttribute(Qt::WA_TranslucentBackground);

    // setCopy reaches into this column by index, so the order matters: title row 0, gap 1, body 2,
    // gap 3, progress bar 4, gap 5, actions 6.
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 10, 12);
    column->setSpacing(0);

    auto *row = new QHBoxLayout();
    row->setSpacing(0);
    m_icon->setFixedSize(20, 20);
    m_icon->setStyleSheet(QStringLiteral("background: transparent;"));
    row->addWidget(m_icon, 0, Qt::AlignVCenter);
    row->addSpacing(10);
    m_title->setFont(pixelFont(this, 14, QFont::Bold));
    m_title->setWordWrap(true);
    m_title->setTextFormat(Qt::RichText);
    row->addWidget(m_title, 1, Qt::AlignVCenter);
    m_close->setFixedSize(24, 24);
    m_close->setIconSize(QSize(16, 16));
    m_close->setAccessibleName(QStringLiteral("Hide"));
    m_close->setToolTip(QStringLiteral("Hide"));
    // Lets Enter press the button while it has the focus, outside a dialog too.
    m_close->setAutoDefault(true);
    m_close->setCursor(Qt::PointingHandCursor);
    row->addWidget(m_close, 0, Qt::AlignVCenter);
    column->addLayout(row);

    column->addSpacing(6);
    m_body->setFont(pixelFont(this, 12.5, QFont::Normal));
    m_body->setWordWrap(true);
    m_body->setTextFormat(Qt::RichText);
    column->addWidget(m_body);

    column->addSpacing(10);
    column->addWidget(m_progress);

    column->addSpacing(12);
    auto *actions = new QHBoxLayout();
    actions->addStretch(1);
    m_action->setFont(pixelFont(this, 13, QFont::Bold));
    m_action->setAutoDefault(true);
    m_action->setCursor(Qt::PointingHandCursor);
    actions->addWidget(m_action);
    column->addLayout(actions);

    connect(m_close, &QPushButton::clicked, this, &DesktopUpdateCard::dismissRequested);
    connect(m_action, &QPushButton::clicked, this, &DesktopUpdateCard::actionRequested);
    // Comes last because it needs the finished layout and each of the child widgets.
    setCopy(copy);
}

// Fills the card anew and reads the palette again, so a later call also takes up changed colours.
// The phase, and with it the glyph's shape, stays as given at construction. The height may change,
// so the banner calls place() afterwards.
void DesktopUpdateCard::setCopy(const DesktopUpdateCardCopy &copy)
{
    m_copy = copy;
    const Color accent = copy.warning ? AppColors::warning() : AppColors::primary();
    m_icon->setPixmap(glyphPixmap(this, 20, toQColor(accent), [this](QPainter &p) { drawPhaseGlyph(p, m_phase); }));

    m_title->setText(lineHeightHtml(copy.title, 130));
    // Transparent whatever a parent's style sheet says: the card paints its own surface.
    m_title->setStyleSheet(QStringLiteral("color:%1; background: transparent;").arg(cssColor(AppColors::text())));
    m_body->setText(lineHeightHtml(copy.body, 140));
    m_body->setStyleSheet(QStringLiteral("color:%1; background: transparent;")
                              .arg(cssColor(copy.warning ? AppColors::warning() : AppColors::textSecondary())));

    const Color closeTone = AppColors::textSecondary();
    m_close->setIcon(QIcon(glyphPixmap(this, 16, toQColor(closeTone), [](QPainter &p) {
        p.drawLine(QPointF(6, 6), QPointF(18, 18));
        p.drawLine(QPointF(18, 6), QPointF(6, 18));
    })));
    m_close->setStyleSheet(QStringLiteral("QPushButton { border: none; border-radius: 12px; background: transparent; }"
                                          "QPushButton:hover, QPushButton:focus { background: %1; }")
                               .arg(cssColor(AppColors::text().withOpacity(0.1))));

    // Progress counts when it is present, whatever its value, so a download at 0 still shows its
    // bar.
    const bool showBar = copy.indeterminate || copy.progress;
    m_progress->setVisible(showBar);
    if (showBar) {
        m_progress->setAccessibleName(copy.title);
        // Indeterminate wins over a fraction given along with it.
        m_progress->setFraction(copy.indeterminate ? std::nullopt : copy.progress);
    }

    m_action->setVisible(copy.action.has_value());
    if (copy.action) {
        m_action->setText(*copy.action);
        const Color fill = AppColors::primary();
        m_action->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: 2px solid %1;"
                                               " border-radius: 12px; padding: 8px 14px; }"
                                               "QPushButton:focus { border-color: %2; }"
                                               "QPushButton:pressed { background: %3; border-color: %3; }")
                                    .arg(cssColor(fill), cssColor(legibleOn(fill)), cssColor(AppColors::primaryDark())));
    }
    // The spacings above the hidden parts go with them.
    auto *column = static_cast<QVBoxLayout *>(layout());
    column->itemAt(3)->spacerItem()->changeSize(0, showBar ? 10 : 0);
    column->itemAt(5)->spacerItem()->changeSize(0, copy.action ? 12 : 0);
    // The layout does not notice a changed spacer by itself; without this, adjustSize() could work
    // from the old height.
    column->invalidate();
    adjustSize();
    update();
}

void DesktopUpdateCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintOutlinedBox(p, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), toQColor(AppColors::surface().withOpacity(0.97)), kRadius);
}

// ---- DesktopUpdateBanner ----

DesktopUpdateBanner::DesktopUpdateBanner(DesktopUpdateController &controller, QWidget *parent, std::optional<QString> installedVersion)
    : QWidget(parent)
    , m_controller(controller)
    , m_installedVersion(std::move(installedVersion))
    , m_key(kNoUpdate)
    , m_fade(new QVariantAnimation(this))
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_fade->setStartValue(0.0);
    m_fade->setEndValue(1.0);
    m_fade->setDuration(kFadeMs);
    m_fade->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_fade, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    // Reached when a fade runs to its end. The pictures go first, so that place() measures the
    // live card alone, or hides the banner when there is none.
    connect(m_fade, &QVariantAnimation::finished, this, [this] {
        m_outgoing = QPixmap();
        m_incoming = QPixmap();
        if (m_card) {
            m_card->show();
        }
        place();
        update();
    });
    connect(&m_controller, &DesktopUpdateController::changed, this, [this] { runGuarded([this] { refresh(); }, kTag); });
    if (parent) {
        // The banner is positioned by hand, outside any layout, so it has to watch the parent's
        // size itself.
        parent->installEventFilter(this);
    }
    hide();
    refresh();
}

bool DesktopUpdateBanner::isAnimating() const
{
    return m_fade->state() == QAbstractAnimation::Running;
}

void DesktopUpdateBanner::refresh()
{
    const QString key = desktopUpdateBannerKey(m_controller);
    const DesktopUpdateCardCopy copy = DesktopUpdateCardCopy::of(m_controller, m_installedVersion);
    // Same card, new details: it is refilled without a fade, and placed again because its height
    // may differ.
    if (key == m_key) {
        if (m_card) {
            m_card->setCopy(copy);
            place();
        }
        return;
    }
    m_key = key;
    QPixmap outgoing;
    if (m_card) {
        if (isVisible() && m_card->isVisible()) {
            // Grabbed before the card is hidden and released; this picture is what fades out.
            outgoing = m_card->grab();
        }
        m_card->hide();
        // If dismiss() reports its change at once, refresh() runs inside a signal of this very
        // card, so the card must not be deleted before that signal has returned.
        m_card->deleteLater();
        m_card = nullptr;
    }
    if (key != kNoUpdate) {
        m_card = new DesktopUpdateCard(m_controller.phase(), copy, this);
        connect(m_card, &DesktopUpdateCard::dismissRequested, this, [this] { m_controller.dismiss(); });
        connect(m_card, &DesktopUpdateCard::actionRequested, this, [this] { runGuarded([this] { onAction(); }, kTag); });
        // Kept hidden so that it does not appear over its own picture during the fade. The
        // finished handler shows it, or the code below when there is no fade.
        m_card->hide();
    }
    const bool parentShown = parentWidget() && parentWidget()->isVisible();
    // Without a visible parent there is nothing to fade on, so the card is simply made ready to
    // appear with the parent.
    if (parentShown && (!outgoing.isNull() || m_card)) {
        m_outgoing = outgoing;
        m_incoming = m_card ? m_card->grab() : QPixmap();
        // Needs both pictures in place: the banner has to be large enough for the bigger of them.
        place();
        show();
        raise();
        // Restarts a running fade from 0. Stopping midway emits no finished signal, so the
        // pictures just set are not cleared.
        m_fade->stop();
        m_fade->start();
        return;
    }
    if (m_card) {
        m_card->show();
    }
    place();
}

void DesktopUpdateBanner::onAction()
{
    switch (m_controller.phase()) {
    case DesktopUpdatePhase::ready:
        // In manual mode the button only opens the download page; in the others it starts the
        // installation and does not wait for it.
        if (m_controller.applyMode() == DesktopUpdateApply::manual) {
            QDesktopServices::openUrl(QUrl(desktopUpdateDownloadPage()));
        } else {
            fireAndForget(m_controller.installNow(), kTag);
        }
        break;
    case DesktopUpdatePhase::failed:
        fireAndForget(m_controller.retry(), kTag);
        break;
    default:
        break;
    }
}

// The smallest size that holds the live card and both pictures, in logical pixels. Fading from 300
// × 140 to 300 × 100 keeps it at 300 × 140 until the taller picture is dropped.
QSize DesktopUpdateBanner::cardArea() const
{
    QSize area;
    if (m_card) {
        area = area.expandedTo(m_card->size());
    }
    if (!m_outgoing.isNull()) {
        area = area.expandedTo(m_outgoing.deviceIndependentSize().toSize());
    }
    if (!m_incoming.isNull()) {
        area = area.expandedTo(m_incoming.deviceIndependentSize().toSize());
    }
    return area;
}

void DesktopUpdateBanner::place()
{
    const QSize area = cardArea();
    // With no card, the banner stays only while a picture is still fading out.
    if (area.isEmpty() || (!m_card && !isAnimating() && m_outgoing.isNull())) {
        hide();
        return;
    }
    const QSize size = area.grownBy(kShadowMargins);
    resize(size);
    if (m_card) {
        // The card sits in the bottom right corner of the area, so cards of different heights
        // share their lower edge.
        m_card->move(kShadowMargins.left() + area.width() - m_card->width(), kShadowMargins.top() + area.height() - m_card->height());
    }
    if (QWidget *host = parentWidget()) {
        // kEdgeGap is measured from the card, not from the shadow: in a host 1000 wide, a card of
        // 300 starts at 700 - kEdgeGap and the banner 16 pixels further left.
        move(host->width() - kEdgeGap - area.width() - kShadowMargins.left(),
            host->height() - kEdgeGap - area.height() - kShadowMargins.top());
    }
    show();
    raise();
}

bool DesktopUpdateBanner::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        place();
    }
    // The parent still has to handle its own resize, so the event is passed on and not consumed
    // here.
    return QWidget::eventFilter(watched, event);
}

void DesktopUpdateBanner::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSize area = cardArea();
    const QPoint corner(kShadowMargins.left() + area.width(), kShadowMargins.top() + area.height());
    // Draws one card's shadow and, if given, its picture, measured from the common bottom right
    // corner. A positive lift moves both down.
    auto drawCard = [&](QSize card, const QPixmap *pixmap, double opacity, double lift) {
        if (opacity <= 0) {
            return;
        }
        const QPoint topLeft(corner.x() - card.width(), corner.y() - card.height() + int(std::round(lift)));
        p.setOpacity(opacity);
        // The shadow image includes the margins, so it starts that much above and to the left of
        // the card.
        p.drawImage(topLeft - QPoint(kShadowMargins.left(), kShadowMargins.top()), shadowImage(card, devicePixelRatioF()));
        if (pixmap) {
            p.drawPixmap(topLeft, *pixmap);
        }
    };
    // The pictures stand in for the hidden card as long as they exist.
    if (isAnimating() || !m_outgoing.isNull() || !m_incoming.isNull()) {
        const double t = m_fade->currentValue().toDouble();
        if (!m_outgoing.isNull()) {
            drawCard(m_outgoing.deviceIndependentSize().toSize(), &m_outgoing, 1 - t, 0);
        }
        if (!m_incoming.isNull()) {
            const QSize card = m_incoming.deviceIndependentSize().toSize();
            // The new card rises into place by 12 % of its height: at t = 0.5 a card 100 high is
            // still 6 pixels low. t already carries the easing curve.
            drawCard(card, &m_incoming, t, (1 - t) * 0.12 * card.height());
        }
        return;
    }
    if (m_card && m_card->isVisible()) {
        // Only the shadow: the card is a child widget and paints itself on top.
        drawCard(m_card->size(), nullptr, 1, 0);
    }
}
