#include "features/study/presentation/widgets/analysis/reference_weight_sheet.h"

#include "features/study/presentation/widgets/analysis/reference_weight_view.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/popup_result.h"
#include "shared/widgets/sheet_host.h"

#include <QPointer>
#include <QVBoxLayout>

namespace {

constexpr double kReferenceSheetMaxHeight = 0.88;

} // namespace

Task<> showReferenceWeightSheet(QWidget *context, ReferenceWeightArgs args, AnalysisPresenter presenter)
{
    if (presenter) {
        presenter([args](std::function<void()> close) -> QWidget * {
            return analysisPanelFrame(new ReferenceWeightView(args, std::move(close)));
        });
        co_return;
    }
    auto *frame = new QWidget;
    frame->setObjectName(QStringLiteral("ReferenceWeightSheet"));
    auto *column = new QVBoxLayout(frame);
    column->setContentsMargins(kAnalysisPanelMargins);
    QPointer<QWidget> shown(frame);
    column->addWidget(new ReferenceWeightView(std::move(args), [shown] {
        if (shown) {
            closePopup(shown, QVariant(true));
        }
    }));
    frame->setMinimumHeight(560);
    SheetShape shape;
    shape.maxHeightFraction = kReferenceSheetMaxHeight;
    shape.radius = 20;
    shape.fill = AppColors::background();
    auto showing = SheetHost::show<bool>(context, frame, SheetHost::defaultOptions(), shape);
    co_await showing;
}
