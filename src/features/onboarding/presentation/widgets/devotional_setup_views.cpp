/*
 * Draws the questionnaire's parts: an entrance wrapper, the option card, a question page and the
 * footer with dots, main button and skip link. The widgets store the state they are heading for
 * and work out what to paint from animation controllers, whose valueChanged signal repaints them
 * or moves their transform. State comes down from the owner: a question passes its selected index
 * to its cards, and the footer's setters end in sync(). Taps go up through callbacks and change no
 * selection or page here, so the owner has to answer by calling the setters.
 */
#include "features/onboarding/presentation/widgets/devotional_setup_views.h"

#include "shared/platform/haptics.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/animated_gradient_border.h"
#include "shared/widgets/animated_height_box.h"
#include "shared/widgets/bare_layout.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/painted_shadow.h"
#include "shared/widgets/plain_scroll_area.h"
#include "shared/widgets/transform_effect.h"
#include "shared/widgets/wrap_label.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"
#include "utils/curves.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

using namespace std::chrono_literals;

namespace {

TickerProvider &tickerOr(TickerProvider *ticker)
{
    return ticker ? *ticker : TickerProvider::system();
}

constexpr double kCardRadius = 14;
constexpr int kCardPadding = 16;
constexpr int kIndicatorSize = 22;
constexpr int kIndicatorGap = 10;
constexpr double kGlowBlur = 18;
constexpr double kGlowSpread = 1;

// The weight runs from 500 to 700 with the look, so a look of 0.5 gives 600. The clamp holds it in
// that range.
QFont cardLabelFont(double look)
{
    QFont font = fontPx(15);
    font.setWeight(QFont::Weight(int(std::lround(500 + 200 * std::clamp(look, 0.0, 1.0)))));
    return font;
}

// The label's height for a width, wrapped at word boundaries.
double wrappedHeight(const QString &text, const QFont &font, double width)
{
    const QFontMetricsF metrics(font);
    // The huge height leaves the wrapping unlimited downwards, and the floor of 1 keeps the
    // rectangle valid when a narrow card leaves no width for the label.
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, std::max(1.0, width), 1e6), Qt::TextWordWrap, text);
    return std::ceil(bounds.height());
}

} // namespace

// ---- DevotionalSetupReveal ----

