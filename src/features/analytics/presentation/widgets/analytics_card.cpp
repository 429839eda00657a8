#include "features/analytics/presentation/widgets/analytics_card.h"

#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/stained_glass_band.h"
#include "theme/color_conversion.h"

#include <QLabel>

DecoratedBox *analyticsCardFrame(QWidget *parent)
{
    auto *box = new DecoratedBox(stainedGlassSurfaceDecoration(kAnalyticsCardRadius), parent);
    box->setObjectName(QStringLiteral("AnalyticsCard"));
    return box;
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
    label->setTextFormat(Qt::PlainText);
    setTextColor(label, AppColors::textMuted());
    return label;
}
