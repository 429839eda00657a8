/*
 * Draws the parts of a quiz round that surround its questions: a strip of coloured segments, a
 * centred message and the closing summary. The strip holds a start and a target colour per
 * segment, and one controller running from 0 to 1 blends them at paint time, so a new round state
 * can arrive in the middle of a blend. The summary is built once from its spec, paints its icon in
 * space its layout leaves free, and reports its event on its first show.
 */
#include "features/review/presentation/widgets/quiz_round_views.h"

#include "services/telemetry/feature_screen_keys.h"
#include "services/telemetry/feature_telemetry.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/centred_plain_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/palette_colors.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"
#include "utils/ticker.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

using namespace std::chrono_literals;

QuizRoundProgress::QuizRoundProgress(TickerProvider *ticker, QWidget *parent)
    : QWidget(parent)
    , m_motion(new AnimationController(ticker ? *ticker : TickerProvider::system(), 240ms, this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Starts finished, so the strip counts as at rest until setRound gives it something to blend.
    m_motion->setValue(1.0);
    connect(m_motion, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
}

QuizRoundProgress::~QuizRoundProgress() = default;

// Reads the count, current index, answers and tints from the fields, so setRound must store them
// before calling this.
QList<QColor> QuizRoundProgress::targets() const
{
    QList<QColor> colors;
    colors.reserve(m_count);
    for (int i = 0; i < m_count; ++i) {
        colors.append(toQColor(colorOf(i, m_current, m_answers, m_tints)));
    }
    return colors;
}

// Samples the colours on screen, stores the new state, then blends from the sample to the new
// targets. The sampling has to come first, because shownColor reads m_from, m_to and the
// controller's value, all of which change below. A negative count is treated as 0.
void QuizRoundProgress::setRound(int count, int current, std::optional<QList<bool>> answers, QuizProgressTints tints)
{
    QList<QColor> shown;
    for (int i = 0; i < std::max(0, count); ++i) {
        shown.append(i < m_count ? shownColor(i) : QColor());
    }
    m_count = std::max(0, count);
    m_current = current;
    m_answers = std::move(answers);
    m_tints = tints;
    m_to = targets();
    // A segment new to the strip starts at its own colour; the others move from where they stand.
    for (int i = 0; i < m_count; ++i) {
        // Going from 3 segments to 5, indexes 0 to 2 carry their sampled colours, while 3 and 4
        // hold an invalid QColor and take their target here, so they appear without a blend.
        if (!shown[i].isValid()) {
            shown[i] = m_to[i];
        }
    }
    m_from = shown;
    // Nothing to blend, as when the same state is set again at rest. The same state set in
    // mid-blend does not match, and starts a fresh 240 ms from the colours on screen.
    if (m_from == m_to) {
        m_motion->setValue(1.0);
        update();
        return;
    }
    // At 0 shownColor returns m_from, the colours just sampled, so the restart causes no jump.
    m_motion->setValue(0.0);
    MotionPolicy::animate(*m_motion, 1.0, 240ms);
    update();
}

QColor QuizRoundProgress::shownColor(int index) const
{
    // The bound is the size of m_to, which is still empty before the first setRound; outside it
    // the caller gets an invalid colour.
    if (index < 0 || index >= m_to.size()) {
        return {};
    }
    return lerpQColor(m_from.value(index, m_to[index]), m_to[index], m_motion->value());
}

QSize QuizRoundProgress::sizeHint() const
{
    return {240, kHeight};
}

QSize QuizRoundProgress::minimumSizeHint() const
{
    // A zero minimum width lets a narrow page squeeze the strip instead of being held open by it.
    return {0, kHeight};
}

void QuizRoundProgress::paintEvent(QPaintEvent *)
{
    // Also keeps the division by m_count below from meeting zero.
    if (m_count == 0) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const double gaps = kGap * (m_count - 1);
    // Five segments have four gaps: if kGap were 4, a width of 240 would give (240 - 16) / 5 =
    // 44.8 px each, starting 48.8 px apart. When the gaps alone exceed the width, the segment
    // stops at 0 rather than going negative.
    const double segment = std::max(0.0, (width() - gaps) / m_count);
    const double radius = kHeight / 2.0;
    for (int i = 0; i < m_count; ++i) {
        painter.setBrush(shownColor(i));
        painter.drawRoundedRect(QRectF(i * (segment + kGap), 0, segment, kHeight), radius, radius);
    }
}

QuizRoundMessage::QuizRoundMessage(const QString &message, QWidget *parent)
    : QWidget(parent)
    , m_label(new QLabel(message, this))
{
    // Markup characters in the message show as they are instead of being read as rich text.
    m_label->setTextFormat(Qt::PlainText);
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setFont(fontPx(15));
    setTextColor(m_label, AppColors::textMuted());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    // Equal stretches above and below keep the label in the middle of whatever height the body
    // gets.
    layout->addStretch(1);
    layout->addWidget(m_label);
    layout->addStretch(1);
}

QString QuizRoundMessage::message() const
{
    return m_label->text();
}

namespace {

constexpr double kQuizSummaryIconSize = 72;

} // namespace

// The icon and its colour are initialised from m_spec, so m_spec must be declared ahead of them in
// the class. A score of 5 of 5 takes the green and 4 of 5 the primary colour; 0 of 0 compares
// equal too and takes the green.
QuizRoundSummary::QuizRoundSummary(QuizRoundSummarySpec spec, QWidget *parent)
    : QWidget(parent)
    , m_spec(std::move(spec))
    , m_icon(QuizRoundRules::summaryIcon(m_spec.correct, m_spec.total))
    , m_iconColor(toQColor(m_spec.correct == m_spec.total ? QuizRoundRules::kSummaryPerfectGreen : AppColors::primary()))
{
    setObjectName(QStringLiteral("QuizRoundSummary"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 16, 24, 16);
    column->setSpacing(0);
    // Room for the painted icon.
    column->addSpacing(int(kQuizSummaryIconSize) + 16);
    auto *score = centredPlainLabel(
        QuizRoundRules::summaryScore(m_spec.correct, m_spec.total), fontPx(26, QFont::ExtraBold), AppColors::text(), this);
    score->setObjectName(QStringLiteral("score"));
    column->addWidget(score);
    column->addSpacing(8);
    auto *note = centredPlainLabel(QuizRoundRules::summaryNote(m_spec.correct, m_spec.total), fontPx(15), AppColors::textSecondary(), this);
    note->setObjectName(QStringLiteral("note"));
    column->addWidget(note);
    column->addSpacing(24);

    auto *again = new QPushButton(QuizRoundRules::kAnotherRound, this);
    again->setObjectName(QStringLiteral("anotherRound"));
    again->setCursor(Qt::PointingHandCursor);
    again->setFont(fontPx(15, QFont::DemiBold));
    again->setMinimumHeight(44);
    again->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 12px; padding: 0 28px; }")
            .arg(toQColor(AppColors::primary()).name(QColor::HexArgb), toQColor(legibleOn(AppColors::primary())).name(QColor::HexArgb)));
    // Calling an empty std::function throws, hence the test. The callback runs inside this
    // button's clicked signal, so a host that replaces the summary from it has to defer the
    // deletion, as QuizRoundPage::setBody does with deleteLater.
    connect(again, &QPushButton::clicked, this, [this] {
        if (m_spec.onAnotherRound) {
            m_spec.onAnotherRound();
        }
    });
    column->addWidget(again, 0, Qt::AlignHCenter);
    column->addSpacing(8);
    auto *done = new QPushButton(QuizRoundRules::kDone, this);
    done->setObjectName(QStringLiteral("done"));
    done->setCursor(Qt::PointingHandCursor);
    done->setFlat(true);
    done->setFont(fontPx(15));
    done->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; border: none; padding: 8px 20px; }")
                            .arg(toQColor(AppColors::textSecondary()).name(QColor::HexArgb)));
    connect(done, &QPushButton::clicked, this, [this] {
        if (m_spec.onDone) {
            m_spec.onDone();
        }
    });
    column->addWidget(done, 0, Qt::AlignHCenter);
    // Caps the height at the size hint, so a taller body does not stretch the column and pull the
    // score away from the painted icon.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

void QuizRoundSummary::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Qt sends a show event again after each hide and show, and the flag keeps those from
    // recording a second time. It is set before the key is checked, so a refused key is not tried
    // again either.
    if (m_recorded) {
        return;
    }
    m_recorded = true;
    // The key's own check decides: a name with capitals or too long records nothing.
    if (const std::optional<QString> key = featureEventKey(m_spec.featureKey, QStringLiteral("done"))) {
        // A recorder in the spec takes the place of the shared telemetry; the event goes to one of
        // them, not both.
        if (m_spec.recordEvent) {
            m_spec.recordEvent(*key);
        } else {
            FeatureTelemetry::instance().recordEvent(*key);
        }
    }
}

void QuizRoundSummary::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The top of 16 must match the column's top margin: the icon covers y 16 to 88, and the 88 px
    // spacing puts the score at 104, 16 px below it.
    const QRectF box((width() - kQuizSummaryIconSize) / 2.0, 16, kQuizSummaryIconSize, kQuizSummaryIconSize);
    MaterialIcons::paint(painter, box, m_icon, m_iconColor, kQuizSummaryIconSize);
}
