#pragma once

#include "features/topics/domain/topic_history_rules.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QGridLayout;
class QLabel;
class TickerProvider;
class TopicAttestationBarChart;
class TopicCenturyBlock;
class TopicsHistoryScan;

// "Word vs. Definition Across History": why a doctrine's idea comes before its name, over
// the animated strip and its two-colour legend.
class TopicsHistorySection : public QWidget
{
    Q_OBJECT

public:
    explicit TopicsHistorySection(QWidget *parent = nullptr, TickerProvider *ticker = nullptr);

    TopicsHistoryScan *strip() const { return m_strip; }

private:
    TopicsHistoryScan *m_strip = nullptr;
};

// One figure of the chart: the value over its label in capitals.
class TopicStatTile : public QWidget
{
    Q_OBJECT

public:
    explicit TopicStatTile(TopicStatTileValue value, QWidget *parent = nullptr);

    const TopicStatTileValue &value() const { return m_value; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TopicStatTileValue m_value;
};

// A topic's letters through history on its Letters tab: five tiles, the bars by century,
// the undated note, the word-versus-definition split and one block per century with
// letters. Nothing at all without a dated letter.
class TopicHistoricalChart : public QWidget
{
    Q_OBJECT

public:
    TopicHistoricalChart(QString topicName, QList<TopicLetterSummary> letters, QList<LetterScriptureRef> refs,
        std::function<void(const QString &location)> navigate = {}, QWidget *parent = nullptr);

    bool isEmpty() const { return m_tiles.isEmpty(); }
    QList<TopicStatTile *> tiles() const { return m_tiles; }
    // The tiles' rows as laid out now: {5} or {3, 2}.
    QList<int> tileRows() const { return m_rows; }
    TopicAttestationBarChart *barChart() const { return m_barChart; }
    // The undated note, empty when every letter has a year.
    QString undatedNote() const;
    bool showsSplit() const { return m_split != nullptr; }
    QList<TopicCenturyBlock *> centuryBlocks() const { return m_blocks; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layTiles(double width);

    QList<TopicStatTile *> m_tiles;
    QList<int> m_rows;
    QGridLayout *m_tileGrid = nullptr;
    TopicAttestationBarChart *m_barChart = nullptr;
    QLabel *m_undated = nullptr;
    QWidget *m_split = nullptr;
    QList<TopicCenturyBlock *> m_blocks;
};
