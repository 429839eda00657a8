/*
 * Builds a black viewer with one page per plate, a zoomable picture above its credit lines. Each
 * picture starts from the thumbnail and swaps in the full image once the loader has it. The
 * picture handles wheel, double click and drags itself, but ignores presses and moves while
 * unzoomed so that they rise to the sheet, which turns pages by sideways drags and arrow keys.
 * open() pushes the sheet as a route and waits for it to close.
 */
#include "features/plates/presentation/widgets/plate_viewer_sheet.h"

#include "features/plates/presentation/widgets/plate_thumb.h"
#include "shared/platform/external_link.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/picture_loader.h"
#include "shared/widgets/route.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/async.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// Wide enough for a full-screen page on a large display.
constexpr int kPlateFullDecodeWidth = 2400;
constexpr double kPlateSwipeDistance = 60.0;

QString plateViewerColour(double alpha)
{
    return QStringLiteral("rgba(255,255,255,%1)").arg(alpha);
}

QLabel *plateViewerLabel(const QString &text, const QFont &font, const QString &colour, QWidget *parent)
{
    auto *label = new QLabel(parent);
    // Plate texts are shown literally, even where they contain something that looks like markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setWordWrap(true);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour));
    return label;
}

} // namespace

// ---- picture

PlateZoomPicture::PlateZoomPicture(PlateEntry entry, QWidget *parent)
    : QWidget(parent)
    , m_entry(std::move(entry))
    , m_thumb(new PlateThumb(m_entry, std::nullopt, PlateThumb::Fit::contain, QPointF(0, 0), nullptr, this))
{
    setMinimumHeight(120);
    // Without an image address nothing is requested or connected, and the thumbnail is all the
    // page shows.
    if (!m_entry.imageUrl.isEmpty()) {
        // The key must use the same address and width as the request in refreshFull(), or the
        // change signal would not be recognised.
        m_fullKey = PictureLoader::keyOf(m_entry.imageUrl, kPlateFullDecodeWidth);
        connect(&PictureLoader::instance(), &PictureLoader::changed, this, [this](const QString &key) {
            if (key == m_fullKey) {
                refreshFull();
            }
        });
        refreshFull();
    }
}

void PlateZoomPicture::refreshFull()
{
    // The loader refuses anything but http/https with a host; the thumbnail stays then.
    m_full = PictureLoader::instance().request(m_entry.imageUrl, kPlateFullDecodeWidth).image;
    m_thumb->setVisible(m_full.isNull());
    update();
}

void PlateZoomPicture::resizeEvent(QResizeEvent *)
{
    // The pan limits depend on the widget's size, so a pan that was valid before may now lie
    // outside them.
    clampPan();
    m_thumb->setGeometry(rect());
}

void PlateZoomPicture::zoomBy(double factor, QPointF anchor)
{
    // The scale stays within 1 … kMaxScale; at either end a further step changes nothing and
    // leaves the pan alone.
    const double next = std::clamp(m_scale * factor, 1.0, kMaxScale);
    if (next == m_scale) {
        return;
    }
    // Keep the point under the anchor where it is.
    const QPointF centre = QRectF(rect()).center();
    // In a widget 400 wide, going from scale 1 to 2 at x = 300 gives (0 − 100) × 2 + 100 = −100,
    // and the point drawn at 300 stays at 200 − 100 + 2 × 100 = 300. The formula needs the old
    // scale, so it comes before the assignment below.
    m_pan = (m_pan - (anchor - centre)) * (next / m_scale) + (anchor - centre);
    m_scale = next;
    clampPan();
    update();
}

void PlateZoomPicture::clampPan()
{
    // Half of what overhangs the widget: 400 wide at scale 2.5 allows 300 each way. At scale 1 the
    // limit is 0, so zooming out fully also recentres the picture.
    const double maxX = width() * (m_scale - 1.0) / 2.0;
    const double maxY = height() * (m_scale - 1.0) / 2.0;
    m_pan = QPointF(std::clamp(m_pan.x(), -maxX, maxX), std::clamp(m_pan.y(), -maxY, maxY));
}

void PlateZoomPicture::wheelEvent(QWheelEvent *event)
{
    // A usual wheel notch of 120 units scales by about 1.2. The power makes equal turns up and
    // down cancel out, and a purely horizontal turn gives a factor of 1.
    zoomBy(std::pow(1.0015, event->angleDelta().y()), event->position());
    event->accept();
}

void PlateZoomPicture::mousePressEvent(QMouseEvent *event)
{
    if (m_scale <= 1.0) {
        // Unzoomed, a drag pages the viewer.
        event->ignore();
        return;
    }
    m_dragFrom = event->position();
    event->accept();
}

