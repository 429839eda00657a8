/*
 * Builds a modal card asking for a rating and turns the way it closes into a bool. The open
 * function pushes a route whose builder makes the content and whose placement sizes, centres,
 * fades and scales it; the buttons close the popup with true or false, and the awaiting coroutine
 * receives that answer. The presenter wraps this for callers that may outlive the widget and adds
 * a third outcome, no value, when the dialog cannot be shown. The medallion, stars and main button
 * paint themselves.
 */
#include "shared/widgets/app_review_thanks_dialog.h"

#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/state/card_decoration.h"
#include "shared/widgets/app_image.h"
#include "shared/widgets/dialog_host.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/navigator.h"
#include "shared/widgets/painted_shadow.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/stained_glass_band.h"
#include "shared/widgets/transform_effect.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"
#include "utils/curves.h"
#include "utils/ticker.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

using namespace std::chrono_literals;

namespace {

constexpr int kMaxWidth = 360;
constexpr int kSideMargin = 28;
constexpr int kTopMargin = 24;
constexpr double kStar = 28;

// Word wrap gives the label a height that depends on its width, which naturalHeight() relies on
// through the card's layout.
QLabel *centredText(const QString &text, double px, int weight, Color color)
{
    auto *label = new QLabel(text);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter);
    QFont font = fontPx(px);
    font.setWeight(QFont::Weight(weight));
    label->setFont(font);
    setTextColor(label, color);
    return label;
}

// "Not now": quiet text that closes the dialog with false.
class QuietButton : public PressableBase
{
public:
    QuietButton(const QString &label, std::function<void()> onTap)
        : m_label(label)
    {
        setOnTap(std::move(onTap));
        markAsSemanticButton(this, label);
        setFixedHeight(40);
    }
    QSize sizeHint() const override { return QSize(120, 40); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QFont font = fontPx(14);
        font.setWeight(QFont::DemiBold);
        painter.setFont(font);
        painter.setPen(toQColor(AppColors::textSecondary()));
        painter.drawText(rect(), Qt::AlignCenter, m_label);
    }

private:
    QString m_label;
};

} // namespace

// --- Medallion -------------------------------------------------------------------

AppReviewMedallion::AppReviewMedallion(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(100, 100);
}

// Painted back to front: tinted halo, shadow, surface disc, seal, then the ring over the seal's
// edge. When the seal is null the surface disc and ring still show.
void AppReviewMedallion::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Color primary = AppColors::primary();
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(primary.withOpacity(0.12)));
    painter.drawEllipse(QRectF(0, 0, 100, 100));
    // Leaves 14 px of halo all round; the shadow's radius of 36 is half of 72, which makes it
    // round.
    const QRectF disc(14, 14, 72, 72);
    paintBoxShadow(painter, disc, 36, BoxShadowSpec{primary.withOpacity(0.34), QPointF(0, 8), 22, 0});
    painter.setBrush(toQColor(AppColors::surface()));
    painter.drawEllipse(disc);
    paintImageInCircle(painter, appSealImage(), disc, 1.25);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(toQColor(primary.withOpacity(0.35)), 1.5));
    painter.drawEllipse(disc);
}

// --- Stars -----------------------------------------------------------------------

