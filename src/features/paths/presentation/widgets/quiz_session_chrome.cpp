/*
 * Frames a quiz session in one of two ways: a horizontal top row, or a side column with a count, a
 * segmented track and a round back disc. The top row reads its inputs once, in its constructor;
 * afterwards it only recomputes the space at its end. The side column keeps its inputs, and
 * setInputs() pushes them to the existing children again through rebuild(). The track keeps a
 * start and a target colour for each segment and one shared animation value that blends between
 * them.
 */
#include "features/paths/presentation/widgets/quiz_session_chrome.h"

#include "features/paths/domain/quiz_session_chrome_rules.h"
#include "features/paths/presentation/widgets/quiz_streak_report.h"
#include "features/review/application/quiz_round_rules.h"
#include "l10n/quiz_strings.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/back_icon_button.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/feature_views/devotional_views.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/press_bounce.h"
#include "shared/widgets/semantic_button.h"
#include "shared/widgets/shell_window.h"
#include "shared/widgets/study_language_scope.h"
#include "shared/widgets/view_factory.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"
#include "utils/animation_controller.h"
#include "utils/async.h"
#include "utils/ticker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

using namespace std::chrono_literals;

namespace {

// The result is a plain value: a widget that stores it keeps those colours until it is handed new
// ones, as rebuild() does for the disc.
QuizChromeColors chromeColors(const SceneForeground *foreground)
{
    return QuizChromeColors::of(foreground, AppColors::current());
}

// The round back button at the foot of the side column.
class QuizBackDisc : public PressableBase
{
public:
    QuizBackDisc(const QString &label, QuizChromeColors colors, QWidget *parent)
        : PressableBase(parent)
        , m_colors(colors)
    {
        setFixedSize(52, 52);
        setToolTip(label);
        markAsSemanticButton(this, label);
    }

    void setColors(QuizChromeColors colors)
    {
        m_colors = colors;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(toQColor(m_colors.discBorder), 1.2));
        painter.setBrush(toQColor(m_colors.discFill));
        // The inset is half the 1.2 px pen, so the outer edge of the stroke meets the widget's
        // edge and is not cut off.
        painter.drawEllipse(QRectF(rect()).adjusted(0.6, 0.6, -0.6, -0.6));
        MaterialIcons::paint(painter, rect(), QStringLiteral("arrow_back"), toQColor(m_colors.backArrow), 24);
    }

private:
    QuizChromeColors m_colors;
};

// The streak chip's tap target: it takes taps over its whole box and reads as one button.
class StreakTapTarget : public PressableBase
{
public:
    using PressableBase::PressableBase;

protected:
    // Deliberately empty: the chips inside paint themselves, and the target adds nothing behind
    // them.
    void paintEvent(QPaintEvent *) override { }
};

} // namespace

void setQuizSessionTopRowTaps(
    QuizSessionTopRowInputs &inputs, QWidget *screen, std::function<void()> close, DevotionalStreakStore *streak, const QString &tag)
{
    // The callbacks may outlive the screen; the guarded pointer turns null when it is destroyed.
    // Only the screen is guarded: `streak` is dereferenced at the tap, so it must be valid for as
    // long as the screen lives.
    QPointer<QWidget> self = screen;
    // This makes onBack non-empty whatever `close` holds, so a row built from these inputs shows
    // the back arrow, and `close` has to be callable.
    inputs.onBack = [self, close = std::move(close)] {
        if (self) {
            close();
        }
    };
    inputs.onStreakTap = [self, streak, tag] {
        if (self) {
            fireAndForget(showQuizStreakReport(self, *streak), tag);
        }
    };
}

