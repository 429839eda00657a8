/*
 * Opens the topic weight view in one of two hosts. A presenter receives a builder and the call
 * ends there; without one the view is framed in a modal sheet and the coroutine waits for it to
 * close. In both cases the view gets its close action from the host.
 */
#include "features/study/presentation/widgets/analysis/topic_verse_weight_sheet.h"

#include "features/study/presentation/widgets/analysis/topic_verse_weight_view.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/popup_result.h"
#include "shared/widgets/sheet_host.h"

#include <QPointer>
#include <QVBoxLayout>

namespace {

constexpr double kTopicSheetMaxHeight = 0.88;

} // namespace

Task<> showTopicVerseWeightSheet(QWidget *context, TopicVerseWeightRequest request, AnalysisPresenter presenter)
{
    // The builder holds a copy of the request, not a reference, because it may run after this
    // coroutine has finished.
    if (presenter) {
        presenter([request](std::function<void()> close) -> QWidget * {
            return analysisPanelFrame(new TopicVerseWeightView(request, std::move(close)));
        });
        co_return;
    }
    auto *frame = new QWidget;
    frame->setObjectName(QStringLiteral("TopicVerseWeightSheet"));
    auto *column = new QVBoxLayout(frame);
    column->setContentsMargins(kAnalysisPanelMargins);
    QPointer<QWidget> shown(frame);
    column->addWidget(new TopicVerseWeightView(std::move(request), [shown] {
        if (shown) {
            closePopup(shown, QVariant(true));
        }
    }));
    frame->setMinimumHeight(520);
    SheetShape shape;
    shape.maxHeightFraction = kTopicSheetMaxHeight;
    shape.radius = 20;
    shape.fill = AppColors::scaffold();
    auto showing = SheetHost::show<bool>(context, frame, SheetHost::defaultOptions(), shape);
    co_await showing;
}