AppReviewStarRow::AppReviewStarRow(QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_pop(new AnimationController(ticker ? *ticker : TickerProvider::system(), 900ms, this))
{
    setFixedSize(sizeHint());
    connect(m_pop, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    // Linear, because starValue() applies the easing for each star on its own.
    MotionPolicy::animate(*m_pop, 1.0, 900ms, Curves::linear());
}

// Star i starts at 0.1 * i and takes half the run, so the last one spans 0.4 to 0.9 and ends 810
// ms into 900. At 0.45 the first star is at 0.9 of its own time and the last at 0.1, before
// easing.
double AppReviewStarRow::starValue(int index) const
{
    const double begin = 0.1 * index;
    const double local = std::clamp((m_pop->value() - begin) / 0.5, 0.0, 1.0);
    return Curves::easeOutBack().transform(local);
}

void AppReviewStarRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = toQColor(readableHueOn(AppColors::accent(), AppColors::surface(), 3.0));
    for (int i = 0; i < 5; ++i) {
        const double v = starValue(i);
        // Stars sit 34 px apart after a 3 px inset: the first covers 3 to 31, the fifth 139 to
        // 167.
        const QRectF cell(i * (kStar + 6) + 3, (height() - kStar) / 2, kStar, kStar);
        painter.save();
        // easeOutBack rises above 1 before settling, so the opacity is clamped while the scale is
        // left to overshoot, from 0.55 through slightly more than 1 back to 1.
        painter.setOpacity(std::clamp(v, 0.0, 1.0));
        painter.translate(cell.center());
        painter.scale(0.55 + 0.45 * v, 0.55 + 0.45 * v);
        MaterialIcons::paint(painter, QRectF(-kStar / 2, -kStar / 2, kStar, kStar), QStringLiteral("star"), color, kStar);
        painter.restore();
    }
}

// --- Main button -----------------------------------------------------------------

AppReviewCta::AppReviewCta(const QString &label, std::function<void()> onTap, QWidget *parent)
    : PressableBase(parent)
    , m_label(label)
{
    setOnTap(std::move(onTap));
    markAsSemanticButton(this, label);
    setFixedHeight(52 + 2 * kShadowRoom);
}

void AppReviewCta::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Color primary = AppColors::primary();
    const Color dark = AppColors::primaryDark();
    // The face sits half of kShadowRoom from the top, leaving one and a half times it below, where
    // the shadow offset by 8 falls.
    const QRectF face(kShadowRoom, kShadowRoom / 2.0, width() - 2 * kShadowRoom, 52);
    paintBoxShadow(painter, face, 16, BoxShadowSpec{primary.withOpacity(0.30), QPointF(0, 8), 18, 0});
    QLinearGradient gradient(face.topLeft(), face.topRight());
    gradient.setColorAt(0, toQColor(primary));
    gradient.setColorAt(1, toQColor(dark));
    QPainterPath path;
    path.addRoundedRect(face, 16, 16);
    painter.fillPath(path, gradient);
    const QColor ink = toQColor(legibleOn(lerpColor(primary, dark, 0.5)));
    QFont font = fontPx(16);
    font.setWeight(QFont::Bold);
    const QFontMetricsF metrics(font);
    const double textWidth = metrics.horizontalAdvance(m_label);
    // Icon 20, gap 8 and text are centred as one block: a 92 px text makes 120, so the block
    // starts 60 left of the centre and the text 32 left.
    const double left = face.center().x() - (20 + 8 + textWidth) / 2;
    MaterialIcons::paint(painter, QRectF(left, face.center().y() - 10, 20, 20), QStringLiteral("star"), ink, 20);
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(QRectF(left + 28, face.top(), textWidth + 2, face.height()), Qt::AlignLeft | Qt::AlignVCenter, m_label);
}

// --- Content ---------------------------------------------------------------------

AppReviewThanksContent::AppReviewThanksContent(QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_card = new DecoratedBox(gradientCardDecoration(28));
    auto *column = new QVBoxLayout(m_card);
    column->setContentsMargins(24, 24, 24, 16);
    column->setSpacing(12);
    column->addWidget(new AppReviewMedallion, 0, Qt::AlignHCenter);
    column->addWidget(centredText(QStringLiteral("Thank you for studying with Vellumar"), 20, QFont::Bold, AppColors::text()));
    column->addWidget(centredText(
        QStringLiteral("If it has served your study of Scripture, would you take a moment to rate it? It helps others find the app."), 14,
        QFont::Normal, AppColors::textSecondary()));
    m_stars = new AppReviewStarRow(nullptr, ticker);
    column->addWidget(m_stars, 0, Qt::AlignHCenter);
    m_rate = new AppReviewCta(QStringLiteral("Rate Vellumar"), [this] { closePopup(this, QVariant(true)); });
    column->addWidget(m_rate);
    m_notNow = new QuietButton(QStringLiteral("Not now"), [this] { closePopup(this, QVariant(false)); });
    column->addWidget(m_notNow, 0, Qt::AlignHCenter);

    m_scroll = new QScrollArea;
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The card follows the viewport's width, so its text wraps instead of scrolling sideways, and
    // it scrolls vertically when the placement caps the height.
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    m_scroll->setWidget(m_card);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_scroll);
}

