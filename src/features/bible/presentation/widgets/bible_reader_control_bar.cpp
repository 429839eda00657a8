/*
 * Draws the reader's row of round glass buttons and passes their clicks to the callbacks held in
 * m_controls. The bar's user replaces those callbacks through setControls and shows or hides the
 * listen button through setListenOffered. Both end in refresh, which sets the buttons' state and
 * then cuts the widget's mask to the buttons. The mask depends on where the buttons lie, so
 * resizeEvent rebuilds it too. Colours are read from AppColors at each paint, with the icon's ink
 * chosen for contrast against the wash.
 */
#include "features/bible/presentation/widgets/bible_reader_control_bar.h"

#include "features/bible/application/bible_listen_store.h"
#include "features/bible/application/bible_telemetry.h"
#include "shared/state/app_colors.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QRegion>

namespace {

// Flattens a translucent colour onto one taken as opaque, so that contrast can be measured on the
// result. A channel of 200 at alpha 51 (a = 0.2) over 100 gives 200 * 0.2 + 100 * 0.8 = 120.
Color over(Color top, Color bottom)
{
    const double a = top.a / 255.0;
    auto mix = [a](int t, int b) { return std::uint8_t(std::lround(t * a + b * (1 - a))); };
    return Color{mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), 255};
}

// The sums are made in int, so 255 + 254 does not wrap before it is halved to 254.
Color mid(Color a, Color b)
{
    return Color{std::uint8_t((a.r + b.r) / 2), std::uint8_t((a.g + b.g) / 2), std::uint8_t((a.b + b.b) / 2), 255};
}

// The glass wash, and the ink that reads on it over both an empty page and dense text.
Color glassWash()
{
    return AppColors::background().withOpacity(0.58);
}

// Dense text is modelled as the colour halfway between background and text, seen through the wash.
// The secondary colour is used if it reaches a contrast of 3.0 in both cases; failing either one
// falls back to the main text colour.
Color glassInk()
{
    const Color quiet = over(glassWash(), AppColors::background());
    const Color busiest = over(glassWash(), mid(AppColors::background(), AppColors::text()));
    const Color secondary = AppColors::textSecondary();
    return contrastRatio(secondary, quiet) >= 3.0 && contrastRatio(secondary, busiest) >= 3.0 ? secondary : AppColors::text();
}

} // namespace

ReaderCircleButton::ReaderCircleButton(const QString &icon, QWidget *parent)
    : QAbstractButton(parent)
    , m_icon(icon)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(kSize, kSize);
}

void ReaderCircleButton::setIconName(const QString &icon)
{
    m_icon = icon;
    update();
}

void ReaderCircleButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by half of the 1.5 pen, so the widget's edge does not cut the outline.
    const QRectF circle = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    painter.setBrush(toQColor(glassWash()));
    const bool enabled = isEnabled();
    QColor edge = toQColor(AppColors::text().withOpacity(enabled ? 0.14 : 0.08));
    if (hasFocus()) {
        edge = toQColor(AppColors::primary());
    }
    painter.setPen(QPen(edge, hasFocus() ? 2.0 : 1.5));
    painter.drawEllipse(circle);
    QColor ink = enabled ? toQColor(glassInk()) : toQColor(AppColors::textMuted().withOpacity(0.55));
    if (enabled && isDown()) {
        ink = toQColor(AppColors::primary());
    }
    MaterialIcons::paint(painter, rect(), m_icon, ink, 22);
}

// Return and Enter are added to the keys the base class handles. click() does nothing while the
// button is disabled.
void ReaderCircleButton::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

