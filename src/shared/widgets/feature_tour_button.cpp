/*
 * Draws an information icon button and opens its feature's tour when tapped. The tap goes through
 * openFeatureTour, a free function that finds the router from a widget, so other widgets can open
 * tours the same way. The tooltip text also serves as the semantic label.
 */
#include "shared/widgets/feature_tour_button.h"

#include "shared/navigation/app_router.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/router_scope.h"
#include "shared/widgets/semantic_button.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QPainter>
#include <QPointer>

FeatureTourButton::FeatureTourButton(FeatureTour tour, bool compact, QWidget *parent)
    : PressableBase(parent)
    , m_tour(tour)
    , m_compact(compact)
{
    setObjectName(QStringLiteral("feature-tour-button"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedSize(sizeHint());
    setToolTip(tooltipFor(tour));
    markAsSemanticButton(this, tooltipFor(tour));
    // The callback holds a guarded pointer, so a tap handled after the button is destroyed does
    // nothing.
    const QPointer<FeatureTourButton> self(this);
    setOnTap([self] {
        if (!self) {
            return;
        }
        openFeatureTour(self, self->m_tour);
    });
}

void openFeatureTour(const QWidget *context, FeatureTour tour)
{
    // Without a router for this widget the request is silently dropped.
    if (AppRouter *router = routerOf(context)) {
        router->push(featureTourLocation(tour));
    }
}

QString FeatureTourButton::tooltipFor(FeatureTour tour)
{
    return QStringLiteral("About ") + featureTourLabel(tour);
}

QSize FeatureTourButton::sizeHint() const
{
    return m_compact ? QSize(32, 32) : QSize(40, 40);
}

void FeatureTourButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double icon = m_compact ? 18 : 22;
    QColor ink = toQColor(AppColors::text());
    ink.setAlphaF(0.55F);
    // The icon is centred: 7 px from each edge when compact, (32 - 18) / 2, and otherwise 9 px.
    MaterialIcons::paint(
        painter, QRectF((width() - icon) / 2, (height() - icon) / 2, icon, icon), QStringLiteral("info_outline"), ink, icon);
}
