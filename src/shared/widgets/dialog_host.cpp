/*
 * Opens a widget as a modal popup: finds the navigator for a context, wraps the content in a
 * rounded card and pushes a route that places the card. The content later ends its own dialog
 * through closePopup, which finds the route back from the widget and pops it with a result.
 */
#include "shared/widgets/dialog_host.h"

#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/navigator.h"
#include "theme/color_conversion.h"
#include "utils/curves.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <cmath>

namespace {

class DialogCard : public QWidget
{
public:
    explicit DialogCard(QWidget *content)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        // The layout reparents the content to this card, so the content is destroyed together with
        // it.
        layout->addWidget(content);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), DialogHost::kRadius, DialogHost::kRadius);
        painter.fillPath(path, toQColor(AppColors::surface()));
    }
};

} // namespace

Navigator *popupNavigator(const QWidget *context)
{
    if (Navigator *root = Navigator::rootOf(context)) {
        return root;
    }
    // With no root found, the context may itself be a navigator; the cast gives null for any other
    // widget, and for a null context.
    return qobject_cast<Navigator *>(const_cast<QWidget *>(context));
}

void closePopup(QWidget *content, const QVariant &value)
{
    Route *route = Route::of(content);
    // pop takes no route argument, so content whose route is not the current one must not call it.
    if (route && route->isCurrent() && route->navigator()) {
        route->navigator()->pop(value);
    }
}

PopupRoute::Options modalPopupOptions(std::chrono::milliseconds transition)
{
    PopupRoute::Options options;
    options.barrierColor = QColor(0, 0, 0, 0x8A);
    options.barrierLabel = QStringLiteral("Dismiss");
    options.barrierDismissible = true;
    options.transitionDuration = transition;
    return options;
}

PopupRoute::Options withMotion(PopupRoute::Options options)
{
    options.transitionDuration = std::chrono::milliseconds(MotionPolicy::duration(int(options.transitionDuration.count())));
    return options;
}

PopupRoute *DialogHost::open(QWidget *context, QWidget *content, const PopupRoute::Options &options)
{
    Navigator *navigator = popupNavigator(context);
    if (!navigator) {
        debugPrint(QStringLiteral("[DialogHost] no navigator holds the view that opened a dialog"));
        // Ownership passed to open with the call, so the content is freed here too; a caller that
        // gets null must not touch it again.
        delete content;
        return nullptr;
    }
    auto *route = new PopupRoute([content](PopupRoute &) { return new DialogCard(content); }, withMotion(options));
    route->setPlacement([](PopupRoute &route, QWidget *card, const QSize &area) {
        // The margin counts on both sides: an 800 x 600 area leaves 752 x 552.
        const QSize room = area - QSize(int(2 * kMargin), int(2 * kMargin));
        QSize wanted = card->sizeHint().boundedTo(room);
        if (card->hasHeightForWidth()) {
            // The height is asked again for the bounded width, since wrapped text grows taller
            // when narrowed, and is capped at the room left.
            wanted.setHeight(std::min(room.height(), card->heightForWidth(wanted.width())));
        }
        QRect box(QPoint(0, 0), wanted);
        box.moveCenter(QRect(QPoint(0, 0), area).center());
        // The card rises a little as it fades in with the barrier.
        const double shown = route.animation() ? Curves::easeOutCubic().transform(route.animation()->value()) : 1.0;
        // The offset shrinks from 12 px to 0: an eased value of 0.75 gives 3 px. Without an
        // animation the card sits at its final place.
        box.translate(0, int(std::round((1.0 - shown) * 12)));
        card->setGeometry(box);
    });
    navigator->push(route);
    return route;
}