BibleReaderControlBar::BibleReaderControlBar(BibleListenStore *listen, BibleTelemetry *telemetry, QWidget *parent)
    : QWidget(parent)
    , m_listenStore(listen)
    , m_telemetry(telemetry)
    , m_previous(new ReaderCircleButton(QStringLiteral("chevron_left"), this))
    , m_next(new ReaderCircleButton(QStringLiteral("chevron_right"), this))
    , m_insights(new ReaderCircleButton(QStringLiteral("insights"), this))
    , m_listen(new ReaderCircleButton(QStringLiteral("play_arrow"), this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(kMargin, 0, kMargin, kMargin);
    row->setSpacing(10);
    row->addWidget(m_previous);
    row->addStretch();
    row->addWidget(m_insights);
    row->addWidget(m_listen);
    row->addStretch();
    row->addWidget(m_next);

    m_previous->setAccessibleName(QStringLiteral("Previous chapter"));
    m_next->setAccessibleName(QStringLiteral("Next chapter"));
    m_insights->setAccessibleName(QStringLiteral("Book insights"));
    m_listen->setAccessibleName(QStringLiteral("Listen"));

    // The click handlers look m_controls up when they run, so setControls can swap the callbacks
    // without reconnecting anything.
    connect(m_previous, &QAbstractButton::clicked, this, [this] {
        if (m_controls.previous) {
            m_controls.previous();
        }
    });
    connect(m_next, &QAbstractButton::clicked, this, [this] {
        if (m_controls.next) {
            m_controls.next();
        }
    });
    connect(m_insights, &QAbstractButton::clicked, this, [this] {
        if (m_controls.insights) {
            const QRectF origin(m_insights->mapTo(window(), QPoint(0, 0)), QSizeF(m_insights->size()));
            m_controls.insights(origin);
        }
    });
    connect(m_listen, &QAbstractButton::clicked, this, [this] {
        if (m_telemetry) {
            m_telemetry->action(QStringLiteral("listen"));
        }
        // A callback from the controls takes the place of the store's own switch; the two are not
        // both run.
        if (m_controls.listen) {
            m_controls.listen();
        } else if (m_listenStore) {
            m_listenStore->setListening(true);
        }
    });
    refresh();
}

void BibleReaderControlBar::setControls(BibleReaderControls controls)
{
    m_controls = std::move(controls);
    refresh();
}

void BibleReaderControlBar::setListenOffered(bool offered)
{
    if (offered == m_listenOffered) {
        return;
    }
    m_listenOffered = offered;
    refresh();
}

void BibleReaderControlBar::refresh()
{
    // The end buttons are disabled rather than hidden, so they keep their places in the row. A
    // label given without its action yields an empty tooltip.
    m_previous->setEnabled(bool(m_controls.previous));
    m_previous->setToolTip(m_controls.previous ? m_controls.previousLabel.value_or(QString()) : QString());
    m_next->setEnabled(bool(m_controls.next));
    m_next->setToolTip(m_controls.next ? m_controls.nextLabel.value_or(QString()) : QString());
    m_insights->setVisible(bool(m_controls.insights));
    m_listen->setVisible(m_listenOffered);
    updateMask();
}

QSize BibleReaderControlBar::sizeHint() const
{
    return QSize(3 * ReaderCircleButton::kSize + 2 * kMargin, ReaderCircleButton::kSize + kMargin);
}

void BibleReaderControlBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateMask();
}

void BibleReaderControlBar::updateMask()
{
    // Showing or hiding a button only marks the layout as dirty. Activating it now gives the
    // geometries below their new values.
    if (layout()) {
        layout()->activate();
    }
    QRegion region;
    for (QWidget *button : {static_cast<QWidget *>(m_previous), static_cast<QWidget *>(m_next), static_cast<QWidget *>(m_insights),
             static_cast<QWidget *>(m_listen)}) {
        // isHidden() tells whether the button itself was hidden. isVisible() would also be false
        // before the bar's window is shown and would leave the mask empty.
        if (!button->isHidden()) {
            region += button->geometry();
        }
    }
    // An empty region would remove the mask and let the whole row take the pointer, so one pixel
    // stands in for it.
    setMask(region.isEmpty() ? QRegion(0, 0, 1, 1) : region);
}
