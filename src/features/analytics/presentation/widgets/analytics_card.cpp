/*
 * Builds the shared frame, text and sideways-scroll pieces that analytics cards are put together
 * from. The stacked card starts from the column card, which in turn wraps the plain frame, so a
 * change to the frame or its padding reaches both. Spinner faces go into the stack that the
 * stacked card returns. No state is kept here: callers get plain pointers, and the widgets belong
 * to the Qt parent they were made in.
 */
#include "features/analytics/presentation/widgets/analytics_card.h"

#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

CardDecoration analyticsCardDecoration()
{
    return stainedGlassSurfaceDecoration(kAnalyticsCardRadius);
}

CardDecoration analyticsLoadingCardDecoration()
{
    // Starting from the finished card's decoration keeps the radius and the other settings the
    // same in both states.
    CardDecoration decoration = analyticsCardDecoration();
    decoration.gradient.reset();
    decoration.overlay.reset();
    return decoration;
}

DecoratedBox *analyticsCardFrame(QWidget *parent)
{
    auto *box = new DecoratedBox(analyticsCardDecoration(), parent);
    box->setObjectName(QStringLiteral("AnalyticsCard"));
    return box;
}

AnalyticsCardColumn analyticsCardColumn(QWidget *owner)
{
    AnalyticsCardColumn parts;
    // The layout is installed on `owner` itself, so `owner` must not have a layout yet.
    auto *outer = new QVBoxLayout(owner);
    outer->setContentsMargins(0, 0, 0, 0);
    parts.card = analyticsCardFrame(owner);
    outer->addWidget(parts.card);
    parts.column = new QVBoxLayout(parts.card);
    parts.column->setContentsMargins(kAnalyticsCardPadding, kAnalyticsCardPadding, kAnalyticsCardPadding, kAnalyticsCardPadding);
    return parts;
}

AnalyticsCardFaces analyticsCardFaces(QWidget *owner)
{
    AnalyticsCardFaces parts;
    const AnalyticsCardColumn frame = analyticsCardColumn(owner);
    parts.card = frame.card;
    parts.host = new QWidget(parts.card);
    frame.column->addWidget(parts.host);
    // The first face added becomes the current one, so the order of adding decides what shows
    // before the card switches.
    parts.faces = new QStackedLayout(parts.host);
    return parts;
}

CircularProgress *addAnalyticsSpinnerFace(const AnalyticsCardFaces &card, int height)
{
    auto *face = new QWidget(card.host);
    auto *column = new QVBoxLayout(face);
    column->setContentsMargins(0, 0, 0, 0);
    auto *spinner = new CircularProgress(36, 3, face);
    spinner->setFixedHeight(height);
    column->addWidget(spinner);
    card.faces->addWidget(face);
    return spinner;
}

QLabel *analyticsCardHeading(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(fontPx(16, QFont::Bold));
    label->setWordWrap(true);
    setTextColor(label, AppColors::text());
    return label;
}

QLabel *analyticsMutedText(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(fontPx(13));
    label->setWordWrap(true);
    // Plain text keeps markup characters in the text literal.
    label->setTextFormat(Qt::PlainText);
    setTextColor(label, AppColors::textMuted());
    return label;
}

QScrollArea *analyticsSidewaysScroll(QWidget *content, QWidget *parent)
{
    auto *area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setWidgetResizable(false);
    area->setAutoFillBackground(false);
    area->viewport()->setAutoFillBackground(false);
    area->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setSidewaysScrollContent(area, content);
    return area;
}

void setSidewaysScrollContent(QScrollArea *area, QWidget *content)
{
    // setWidget turns the content's background filling on, so switching it off has to come
    // afterwards.
    area->setWidget(content);
    // The area fills what it is given with the window colour; the card shows through instead.
    content->setAutoFillBackground(false);
    fitSidewaysScroll(area);
}

void fitSidewaysScroll(QScrollArea *area)
{
    // The bar's height is reserved even while no bar shows: content 120 tall with a bar hint of 14
    // gives 134. Without content the height stays as it was.
    if (QWidget *content = area->widget()) {
        area->setFixedHeight(content->height() + area->horizontalScrollBar()->sizeHint().height());
    }
}
