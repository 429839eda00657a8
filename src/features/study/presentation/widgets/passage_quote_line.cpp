/*
 * Shows the state of a passage quote as one of three panes: a progress line, an error with a retry
 * button, or a strip of option chips over a detail line. The controller holds the state; taps call
 * its toggle() or retry(), and its changed signal makes the line read everything again. Options
 * then pass down to the strip, which updates its chips in place while the ids and their order stay
 * the same and builds new chips otherwise. Updating in place matters because each chip owns its
 * running animation, while a new chip starts at its end value.
 */
#include "features/study/presentation/widgets/passage_quote_line.h"

#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/bare_layout.h"
#include "shared/widgets/bible_passage_picker_views.h"
#include "shared/widgets/bible_search_chip.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/commentator_portrait.h"
#include "shared/widgets/font_px.h"
#include "theme/color_conversion.h"
#include "utils/animation_controller.h"
#include "utils/ticker.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

using namespace std::chrono_literals;

namespace {

constexpr int kQuoteChipHeight = 32;
constexpr double kQuoteChipPortrait = 22;

QFont quoteChipLabelFont(bool struck)
{
    QFont font = fontPx(12, QFont::Bold);
    // Striking out does not change a text's width, so sizeHint() can measure the plain font for
    // both states.
    font.setStrikeOut(struck);
    return font;
}

QFont quoteChipWordsFont()
{
    return fontPx(11);
}

} // namespace

// --- option chip -----------------------------------------------------------------------

