/*
 * Builds a clickable summary row for downloads from a painted icon, two text lines and a chevron
 * on a decorated surface. The surface is wrapped in an InteractiveCard that receives the open
 * callback, while the parts inside let the mouse through. The text handed to setLine also decides
 * whether the row is shown and how much room it asks for.
 */
#include "shared/widgets/downloads_card.h"

#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

DownloadsGlyph::DownloadsGlyph(QString glyph, double glyphPx, double circle, bool muted, QWidget *parent)
    : QWidget(parent)
    , m_glyph(std::move(glyph))
    , m_glyphPx(glyphPx)
    , m_circle(circle)
    , m_muted(muted)
{
    // The larger of the two sizes sets the square: a 22 px glyph in a 42 px circle gives 42, and a
    // circle of 0 leaves just the glyph's own size, rounded up.
    const int side = int(std::ceil(std::max(circle, glyphPx)));
    setFixedSize(side, side);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void DownloadsGlyph::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_circle > 0) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(AppColors::primary().withOpacity(0.14)));
        painter.drawEllipse(QRectF(rect()));
    }
    MaterialIcons::paint(painter, QRectF(rect()), m_glyph, toQColor(m_muted ? AppColors::textMuted() : AppColors::primary()), m_glyphPx);
}

DownloadsSurface::DownloadsSurface(double radius, QWidget *parent)
    : QWidget(parent)
    , m_radius(radius)
{ }

void DownloadsSurface::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintCardDecoration(painter, QRectF(rect()), gradientCardDecoration(m_radius, std::nullopt, false));
}

DownloadsSummaryCard::DownloadsSummaryCard(double chevronPx, bool mutedChevron, std::function<void()> onOpen, QWidget *parent)
    : QWidget(parent)
{
    auto *surface = new DownloadsSurface(14);
    auto *row = new QHBoxLayout(surface);
    row->setContentsMargins(14, 14, 14, 14);
    row->setSpacing(12);
    row->addWidget(new DownloadsGlyph(QStringLiteral("download_done"), 22, 42, false, surface));
    auto *column = new QVBoxLayout;
    column->setSpacing(2);
    column->addWidget(plainTextLabel(QStringLiteral("Downloads"), fontPx(15, QFont::ExtraBold), AppColors::text(), surface));
    m_lineLabel = plainTextLabel(QString(), fontPx(12), AppColors::textMuted(), surface);
    column->addWidget(m_lineLabel);
    row->addLayout(column, 1);
    row->addWidget(new DownloadsGlyph(QStringLiteral("chevron_right"), chevronPx, 0, mutedChevron, surface));
    // Runs after both labels have the surface as parent, since findChildren sees only existing
    // descendants. A label added later would need the attribute set on its own; the glyphs set it
    // in their constructor.
    for (QLabel *label : surface->findChildren<QLabel *>()) {
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // The radius repeats the surface's 14, so change both together to keep the corners matched.
    m_card = new InteractiveCard(surface, std::move(onOpen), 14, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_card);
}

void DownloadsSummaryCard::setLine(const QString &line)
{
    m_line = line;
    m_lineLabel->setText(line);
    // An empty line clears the name instead of leaving "Downloads, " with nothing after it.
    m_card->setAccessibleName(line.isEmpty() ? QString() : QStringLiteral("Downloads, ") + line);
    setVisible(!line.isEmpty());
    // sizeHint depends on m_line, so the parent layout must be told to ask again.
    updateGeometry();
}

QSize DownloadsSummaryCard::sizeHint() const
{
    // Before the first setLine the line is empty, so the hint is zero even though nothing has
    // hidden the widget yet.
    return m_line.isEmpty() ? QSize(0, 0) : QWidget::sizeHint();
}
