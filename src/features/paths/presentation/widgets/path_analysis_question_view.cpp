/*
 * Shows the analysis board of a study path with one action under it. The board reports its end
 * through a callback to markDone(), which replaces the skip link with the continue button. Each
 * control only calls the function handed in for it, so the owner decides what follows.
 */
#include "features/paths/presentation/widgets/path_analysis_question_view.h"

#include "features/paths/presentation/widgets/quiz_complete_buttons.h"
#include "l10n/paths_strings.h"
#include "l10n/quiz_strings.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/feature_views/devotional_views.h"
#include "shared/widgets/quiz_result_bar.h"
#include "shared/widgets/view_factory.h"

#include <QVBoxLayout>

PathAnalysisQuestionView::PathAnalysisQuestionView(
    QString route, StudyLanguage language, std::function<void()> onCorrect, std::function<void()> onSkip, QWidget *parent)
    : QWidget(parent)
    , m_language(language)
    , m_onCorrect(std::move(onCorrect))
    , m_onSkip(std::move(onSkip))
{
    setObjectName(QStringLiteral("PathAnalysisQuestionView"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    // The callbacks below may be run after the view is gone, so they test this pointer first.
    QPointer<PathAnalysisQuestionView> self = this;
    m_board = ViewFactory<DevotionalSynthesisBoardView>::make(
        route,
        [self] {
            if (self) {
                self->markDone();
            }
        },
        nullptr);
    // If the factory gives no board, an empty widget takes its place, so the layout keeps its
    // shape and the skip link stays at the bottom.
    if (!m_board) {
        m_board = new QWidget;
    }
    column->addWidget(m_board, 1);
    m_actions = new QVBoxLayout;
    m_actions->setContentsMargins(20, 0, 20, 8);
    column->addLayout(m_actions);
    m_skip = new QuietLinkButton(PathsStrings::forLanguage(m_language).skipBoard, AppColors::textMuted(), std::nullopt, [self] {
        if (self && self->m_onSkip) {
            self->m_onSkip();
        }
    });
    m_skip->setObjectName(QStringLiteral("PathAnalysisSkip"));
    m_actions->addWidget(m_skip, 0, Qt::AlignHCenter);
}

// Takes effect once; without the flag a second report from the board would add another "Continue".
void PathAnalysisQuestionView::markDone()
{
    if (m_done) {
        return;
    }
    m_done = true;
    if (m_skip) {
        // Taken out of the layout and hidden at once, so the link and the new button never show
        // together; the deletion waits for the event loop.
        m_actions->removeWidget(m_skip);
        m_skip->hide();
        m_skip->deleteLater();
    }
    QPointer<PathAnalysisQuestionView> self = this;
    // Made without a parent; adding it to the layout below gives it to this view.
    m_continue = new QuizPushButton(
        QuizStrings::forLanguage(m_language).continueLabel, QuizResultBar::kCorrect,
        [self] {
            if (self && self->m_onCorrect) {
                self->m_onCorrect();
            }
        },
        QuizPushButton::Options{});
    m_continue->setObjectName(QStringLiteral("PathAnalysisContinue"));
    m_actions->addWidget(m_continue);
}
