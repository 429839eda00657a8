/*
 * Lays out a bottom sheet body for a study range: a heading with a close button, then a row of
 * three actions. The constructor does all the work and hands each callback to its button without
 * keeping the actions. The heading shows the given reference as it stands; the range is only
 * stored for range().
 */
#include "features/bible/presentation/widgets/range_sources_sheet_body.h"

#include "features/bible/presentation/widgets/inspector_surface_frame.h"
#include "features/bible/presentation/widgets/reader_action_button.h"
#include "features/bible/presentation/widgets/word_study/word_study_views.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/page_header.h"
#include "theme/color_conversion.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

RangeSourcesSheetBody::RangeSourcesSheetBody(const StudyRange &range, const QString &reference, Actions actions, QWidget *parent)
    : QWidget(parent)
    , m_range(range)
{
    setObjectName(QStringLiteral("RangeSourcesSheetBody"));
    auto *content = new QWidget;
    m_frame = BibleInspectorSurfaceFrame::install(
        this, {InspectorSurfaceMode::bottomSheet, kHeightFactor, kBottomInsetAdjust, false, std::nullopt}, content);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto *header = new QHBoxLayout;
    header->addWidget(plainLabel(reference, 17, toQColor(AppColors::text()), content, 700), 1);
    header->addWidget(new WordSheetIconButton(QStringLiteral("close"), QStringLiteral("Close"), actions.close, 36, content));
    column->addLayout(header);
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    // Keeps the buttons in the order they are added, so actionButtons() gives Copy, Share, New
    // study. The equal stretch shares out the width: in a 360 px row, two gaps of 12 leave 336, or
    // 112 a button.
    const auto add = [this, row, content](const QString &icon, const QString &label, const std::function<void()> &run) {
        auto *button = new ReaderActionButton(icon, label, run, content);
        m_buttons.append(button);
        row->addWidget(button, 1);
    };
    add(QStringLiteral("content_copy"), QStringLiteral("Copy"), actions.copy);
    add(shareIconFor(this), QStringLiteral("Share"), actions.share);
    add(QStringLiteral("add"), QStringLiteral("New study"), actions.newStudy);
    column->addLayout(row);
    // The sheet's share of the height is the frame's: the rows stay at the top of it.
    column->addStretch(1);
}