DevotionalSetupReveal::DevotionalSetupReveal(
    QWidget *child, std::chrono::milliseconds delay, std::chrono::milliseconds duration, bool pop, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_child(child)
    , m_delay(delay)
    , m_duration(std::max(duration, 1ms))
    , m_pop(pop)
{
    bareLayout(this)->addWidget(child);
    // With animations off neither the controller nor the effect is made and the child shows at
    // once; progress() then answers 1 and entering() false. apply() must not run in that case, as
    // it uses the effect untested.
    if (!MotionPolicy::animationsEnabled()) {
        return;
    }
    m_controller = new AnimationController(tickerOr(ticker), m_delay + m_duration, this);
    m_effect = new TransformEffect(this);
    setGraphicsEffect(m_effect);
    connect(m_controller, &AnimationController::valueChanged, this, [this] { apply(); });
    // Applied once before the run starts, so that the child's first frame is already hidden rather
    // than shown in full.
    apply();
    // Started now: the delay is the first part of the run, so a reveal that goes away
    // during it simply never shows itself entering.
    m_controller->forward();
}

DevotionalSetupReveal::~DevotionalSetupReveal() = default;

double DevotionalSetupReveal::progress() const
{
    if (!m_controller) {
        return 1.0;
    }
    // The controller's value covers the delay and the entrance together. With a delay of 90 ms and
    // a duration of 380 ms, a value of 0.5 is 235 ms in, and (235 - 90) / 380 gives about 0.38.
    // During the delay the result is clamped to 0; the duration is at least 1 ms, so the division
    // holds.
    const double total = double((m_delay + m_duration).count());
    const double elapsed = m_controller->value() * total;
    return std::clamp((elapsed - double(m_delay.count())) / double(m_duration.count()), 0.0, 1.0);
}

bool DevotionalSetupReveal::entering() const
{
    // True during the delay as well, which is part of the same run.
    return m_controller && m_controller->isAnimating();
}

// The child starts invisible and 18 px low and rises into place. With `pop` it also grows from
// 0.7; ease-out back runs past 1 before it settles, so it is briefly larger than full size. The
// opacity uses the cubic curve, which stays between 0 and 1.
void DevotionalSetupReveal::apply()
{
    const double t = progress();
    const double v = Curves::easeOutCubic().transform(t);
    m_effect->setOpacity(v);
    m_effect->setTranslation(QPointF(0, (1 - v) * 18));
    m_effect->setScale(m_pop ? 0.7 + 0.3 * Curves::easeOutBack().transform(t) : 1.0);
}

// ---- DevotionalSetupOptionCard ----

// The label and the indicator, painted with the card's look; the card takes the taps.
class _OptionCardRow : public QWidget
{
public:
    explicit _OptionCardRow(DevotionalSetupOptionCard *card)
        : QWidget(card)
        , m_card(card)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        // Measured at the heaviest weight whatever the present look, so that the row keeps its
        // height while the label turns bolder on selection.
        const double label = wrappedHeight(m_card->m_label, cardLabelFont(1), width - kIndicatorGap - kIndicatorSize);
        return int(std::max(label, double(kIndicatorSize)));
    }
    QSize sizeHint() const override { return {240, heightForWidth(240)}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double look = m_card->lookNow();
        const QRectF labelBox(0, 0, width() - kIndicatorGap - kIndicatorSize, height());
        painter.setFont(cardLabelFont(look));
        painter.setPen(lerpQColor(toQColor(AppColors::textSecondary()), toQColor(AppColors::text()), look));
        painter.drawText(labelBox, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, m_card->m_label);

        // The two indicators scale past each other: the incoming one in (ease-out back),
        // the outgoing one out (ease-in).
        const QRectF box(width() - kIndicatorSize, (height() - kIndicatorSize) / 2.0, kIndicatorSize, kIndicatorSize);
        // At rest the value is 1 and just the current indicator is painted. When a change starts
        // the value is 0: the new one has no size yet and the old one is still full.
        const double t = m_card->m_indicator->value();
        const double in = Curves::easeOutBack().transform(t);
        const double out = 1 - Curves::easeIn().transform(t);
        const bool selected = m_card->m_selected;
        paintIndicator(painter, box, selected, in);
        if (t < 1) {
            paintIndicator(painter, box, !selected, out);
        }
    }

private:
    void paintIndicator(QPainter &painter, const QRectF &box, bool selected, double scale) const
    {
        // A scale of zero would leave the painter with a transform that cannot be inverted, and
        // nothing would be seen anyway.
        if (scale <= 0.001) {
            return;
        }
        painter.save();
        // Moving the centre to the origin and back makes the icon scale about its own middle
        // instead of the row's corner.
        painter.translate(box.center());
        painter.scale(scale, scale);
        painter.translate(-box.center());
        if (selected) {
            MaterialIcons::paint(painter, box, QStringLiteral("check_circle"), toQColor(m_card->m_accent), kIndicatorSize);
        } else {
            MaterialIcons::paint(painter, box, QStringLiteral("radio_button_unchecked"), toQColor(AppColors::border()), kIndicatorSize);
        }
        painter.restore();
    }

    DevotionalSetupOptionCard *m_card;
};

