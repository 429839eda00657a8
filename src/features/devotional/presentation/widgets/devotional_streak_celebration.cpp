/*
 * Builds the sheet that celebrates a streak day and opens it through the sheet host. The
 * constructor lays out the whole column once from the count, the day marks and the language found
 * through the parent, and the texts stay as they were set there. The badge is the part animated
 * here: a controller feeds a scale effect, and the first show event starts it. The close button
 * and the main button both end in closePopup, and the coroutine at the end waits for the sheet's
 * showing to complete.
 */
#include "features/devotional/presentation/widgets/devotional_streak_celebration.h"

#include "features/devotional/domain/devotional_streak_views_rules.h"
#include "features/devotional/presentation/widgets/devotional_calendars.h"
#include "features/devotional/presentation/widgets/devotional_plan_cards.h"
#include "features/devotional/presentation/widgets/devotional_sheet_content.h"
#include "features/devotional/presentation/widgets/streak_fire.h"
#include "l10n/streak_strings.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/material_glyph.h"
#include "shared/widgets/painted_box.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/popup_result.h"
#include "shared/widgets/sheet_chrome.h"
#include "shared/widgets/sheet_host.h"
#include "shared/widgets/transform_effect.h"
#include "theme/color_conversion.h"
#include "utils/animation_controller.h"
#include "utils/curves.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

using namespace std::chrono_literals;

namespace {

constexpr Color kCelebrationAmber = Color::argb(0xFFF5B642);
constexpr Color kCelebrationBlue = Color::argb(0xFF4A90E2);
// Used both for the controller's own duration and for the animate call, so the two cannot drift
// apart.
constexpr auto kCelebrationSpring = 420ms;

// The 120 px amber disc behind the flame.
class StreakCelebrationBadge : public QWidget
{
public:
    explicit StreakCelebrationBadge(QWidget *parent)
        : QWidget(parent)
    {
        setFixedSize(120, 120);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(toQColor(kCelebrationAmber.withOpacity(0.14)));
        painter.drawEllipse(QRectF(rect()));
    }
};

// The week strip's box: the background colour at 40 %, rounded 16.
class StreakCelebrationWeekBox : public QWidget
{
public:
    explicit StreakCelebrationWeekBox(QWidget *parent)
        : QWidget(parent)
    { }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        paintFilledBox(painter, QRectF(rect()), toQColor(AppColors::background().withOpacity(0.4)), 16);
    }
};

// Puts equal stretches on both sides of the child, so a fixed-size widget stays in the middle at
// any column width. The child is reparented to the row, and the row belongs to parent.
QWidget *celebrationCentred(QWidget *child, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    child->setParent(row);
    layout->addWidget(child);
    layout->addStretch(1);
    return row;
}

} // namespace