QuizSessionTopRow::QuizSessionTopRow(QuizSessionTopRowInputs inputs, QWidget *parent)
    : QWidget(parent)
{
    // Language and colours are read once here; a change of either needs a new row.
    const StudyLanguage language = StudyLanguageScope::of(parent ? parent : this);
    const QuizStrings &strings = QuizStrings::forLanguage(language);
    const QuizChromeColors colors = chromeColors(inputs.foreground);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // Exactly one of m_back and m_backSpacer is created; the other stays null, so callers must
    // check before using either.
    if (inputs.onBack) {
        BackIconButton::Look look;
        look.ink = colors.backArrow;
        m_back = new BackIconButton(look, this);
        m_back->setToolTip(strings.back);
        m_back->setAccessibleName(strings.back);
        // The callback is copied into the lambda because `inputs` ends with this constructor.
        connect(m_back, &QToolButton::clicked, this, [onBack = inputs.onBack] { onBack(); });
        row->addWidget(m_back);
        row->addSpacing(6);
    } else {
        m_backSpacer = new QWidget(this);
        m_backSpacer->setFixedSize(2, 44);
        row->addWidget(m_backSpacer);
    }

    m_title = new ElidedTextLabel(inputs.title, fontPx(12, QFont::Bold), toQColor(colors.title), 1, 1.2, this);
    // With its width hint ignored, a long title cannot widen the row; it gets what the other items
    // leave and is cut to fit.
    m_title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(m_title, 1, Qt::AlignVCenter);
    row->addSpacing(8);

    m_streakTarget = new StreakTapTarget(this);
    m_streakTarget->setOnTap(inputs.onStreakTap);
    m_chips = ViewFactory<DevotionalStreakChipsView>::make(std::max(0, inputs.streak), 40, m_streakTarget);
    // With no view to show, an empty 40 × 40 box keeps the tap target's size and keeps m_chips
    // from being null.
    if (!m_chips) {
        m_chips = new QWidget(m_streakTarget);
        m_chips->setFixedSize(40, 40);
    }
    // Mouse events pass through the chips to the target around them, which holds the tap action.
    m_chips->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *chipBox = new QHBoxLayout(m_streakTarget);
    chipBox->setContentsMargins(0, 0, 0, 0);
    chipBox->addWidget(m_chips);
    markAsSemanticButton(m_streakTarget, quizStreakLabel(inputs.streak, language));
    row->addWidget(m_streakTarget, 0, Qt::AlignVCenter);

    // An empty widget whose fixed width reserves space at the row's end.
    m_trailing = new QWidget(this);
    m_trailing->setFixedHeight(1);
    row->addWidget(m_trailing);
    refreshTrailingSpace();
}

int QuizSessionTopRow::trailingSpace() const
{
    // setFixedWidth() changes the minimum at once, while the actual width may wait for the layout,
    // so the minimum is the value to report.
    return m_trailing->minimumWidth();
}

void QuizSessionTopRow::refreshTrailingSpace()
{
    // The shell reports no side column here, so only the shell's width decides.
    m_trailing->setFixedWidth(int(quizTopRowTrailingSpace(useDesktopShell(this), false)));
}

void QuizSessionTopRow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Safe to repeat during a resize: setting the same fixed width again changes nothing, so the
    // layout does not loop.
    refreshTrailingSpace();
}

void QuizSessionTopRow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The row may have been built before it was put into its window, so the width is decided again
    // once it is shown.
    refreshTrailingSpace();
}

QuizSessionProgressTrack::QuizSessionProgressTrack(TickerProvider *ticker, QWidget *parent)
    : QWidget(parent)
    , m_motion(new AnimationController(ticker ? *ticker : TickerProvider::system(), 240ms, this))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    // A value of 1 means at rest: shownColor() then gives the target colours.
    m_motion->setValue(1.0);
    connect(m_motion, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
}

void QuizSessionProgressTrack::setRound(int total, int index, std::optional<QList<bool>> results, QuizProgressTints tints)
{
    const int count = std::max(0, total);
    QList<QColor> from;
    QList<QColor> to;
    for (int i = 0; i < count; ++i) {
        // shownColor() must be read before the members below are replaced, because it blends the
        // old lists at the old animation value. A segment caught halfway from grey to green thus
        // starts its next change from that half mix and does not jump.
        to.append(toQColor(QuizRoundRules::colorOf(i, index, results, tints)));
        // A segment new to the track starts at its own colour.
        from.append(i < m_total ? shownColor(i) : to.last());
    }
    m_total = count;
    m_from = from;
    m_to = to;
    // Equal lists leave nothing to blend, so the track goes straight to rest.
    if (m_from == m_to) {
        m_motion->setValue(1.0);
    } else {
        // The start list now holds what is on screen, so the blend has to begin again from 0.
        m_motion->setValue(0.0);
        MotionPolicy::animate(*m_motion, 1.0, 240ms);
    }
    // Asked for directly, since a track that only gained or lost segments may not change the
    // animation value.
    update();
}

