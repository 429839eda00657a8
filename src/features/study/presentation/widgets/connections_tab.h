#pragma once

#include "features/study/application/connections_rows.h"
#include "features/study/presentation/widgets/study_workspace_launch.h"
#include "shared/widgets/height_for_width_widget.h"
#include "shared/widgets/painted_pressable.h"
#include "utils/queued_rebuild.h"
#include "utils/task.h"

#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>
#include <optional>

class AnimationController;
class QLabel;
class QVBoxLayout;

// What the connections mode reads beyond the workspace's stores; each left out is the
// app's own (ConfessionLibraryService::findDocumentsForVerse, LetterDataService::loadCatalog).
struct ConnectionsTabDeps
{
    StudyWorkspaceDeps workspace;
    std::function<Task<QList<ConfessionDocumentMatch>>(QString bookId, int chapter, int verse)> findConfessions;
    std::function<Task<LetterLibrary>()> loadLetters;
};

// A row's title followed, when there is one, by "  ·  " and the subtitle in smaller muted
// text, wrapping as one paragraph. Painted from plain text runs.
class ConnRowText : public HeightForWidthOf<QWidget>
{
    Q_OBJECT

public:
    ConnRowText(QString title, QString subtitle, QWidget *parent = nullptr);

    // As shown: the title and, with a subtitle, the separator and the subtitle.
    QString text() const;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_title;
    QString m_subtitle;
};

// One row: a tap runs its route; an expandable row unfolds its detail under it (the height
// eases over 200 ms, the arrow turns half a turn); other rows ignore taps.
class ConnRowTile : public PaintedPressable
{
    Q_OBJECT

public:
    ConnRowTile(ConnRow row, bool expanded, std::function<void(const QString &route)> open, std::function<void(bool)> onExpanded,
        QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    const ConnRow &row() const { return m_row; }
    bool expanded() const { return m_expanded; }
    // The unfolding detail; null for a row that does not unfold.
    QWidget *detailView() const { return m_detail; }
    // The share of the detail shown, 0..1.
    double unfolded() const;

protected:
    bool takesTaps() const override { return m_row.route || m_row.expandable(); }
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void tap();
    void placeDetail();

    ConnRow m_row;
    std::function<void(const QString &)> m_open;
    std::function<void(bool)> m_onExpanded;
    bool m_expanded = false;
    QWidget *m_head = nullptr;
    QWidget *m_clip = nullptr;
    QWidget *m_detail = nullptr;
    AnimationController *m_unfold = nullptr;
};

// The workspace's connections mode: the works of the installed library that cite the
// passage's first verse. Letters and creeds are looked up once, when the tab is made (a
// lookup that ends after the tab is gone is dropped; a failing creed lookup leaves the
// creeds out); hymns and commentaries come from the study store and follow it.
class ConnectionsTab : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kNotFound = QStringLiteral("Passage not found.");
    static inline const QString kNothing
        = QStringLiteral("No letters, hymns, commentaries, or confessions in your installed library cite this verse yet.");

    ConnectionsTab(QString passageId, ConnectionsTabDeps deps = {}, QWidget *parent = nullptr);

    bool loading() const { return m_loading; }
    const std::optional<ConnectionsVerse> &verse() const { return m_verse; }
    // The groups shown; empty while loading.
    const QList<ConnGroup> &groups() const { return m_groups; }
    QList<ConnRowTile *> tiles() const;
    // The centred message shown; empty when none is.
    QString message() const { return m_message; }
    bool showsSpinner() const { return m_spinner; }
    // Rebuilds now rather than on the next turn of the event loop.
    void rebuild();

private:
    static Task<> load(QPointer<ConnectionsTab> self, ConnectionsTabDeps deps, ConnectionsVerse verse);
    void markNeedsRebuild();
    void open(const QString &route);

    QString m_passageId;
    ConnectionsTabDeps m_deps;
    std::optional<ConnectionsVerse> m_verse;
    bool m_loading = true;
    QList<ConfessionDocumentMatch> m_confessions;
    QList<LetterCitation> m_letters;
    QList<ConnGroup> m_groups;
    QString m_message;
    bool m_spinner = false;
    QueuedRebuild m_rebuildLater{this, [this] { rebuild(); }};
    // Rows unfolded, by group title and row place, so a rebuild keeps them open.
    QSet<QString> m_expanded;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_body = nullptr;
};