PassageQuoteOptionChip::PassageQuoteOptionChip(
    const PassageQuoteOption &option, std::function<void(const QString &id)> onToggle, QWidget *parent, TickerProvider *ticker)
    : KitChip(
        [this, onToggle] {
            // The id is read at the time of the tap, so the handler follows whatever setOption()
            // stored last.
            if (onToggle) {
                onToggle(m_option.id);
            }
        },
        parent)
    , m_option(option)
    , m_portrait(CommentatorPortrait::localImage(option.portrait))
    , m_chosen(new AnimationController(
          ticker ? *ticker : TickerProvider::system(), 200ms, AnimationController::Options{.value = option.chosen ? 1.0 : 0.0}, this))
{
    // The animation was created at its end value, 1 for chosen and 0 for left out, so a new chip
    // appears in its final look without a run.
    setCheckable(true);
    setChecked(option.chosen);
    setFixedHeight(kQuoteChipHeight);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // update() has several overloads; this picks the one without arguments, and each animation
    // step then repaints the chip.
    connect(m_chosen, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    describe();
}

void PassageQuoteOptionChip::setOption(const PassageQuoteOption &option)
{
    // This comparison and the portrait's have to come before m_option is overwritten, or they
    // would never see a change. The portrait is loaded again only when its source differs.
    const bool moved = option.chosen != m_option.chosen;
    if (option.portrait != m_option.portrait) {
        m_portrait = CommentatorPortrait::localImage(option.portrait);
    }
    m_option = option;
    // A click flips a checkable button by itself; this brings the checked state back in line with
    // the option.
    setChecked(option.chosen);
    // Only a change of the choice starts a run, so new words or a new label leave a running
    // animation alone.
    if (moved) {
        MotionPolicy::animate(*m_chosen, option.chosen ? 1.0 : 0.0, 200ms);
    }
    describe();
    // The size policy is fixed, so the layout has to ask for the size hint again when the label or
    // the words change width.
    updateGeometry();
    update();
}

void PassageQuoteOptionChip::describe()
{
    // A label "A" with words "120" that is chosen reads "A, 120 words, in the comparison".
    setAccessibleName(m_option.label + QStringLiteral(", ") + m_option.words + QStringLiteral(" words, ")
        + (m_option.chosen ? QStringLiteral("in the comparison") : QStringLiteral("left out")));
}

QSize PassageQuoteOptionChip::sizeHint() const
{
    const double label = QFontMetricsF(quoteChipLabelFont(false)).horizontalAdvance(m_option.label);
    const double words = QFontMetricsF(quoteChipWordsFont()).horizontalAdvance(m_option.words);
    // The same offsets as in paintEvent(): 4, portrait 22, gap 6, label, gap 4, words, 10 at the
    // right. A label of 60.3 and words of 20 give 126.3, rounded up to 127.
    return QSize(int(std::ceil(4 + kQuoteChipPortrait + 6 + label + 4 + words + 10)), kQuoteChipHeight);
}

void PassageQuoteOptionChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Colours and opacity blend with this value between 0 and 1, while the strike-out follows the
    // option and switches at once.
    const double on = m_chosen->value();
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = box.height() / 2;
    QColor fill = toQColor(AppColors::primary());
    fill.setAlphaF(float(on));
    painter.setPen(QPen(toQColor(lerpColor(AppColors::border(), AppColors::primary(), on)), 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, radius, radius);
    // From the halfway point the fill is mostly the primary colour, on which primary ink would be
    // hard to see, so the ink changes to the background colour.
    paintInk(painter, box, radius, toQColor(on >= 0.5 ? AppColors::background() : AppColors::primary()));

    double x = 4;
    painter.save();
    // The portrait goes from 0.55 when left out over 0.775 halfway to full opacity; save and
    // restore keep this from the text painted after it.
    painter.setOpacity(0.55 + 0.45 * on);
    CommentatorPortrait::paint(
        painter, QRectF(x, (height() - kQuoteChipPortrait) / 2.0, kQuoteChipPortrait, kQuoteChipPortrait), m_option.label, m_portrait);
    painter.restore();
    x += kQuoteChipPortrait + 6;

    const bool chosen = m_option.chosen;
    const QFont labelFont = quoteChipLabelFont(!chosen);
    painter.setFont(labelFont);
    painter.setPen(toQColor(lerpColor(AppColors::textMuted(), AppColors::background(), on)));
    // The width is measured in the font it is painted in. With a label of 60.3 the words start at
    // 32 + 60.3 + 4 = 96.3.
    const double labelWidth = QFontMetricsF(labelFont).horizontalAdvance(m_option.label);
    painter.drawText(QRectF(x, 0, labelWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, m_option.label);
    x += labelWidth + 4;
    painter.setFont(quoteChipWordsFont());
    painter.setPen(toQColor(lerpColor(AppColors::textMuted(), AppColors::background().withOpacity(0.85), on)));
    painter.drawText(QRectF(x, 0, width() - x, height()), Qt::AlignVCenter | Qt::AlignLeft, m_option.words);
}

// --- options strip ---------------------------------------------------------------------

PassageQuoteOptions::PassageQuoteOptions(std::function<void(const QString &id)> onToggle, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_onToggle(std::move(onToggle))
    , m_ticker(ticker)
{
    m_strip = installBibleSearchChipRow(this, 0, 6, kQuoteChipHeight);
}

void PassageQuoteOptions::setOptions(const QList<PassageQuoteOption> &options)
{
    // Equal sizes are checked first, so the loop cannot run past either list, and it stops at the
    // first differing id. Going from a, b to b, a counts as different and builds the strip again.
    bool same = options.size() == m_chips.size();
    for (int i = 0; same && i < options.size(); ++i) {
        same = m_chips[i]->option().id == options[i].id;
    }
    if (same) {
        for (int i = 0; i < options.size(); ++i) {
            m_chips[i]->setOption(options[i]);
        }
        return;
    }
    clearLayoutLater(m_strip);
    // The list is emptied along with the strip, so the next comparison of ids does not read chips
    // that were removed.
    m_chips.clear();
    for (const PassageQuoteOption &option : options) {
        // The chip starts without a parent and gets one when it is added to the strip's layout.
        auto *chip = new PassageQuoteOptionChip(option, m_onToggle, nullptr, m_ticker);
        m_strip->addWidget(chip, 0, Qt::AlignVCenter);
        m_chips.append(chip);
    }
    m_strip->addStretch(1);
}

// --- quote line ------------------------------------------------------------------------

PassageQuoteLine::PassageQuoteLine(PassageQuoteController *controller, QWidget *parent, TickerProvider *ticker)
    : QWidget(parent)
    , m_controller(controller)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_loading = new QWidget(this);
    auto *loadingRow = new QHBoxLayout(m_loading);
    loadingRow->setContentsMargins(0, 0, 0, 0);
    loadingRow->setSpacing(8);
    loadingRow->addWidget(new CircularProgress(12, 2, m_loading, ticker));
    loadingRow->addWidget(pickerLabel(QStringLiteral("Sizing the selection…"), 12, QFont::Normal, AppColors::textMuted(), m_loading), 1);
    column->addWidget(m_loading);

    m_error = new QWidget(this);
    auto *errorRow = new QHBoxLayout(m_error);
    errorRow->setContentsMargins(0, 0, 0, 0);
    m_errorText = pickerLabel(QString(), 12, QFont::Normal, AppColors::textMuted(), m_error);
    m_errorText->setWordWrap(true);
    errorRow->addWidget(m_errorText, 1);
    m_retry = new QPushButton(QStringLiteral("Try again"), m_error);
    m_retry->setFlat(true);
    m_retry->setCursor(Qt::PointingHandCursor);
    m_retry->setFixedHeight(28);
    m_retry->setFont(fontPx(12, QFont::Bold));
    QPalette retryPalette = m_retry->palette();
    retryPalette.setColor(QPalette::ButtonText, toQColor(AppColors::primary()));
    m_retry->setPalette(retryPalette);
    connect(m_retry, &QPushButton::clicked, this, [this] {
        if (m_controller) {
            m_controller->retry();
        }
    });
    errorRow->addWidget(m_retry);
    column->addWidget(m_error);

    m_quote = new QWidget(this);
    auto *quoteColumn = new QVBoxLayout(m_quote);
    quoteColumn->setContentsMargins(0, 0, 0, 0);
    quoteColumn->setSpacing(6);
    m_options = new PassageQuoteOptions(
        [this](const QString &id) {
            if (m_controller) {
                m_controller->toggle(id);
            }
        },
        m_quote, ticker);
    quoteColumn->addWidget(m_options);
    m_detail = pickerLabel(QString(), 12, QFont::Normal, AppColors::textMuted(), m_quote);
    quoteColumn->addWidget(m_detail);
    column->addWidget(m_quote);

    if (m_controller) {
        connect(m_controller, &PassageQuoteController::changed, this, &PassageQuoteLine::refresh);
    }
    // The controller may already hold a result and signal nothing more, so its state is read once
    // here, after all the panes refresh() touches exist.
    refresh();
}

void PassageQuoteLine::refresh()
{
    const PassageQuoteController *controller = m_controller;
    // The order of the tests sets the priority: loading hides an earlier error or quote, and an
    // error hides a quote. A null controller fails every test and ends in the empty state.
    if (controller && controller->loading()) {
        m_shown = Shown::loading;
    } else if (controller && controller->error()) {
        m_shown = Shown::error;
        m_errorText->setText(*controller->error());
    } else if (controller && controller->quote()) {
        m_shown = Shown::quote;
        const PassageQuote &quote = *controller->quote();
        // A quote without options still shows its detail line; only the strip is hidden.
        m_options->setVisible(!quote.options.isEmpty());
        m_options->setOptions(quote.options);
        m_detail->setText(quote.detail);
    } else {
        m_shown = Shown::nothing;
    }
    // At most one pane is visible, and hidden ones take no room in the column, so the empty state
    // adds no content height.
    m_loading->setVisible(m_shown == Shown::loading);
    m_error->setVisible(m_shown == Shown::error);
    m_quote->setVisible(m_shown == Shown::quote);
}

QString PassageQuoteLine::text() const
{
    // The answer follows the state and not the labels, because a hidden label keeps its old text:
    // after a failure and a new start, m_errorText still holds the old message.
    switch (m_shown) {
    case Shown::loading:
        return QStringLiteral("Sizing the selection…");
    case Shown::error:
        return m_errorText->text();
    case Shown::quote:
        return m_detail->text();
    case Shown::nothing:
        break;
    }
    return QString();
}
