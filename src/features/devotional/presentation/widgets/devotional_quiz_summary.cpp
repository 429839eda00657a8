/*
 * Builds the closing page of a quiz once, in the constructor, from the number of right answers and
 * the total. The wording comes from DevotionalQuizSteps, and the two text getters read the labels
 * back, so no second copy of the strings is kept.
 */
#include "features/devotional/presentation/widgets/devotional_quiz_summary.h"

#include "features/devotional/application/devotional_quiz_steps.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/material_glyph.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/quiz_result_bar.h"

#include <QLabel>
#include <QVBoxLayout>

DevotionalQuizSummary::DevotionalQuizSummary(int correct, int total, const QString &perfectLine, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("devotional-quiz-summary"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(0);
    // This stretch and the equal one at the end share the spare height, which keeps the check and
    // both lines centred vertically.
    column->addStretch(1);
    column->addWidget(new MaterialGlyph(QStringLiteral("check_circle"), QuizResultBar::kCorrect, 56, this), 0, Qt::AlignHCenter);
    column->addSpacing(14);
    m_count = plainTextLabel(DevotionalQuizSteps::countLine(correct, total), fontPx(22, QFont::ExtraBold), AppColors::text(), this);
    m_count->setAlignment(Qt::AlignCenter);
    column->addWidget(m_count);
    column->addSpacing(8);
    m_closing
        = plainTextLabel(DevotionalQuizSteps::closingLine(correct, total, perfectLine), fontPx(15), AppColors::textSecondary(), this, true);
    // Centres the text inside the label, which matters because the label is added without an
    // alignment and takes the full column width.
    m_closing->setAlignment(Qt::AlignCenter);
    column->addWidget(m_closing);
    column->addStretch(1);
}

QString DevotionalQuizSummary::countText() const
{
    return m_count->text();
}

QString DevotionalQuizSummary::closingText() const
{
    return m_closing->text();
}
