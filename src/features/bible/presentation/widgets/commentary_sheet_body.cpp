/*
 * Builds the verse sheet once, in its constructor, as a column with the reference row, an optional
 * link, an optional study button and three actions. The column goes into a reserve widget's care,
 * and the surface frame is installed around that. Ready-made widgets and callbacks come in through
 * the inputs struct. The width kept free in the top row is worked out later, at each show, because
 * it depends on the window the body is in.
 */
#include "features/bible/presentation/widgets/commentary_sheet_body.h"

#include "features/bible/domain/passage_copy.h"
#include "features/bible/presentation/widgets/inspector_surface_frame.h"
#include "features/bible/presentation/widgets/panel_top_row_reserve.h"
#include "features/bible/presentation/widgets/reader_action_button.h"
#include "features/bible/presentation/widgets/word_study/word_study_views.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/drawer_host_shell.h"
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
    // An inspector body is named by its key, such as "desktop:john:3:16"; without a key the class
    // name serves.
    setObjectName(m_inputs.key.isEmpty() ? QStringLiteral("CommentarySheetBody") : m_inputs.key);
    auto *tabBody = new QWidget;
    // Starts with nothing reserved; showEvent sets the width.
    m_reserve = new PanelTopRowReserve(0.0, tabBody);
    m_frame
        = BibleInspectorSurfaceFrame::install(this, {m_inputs.surface, kHeightFactor, kBottomInsetAdjust, false, std::nullopt}, m_reserve);
    auto *column = new QVBoxLayout(tabBody);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto *header = new QWidget(tabBody);
    header->setObjectName(QStringLiteral("VerseSheetReferenceRow"));
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    // The stretch of 1 gives the label the spare width, which pushes the buttons to the end of the
    // row.
    row->addWidget(
        plainLabel(singleVerseReference(m_inputs.bookName, m_inputs.chapter, m_inputs.verse), 17, toQColor(AppColors::text()), header, 700),
        1);
    // The row becomes the parent and deletes the widget with itself, so the caller must not delete
    // it or use it after the sheet is gone.
    if (m_inputs.headerActions) {
        m_inputs.headerActions->setParent(header);
        row->addWidget(m_inputs.headerActions);
    }
    m_close = new WordSheetIconButton(QStringLiteral("close"), QStringLiteral("Close"), m_inputs.onClose, 36, header);
    row->addWidget(m_close);
    // Placed last, so the free space lies after the close button, at the end of the row.
    row->addWidget(new PanelTopRowGap(header));
    column->addWidget(header);
    if (m_inputs.tipsLink) {
        m_inputs.tipsLink->setParent(tabBody);
        column->addWidget(m_inputs.tipsLink, 0, Qt::AlignLeft);
    }

    if (m_inputs.onStudyWord) {
        // No source word and an empty one both lead to the general label. With the word "grace"
        // the button reads Study “grace”.
        const QString word = m_inputs.sourceWord ? m_inputs.sourceWord->second : QString();
        auto *study = new QPushButton(word.isEmpty() ? QStringLiteral("Study this word") : QStringLiteral("Study “%1”").arg(word), tabBody);
        study->setObjectName(QStringLiteral("StudyThisWord"));
        study->setCursor(Qt::PointingHandCursor);
        study->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: 1px solid %2; border-radius: 14px; padding: 6px 14px; }")
                                 .arg(toQColor(AppColors::primary()).name(), toQColor(AppColors::border()).name()));
        // The enclosing test has shown that the callback is set, so the click handler calls its
        // copy without a check.
        std::function<void()> run = m_inputs.onStudyWord;
        connect(study, &QPushButton::clicked, this, [run] { run(); });
        m_studyWord = study;
        column->addWidget(study, 0, Qt::AlignLeft);
    }

    auto *actions = new QHBoxLayout;
    actions->setSpacing(12);
    // Each button has a stretch of 1, so they share the row evenly: at 324 px, less two gaps of
    // 12, each gets 100 px if its contents allow. The order of the calls is also the order of
    // actionButtons().
    const auto add = [this, actions, tabBody](const QString &icon, const QString &label, const std::function<void()> &run) {
        auto *button = new ReaderActionButton(icon, label, run, tabBody);
        m_buttons.append(button);
        actions->addWidget(button, 1);
    };
    add(QStringLiteral("edit"), QStringLiteral("Mark"), m_inputs.onMark);
    add(QStringLiteral("content_copy"), QStringLiteral("Copy"), m_inputs.onCopy);
    add(shareIconFor(this), QStringLiteral("Share"), m_inputs.onShare);
    column->addLayout(actions);
    // The frame gives the body its share of the sheet or the whole panel: its rows stay at the top.
    column->addStretch(1);
}

// Both conditions must hold before the shell is asked. As sideTabs() answers false, the result is
// 0.0 on either surface.
double CommentarySheetBody::topRowReserveWidth() const
{
    return m_inputs.surface == InspectorSurfaceMode::desktopPanel && sideTabs() ? shellFloatingMenuReserve(this) : 0.0;
}

void CommentarySheetBody::showEvent(QShowEvent *event)
{
    // The width is worked out again at each show, so a body that is hidden and shown in another
    // window gets that window's value.
    QWidget::showEvent(event);
    // The shell's menu is known once the body is in its window.
    m_reserve->setReservedWidth(topRowReserveWidth());
}

// The body is made without a parent and handed straight to the sheet. The ticker goes to the sheet
// only; the body does not get it.
PersistentSheetController *openCommentarySheet(QWidget *host, CommentarySheetInputs inputs, TickerProvider *ticker)
{
    return showFramedSheet(host, new CommentarySheetBody(std::move(inputs)), ticker);
}
