#pragma once

#include "features/analytics/application/topic_heatmaps.h"
#include "utils/queued_rebuild.h"

#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class BibleStudyStore;
class CircularProgress;
class DecoratedBox;
class QLabel;
class QScrollArea;
class QStackedLayout;
class TopicHeatmapGrid;

// The "Topic Distribution by Book" card: the ten leading topics against every book of the
// King James index, each cell shaded by how many of the topic's passages lie in that book,
// in a block that scrolls sideways. It loads the index on demand (a spinner meanwhile,
// "Unable to load Bible data." when that fails) and follows the store.
class TopicHeatmap : public QWidget
{
    Q_OBJECT

public:
    enum class Face { loading, empty, error, chart };

    explicit TopicHeatmap(
        BibleStudyStore *store = nullptr, std::shared_ptr<KjvIndexReadiness> readiness = nullptr, QWidget *parent = nullptr);

    Face face() const { return m_face; }
    // The centred sentence of the empty and error cards, else empty.
    QString message() const;
    QString subtitle() const;
    TopicHeatmapGrid *grid() const { return m_grid; }
    QScrollArea *scroller() const { return m_scroll; }
    // Whether this card is the one that asked for the index (none while it shows no row).
    bool askedForIndex() const { return m_ready.has_value(); }

    void rebuild();

private:
    void showContent();
    void setFace(Face face);

    BibleStudyStore *m_store;
    std::shared_ptr<KjvIndexReadiness> m_readiness;
    QueuedRebuild m_rebuild;
    std::optional<SharedFuture<void>> m_ready;
    QList<Topic> m_rows;
    Face m_face = Face::loading;
    DecoratedBox *m_card;
    QStackedLayout *m_faces;
    CircularProgress *m_spinner;
    QLabel *m_message;
    QWidget *m_full;
    QLabel *m_subtitle;
    QScrollArea *m_scroll;
    TopicHeatmapGrid *m_grid;
};

// The grid's canvas at its full size (140 + 80 per book wide); it paints only the columns
// of the part exposed, so a frame of a scrolled window costs the visible books alone.
class TopicHeatmapGrid : public QWidget
{
    Q_OBJECT

public:
    explicit TopicHeatmapGrid(QWidget *parent = nullptr);

    void setModel(TopicHeatmapModel model);
    const TopicHeatmapModel &model() const { return m_model; }
    // The columns the last paint drew: first and past-last.
    QPair<qsizetype, qsizetype> paintedColumns() const { return m_painted; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TopicHeatmapModel m_model;
    QStringList m_shownNames;
    QPair<qsizetype, qsizetype> m_painted;
};