// Height the card needs at this width, margins included. It holds for the whole content because
// the outer layout has no margins and the scroll area no frame.
int AppReviewThanksContent::naturalHeight(int width) const
{
    return m_card->layout()->hasHeightForWidth() ? m_card->layout()->totalHeightForWidth(width) : m_card->sizeHint().height();
}

// --- Showing ---------------------------------------------------------------------

PopupRoute *openAppReviewThanksDialog(QWidget *context, TickerProvider *ticker)
{
    Navigator *navigator = popupNavigator(context);
    if (!navigator) {
        debugPrint(QStringLiteral("[AppReview] no navigator holds the view that asked for the thanks dialog"));
        return nullptr;
    }
    PopupRoute::Options options = modalPopupOptions(280ms);
    auto *route = new PopupRoute(
        [ticker](PopupRoute &) {
            // ticker is captured as a raw pointer, so it must still be alive when the route builds
            // the content.
            auto *content = new AppReviewThanksContent(nullptr, ticker);
            content->setGraphicsEffect(new TransformEffect(content));
            return content;
        },
        withMotion(options));
    route->setPlacement([](PopupRoute &route, QWidget *widget, const QSize &area) {
        auto *content = static_cast<AppReviewThanksContent *>(widget);
        // An area 400 wide gives 344, one 600 wide gives the 360 limit. An area narrower than 56
        // would go negative and is held at 0; the height is capped the same way, by the card's
        // natural height and its own margin.
        const int width = std::max(0, std::min(kMaxWidth, area.width() - 2 * kSideMargin));
        const int height = std::max(0, std::min(content->naturalHeight(width), area.height() - 2 * kTopMargin));
        QRect box(0, 0, width, height);
        box.moveCenter(QRect(QPoint(0, 0), area).center());
        content->setGeometry(box);
        AnimationController *animation = route.animation();
        const double value = animation ? animation->value() : 1.0;
        // On the way out the value falls from 1 to 0, so ease-in drops quickly at first and slows
        // towards the end.
        const bool closing = animation && animation->status() == AnimationStatus::Reverse;
        const double shown = (closing ? Curves::easeInCubic() : Curves::easeOutCubic()).transform(value);
        if (auto *effect = qobject_cast<TransformEffect *>(content->graphicsEffect())) {
            effect->setOpacity(shown);
            effect->setScale(0.92 + 0.08 * shown);
        }
    });
    navigator->push(route);
    return route;
}

Task<bool> showAppReviewThanksDialog(QWidget *context, TickerProvider *ticker)
{
    PopupRoute *route = openAppReviewThanksDialog(context, ticker);
    auto waiting = awaitPopup<bool>(route);
    const std::optional<bool> answer = co_await waiting;
    // A popup closed without an answer counts as false.
    co_return answer.value_or(false);
}

namespace {

// The QPointer is taken by value, so the coroutine keeps its own copy across suspension. No value
// means the dialog was not opened, which a caller can tell from false, an answer of no or a
// dismissal.
Task<std::optional<bool>> presentThanks(QPointer<QWidget> context)
{
    if (!context || !popupNavigator(context)) {
        co_return std::nullopt;
    }
    auto waiting = showAppReviewThanksDialog(context);
    const bool answer = co_await waiting;
    co_return answer;
}

} // namespace

std::function<Task<std::optional<bool>>()> appReviewThanksPresenter(QWidget *context)
{
    // A guarded pointer, so calling the function after the widget is gone yields no value instead
    // of touching it.
    QPointer<QWidget> guarded(context);
    return [guarded] { return presentThanks(guarded); };
}