DevotionalSetupOptionCard::DevotionalSetupOptionCard(const QString &label, Color accent, bool selected, std::function<void()> onTap,
    QWidget *detail, QWidget *parent, TickerProvider *ticker)
    : HeightForWidthOf<PaintedPressable>(HeightForWidthSizes::preferred(320).withMinimum(120, 120), parent)
    , m_label(label)
    , m_accent(accent)
    , m_selected(selected)
    , m_wasSelected(selected)
{
    TickerProvider &frames = tickerOr(ticker);
    // The controllers start at their end values, so a card built selected appears selected without
    // playing the change, the indicator swap or the pulse.
    m_look = new AnimationController(frames, std::chrono::milliseconds(kLookMs), {.value = selected ? 1.0 : 0.0}, this);
    m_indicator = new AnimationController(frames, std::chrono::milliseconds(kIndicatorMs), {.value = 1.0}, this);
    m_press = new AnimationController(frames, std::chrono::milliseconds(kPressMs), this);
    m_pulse = new AnimationController(frames, std::chrono::milliseconds(kPulseMs), {.value = 1.0}, this);
    m_effect = new TransformEffect(this);
    setGraphicsEffect(m_effect);
    setAccessibleName(label);
    setFocusPolicy(Qt::StrongFocus);

    auto *layout = bareLayout(this);
    layout->setContentsMargins(kCardPadding, kCardPadding, kCardPadding, kCardPadding);
    m_row = new _OptionCardRow(this);
    layout->addWidget(m_row);
    m_detail = new AnimatedHeightBox(detail, std::chrono::milliseconds(kDetailMs), Curves::easeOut(), this, &frames);
    layout->addWidget(m_detail);

    // These two drive what is painted, so the card, its row and the glow follow them. The press
    // and the pulse below change the transform alone.
    for (AnimationController *controller : {m_look, m_indicator}) {
        connect(controller, &AnimationController::valueChanged, this, [this] {
            syncGlow();
            update();
            m_row->update();
        });
    }
    for (AnimationController *controller : {m_press, m_pulse}) {
        connect(controller, &AnimationController::valueChanged, this, [this] { applyScale(); });
    }
    // A tap leaves m_selected as it is; the card changes when the owner calls setSelected().
    setOnTap([this, onTap = std::move(onTap)] {
        Haptics::selectionClick();
        if (onTap) {
            onTap();
        }
    });
    // No signal comes from a controller at rest, so a card that starts selected gets its glow
    // here.
    syncGlow();
}

DevotionalSetupOptionCard::~DevotionalSetupOptionCard() = default;

void DevotionalSetupOptionCard::setSelected(bool selected)
{
    // DevotionalSetupQuestion calls this on each of its cards, and a card whose state is unchanged
    // must not replay its animations.
    if (selected == m_selected) {
        return;
    }
    m_wasSelected = m_selected;
    m_selected = selected;
    // The look and the indicator are style changes: they move with animations off too.
    if (selected) {
        // The look moves on from where it stands, so a quick change of mind turns back midway. The
        // indicator below restarts from 0 in both directions, because the row picks the incoming
        // icon from m_selected.
        m_look->animateTo(1.0, std::chrono::milliseconds(kLookMs), Curves::easeOut());
    } else {
        m_look->animateBack(0.0, std::chrono::milliseconds(kLookMs), Curves::easeOut());
    }
    m_indicator->forward(0.0);
    // Only the change to selected pulses, and only while the desktop animates.
    if (!m_wasSelected && selected && MotionPolicy::animationsEnabled()) {
        m_pulse->forward(0.0);
    }
    update();
    m_row->update();
}

void DevotionalSetupOptionCard::setDetail(QWidget *detail)
{
    m_detail->setChild(detail);
}

QWidget *DevotionalSetupOptionCard::detail() const
{
    return m_detail->child();
}

double DevotionalSetupOptionCard::lookNow() const
{
    return m_look->value();
}

