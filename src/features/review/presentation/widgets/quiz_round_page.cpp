/*
 * Stacks the header, the title row, the round's strip and a body frame in one column, and swaps
 * the frame's single view as the round moves on. A subclass drives it through the protected calls,
 * and the load states, questions and summaries all reach the screen through setBody. That call
 * stores a kind and a key beside the view, and showQuestion and showSummary compare against them
 * to leave a view alone when it is already up. The title row's left margin follows the header's
 * title through an event filter.
 */
#include "features/review/presentation/widgets/quiz_round_page.h"

#include "features/review/presentation/widgets/complete_the_sentence_quiz.h"
#include "features/review/presentation/widgets/quiz_round_views.h"
#include "shared/state/app_colors.h"
#include "shared/state/quiz_progress_tints.h"
#include "shared/widgets/circular_progress.h"
#include "shared/widgets/elided_text_label.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/page_header.h"
#include "theme/color_conversion.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr int kSide = 16;

} // namespace

QuizRoundPage::QuizRoundPage(int titlePx, QString failedText, QString emptyText, const QuizRoundPageDeps &deps, QWidget *parent)
    : QWidget(parent)
    , m_pageDeps(deps)
    , m_failedText(std::move(failedText))
    , m_emptyText(std::move(emptyText))
{
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_header = new PageHeader(QStringLiteral("Quiz"), 22, nullptr, nullptr, this);
    m_column->addWidget(m_header);
    m_titleRow = new QWidget(this);
    auto *titleRow = new QHBoxLayout(m_titleRow);
    titleRow->setContentsMargins(kSide, 0, kSide, 8);
    m_titleLine = new ElidedTextLabel(QString(), fontPx(titlePx), toQColor(AppColors::textMuted()), 1, 1.2, m_titleRow);
    titleRow->addWidget(m_titleLine, 1);
    m_titleRow->hide();
    m_column->addWidget(m_titleRow);
    m_stripRow = new QWidget(this);
    auto *stripRow = new QHBoxLayout(m_stripRow);
    stripRow->setContentsMargins(kSide, 0, kSide, 8);
    m_strip = new QuizRoundProgress(m_pageDeps.ticker, m_stripRow);
    stripRow->addWidget(m_strip, 1);
    m_stripRow->hide();
    m_column->addWidget(m_stripRow);
    // Installed last because eventFilter reaches into m_titleRow and its layout, which must exist
    // by then.
    m_header->titleLabel()->installEventFilter(this);
}

bool QuizRoundPage::stripShown() const
{
    // isHidden reports the row's own flag, so the answer holds even before the page itself is on
    // screen, when isVisible would be false.
    return !m_stripRow->isHidden();
}

CompleteTheSentenceQuiz *QuizRoundPage::question() const
{
    return m_bodyKind == QStringLiteral("question") ? qobject_cast<CompleteTheSentenceQuiz *>(m_body.data()) : nullptr;
}

QuizRoundSummary *QuizRoundPage::summary() const
{
    return m_bodyKind == QStringLiteral("summary") ? qobject_cast<QuizRoundSummary *>(m_body.data()) : nullptr;
}

void QuizRoundPage::setTitle(const QString &title)
{
    m_titleLine->setText(title);
    // Hiding the whole row also takes away its 8 px bottom margin, so an empty title leaves no
    // gap.
    m_titleRow->setVisible(!title.isEmpty());
}

void QuizRoundPage::showRound(bool shown, int count, int current)
{
    // When hiding, count and current are ignored and the strip keeps its last round; the next call
    // that shows it blends from those colours.
    if (shown) {
        m_strip->setRound(count, current, std::nullopt, QuizProgressTints::standard());
    }
    m_stripRow->setVisible(shown);
}

bool QuizRoundPage::showLoadState(bool loading, bool failed, bool emptyRound)
{
    // Loading wins over failure, and failure over an empty round: with loading and failed both
    // true the spinner shows.
    if (loading) {
        if (m_bodyKind != QStringLiteral("loading")) {
            auto *centre = new QWidget;
            auto *layout = new QVBoxLayout(centre);
            layout->addWidget(new CircularProgress(36, 3, centre), 0, Qt::AlignCenter);
            setBody(QStringLiteral("loading"), QString(), centre);
        }
        return true;
    }
    if (failed) {
        setBody(QStringLiteral("failed"), QString(), new QuizRoundMessage(m_failedText));
        return true;
    }
    if (emptyRound) {
        setBody(QStringLiteral("empty"), QString(), new QuizRoundMessage(m_emptyText));
        return true;
    }
    return false;
}

void QuizRoundPage::showQuestion(const QString &key, CompleteTheSentenceQuizSpec spec)
{
    // A repeated key drops the new spec unread, so a change to the card or its callback shows only
    // under a different key.
    if (shows(QStringLiteral("question"), key)) {
        return;
    }
    // These five fields are overwritten whatever the caller put in them.
    spec.padded = false;
    spec.language = StudyLanguage::en;
    spec.ticker = m_pageDeps.ticker;
    spec.scheduler = m_pageDeps.scheduler;
    spec.sfx = m_pageDeps.sfx;
    setBody(QStringLiteral("question"), key, new CompleteTheSentenceQuiz(std::move(spec)));
}

void QuizRoundPage::showSummary(int seed, QuizRoundSummarySpec spec)
{
    // The seed serves as the body's key, so seed 42 is held as "42". Building a second summary for
    // the same round would record its event again, since each widget keeps its own flag.
    const QString key = QString::number(seed);
    if (shows(QStringLiteral("summary"), key)) {
        return;
    }
    spec.recordEvent = m_pageDeps.recordEvent;
    setBody(QStringLiteral("summary"), key, new QuizRoundSummary(std::move(spec)));
}

void QuizRoundPage::setBody(const QString &kind, const QString &key, QWidget *body)
{
    // Null on the first call, or when the view has already been destroyed. The old view leaves the
    // layout and hides at once, so it never shares the frame with the new one while its deletion
    // is pending.
    if (m_body) {
        m_bodyFrame->layout()->removeWidget(m_body);
        m_body->hide();
        m_body->deleteLater();
    }
    // Made with the first body and reused after that; its stretch of 1 gives it the height the
    // rows above leave over.
    if (!m_bodyFrame) {
        m_bodyFrame = new QWidget(this);
        auto *frame = new QVBoxLayout(m_bodyFrame);
        frame->setContentsMargins(kSide, 0, kSide, kSide);
        m_column->addWidget(m_bodyFrame, 1);
    }
    m_body = body;
    m_bodyKind = kind;
    m_questionKey = key;
    // Views arrive without a parent; adding them here makes the frame their owner.
    m_bodyFrame->layout()->addWidget(body);
    // A child added to a parent that is already visible stays hidden until it is shown explicitly.
    body->show();
}

bool QuizRoundPage::eventFilter(QObject *watched, QEvent *event)
{
    // The line under the header starts where the header's title does (after the back
    // arrow or the drawer's button when one shows).
    if (watched == m_header->titleLabel() && (event->type() == QEvent::Move || event->type() == QEvent::Show)) {
        // The column has no margins, so an x in page coordinates works directly as the row's left
        // margin: a title at x = 56 gives a margin of 56.
        const int left = m_header->titleLabel()->mapTo(this, QPoint(0, 0)).x();
        m_titleRow->layout()->setContentsMargins(std::max(left, 0), 0, kSide, 8);
    }
    return QWidget::eventFilter(watched, event);
}

void QuizRoundPage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(AppColors::background()));
}
