#pragma once

#include <QWidget>

class TickerProvider;
class TopicsConnectionGraph;

// "How Topics Connect": a topic and its definition tie passages, letters, sermon insights
// and hymns together, tagged by hand or matched by AI, over the animated diagram and its
// two-entry legend.
class TopicsConnectionSection : public QWidget
{
    Q_OBJECT

public:
    explicit TopicsConnectionSection(QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    TopicsConnectionGraph *graph() const { return m_graph; }

private:
    TopicsConnectionGraph *m_graph = nullptr;
};
