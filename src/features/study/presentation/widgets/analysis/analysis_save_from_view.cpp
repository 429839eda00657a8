/*
 * Ties a save to the widget that started it: fills in the default study store and two callbacks,
 * then awaits the overload that takes the host first.
 */
#include "features/study/presentation/widgets/analysis/analysis_save_from_view.h"

#include "shared/providers/app_stores.h"
#include "shared/widgets/snack_host.h"
#include "utils/async.h"

#include <QPointer>
#include <QWidget>

Task<AnalysisSaveResult> saveAnalysisToStudies(QWidget *view, AnalysisActivityEntry entry, QList<NoteBlock> blocks, QString bookId,
    int chapter, int verse, QString title, QString translationId, QList<AnalysisSavedReference> references, AnalysisSaveHost stores)
{
    // The coroutine and both callbacks can outlive the view. A QPointer turns null when the widget
    // is destroyed, so a late confirmation is dropped instead of reaching a dead widget.
    const QPointer<QWidget> shown(view);
    AnalysisSaveHost host = std::move(stores);
    if (!host.study) {
        host.study = &AppStores::instance().study();
    }
    host.onScreen = [shown] { return !shown.isNull(); };
    host.tell = [shown](const QString &text) {
        if (shown) {
            SnackSpec spec;
            spec.text = text;
            spec.duration = SnackDuration::brief;
            fireAndForget(SnackHost::show(shown, std::move(spec)), QStringLiteral("AnalysisSave"));
        }
    };
    auto saving = saveAnalysisToStudies(std::move(host), std::move(entry), std::move(blocks), std::move(bookId), chapter, verse,
        std::move(title), std::move(translationId), std::move(references));
    co_return co_await saving;
}
