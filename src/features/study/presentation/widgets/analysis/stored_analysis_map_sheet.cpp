/*
 * Puts a stored analysis map in a modal sheet under a header with a back button and the block's
 * label. The coroutine builds the whole content first, then hands it to the sheet host and stays
 * suspended until the sheet has closed. The back button closes the popup through a guarded pointer
 * to the content.
 */
#include "features/study/presentation/widgets/analysis/stored_analysis_map_sheet.h"

#include "features/study/presentation/widgets/analysis/stored_analysis_map_card.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/popup_result.h"
#include "shared/widgets/sheet_host.h"
#include "theme/color_conversion.h"
#include "theme/material_icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

// The block is taken by value, so the coroutine keeps its own copy and does not depend on the
// caller's.
Task<> showStoredAnalysisMapSheet(QWidget *context, NoteBlock block)
{
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("StoredAnalysisMapSheet"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 8, 16, 16);
    column->setSpacing(12);
    auto *header = new QHBoxLayout;
    header->setSpacing(8);
    auto *back = new QToolButton(content);
    back->setObjectName(QStringLiteral("StoredAnalysisMapSheetBack"));
    back->setAutoRaise(true);
    back->setAccessibleName(QStringLiteral("Back"));
    back->setIcon(MaterialIcons::icon(QStringLiteral("arrow_back"), toQColor(AppColors::primary()), 22));
    QPointer<QWidget> sheet(content);
    QObject::connect(back, &QToolButton::clicked, content, [sheet] {
        // Guards a click that arrives when the content is already destroyed; the pointer is then
        // null.
        if (sheet) {
            closePopup(sheet);
        }
    });
    header->addWidget(back);
    QLabel *title = plainTextLabel(block.label, fontPx(16, QFont::Bold), AppColors::text(), content);
    title->setMinimumWidth(0);
    // Ignored lets the layout shrink the label below its text width, so a long label cannot widen
    // the sheet.
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    header->addWidget(title, 1);
    column->addLayout(header);
    auto *scroll = new QScrollArea(content);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    // Created without a parent because the scroll area takes ownership of its widget.
    scroll->setWidget(new StoredAnalysisMap(block));
    column->addWidget(scroll, 1);
    SheetShape shape;
    shape.maxHeightFraction = 0.88;
    shape.radius = 20;
    shape.fill = AppColors::background();
    co_await SheetHost::show<bool>(context, content, SheetHost::defaultOptions(), shape);
}
