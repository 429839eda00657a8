#pragma once

#include "features/study/presentation/widgets/study_workspace_launch.h"
#include "utils/queued_rebuild.h"

#include <QString>
#include <QWidget>

class QVBoxLayout;

// What the workspace's analysis launchers (synthesis, topic weight) share: one scrolling
// column that is filled again from the study store on the turn of the event loop after
// every change, so a topic or an analysis saved elsewhere shows at once.
class WorkspaceLaunchView : public QWidget
{
    Q_OBJECT

public:
    WorkspaceLaunchView(QString passageId, StudyWorkspaceDeps deps, QWidget *parent = nullptr);

    const QString &passageId() const { return m_passageId; }
    // The column's current content; null before the first fill.
    QWidget *body() const { return m_body; }
    // Fills the column again now rather than on the next turn of the event loop.
    void rebuild();
    void markNeedsRebuild();

protected:
    // Adds the view's content to `column` of `body`; the passage is stored.
    virtual void fill(QVBoxLayout *column, QWidget *body, const BiblePassage &passage) = 0;
    // Pushes `location` on the router that shows the view.
    void push(const QString &location);
    // The text under the header: 13 px in the secondary colour, line height 1.4.
    static QWidget *introText(const QString &text, QWidget *parent);
    // The line under the buttons: 12 px, muted.
    static QWidget *noteText(const QString &text, QWidget *parent);

    QString m_passageId;
    StudyWorkspaceDeps m_deps;

private:
    QVBoxLayout *m_column = nullptr;
    QWidget *m_body = nullptr;
    QueuedRebuild m_rebuildLater{this, [this] { rebuild(); }};
};
