#pragma once

#include "shared/state/foldable_state.h"

#include <QWidget>

#include <functional>

// Wraps the whole application and publishes the foldable state to the views inside it.
// On every distinct window reading (size and view insets) it asks the platform to refresh
// the state, unless the state is settled without a hinge; the initial state is unsettled,
// so every distinct reading asks. Dependants hear `publishedChanged` only when the
// published state differs from the one before.
class FoldableScope : public QWidget
{
    Q_OBJECT

public:
    using Refresh = std::function<void()>;

    // `refresh` defaults to refreshFoldableState.
    explicit FoldableScope(QWidget *child, QWidget *parent = nullptr, Refresh refresh = {});
    ~FoldableScope() override;

    // The state published by the nearest scope above `view`, else the current value.
    static FoldableState of(const QWidget *view);
    const FoldableState &published() const { return m_published; }
    // The metrics every foldable query of a view under this scope takes.
    ShellWindowMetrics metrics() const;

Q_SIGNALS:
    void publishedChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void readMetrics();
    void onStateChanged();

    Refresh m_refresh;
    FoldableState m_published;
    std::optional<std::pair<QSizeF, QMarginsF>> m_lastReading;
};

// Raises the top inset of a subtree beside a side column; without a side column (always,
// on this platform) it shows its child unchanged.
class ShellSideColumnTopInset : public QWidget
{
    Q_OBJECT

public:
    explicit ShellSideColumnTopInset(QWidget *child, QWidget *parent = nullptr);
};