// The first 40 % of the run grows to the peak and the other 60 % shrinks back. At 0.2 the growth
// is halfway through its time, at 0.4 the peak is reached, and at 0.7 the way back is halfway,
// (0.7 - 0.4) / 0.6 = 0.5. A finished run gives exactly 1.
double DevotionalSetupOptionCard::pulseScaleNow() const
{
    const double t = m_pulse->value();
    if (t >= 1.0) {
        return 1.0;
    }
    if (t < 0.4) {
        return 1.0 + (kPulsePeak - 1.0) * Curves::easeOut().transform(t / 0.4);
    }
    return kPulsePeak - (kPulsePeak - 1.0) * Curves::easeInOut().transform((t - 0.4) / 0.6);
}

// The press and the pulse are multiplied, so a card can sink and pulse at once without one
// overwriting the other's scale.
double DevotionalSetupOptionCard::scaleNow() const
{
    const double press = 1.0 - (1.0 - kPressedScale) * Curves::easeOut().transform(m_press->value());
    return press * pulseScaleNow();
}

bool DevotionalSetupOptionCard::pulsing() const
{
    return m_pulse->isAnimating();
}

int DevotionalSetupOptionCard::labelRowHeight(int width) const
{
    // The padding comes off both sides: a card 320 px wide gives the row 288, and the row keeps
    // 288 - 10 - 22 = 256 for the label.
    return m_row->heightForWidth(width - 2 * kCardPadding);
}

int DevotionalSetupOptionCard::heightForWidth(int width) const
{
    // Has to add up the same parts as the layout: a row of 22 px and a detail of no height make a
    // card of 54.
    return 2 * kCardPadding + labelRowHeight(width) + m_detail->heightForWidth(width - 2 * kCardPadding);
}

void DevotionalSetupOptionCard::tapDown()
{
    PaintedPressable::tapDown();
    // The press sinks the card over 120 ms whatever the desktop's animation setting: a
    // plain style change, not an entrance.
    m_press->animateTo(1.0, std::chrono::milliseconds(kPressMs));
}

void DevotionalSetupOptionCard::tapReleased()
{
    // The press is undone from wherever it had got to, so a short tap does not first sink all the
    // way.
    PaintedPressable::tapReleased();
    m_press->animateBack(0.0, std::chrono::milliseconds(kPressMs));
}

void DevotionalSetupOptionCard::applyScale()
{
    m_effect->setScale(scaleNow());
}

// The glow's opacity follows the look up to 22 %. Near zero the underlay is taken away instead of
// painting an invisible shadow.
void DevotionalSetupOptionCard::syncGlow()
{
    const double look = m_look->value();
    if (look <= 0.001) {
        m_effect->setUnderlay({}, 0);
        return;
    }
    // The colour is worked out now and captured by value, because the underlay is painted later.
    // The extent passed along with it is 18 * 2 + 1 = 37 px, room for the blur and the spread
    // beyond the card's edge.
    const Color glow = m_accent.withOpacity(0.22 * look);
    m_effect->setUnderlay(
        [glow](QPainter &painter, const QRectF &box) {
            paintBoxShadow(painter, box, kCardRadius, BoxShadowSpec{glow, QPointF(), kGlowBlur, kGlowSpread});
        },
        kGlowBlur * 2 + kGlowSpread);
}

void DevotionalSetupOptionCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double look = m_look->value();
    // The border grows from 1 to 2 px with the look, and the box is inset by half of it, so the
    // outer edge stays put while the border thickens inwards.
    const double stroke = 1.0 + look;
    const QRectF box = QRectF(rect()).adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
    const QColor fill = lerpQColor(toQColor(AppColors::surface()), toQColor(m_accent.withOpacity(0.14)), look);
    const QColor edge = lerpQColor(toQColor(AppColors::border()), toQColor(m_accent), look);
    painter.setPen(QPen(edge, stroke));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, kCardRadius, kCardRadius);
}

void DevotionalSetupOptionCard::resizeEvent(QResizeEvent *event)
{
    PaintedPressable::resizeEvent(event);
    // A new width can wrap the label onto more or fewer lines, so the layout is told to ask for
    // the height again.
    updateGeometry();
}

// ---- DevotionalSetupQuestion ----

