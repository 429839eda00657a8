/*
 * Builds a fixed picture of the date rail: the constructor works out the passage's place once and
 * hands it to the bands, cursor and label views, and no method here changes them afterwards.
 */
#include "features/chronology/presentation/widgets/chronology_preview_rail.h"

#include "features/chronology/application/chronology_index.h"
#include "features/chronology/presentation/widgets/chronology_rail_views.h"
#include "shared/state/app_colors.h"
#include "theme/color_conversion.h"

#include <QPainter>
#include <QStackedLayout>
#include <QVBoxLayout>

ChronologyPreviewRail::ChronologyPreviewRail(const ChronologyIndex *index, std::optional<Pericope> pericope, QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    auto *column = new QVBoxLayout(this);
    // The bottom pixel is kept free of children so that paintEvent's border line shows: 22 for the
    // strip, 29 for the label line and 1 here make 52.
    column->setContentsMargins(0, 0, 0, 1);
    column->setSpacing(0);
    auto *strip = new QWidget(this);
    strip->setFixedHeight(kStripHeight);
    auto *stack = new QStackedLayout(strip);
    stack->setStackingMode(QStackedLayout::StackAll);
    m_bands = new ChronologyRailBands(index, strip);
    m_cursor = new ChronologyRailCursor(strip);
    const ChronologyIndex &source = index ? *index : ChronologyIndex::instance();
    const std::optional<double> fraction = pericope ? source.railFractionFor(*pericope) : std::nullopt;
    m_cursor->set(fraction, pericope && pericope->isPrehistory() && !pericope->amStart);
    // The first widget added becomes the stack's current one, which StackAll keeps on top, so the
    // cursor has to go in before the bands or they would cover it.
    stack->addWidget(m_cursor);
    stack->addWidget(m_bands);
    column->addWidget(strip);
    m_meta = new ChronologyRailMeta(index, this);
    m_meta->set(pericope, false, {});
    column->addWidget(m_meta);
}

void ChronologyPreviewRail::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(toQColor(AppColors::border()), 1));
    painter.drawLine(QPointF(0, height() - 0.5), QPointF(width(), height() - 0.5));
}
