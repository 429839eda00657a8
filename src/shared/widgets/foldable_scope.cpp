/*
 * Keeps a copy of the shared foldable state for the views below and asks for a refresh when the
 * window's metrics change. A resize leads to readMetrics(), which may call the refresh callback; a
 * change in the notifier comes back through onStateChanged(), which updates the copy and signals
 * dependants.
 */
#include "shared/widgets/foldable_scope.h"

#include "shared/widgets/shell_window.h"

#include <QVBoxLayout>

namespace {

void holdChild(QWidget *frame, QWidget *child)
{
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (child) {
        layout->addWidget(child);
    }
}

} // namespace

FoldableScope::FoldableScope(QWidget *child, QWidget *parent, Refresh refresh)
    : QWidget(parent)
    , m_refresh(refresh ? std::move(refresh) : Refresh(refreshFoldableState))
    , m_published(FoldableStateNotifier::instance().value())
{
    holdChild(this, child);
    connect(&FoldableStateNotifier::instance(), &FoldableStateNotifier::changed, this, &FoldableScope::onStateChanged);
}

FoldableScope::~FoldableScope() = default;

FoldableState FoldableScope::of(const QWidget *view)
{
    // The search starts at the view itself, so a scope passed in answers with its own state; a
    // null view falls through to the notifier's value.
    for (const QWidget *w = view; w; w = w->parentWidget()) {
        if (const auto *scope = qobject_cast<const FoldableScope *>(w)) {
            return scope->published();
        }
    }
    return FoldableStateNotifier::instance().value();
}

ShellWindowMetrics FoldableScope::metrics() const
{
    // A desktop window has no system view insets.
    return ShellWindowMetrics{QSizeF(size()), QMarginsF(), useDesktopShell(this)};
}

void FoldableScope::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    readMetrics();
}

void FoldableScope::readMetrics()
{
    const FoldableState &state = FoldableStateNotifier::instance().value();
    if (state.settled && state.hinge == FoldableHinge::None) {
        return;
    }
    const ShellWindowMetrics now = metrics();
    const std::pair<QSizeF, QMarginsF> reading{now.size, now.viewInsets};
    if (m_lastReading == reading) {
        return;
    }
    // Stored before the callback runs, so a resize during the refresh with the same reading stops
    // at the comparison above.
    m_lastReading = reading;
    m_refresh();
}

void FoldableScope::onStateChanged()
{
    const FoldableState &state = FoldableStateNotifier::instance().value();
    if (state == m_published) {
        return;
    }
    // Updated before the signal, so that listeners calling published() or of() already get the new
    // state.
    m_published = state;
    Q_EMIT publishedChanged();
}

ShellSideColumnTopInset::ShellSideColumnTopInset(QWidget *child, QWidget *parent)
    : QWidget(parent)
{
    holdChild(this, child);
}