namespace {

// The icon tile: 72 square, corners 20, the primary at 16 % with a 40 % border.
class _QuestionIconTile : public QWidget
{
public:
    explicit _QuestionIconTile(QString icon, QWidget *parent = nullptr)
        : QWidget(parent)
        , m_icon(std::move(icon))
    {
        setFixedSize(72, 72);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const Color primary = AppColors::primary();
        painter.setPen(QPen(toQColor(primary.withOpacity(0.40)), 1));
        painter.setBrush(toQColor(primary.withOpacity(0.16)));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 20, 20);
        MaterialIcons::paint(painter, QRectF(rect()), m_icon, toQColor(primary), 34);
    }

private:
    QString m_icon;
};

QLabel *centredText(const QString &text, double px, int weight, Color color, double lineHeight)
{
    QLabel *label = plainLabel(text, px, toQColor(color), nullptr, weight);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The line height as a share of the size, over the font's own leading.
    label->setStyleSheet(label->styleSheet() + QStringLiteral("line-height: %1;").arg(lineHeight));
    return label;
}

// The stretches on both sides take the spare width, so the child keeps its own size in the middle.
// The row has no parent until a layout takes it in.
QWidget *centred(QWidget *child)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    layout->addWidget(child);
    layout->addStretch();
    return row;
}

} // namespace

