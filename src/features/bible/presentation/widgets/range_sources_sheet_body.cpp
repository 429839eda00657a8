#include "features/bible/presentation/widgets/range_sources_sheet_body.h"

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
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 4, 20, 20);
    column->setSpacing(12);
    auto *header = new QHBoxLayout;
    header->addWidget(plainLabel(reference, 17, toQColor(AppColors::text()), this, 700), 1);
    header->addWidget(new WordSheetIconButton(QStringLiteral("close"), QStringLiteral("Close"), actions.close, 36, this));
    column->addLayout(header);
    auto *row = new QHBoxLayout;
    row->setSpacing(12);
    const auto add = [this, row](const QString &icon, const QString &label, const std::function<void()> &run) {
        auto *button = new ReaderActionButton(icon, label, run, this);
        m_buttons.append(button);
        row->addWidget(button, 1);
    };
    add(QStringLiteral("content_copy"), QStringLiteral("Copy"), actions.copy);
    add(shareIconFor(this), QStringLiteral("Share"), actions.share);
    add(QStringLiteral("add"), QStringLiteral("New study"), actions.newStudy);
    column->addLayout(row);
}
