/*
 * Shows a block's label and snapshot as two wrapped texts in a sheet and waits until that sheet is
 * done.
 */
#include "features/study/presentation/widgets/stored_analysis_map_sheet.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/sheet_host.h"
#include "theme/color_conversion.h"

#include <QLabel>
#include <QVBoxLayout>

QCoro::Task<> showStoredAnalysisMapSheet(QWidget *context, NoteBlock block)
{
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(20, 8, 20, 24);
    column->setSpacing(10);
    auto *title = new QLabel(block.label);
    // Plain text is forced because a QLabel otherwise guesses the format, and saved text with tags
    // in it could be rendered as markup.
    title->setTextFormat(Qt::PlainText);
    title->setWordWrap(true);
    title->setFont(fontPx(17, QFont::Bold));
    auto *snapshot = new QLabel(block.snapshot);
    snapshot->setTextFormat(Qt::PlainText);
    snapshot->setWordWrap(true);
    snapshot->setFont(fontPx(14));
    QPalette palette = snapshot->palette();
    palette.setColor(QPalette::WindowText, toQColor(AppColors::text()));
    title->setPalette(palette);
    snapshot->setPalette(palette);
    column->addWidget(title);
    column->addWidget(snapshot);
    column->addStretch();
    // The content has no parent until it is handed over here. The awaited result is dropped, so
    // callers learn only that the sheet has ended.
    auto showing = SheetHost::show<bool>(context, content);
    co_await showing;
}