DevotionalSetupQuestion::DevotionalSetupQuestion(const QString &icon, const QString &title, const QString &subtitle,
    const QStringList &options, int selectedIndex, std::function<void(int)> onSelected, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_title(title)
    , m_subtitle(subtitle)
    , m_options(options)
    , m_selected(selectedIndex)
{
    QVBoxLayout *scroll = plainScrollColumn(this);
    scroll->setContentsMargins(24, 8, 24, 8);
    auto *holder = new QWidget;
    scroll->addWidget(holder);
    // The stretch takes up spare height, which keeps a short question at the top instead of
    // spreading it out.
    scroll->addStretch();
    QWidget *page = centredPageColumn(holder, 480);
    auto *column = bareLayout(page);

    // The entrances are staggered from the top down: the icon at once, the title after 90 ms, the
    // subtitle after 160 and the cards from 220. Just the icon pops.
    column->addWidget(new DevotionalSetupReveal(centred(new _QuestionIconTile(icon)), 0ms, 460ms, true, nullptr, ticker));
    column->addSpacing(18);
    column->addWidget(new DevotionalSetupReveal(centredText(title, 22, 800, AppColors::text(), 1.2), 90ms, 380ms, false, nullptr, ticker));
    column->addSpacing(8);
    column->addWidget(
        new DevotionalSetupReveal(centredText(subtitle, 14, 400, AppColors::textSecondary(), 1.4), 160ms, 380ms, false, nullptr, ticker));
    column->addSpacing(24);
    for (int n = 0; n < options.size(); ++n) {
        if (n > 0) {
            column->addSpacing(12);
        }
        // The card is made without a parent and taken over by the reveal's layout, so m_cards
        // holds pointers it does not own. A selected index outside the options, such as -1, leaves
        // all cards unselected.
        auto *card = new DevotionalSetupOptionCard(
            options[n], AppColors::primary(), n == selectedIndex,
            [onSelected, n] {
                if (onSelected) {
                    onSelected(n);
                }
            },
            nullptr, nullptr, ticker);
        m_cards.append(card);
        // Each card enters 60 ms after the one above: the third, n = 2, starts at 340 ms and has
        // settled at 720.
        column->addWidget(new DevotionalSetupReveal(card, std::chrono::milliseconds(220 + 60 * n), 380ms, false, nullptr, ticker));
    }
}

// Going from 0 to 2 animates those two cards, since the others find their state unchanged. An
// index outside the list clears the selection.
void DevotionalSetupQuestion::setSelectedIndex(int index)
{
    m_selected = index;
    for (int n = 0; n < m_cards.size(); ++n) {
        m_cards[n]->setSelected(n == index);
    }
}

QList<DevotionalSetupReveal *> DevotionalSetupQuestion::reveals() const
{
    // The search goes through the whole widget tree below the question, so it finds the reveals of
    // the icon, the title, the subtitle and the cards: seven for four options.
    return findChildren<DevotionalSetupReveal *>();
}

// ---- _Dot ----

namespace {
constexpr int kDotMs = 340;
constexpr double kDotMargin = 7;
} // namespace

DevotionalSetupFooter::_Dot::_Dot(bool active, bool done, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_active(active)
    , m_done(done)
    , m_move(new AnimationController(tickerOr(ticker), std::chrono::milliseconds(kDotMs), {.value = 1.0}, this))
{
    // The dot starts at rest in its given state, with the starting width and colour equal to the
    // targets and the controller at its end.
    m_fromWidth = active ? 24 : 8;
    m_fromColor = targetColor();
    // Room for the widest dot and its glow, so that the row never moves.
    setFixedSize(int(24 + 2 * kDotMargin), 24);
    connect(m_move, &AnimationController::valueChanged, this, [this] { update(); });
}

DevotionalSetupFooter::_Dot::~_Dot() = default;

Color DevotionalSetupFooter::_Dot::targetColor() const
{
    // Active is tested first, so a dot flagged both active and done shows the full primary colour.
    if (m_active) {
        return AppColors::primary();
    }
    return m_done ? AppColors::primary().withOpacity(0.45) : AppColors::borderLight();
}

void DevotionalSetupFooter::_Dot::setState(bool active, bool done)
{
    if (active == m_active && done == m_done) {
        return;
    }
    // The present width and colour are read before the flags change, because widthNow() and
    // colorNow() take their targets from those flags. A move that is interrupted then carries on
    // from what is on screen instead of jumping.
    m_fromWidth = widthNow();
    m_fromColor = colorNow();
    m_active = active;
    m_done = done;
    // The dots move with the page even while the desktop does not animate: a style change.
    m_move->forward(0.0);
}

double DevotionalSetupFooter::_Dot::widthNow() const
{
    const double target = m_active ? 24 : 8;
    // Ease-out back runs past its end, so the width does too. At a curve value of 1.1 a dot
    // growing from 8 to 24 measures 25.6, and one shrinking from 24 to 8 measures 6.4.
    return m_fromWidth + (target - m_fromWidth) * Curves::easeOutBack().transform(m_move->value());
}

Color DevotionalSetupFooter::_Dot::colorNow() const
{
    // The same curve would push the colour channels beyond the target colour, so here the
    // overshoot is cut off.
    return lerpColor(m_fromColor, targetColor(), std::clamp(Curves::easeOutBack().transform(m_move->value()), 0.0, 1.0));
}

QSize DevotionalSetupFooter::_Dot::sizeHint() const
{
    return size();
}

void DevotionalSetupFooter::_Dot::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The floor keeps the bar drawable however far the curve overshoots on the way down.
    const double w = std::max(2.0, widthNow());
    const QRectF bar((width() - w) / 2.0, (height() - 8) / 2.0, w, 8);
    // The glow depends on the flag and not on the animation, so it appears or goes at once while
    // the bar is still moving.
    if (m_active) {
        paintBoxShadow(painter, bar, 4, BoxShadowSpec{AppColors::primary().withOpacity(0.45), QPointF(), 8, 0.5});
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(colorNow()));
    painter.drawRoundedRect(bar, 4, 4);
}

// ---- DevotionalSetupFooter ----

namespace {

// The main button's face: the primary fill with the label, or the spinner, in the
// background colour, the two crossing over 220 ms.
class _FooterButton : public PaintedPressable
{
public:
    _FooterButton(std::function<void()> onTap, QWidget *parent, TickerProvider *ticker)
        : PaintedPressable(parent)
        , m_switch(new AnimationController(tickerOr(ticker), 220ms, {.value = 1.0}, this))
        , m_spinner(new CircularProgress(20, 2, this, ticker))
    {
        m_spinner->hide();
        setOnTap(std::move(onTap));
        setFocusPolicy(Qt::StrongFocus);
        setFixedHeight(int(std::ceil(QFontMetricsF(font()).height())) + 32 + 4);
        connect(m_switch, &AnimationController::valueChanged, this, [this] { update(); });
    }

    void setFace(const QString &label, bool busy)
    {
        // sync() calls this on every change of the footer, and an unchanged face must not restart
        // the fade.
        if (label == m_label && busy == m_busy) {
            return;
        }
        // The old label is kept so that it can fade out. A busy button showed no label, so on the
        // way back from busy the new one fades in alone.
        m_previous = m_busy ? QString() : m_label;
        m_label = label;
        m_busy = busy;
        setAccessibleName(busy ? QString() : label);
        if (MotionPolicy::animationsEnabled()) {
            m_switch->forward(0.0);
        } else {
            m_switch->setValue(1.0);
        }
    }
    QString label() const { return m_label; }
    bool busy() const { return m_busy; }
    CircularProgress *spinner() const { return m_spinner; }

protected:
    void resizeEvent(QResizeEvent *) override { m_spinner->move((width() - m_spinner->width()) / 2, (height() - m_spinner->height()) / 2); }
    // The action stays set while busy; this test is what stops a second press during the work.
    bool takesTaps() const override { return hasAction() && !m_busy; }
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        QColor fill = toQColor(AppColors::primary());
        if (pressed()) {
            fill = fill.darker(110);
        }
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(rect()), 26, 26);
        QFont font = fontPx(15, QFont::DemiBold);
        painter.setFont(font);
        // At 0.25 the new label is at a quarter strength and the old one at three quarters. While
        // busy the new label is left out, and the old one still fades away under the spinner.
        const double t = m_switch->value();
        const QColor ink = toQColor(AppColors::background().isOpaque() ? AppColors::background() : AppColors::surface());
        if (!m_busy) {
            painter.setPen(fadedQColor(ink, t));
            painter.drawText(rect(), Qt::AlignCenter, m_label);
        }
        if (t < 1 && !m_previous.isEmpty()) {
            painter.setPen(fadedQColor(ink, 1 - t));
            painter.drawText(rect(), Qt::AlignCenter, m_previous);
        }
    }

private:
    QString m_label;
    QString m_previous;
    bool m_busy = false;
    AnimationController *m_switch;
    CircularProgress *m_spinner;
};

