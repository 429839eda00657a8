/*
 * Keeps the one inline panel and hands out presenters and close callbacks that reach the host
 * through a QPointer, so both may outlive it and then do nothing.
 */
#include "features/analyze/presentation/screens/analyze_inline_panel_host.h"

#include "shared/state/foldable_state.h"
#include "shared/widgets/shell_window.h"

AnalyzeInlinePanelHost::AnalyzeInlinePanelHost(QObject *parent)
    : QObject(parent)
{ }

void AnalyzeInlinePanelHost::presentInline(const AnalysisPanelBuilder &builder)
{
    // The number is raised before the builder runs, and the close callback captures it. Once a
    // second panel is presented, a close carrying 1 no longer matches 2.
    const int generation = m_generation + 1;
    m_generation = generation;
    QPointer<AnalyzeInlinePanelHost> self(this);
    m_panel = builder ? builder([self, generation] {
        if (self) {
            self->closeInline(generation);
        }
    })
                      : nullptr;
    Q_EMIT changed();
}

void AnalyzeInlinePanelHost::closeInline(int generation)
{
    // Closing the same panel twice ends here, without a second changed().
    if (generation != m_generation || !m_panel) {
        return;
    }
    m_panel = nullptr;
    Q_EMIT changed();
}

bool AnalyzeInlinePanelHost::hasInlineHost(const QWidget *view)
{
    if (useDesktopShell(view)) {
        return true;
    }
    ShellWindowMetrics metrics;
    // Without a view the metrics keep their default size.
    if (view) {
        metrics.size = QSizeF(view->window()->size());
    }
    return shellDuoTwoPages(metrics);
}

AnalysisPresenter AnalyzeInlinePanelHost::inlinePresenter(const QWidget *view)
{
    if (!hasInlineHost(view)) {
        return {};
    }
    QPointer<AnalyzeInlinePanelHost> self(this);
    return AnalysisPresenter([self](AnalysisPanelBuilder builder) {
        if (self) {
            self->presentInline(builder);
        }
    });
}
