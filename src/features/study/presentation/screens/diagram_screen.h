#pragma once

#include "features/study/domain/diagram_mode.h"
#include "features/study/presentation/widgets/note_inline_editor.h"
#include "features/study/presentation/widgets/study_workspace_launch.h"

#include <QString>
#include <QWidget>

#include <memory>

class DiagramScreenState;
class ScreenFactory;
struct RouteMatch;

// What "/diagram/:id" hands the screen: the passage id ("" when missing) and the mode the
// route table read from "mode".
struct DiagramScreenArgs
{
    QString passageId;
    DiagramMode mode = DiagramMode::reference;

    static DiagramScreenArgs fromRoute(const RouteMatch &match);
};

// What the workspace reads and opens; each left out is the app's own.
struct DiagramScreenDeps
{
    StudyWorkspaceDeps workspace;
    // The notes mode's editor.
    NoteInlineEditorDeps notes;
};

// The workspace of one saved study passage ("/diagram/:id"): its reference in the app bar,
// its text as a two-line quotation, the mode toolbar and the current mode's view. It owns
// the mode (changed only by the toolbar; the route is never rewritten), the references
// ticked for comparison (they survive mode switches) and the endless flow the diagram's
// edges run on. An id the store does not know shows "Passage not found" until the store
// gains it.
class DiagramScreen : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kNotFound = QStringLiteral("Passage not found");

    DiagramScreen(QString passageId, DiagramMode initialMode, DiagramScreenDeps deps = {}, QWidget *parent = nullptr);
    ~DiagramScreen() override;

    DiagramScreenState &state() const { return *m_state; }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    std::unique_ptr<DiagramScreenState> m_state;
};

void registerDiagramScreen(ScreenFactory &screens);