void PlateZoomPicture::mouseMoveEvent(QMouseEvent *event)
{
    if (m_scale <= 1.0) {
        event->ignore();
        return;
    }
    // Adds only the step since the last move, as the start point is renewed each time; clamping at
    // once means that a drag past the edge builds up no hidden distance.
    m_pan += event->position() - m_dragFrom;
    m_dragFrom = event->position();
    clampPan();
    update();
}

void PlateZoomPicture::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Toggles between unzoomed and 2.5 times around the clicked point; the reciprocal brings any
    // scale back to 1.
    zoomBy(m_scale > 1.0 ? 1.0 / m_scale : 2.5, event->position());
}

void PlateZoomPicture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The steps apply to the picture in reverse: its centre goes to the origin, it is scaled
    // there, then moved to the widget's centre plus the pan. zoomBy() relies on this order when it
    // works out the pan.
    painter.translate(QRectF(rect()).center() + m_pan);
    painter.scale(m_scale, m_scale);
    painter.translate(-QRectF(rect()).center());
    if (!m_full.isNull()) {
        PlateThumb::paintImage(painter, QRectF(rect()), m_full, PlateThumb::Fit::contain, QPointF(0, 0));
    } else if (m_thumb->showsImage() || m_scale > 1.0) {
        // The thumbnail child shows itself unzoomed; zoomed, it is painted here and hidden.
        m_thumb->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    }
    // zoomBy() only asks for a repaint, so the child's visibility catches up with the scale here.
    m_thumb->setVisible(m_full.isNull() && m_scale <= 1.0);
}

// ---- credit

PlateViewerCredit::PlateViewerCredit(PlateEntry entry, QWidget *parent)
    : QWidget(parent)
    , m_entry(std::move(entry))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(18, 14, 18, 12);
    column->setSpacing(0);
    QFont title = fontPx(15, QFont::Bold);
    column->addWidget(plateViewerLabel(m_entry.title, title, QStringLiteral("white"), this));
    column->addSpacing(4);
    column->addWidget(
        plateViewerLabel(m_entry.credit() + QStringLiteral(" · ") + m_entry.ref, fontPx(12.5), plateViewerColour(0.72), this));
    column->addSpacing(8);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    QFont licence = fontPx(11.5);
    // Only a licence with an address is underlined, gets the hand cursor and reacts to the mouse.
    const bool deed = !m_entry.licenceUrl().isEmpty();
    licence.setUnderline(deed);
    m_licence = plateViewerLabel(m_entry.licence, licence, plateViewerColour(0.5), this);
    m_licence->setObjectName(QStringLiteral("plateViewerLicence"));
    if (deed) {
        m_licence->setCursor(Qt::PointingHandCursor);
        // A plain-text label has no click signal, so eventFilter() watches for the release.
        m_licence->installEventFilter(this);
    }
    row->addWidget(m_licence, 1);
    if (!m_entry.pageUrl.isEmpty()) {
        m_source = new QPushButton(QStringLiteral("View at source"), this);
        m_source->setFlat(true);
        m_source->setCursor(Qt::PointingHandCursor);
        m_source->setFont(fontPx(12.5, QFont::DemiBold));
        m_source->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: none; padding: 4px 8px; }")
                                    .arg(toQColor(AppColors::primary()).name()));
        connect(
            m_source, &QPushButton::clicked, this, [this] { fireAndForget(openAddress(m_entry.pageUrl), QStringLiteral("PlateViewer")); });
        row->addWidget(m_source);
    }
    column->addLayout(row);
}

// Taken by value: the coroutine keeps its own copy, which outlives the temporary string its caller
// passes.
Task<> PlateViewerCredit::openAddress(QString address)
{
    auto opening = openWebLink(std::move(address));
    co_await opening;
}