QColor QuizSessionProgressTrack::shownColor(int segment) const
{
    // m_from and m_to have the same length, so one check covers both; outside it the result is an
    // invalid colour.
    if (segment < 0 || segment >= m_to.size()) {
        return {};
    }
    return lerpQColor(m_from[segment], m_to[segment], m_motion->value());
}

QColor QuizSessionProgressTrack::targetColor(int segment) const
{
    return m_to.value(segment);
}

QRectF QuizSessionProgressTrack::segmentRect(int segment) const
{
    if (m_total < 1) {
        return {};
    }
    // The gaps are taken off first and the rest is shared. At height 120 with 5 questions the gaps
    // take 16, each bar is 20.8 high and they start 24.8 apart, so the last ends at 120. With more
    // gaps than height the bars become 0 high, not negative.
    const double each = std::max(0.0, (height() - kGap * (m_total - 1)) / m_total);
    return {(width() - kWidth) / 2, segment * (each + kGap), kWidth, each};
}

QSize QuizSessionProgressTrack::sizeHint() const
{
    return {int(kWidth), 120};
}

QSize QuizSessionProgressTrack::minimumSizeHint() const
{
    return {int(kWidth), 0};
}

void QuizSessionProgressTrack::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < m_total; ++i) {
        painter.setBrush(shownColor(i));
        // The radius is half the bar's width, which gives fully round ends.
        painter.drawRoundedRect(segmentRect(i), 3, 3);
    }
}

QuizSessionSideChrome::QuizSessionSideChrome(QuizSessionSideChromeInputs inputs, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
    , m_ticker(ticker)
{
    setObjectName(QStringLiteral("quiz-session-side-chrome"));
    const QuizStrings &strings = QuizStrings::of(parent ? parent : this);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_count = new QLabel(this);
    m_count->setTextFormat(Qt::PlainText);
    m_count->setAlignment(Qt::AlignHCenter);
    m_count->setFont(fontPx(12, QFont::Bold));
    column->addWidget(m_count);
    column->addSpacing(10);
    m_track = new QuizSessionProgressTrack(m_ticker, this);
    column->addWidget(m_track, 1, Qt::AlignHCenter);
    // This stretch must stay directly after the track: rebuild() finds it by the track's index
    // plus one.
    column->addStretch(0);
    column->addSpacing(18);
    m_disc = new QuizBackDisc(strings.back, chromeColors(m_inputs.foreground), this);
    column->addWidget(m_disc, 0, Qt::AlignHCenter);
    rebuild();
}

void QuizSessionSideChrome::setInputs(QuizSessionSideChromeInputs inputs)
{
    m_inputs = std::move(inputs);
    rebuild();
}

void QuizSessionSideChrome::rebuild()
{
    const QuizStrings &strings = QuizStrings::of(parentWidget() ? parentWidget() : this);
    const QuizChromeColors colors = chromeColors(m_inputs.foreground);
    const bool counted = m_inputs.total >= 1;
    // The cast holds because the constructor installs a QVBoxLayout.
    auto *column = static_cast<QVBoxLayout *>(layout());
    m_count->setVisible(counted);
    m_track->setVisible(counted);
    // Without a count the free space stands above the disc.
    column->setStretch(column->indexOf(m_track) + 1, counted ? 0 : 1);
    if (counted) {
        // The index counts from 0: index 2 of 10 is announced as question 3 of 10.
        const QString full = strings.questionCount(m_inputs.index + 1, m_inputs.total);
        m_count->setText(quizSideCountText(full));
        m_count->setAccessibleName(full);
        setTextColor(m_count, colors.title);
    }
    // Clearing the track while nothing is counted makes the next round's segments start at their
    // own colours, with no fade from the old round.
    m_track->setRound(counted ? m_inputs.total : 0, m_inputs.index, m_inputs.results, m_inputs.tints);
    // m_disc is declared as the base class because the disc's type is local to this file; the
    // constructor assigns nothing else to it.
    static_cast<QuizBackDisc *>(m_disc)->setColors(colors);
    m_disc->setOnTap(m_inputs.onBack);
}

void QuizSessionSideChrome::place(const ShellWindowMetrics &metrics, const FoldableState &state, double dockInset)
{
    // The side comes from the stored inputs, but rebuild() does not move the widget: after inputs
    // with another side, place() has to be called again.
    setGeometry(quizSideChromeRect(metrics, state, m_inputs.side, dockInset).toRect());
}