// "Skip for now": muted text that takes no press while busy.
class _SkipLink : public PaintedPressable
{
public:
    _SkipLink(std::function<void()> onTap, QWidget *parent)
        : PaintedPressable(parent)
    {
        setOnTap(std::move(onTap));
        setAccessibleName(QStringLiteral("Skip for now"));
        setFocusPolicy(Qt::StrongFocus);
        setFixedHeight(40);
    }
    void setBusy(bool busy)
    {
        m_busy = busy;
        refreshCursor();
        update();
    }

protected:
    bool takesTaps() const override { return hasAction() && !m_busy; }
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setFont(fontPx(14, QFont::Medium));
        const double alpha = m_busy ? 0.5 : (pressed() ? 0.7 : 1.0);
        painter.setPen(fadedQColor(AppColors::textMuted(), alpha));
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("Skip for now"));
    }

private:
    bool m_busy = false;
};

} // namespace

DevotionalSetupFooter::DevotionalSetupFooter(int pageCount, int currentPage, bool busy, std::function<void()> onNext,
    std::function<void()> onSkip, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_count(pageCount)
    , m_current(currentPage)
    , m_busy(busy)
{
    auto *column = bareLayout(this);
    column->setContentsMargins(24, 8, 24, 16);
    auto *dotRow = new QHBoxLayout;
    dotRow->setContentsMargins(0, 0, 0, 0);
    dotRow->setSpacing(0);
    dotRow->addStretch();
    for (int i = 0; i < pageCount; ++i) {
        // The dots are built in their final state, so the sync() at the end of the constructor
        // finds nothing to change and starts no movement.
        auto *dot = new _Dot(i == currentPage, i < currentPage, this, ticker);
        m_dots.append(dot);
        dotRow->addWidget(dot);
    }
    dotRow->addStretch();
    column->addLayout(dotRow);
    column->addSpacing(20);

    auto *button = new _FooterButton(
        [onNext] {
            Haptics::lightImpact();
            if (onNext) {
                onNext();
            }
        },
        nullptr, ticker);
    // sync() casts m_button and m_skip back to the classes made here, so a change of either class
    // has to be made there too.
    m_button = button;
    m_spinner = button->spinner();
    // The spinner sits in no layout, so it is given its size here; the button's resizeEvent() uses
    // that size to centre it.
    m_spinner->resize(m_spinner->sizeHint());
    AnimatedGradientBorder::Options ring;
    // The ring's radius is the button's own 26 plus the ring's width of 2, which keeps the two
    // curves parallel at the corners.
    ring.radius = 28;
    ring.width = 2;
    ring.period = 3600ms;
    ring.animate = false;
    m_ring = new AnimatedGradientBorder(button, ring, nullptr, ticker);
    m_ring->setMaximumWidth(360);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->addStretch(1);
    // The large stretch factor gives the ring nearly all the width until its maximum of 360.
    // Beyond that the side stretches share the rest: a 500 px row leaves about 70 on each side.
    buttonRow->addWidget(m_ring, 1000);
    buttonRow->addStretch(1);
    column->addLayout(buttonRow);
    column->addSpacing(4);
    m_skip = new _SkipLink(std::move(onSkip), this);
    column->addWidget(m_skip);
    // Comes last, because sync() uses the dots, the button, the skip link, the spinner and the
    // ring without testing them.
    sync();
}

DevotionalSetupFooter::~DevotionalSetupFooter() = default;

void DevotionalSetupFooter::setCurrentPage(int page)
{
    if (page == m_current) {
        return;
    }
    m_current = page;
    sync();
}

void DevotionalSetupFooter::setBusy(bool busy)
{
    if (busy == m_busy) {
        return;
    }
    m_busy = busy;
    sync();
}

// Repeats the choice of label made in sync(), so the two have to change together. A page at or
// past the last one counts as the last.
QString DevotionalSetupFooter::buttonLabel() const
{
    if (m_busy) {
        return {};
    }
    return m_current >= m_count - 1 ? QStringLiteral("Start my journey") : QStringLiteral("Continue");
}

bool DevotionalSetupFooter::ringSpinning() const
{
    return m_ring->spinning();
}

// Brings every part in line with m_current and m_busy, so a setter has just to store its value and
// call this. Calling it again is harmless for the dots and the button's face, which ignore a state
// they already have.
void DevotionalSetupFooter::sync()
{
    for (int i = 0; i < m_dots.size(); ++i) {
        m_dots[i]->setState(i == m_current, i < m_current);
    }
    const bool last = m_current >= m_count - 1;
    static_cast<_FooterButton *>(m_button)->setFace(last ? QStringLiteral("Start my journey") : QStringLiteral("Continue"), m_busy);
    static_cast<_SkipLink *>(m_skip)->setBusy(m_busy);
    // The colour is read again on each call and follows the same rule as the button's label, so
    // the spinner matches the text it replaces.
    m_spinner->setColor(AppColors::background().isOpaque() ? AppColors::background() : AppColors::surface());
    m_spinner->setVisible(m_busy);
    // The ring turns as an invitation to finish: with three pages it runs on page 2, and it stops
    // while the footer is busy.
    m_ring->setAnimate(last && !m_busy);
}