bool PlateViewerCredit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_licence && event->type() == QEvent::MouseButtonRelease) {
        fireAndForget(openAddress(m_entry.licenceUrl()), QStringLiteral("PlateViewer"));
        // The release ends here and does not reach the label.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// ---- viewer

PlateViewerSheet::PlateViewerSheet(QList<PlateEntry> plates, int initialIndex, QWidget *parent)
    : QWidget(parent)
    , m_plates(std::move(plates))
{
    setObjectName(QStringLiteral("PlateViewerSheet"));
    // Without this the black window colour set below would not be painted behind the children.
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    // Lets the sheet take keyboard focus, which the arrow and Escape keys depend on.
    setFocusPolicy(Qt::StrongFocus);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(4, 4, 16, 4);
    auto *close = new QPushButton(this);
    close->setObjectName(QStringLiteral("plateViewerClose"));
    close->setToolTip(QStringLiteral("Close"));
    close->setFlat(true);
    close->setIcon(MaterialIcons::icon(QStringLiteral("close"), Qt::white, 24));
    close->setIconSize(QSize(24, 24));
    close->setFixedSize(48, 48);
    close->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; }"));
    connect(close, &QPushButton::clicked, this, &PlateViewerSheet::closeRequested);
    bar->addWidget(close);
    m_title = plateViewerLabel(titleFor(m_plates), fontPx(16, QFont::Bold), QStringLiteral("white"), this);
    // The shared label helper wraps by default; the heading stays on one line.
    m_title->setWordWrap(false);
    bar->addWidget(m_title, 1);
    column->addLayout(bar);

    m_pages = new QStackedWidget(this);
    for (const PlateEntry &plate : m_plates) {
        auto *page = new QWidget(m_pages);
        auto *pageColumn = new QVBoxLayout(page);
        pageColumn->setContentsMargins(0, 0, 0, 0);
        pageColumn->setSpacing(0);
        // The stretch gives the picture the height that the credit leaves over.
        pageColumn->addWidget(new PlateZoomPicture(plate, page), 1);
        pageColumn->addWidget(new PlateViewerCredit(plate, page));
        m_pages->addWidget(page);
    }
    column->addWidget(m_pages, 1);
    // Has to follow the loop, since the index is clamped to the pages that exist.
    setCurrentIndex(initialIndex);
}

QString PlateViewerSheet::titleFor(const QList<PlateEntry> &plates)
{
    // One plate is titled by its ref, three by "3 plates"; an empty list gives "0 plates" and does
    // not reach first().
    return plates.size() == 1 ? plates.first().ref : QString::number(plates.size()) + QStringLiteral(" plates");
}

QString PlateViewerSheet::title() const
{
    return m_title->text();
}

int PlateViewerSheet::currentIndex() const
{
    return m_pages->currentIndex();
}

void PlateViewerSheet::setCurrentIndex(int index)
{
    // With no pages the upper bound would be −1, which std::clamp does not allow. Otherwise a step
    // past either end stays on the first or last page.
    if (m_pages->count() > 0) {
        m_pages->setCurrentIndex(std::clamp(index, 0, m_pages->count() - 1));
    }
}

PlateZoomPicture *PlateViewerSheet::picture(int index) const
{
    // An index outside the stack gives a null page, and so a null result.
    QWidget *page = m_pages->widget(index);
    return page ? page->findChild<PlateZoomPicture *>() : nullptr;
}

PlateViewerCredit *PlateViewerSheet::credit(int index) const
{
    QWidget *page = m_pages->widget(index);
    return page ? page->findChild<PlateViewerCredit *>() : nullptr;
}

void PlateViewerSheet::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Left) {
        setCurrentIndex(currentIndex() - 1);
    } else if (event->key() == Qt::Key_Right) {
        setCurrentIndex(currentIndex() + 1);
    } else if (event->key() == Qt::Key_Escape) {
        Q_EMIT closeRequested();
    } else {
        QWidget::keyPressEvent(event);
    }
}

void PlateViewerSheet::mousePressEvent(QMouseEvent *event)
{
    m_pressAt = event->position();
}

void PlateViewerSheet::mouseReleaseEvent(QMouseEvent *event)
{
    const double dx = event->position().x() - m_pressAt.x();
    // Only sideways travel counts: a press at 300 released at 220 gives −80 and moves to the next
    // page, while 40 either way does nothing.
    if (std::abs(dx) >= kPlateSwipeDistance) {
        setCurrentIndex(currentIndex() + (dx < 0 ? 1 : -1));
    }
}

Task<> PlateViewerSheet::open(QWidget *context, QList<PlateEntry> plates, int initialIndex)
{
    Navigator *navigator = context ? Navigator::rootOf(context) : nullptr;
    // With nothing to show or no navigator to show it on, the task finishes at once without a
    // route.
    if (plates.isEmpty() || !navigator) {
        co_return;
    }
    // The builder holds its own copies of the list and index, so it does not depend on this
    // coroutine's parameters.
    auto *route = new PageRoute([plates, initialIndex](PageRoute &page) {
        auto *viewer = new PlateViewerSheet(plates, initialIndex);
        PageRoute *self = &page;
        // The viewer is the connection's context, so the link to the route ends when the viewer is
        // destroyed.
        QObject::connect(viewer, &PlateViewerSheet::closeRequested, viewer, [self] { self->navigator()->pop(); });
        return viewer;
    });
    route->setFullscreenDialog(true);
    const SharedFuture<QVariant> closed = navigator->push(route);
    // The caller's await lasts as long as the viewer is open; the route's result is not used.
    co_await closed;
}
