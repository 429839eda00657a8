#include "features/bible/presentation/widgets/commentary_sheet_body.h"

#include "features/bible/domain/passage_copy.h"
#include "features/bible/presentation/widgets/reader_action_button.h"
#include "features/bible/presentation/widgets/word_study/word_study_views.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/page_header.h"
#include "shared/widgets/persistent_sheet.h"
#include "theme/color_conversion.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

CommentarySheetBody::CommentarySheetBody(CommentarySheetInputs inputs, QWidget *parent)
    : QWidget(parent)
    , m_inputs(std::move(inputs))
{
    setObjectName(m_inputs.key.isEmpty() ? QStringLiteral("CommentarySheetBody") : m_inputs.key);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 4, 24, 24);
    column->setSpacing(12);
    auto *header = new QWidget(this);
    header->setObjectName(QStringLiteral("VerseSheetReferenceRow"));
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(
        plainLabel(singleVerseReference(m_inputs.bookName, m_inputs.chapter, m_inputs.verse), 17, toQColor(AppColors::text()), header, 700),
        1);
    if (m_inputs.headerActions) {
        m_inputs.headerActions->setParent(header);
        row->addWidget(m_inputs.headerActions);
    }
    m_close = new WordSheetIconButton(QStringLiteral("close"), QStringLiteral("Close"), m_inputs.onClose, 36, header);
    row->addWidget(m_close);
    column->addWidget(header);
    if (m_inputs.tipsLink) {
        m_inputs.tipsLink->setParent(this);
        column->addWidget(m_inputs.tipsLink, 0, Qt::AlignLeft);
    }

    if (m_inputs.onStudyWord) {
        const QString word = m_inputs.sourceWord ? m_inputs.sourceWord->second : QString();
        auto *study = new QPushButton(word.isEmpty() ? QStringLiteral("Study this word") : QStringLiteral("Study “%1”").arg(word), this);
        study->setObjectName(QStringLiteral("StudyThisWord"));
        study->setCursor(Qt::PointingHandCursor);
        study->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: 1px solid %2; border-radius: 14px; padding: 6px 14px; }")
                                 .arg(toQColor(AppColors::primary()).name(), toQColor(AppColors::border()).name()));
        std::function<void()> run = m_inputs.onStudyWord;
        connect(study, &QPushButton::clicked, this, [run] { run(); });
        m_studyWord = study;
        column->addWidget(study, 0, Qt::AlignLeft);
    }

    auto *actions = new QHBoxLayout;
    actions->setSpacing(12);
    const auto add = [this, actions](const QString &icon, const QString &label, const std::function<void()> &run) {
        auto *button = new ReaderActionButton(icon, label, run, this);
        m_buttons.append(button);
        actions->addWidget(button, 1);
    };
    add(QStringLiteral("edit"), QStringLiteral("Mark"), m_inputs.onMark);
    add(QStringLiteral("content_copy"), QStringLiteral("Copy"), m_inputs.onCopy);
    add(shareIconFor(this), QStringLiteral("Share"), m_inputs.onShare);
    column->addLayout(actions);
    // In the inspector the body is as high as the panel: its rows stay at the top.
    column->addStretch(1);
}

PersistentSheetController *openCommentarySheet(QWidget *host, CommentarySheetInputs inputs, TickerProvider *ticker)
{
    return PersistentSheetController::show(
        host, new CommentarySheetBody(std::move(inputs)), PersistentSheetController::Options{0.62, 0.0}, ticker);
}
