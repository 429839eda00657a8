#pragma once

#include "features/study/application/analysis/analysis_orbit_map.h"
#include "features/topic_orbit/domain/orbit_graph.h"
#include "services/study/note_document.h"

#include <QWidget>

#include <memory>

class AnalysisOrbitView;
class QPushButton;
class QVBoxLayout;

// The word map of an analysis saved in a note: the block read, its spec and graph built
// when it is first given and again only for a different block; "This saved analysis
// can’t be drawn on this version." when any step has nothing.
class StoredAnalysisMap : public QWidget
{
    Q_OBJECT

public:
    explicit StoredAnalysisMap(const NoteBlock &block, QWidget *parent = nullptr);

    // The same block again builds nothing.
    void setBlock(const NoteBlock &block);
    bool isDrawable() const { return m_graph != nullptr; }
    AnalysisOrbitView *map() const { return m_view; }
    // How many times a graph was built.
    int builds() const { return m_builds; }

private:
    void build();

    NoteBlock m_block;
    std::shared_ptr<const AnalysisOrbitSpec> m_spec;
    std::shared_ptr<const OrbitGraph> m_graph;
    QVBoxLayout *m_column;
    QWidget *m_content = nullptr;
    AnalysisOrbitView *m_view = nullptr;
    int m_builds = 0;
};

// A saved analysis in a card: a hub icon and its label in bold, its snapshot, and "Show
// word map" unfolding the map below it ("Hide word map" folds it). It starts folded.
class StoredAnalysisMapCard : public QWidget
{
    Q_OBJECT

public:
    explicit StoredAnalysisMapCard(NoteBlock block, QWidget *parent = nullptr);

    const NoteBlock &block() const { return m_block; }
    QPushButton *mapToggle() const { return m_toggle; }
    bool mapShown() const { return m_shown; }
    // The map, once unfolded the first time.
    StoredAnalysisMap *map() const { return m_map; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void toggle();

    NoteBlock m_block;
    QVBoxLayout *m_column;
    QPushButton *m_toggle = nullptr;
    StoredAnalysisMap *m_map = nullptr;
    bool m_shown = false;
};
