/*
 * Draws the bar that closes a quiz question and the raised buttons on it. A button's tap hooks
 * lead to setPressed, which animates m_sink, and each change of that value repaints the face at a
 * new height. The bar builds its children with empty texts, fills them through applyTexts and
 * applyPadding, then starts m_rise, whose value applyRise turns into the opacity and shift of the
 * graphics effect. Later parent, show and resize events run the matching apply methods again.
 */
#include "shared/widgets/quiz_result_bar.h"

#include "l10n/quiz_strings.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/material_glyph.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/safe_area.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/transform_effect.h"
#include "theme/color_conversion.h"
#include "utils/animation_controller.h"
#include "utils/curves.h"
#include "utils/ticker.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

using namespace std::chrono_literals;

namespace {

// Both the strip of base showing at rest and the full travel of the face, so a fully pressed face
// covers the base exactly.
constexpr double kBaseDrop = 5;
constexpr double kPushRadius = 16;
constexpr double kBarRadius = 22;

// Used for measuring in sizeHint as well as for painting, so the width asked for matches the text
// drawn.
QFont pushLabelFont()
{
    QFont font = fontPx(14);
    font.setWeight(QFont::ExtraBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    return font;
}

} // namespace

// --- Push button -----------------------------------------------------------------

QuizPushButton::QuizPushButton(
    const QString &label, Color color, std::function<void()> onTap, Options options, QWidget *parent, TickerProvider *ticker)
    : PressableBase(parent)
    , m_label(label)
    , m_color(color)
    , m_options(options)
    , m_sink(new AnimationController(ticker ? *ticker : TickerProvider::system(), 70ms, this))
{
    markAsSemanticButton(this, label);
    setOnTap(std::move(onTap));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The height includes the drop, so the face sinks inside the widget and nothing around it
    // moves: a face of 52 gives 57 in all.
    setFixedHeight(int(std::ceil(m_options.height + kBaseDrop)));
    connect(m_sink, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
}

QuizPushButton::~QuizPushButton() = default;

void QuizPushButton::setLabel(const QString &label)
{
    m_label = label;
    setAccessibleName(label);
    // The preferred width comes from the label, so the layout has to ask for it again.
    updateGeometry();
    update();
}

void QuizPushButton::setColor(Color color)
{
    m_color = color;
    update();
}

double QuizPushButton::faceOffset() const
{
    return kBaseDrop * m_sink->value();
}

QSize QuizPushButton::sizeHint() const
{
    const QFontMetricsF metrics(pushLabelFont());
    // Measures the upper-cased text because that is what gets painted, and adds 20 px of room on
    // each side. A layout may still go down to the minimum hint's 48 px, where paintEvent elides
    // the label.
    return QSize(int(std::ceil(metrics.horizontalAdvance(m_label.toUpper()))) + 40, int(std::ceil(m_options.height + kBaseDrop)));
}

QSize QuizPushButton::minimumSizeHint() const
{
    return QSize(48, int(std::ceil(m_options.height + kBaseDrop)));
}

void QuizPushButton::setPressed(bool pressed)
{
    // Tap-up and tap-cancel both end in setPressed(false); an unchanged state must not start the
    // animation again.
    if (pressed == m_pressed) {
        return;
    }
    m_pressed = pressed;
    MotionPolicy::animate(*m_sink, pressed && hasAction() ? 1.0 : 0.0, 70ms, Curves::easeOut());
}

void QuizPushButton::tapDown()
{
    if (hasAction()) {
        setPressed(true);
    }
}

void QuizPushButton::tapReleased()
{
    setPressed(false);
}

void QuizPushButton::actionChanged()
{
    // A disabled widget gets no mouse events, so a button given its action after it was
    // made (the quiz's Check, once a word is in the blank) must be enabled again.
    setEnabled(hasAction());
    if (!hasAction()) {
        setCursor(Qt::ArrowCursor);
    }
}

void QuizPushButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool enabled = hasAction();
    const Color disabledFill = m_options.disabledFill.value_or(AppColors::border());
    const Color face = enabled ? m_color : disabledFill;
    // The base is the face colour taken 36 % of the way to black. When disabled, face and base
    // share one fill, so the button looks flat.
    const Color base = enabled ? lerpColor(m_color, Color::rgb(0x000000), 0.36) : disabledFill;
    const Color label = enabled ? legibleOn(m_color) : m_options.disabledLabel.value_or(AppColors::textMuted());
    const QRectF baseBox(0, kBaseDrop, width(), height() - kBaseDrop);
    QPainterPath basePath;
    basePath.addRoundedRect(baseBox, kPushRadius, kPushRadius);
    painter.fillPath(basePath, toQColor(base));
    const QRectF faceBox(0, faceOffset(), width(), m_options.height);
    QPainterPath facePath;
    facePath.addRoundedRect(faceBox, kPushRadius, kPushRadius);
    painter.fillPath(facePath, toQColor(face));
    // The painter has no brush at this point, so drawPath only outlines the face.
    if (!enabled && m_options.disabledBorder) {
        painter.setPen(QPen(toQColor(*m_options.disabledBorder), 1.5));
        painter.drawPath(facePath);
    }
    painter.setFont(pushLabelFont());
    painter.setPen(toQColor(label));
    const QFontMetricsF metrics(pushLabelFont());
    // The text is laid out in the face's box, so it sinks with it. The 8 px taken from the elision
    // width are the 4 px cut from each side of the box.
    painter.drawText(
        faceBox.adjusted(4, 0, -4, 0), Qt::AlignCenter, metrics.elidedText(m_label.toUpper(), Qt::ElideRight, faceBox.width() - 8));
}

// --- Result bar ------------------------------------------------------------------

QuizResultBar::QuizResultBar(Options options, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_resultColor(m_options.correct ? kCorrect : kIncorrect)
    , m_rise(new AnimationController(ticker ? *ticker : TickerProvider::system(), 280ms, this))
    , m_effect(new TransformEffect(this))
{
    // The effect changes only how the bar is drawn, so the rise leaves the geometry given by a
    // layout alone.
    setGraphicsEffect(m_effect);
    const Color surface = m_options.surfaceColor.value_or(AppColors::surface());

    m_column = new QVBoxLayout(this);
    m_column->setSpacing(14);
    auto *first = new QHBoxLayout;
    first->setSpacing(12);
    m_icon = new MaterialGlyph(m_options.correct ? QStringLiteral("check_circle") : QStringLiteral("cancel"), m_resultColor, 30);
    first->addWidget(m_icon, 0, Qt::AlignTop);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    m_title = new QLabel;
    QFont titleFont = fontPx(19);
    titleFont.setWeight(QFont::ExtraBold);
    m_title->setFont(titleFont);
    setTextColor(m_title, m_resultColor);
    titles->addWidget(m_title);
    // After a right answer m_answer stays null, which is why answerLine and applyTexts test it.
    if (!m_options.correct) {
        m_answer = new ElidedTextLabel(QString(), fontPx(14), toQColor(m_options.answerColor.value_or(AppColors::text())), 2, 1.3);
        titles->addWidget(m_answer);
    }
    first->addLayout(titles, 1);
    // The icon and titles were made without a parent; joining the bar's own layout makes them its
    // children, and so owned by it.
    m_column->addLayout(first);

    auto *second = new QHBoxLayout;
    second->setSpacing(12);
    // Both buttons start with an empty label because applyTexts is the one place that chooses the
    // wording.
    m_why = new QuizPushButton(QString(), surface, m_options.onWhy, QuizPushButton::Options{}, nullptr, ticker);
    m_why->setFixedWidth(96);
    second->addWidget(m_why);
    m_continue = new QuizPushButton(QString(), m_resultColor, m_options.onContinue, QuizPushButton::Options{}, nullptr, ticker);
    second->addWidget(m_continue, 1);
    m_column->addLayout(second);

    applyTexts();
    applyPadding();
    connect(m_rise, &AnimationController::valueChanged, this, &QuizResultBar::applyRise);
    // The rise plays once per bar; a bar per question rises again.
    MotionPolicy::animate(*m_rise, 1.0, 280ms, Curves::linear());
    // Sets the opacity and shift for the current value at once; waiting for the first valueChanged
    // could let the bar show in its final place before it rises.
    applyRise();
}

QuizResultBar::~QuizResultBar() = default;

QString QuizResultBar::title() const
{
    return m_title->text();
}

QString QuizResultBar::answerLine() const
{
    return m_answer ? m_answer->text() : QString();
}

double QuizResultBar::rise() const
{
    return m_rise->value();
}

double QuizResultBar::opacity() const
{
    return std::clamp(m_rise->value(), 0.0, 1.0);
}

double QuizResultBar::slideOffset() const
{
    // m_rise runs linearly, so the opacity follows time evenly and only the shift is eased, here.
    // A value of 0 puts the bar its full height down, and 1 puts it in place.
    return (1.0 - Curves::easeOutCubic().transform(m_rise->value())) * height();
}

Color QuizResultBar::background() const
{
    return lerpColor(m_options.surfaceColor.value_or(AppColors::surface()), m_resultColor, 0.2);
}

double QuizResultBar::bottomPadding() const
{
    // A docked bar reaches the bottom edge, so its buttons must clear the safe area: an inset of
    // 34 gives 48, while a free-standing bar keeps 16.
    return m_options.docked ? 14 + safeAreaInsets(this).bottom() : 16;
}

void QuizResultBar::applyTexts()
{
    const QuizStrings &strings = QuizStrings::of(this);
    m_title->setText(m_options.correct ? strings.correct : strings.incorrect);
    if (m_answer) {
        m_answer->setText(strings.answerPrefix + m_options.answer);
    }
    m_why->setLabel(strings.why);
    m_continue->setLabel(m_options.lastQuestion ? strings.finish : strings.continueLabel);
}

void QuizResultBar::applyPadding()
{
    m_column->setContentsMargins(18, 16, 18, int(std::round(bottomPadding())));
}

void QuizResultBar::applyRise()
{
    m_effect->setOpacity(opacity());
    m_effect->setTranslation(QPointF(0, slideOffset()));
}

bool QuizResultBar::event(QEvent *event)
{
    // The type is read first and alone decides whether the bar is read after: a deferred
    // delete ends the bar inside QWidget::event.
    const QEvent::Type type = event->type();
    const bool handled = QWidget::event(event);
    if (type != QEvent::ParentChange && type != QEvent::Show && type != QEvent::Resize) {
        return handled;
    }
    // m_continue is the last child to be made, so once it is set, everything the apply methods use
    // exists.
    if (!m_continue) {
        // Still being built.
        return handled;
    }
    // The shift is a share of the height, so a resize during the rise needs it worked out again. A
    // new parent or a show can instead change the strings and the inset, both looked up through
    // this widget.
    if (type == QEvent::Resize) {
        applyRise();
    } else {
        applyTexts();
        applyPadding();
    }
    return handled;
}

void QuizResultBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    QPainterPath path;
    if (m_options.docked) {
        // Runs clockwise from the bottom left: up the side, round each top corner by a quarter
        // turn (a negative sweep is clockwise in Qt) and down again, leaving the bottom corners
        // square.
        path.moveTo(0, box.bottom());
        path.lineTo(0, kBarRadius);
        path.arcTo(QRectF(0, 0, 2 * kBarRadius, 2 * kBarRadius), 180, -90);
        path.lineTo(box.right() - kBarRadius, 0);
        path.arcTo(QRectF(box.right() - 2 * kBarRadius, 0, 2 * kBarRadius, 2 * kBarRadius), 90, -90);
        path.lineTo(box.right(), box.bottom());
        path.closeSubpath();
    } else {
        path.addRoundedRect(box, kBarRadius, kBarRadius);
    }
    painter.fillPath(path, toQColor(background()));
    painter.save();
    // The clip cuts the 1 px line along the top to the rounded corners, where a plain rectangle
    // would stick out.
    painter.setClipPath(path);
    painter.fillRect(QRectF(0, 0, box.width(), 1), toQColor(m_resultColor.withOpacity(0.35)));
    painter.restore();
}