// A null ticker falls back to the system one, and player is passed on unchanged to the flame. The
// parent matters beyond ownership, because the language of the texts is looked up from it here,
// once.
StreakCelebration::StreakCelebration(
    int streak, QList<DevotionalDayMark> marks, QWidget *parent, TickerProvider *ticker, StreakFirePlayer *player)
    : QWidget(parent)
    , m_marks(std::move(marks))
    , m_spring(new AnimationController(
          ticker ? *ticker : TickerProvider::system(), kCelebrationSpring, AnimationController::Options{std::nullopt, 0.5, 1.0, 0.5}, this))
{
    // The strings are asked only whether they are Spanish, and any other answer gives English. The
    // title needs a StudyLanguage, while the other texts just need the flag.
    const StudyLanguage language = StreakStrings::of(parent).isSpanish() ? StudyLanguage::es : StudyLanguage::en;
    const bool spanish = language == StudyLanguage::es;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 20);
    column->setSpacing(0);
    auto *closeRow = new QHBoxLayout;
    closeRow->setContentsMargins(0, 0, 0, 0);
    closeRow->addStretch(1);
    m_close = new SheetCloseButton([this] { closePopup(this); }, this);
    closeRow->addWidget(m_close);
    column->addLayout(closeRow);

    m_badge = new StreakCelebrationBadge(this);
    auto *badgeLayout = new QVBoxLayout(m_badge);
    badgeLayout->setContentsMargins(0, 0, 0, 0);
    // The blue glyph is the widget shown in place of the animated flame until that is ready. A
    // flame of size 96 leaves 12 px free on each side of the 120 px disc.
    m_fire
        = new StreakFireRive(streak, new MaterialGlyph(QStringLiteral("local_fire_department"), kCelebrationBlue, 68), 96, m_badge, player);
    badgeLayout->addWidget(m_fire, 0, Qt::AlignCenter);
    column->addWidget(celebrationCentred(m_badge, this));
    TransformEffect *effect = TransformEffect::of(m_badge);
    // Set by hand once, because valueChanged reports only later changes; without this the badge
    // would keep the effect's own default scale until the first tick.
    effect->setScale(m_spring->value());
    connect(m_spring, &AnimationController::valueChanged, this, [effect](double value) { effect->setScale(value); });

    column->addSpacing(12);
    m_title = plainTextLabel(devotionalStreakTitle(streak, language), fontPx(22, QFont::ExtraBold), AppColors::text(), this);
    m_title->setAlignment(Qt::AlignHCenter);
    column->addWidget(m_title);
    column->addSpacing(10);
    m_message = plainTextLabel(spanish ? QStringLiteral("Hoy volviste a la Palabra de Dios. Sus misericordias son nuevas cada mañana.")
                                       : QStringLiteral("You returned to God’s Word today. His steadfast love is new every morning."),
        fontPx(15), AppColors::textSecondary(), this, true);
    m_message->setAlignment(Qt::AlignHCenter);
    column->addWidget(m_message);
    column->addSpacing(22);
    auto *weekBox = new StreakCelebrationWeekBox(this);
    auto *weekLayout = new QVBoxLayout(weekBox);
    weekLayout->setContentsMargins(8, 10, 8, 10);
    // The list must come from m_marks: the marks parameter was moved into it in the initialiser
    // list and may be empty by now.
    m_week = new DevotionalWeekStrip(m_marks, this);
    m_week->setParent(weekBox);
    weekLayout->addWidget(m_week);
    column->addWidget(weekBox);
    column->addSpacing(22);
    PrimaryButton::Look look;
    look.fill = kCelebrationAmber;
    look.ink = Color::argb(0xFF1A1A1A);
    look.radius = 16;
    look.verticalPadding = 16;
    look.fontSize = 16;
    look.weight = 700;
    // Closes the same popup as the button at the top, and neither of them passes a result.
    m_main = new PrimaryButton(
        spanish ? QStringLiteral("Si el Señor quiere, mañana otra vez") : QStringLiteral("Lord willing, again tomorrow"),
        [this] { closePopup(this); }, look, this);
    column->addWidget(m_main);
}

QString StreakCelebration::title() const
{
    return m_title->text();
}

QString StreakCelebration::message() const
{
    return m_message->text();
}

double StreakCelebration::badgeScale() const
{
    return m_spring->value();
}

// Leaves the answer to the layout, so children whose height depends on the width are counted
// together with margins and spacing. The base answer serves only when there is no layout.
int StreakCelebration::heightForWidth(int width) const
{
    return layout() ? layout()->totalHeightForWidth(width) : QWidget::heightForWidth(width);
}

bool StreakCelebration::event(QEvent *event)
{
    // A show event comes again whenever the widget is hidden and shown, so m_sprung lets only the
    // first one start the spring. Starting here and not in the constructor keeps the 420 ms from
    // running out before the badge is on screen.
    if (event->type() == QEvent::Show && !m_sprung) {
        m_sprung = true;
        MotionPolicy::animate(*m_spring, 1.0, kCelebrationSpring, Curves::elasticOut());
    }
    return QWidget::event(event);
}

void StreakCelebration::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    const QRectF box(rect());
    const double radius = 28;
    // Only the two top corners are rounded; the bottom ones stay square. Each curve uses the box's
    // own corner as its control point, so on a 400 px wide sheet the straight top edge runs from x
    // = 28 to x = 372.
    shape.moveTo(box.left(), box.bottom());
    shape.lineTo(box.left(), box.top() + radius);
    shape.quadTo(box.topLeft(), QPointF(box.left() + radius, box.top()));
    shape.lineTo(box.right() - radius, box.top());
    shape.quadTo(box.topRight(), QPointF(box.right(), box.top() + radius));
    shape.lineTo(box.bottomRight());
    shape.closeSubpath();
    painter.fillPath(shape, toQColor(AppColors::surface()));
}

// The marks are taken by value and moved on, so no reference to the caller's list is held while
// the sheet is open. The context is used only before the wait.
Task<> showDevotionalStreakCelebration(QWidget *context, QList<DevotionalDayMark> marks, int streak)
{
    auto *content = makeDevotionalSheetContent<StreakCelebration>(context, streak, std::move(marks));
    SheetShape shape;
    // The content paints its own surface, so a host fill would show behind the rounded corners.
    // The radius of 28 repeats the one in paintEvent, and the two have to change together.
    shape.fill = Color::transparent();
    shape.radius = 28;
    shape.contentDrawsHandle = true;
    auto showing = SheetHost::show<int>(context, content, SheetHost::defaultOptions(), shape);
    co_await showing;
}
