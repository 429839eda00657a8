#include "features/plates/presentation/widgets/plate_viewer_sheet.h"

#include "shared/state/app_colors.h"
#include "shared/widgets/font_px.h"
#include "shared/widgets/plain_text_label.h"
#include "shared/widgets/sheet_host.h"

#include <QVBoxLayout>
#include <QWidget>

QStringList PlateViewerSheet::lines(const QList<PlateEntry> &plates)
{
    QStringList lines;
    for (const PlateEntry &plate : plates) {
        QString line = plate.title.isEmpty() ? plate.id : plate.title;
        if (plate.year) {
            line += QStringLiteral(" · ") + QString::number(*plate.year);
        }
        lines.append(line);
    }
    return lines;
}

QCoro::Task<> PlateViewerSheet::open(QWidget *context, QList<PlateEntry> plates, int index)
{
    if (plates.isEmpty() || !context) {
        co_return;
    }
    Q_UNUSED(index);
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("PlateViewerSheet"));
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(20, 8, 20, 24);
    column->setSpacing(6);
    for (const QString &line : lines(plates)) {
        column->addWidget(plainTextLabel(line, fontPx(15), AppColors::text(), content, true));
    }
    auto showing = SheetHost::show<int>(context, content, SheetHost::defaultOptions());
    co_await showing;
}
