/*
 * Lays out a glossary entry as a column of wrapping labels under a painted grab handle, and shows
 * it as a modal sheet. The free function looks the term up first and builds the widget only when
 * an entry exists, then waits until the sheet closes. The column's spacing and the painted handle
 * share the same measures and have to change together.
 */
#include "features/commentaries/presentation/widgets/commentary_gloss_sheet.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/sheet_host.h"
#include "shared/widgets/plain_text_label.h"
#include "theme/color_conversion.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {

constexpr QSizeF kGlossSheetHandle(36, 4);

} // namespace

CommentaryGlossSheet::CommentaryGlossSheet(const QString &term, const CommentaryGloss &gloss, QWidget *parent)
    : QWidget(parent)
{
    setAccessibleName(term);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(24, 18, 24, 24);
    // With the top margin of 18, the handle's 4 and the 18 after it, the term starts 40 px down.
    column->setSpacing(0);
    // The handle is painted; this keeps its place.
    column->addSpacing(int(kGlossSheetHandle.height()));
    column->addSpacing(18);
    QFont title = fontPx(22, QFont::Bold);
    column->addWidget(plainTextLabel(term, title, AppColors::primary(), this, true));
    column->addSpacing(6);
    QFont expansion = fontPx(14);
    expansion.setItalic(true);
    column->addWidget(plainTextLabel(gloss.expansion, expansion, AppColors::textSecondary(), this, true));
    column->addSpacing(14);
    column->addWidget(plainTextLabel(gloss.meaning, fontPx(16), AppColors::text(), this, true));
    column->addSpacing(18);
    column->addWidget(plainTextLabel(closingNote(), fontPx(12), AppColors::textSecondary(), this, true));
}

const QString &CommentaryGlossSheet::closingNote()
{
    static const QString note
        = QStringLiteral("Older commentaries keep the abbreviations their authors wrote. The text is left exactly as printed.");
    return note;
}

// The labels wrap, so the height depends on the width; the layout's total already includes the
// margins.
int CommentaryGlossSheet::heightForWidth(int width) const
{
    return layout()->totalHeightForWidth(width);
}

void CommentaryGlossSheet::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(toQColor(AppColors::border()));
    // The handle is centred, and its top of 18 is the layout's top margin: in a sheet 400 wide it
    // runs from x 182 to 218. A change of that margin has to be made here too.
    const QRectF handle(QPointF((width() - kGlossSheetHandle.width()) / 2.0, 18), kGlossSheetHandle);
    painter.drawRoundedRect(handle, 2, 2);
}

// The term is taken by value because the coroutine outlives the call that started it.
Task<> showCommentaryGlossSheet(QWidget *context, QString term)
{
    const std::optional<CommentaryGloss> gloss = commentaryGlossFor(term);
    if (!gloss) {
        co_return;
    }
    PopupRoute::Options options = SheetHost::defaultOptions();
    options.barrierColor = QColor(0, 0, 0, CommentaryGlossSheet::kBarrierAlpha);
    options.barrierLabel = term;
    SheetShape shape;
    shape.radius = CommentaryGlossSheet::kRadius;
    shape.fill = AppColors::background();
    // The widget paints its own handle, so the host is told that the content draws it.
    shape.contentDrawsHandle = true;
    auto showing = SheetHost::show<int>(context, new CommentaryGlossSheet(term, *gloss), options, shape);
    co_await showing;
}
