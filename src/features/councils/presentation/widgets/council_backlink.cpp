/*
 * Links a document or letter back to the councils it belongs to, with one centred chip per council
 * that opens the council's page. The row looks the councils up in the council index, at once if
 * that has settled and otherwise when it does. Until then, and when there are none, it takes no
 * height, so it can stand in a page without leaving a gap. rebuild() replaces the chips, and the
 * row's fixed height follows from its own sizeHint().
 */
#include "features/councils/presentation/widgets/council_backlink.h"

#include "shared/navigation/app_router.h"
#include "shared/providers/app_stores.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/router_scope.h"
#include "theme/material_icons.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>

#include <cmath>

namespace {

constexpr double kCouncilBacklinkIcon = 14;
constexpr double kCouncilBacklinkGap = 6;
constexpr int kCouncilBacklinkPadX = 12;
constexpr int kCouncilBacklinkPadY = 7;
// Above the chips, as the history's chip keeps from what it follows.
constexpr int kCouncilBacklinkTop = 8;
constexpr int kCouncilBacklinkSpacing = 8;

} // namespace

CouncilBacklinkChip::CouncilBacklinkChip(const Council &council, QWidget *parent)
    : KitChip({}, parent)
    , m_route(QStringLiteral("/councils/") + council.id)
{
    setObjectName(QStringLiteral("councilBacklinkChip"));
    setText(council.name);
    QFont font = fontPx(12, QFont::Bold);
    setFont(font);
    setAccessibleName(QStringLiteral("Its council: ") + council.name);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    // The router is looked up at the click, when the chip is in its window; without one the click
    // does nothing.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (AppRouter *router = routerOf(this)) {
            router->push(m_route);
        }
    });
    setTappable(true);
}

QSize CouncilBacklinkChip::sizeHint() const
{
    const QFontMetricsF metrics(font());
    return {int(std::ceil(2 * kCouncilBacklinkPadX + kCouncilBacklinkIcon + kCouncilBacklinkGap + metrics.horizontalAdvance(text()))),
        int(std::ceil(2 * kCouncilBacklinkPadY + std::max(kCouncilBacklinkIcon, metrics.height())))};
}

void CouncilBacklinkChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = shape.height() / 2;
    const QColor ink = toQColor(AppColors::accent());
    QColor fill = ink;
    fill.setAlphaF(0.10);
    QColor border = ink;
    border.setAlphaF(0.45);
    painter.setPen(QPen(border, 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(shape, radius, radius);
    // The press ink is painted after the fill and before the icon and name, so these stay on top
    // of it.
    paintInk(painter, shape, radius, ink);
    const QRectF icon(kCouncilBacklinkPadX, (height() - kCouncilBacklinkIcon) / 2, kCouncilBacklinkIcon, kCouncilBacklinkIcon);
    MaterialIcons::paint(painter, icon, QStringLiteral("account_balance"), ink, kCouncilBacklinkIcon);
    painter.setPen(ink);
    painter.setFont(font());
    // The icon ends at 26, so the name starts at 32 and may run to the chip's right edge. At the
    // hinted width that leaves the 12 px of padding free.
    painter.drawText(QRectF(icon.right() + kCouncilBacklinkGap, 0, width() - icon.right() - kCouncilBacklinkGap, height()),
        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
}

CouncilBacklink::CouncilBacklink(QString documentId, QString letterId, QWidget *parent, std::optional<SharedFuture<CouncilIndex>> index)
    : QWidget(parent)
    , m_documentId(std::move(documentId))
    , m_letterId(std::move(letterId))
    , m_index(index ? *index : AppStores::instance().councilIndexProvider())
{
    setObjectName(QStringLiteral("council-backlink"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(kCouncilBacklinkSpacing);
    // With neither id there is nothing to look up: the row stays at zero height and doesn't wait
    // for the index.
    if (m_documentId.isEmpty() && m_letterId.isEmpty()) {
        setFixedHeight(0);
        return;
    }
    if (settledValue(m_index)) {
        rebuild();
    } else {
        setFixedHeight(0);
        whenSettled(this, m_index, [this] { rebuild(); });
    }
}

void CouncilBacklink::rebuild()
{
    const CouncilIndex index = settledValue(m_index).value_or(CouncilIndex::fallback());
    // The letter id wins when both are given; the document id is used only if the letter id is
    // empty.
    const QList<Council> councils = m_letterId.isEmpty() ? index.councilsOfDocument(m_documentId) : index.councilsOfLetter(m_letterId);
    // Deleting a chip also takes its item out of the layout, so the loop below finds what is left,
    // such as the stretches. takeAt() hands each item over to the caller, which has to delete it.
    for (CouncilBacklinkChip *chip : std::as_const(m_chips)) {
        delete chip;
    }
    m_chips.clear();
    m_councilIds.clear();
    while (QLayoutItem *item = m_row->takeAt(0)) {
        delete item;
    }
    if (councils.isEmpty()) {
        setFixedHeight(0);
        updateGeometry();
        return;
    }
    m_row->setContentsMargins(0, kCouncilBacklinkTop, 0, 0);
    // The stretches at both ends keep the chips centred.
    m_row->addStretch(1);
    for (const Council &council : councils) {
        auto *chip = new CouncilBacklinkChip(council, this);
        m_row->addWidget(chip);
        m_chips.append(chip);
        m_councilIds.append(council.id);
    }
    m_row->addStretch(1);
    setMinimumHeight(0);
    setMaximumHeight(QWIDGETSIZE_MAX);
    // The zero height set earlier is lifted first, then the row is fixed to its new height.
    // m_chips must be filled by now, because sizeHint() measures those chips and returns zero for
    // an empty list.
    setFixedHeight(sizeHint().height());
    updateGeometry();
}

QSize CouncilBacklink::sizeHint() const
{
    if (m_chips.isEmpty()) {
        return QSize(0, 0);
    }
    int width = 0;
    int height = 0;
    for (const CouncilBacklinkChip *chip : m_chips) {
        width += chip->sizeHint().width() + kCouncilBacklinkSpacing;
        height = std::max(height, chip->sizeHint().height());
    }
    // Each chip adds its width and one spacing, and the last spacing is taken off again. Chips of
    // 125 and 100 px, 29 high, give 233 by 37, with 8 px of the height kept above them.
    return QSize(width - kCouncilBacklinkSpacing, height + kCouncilBacklinkTop);
}
