#pragma once

#include "models/study_records.h"
#include "shared/widgets/painted_text_widget.h"

#include <QStringList>
#include <QWidget>

// The painted topic pills of a hymn's row.

// A painted pill of one study topic, named by the topic's name and as large as its size
// hint; the subclass gives its size and its painting.
class TopicPillWidget : public QWidget
{
    Q_OBJECT

public:
    const Topic &topic() const { return m_topic; }

protected:
    TopicPillWidget(Topic topic, QWidget *parent);

    Topic m_topic;
};

// A topic of the built-in table: its name (9.5, medium) on the background colour, bordered
// with the topic's chip colour at 55 % (the primary colour when that does not read).
class HymnTopicChip : public TopicPillWidget
{
    Q_OBJECT

public:
    explicit HymnTopicChip(Topic topic, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// "+N": the topics a row leaves out.
class HymnTopicOverflowChip : public PaintedTextWidget
{
    Q_OBJECT

public:
    explicit HymnTopicOverflowChip(int count, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The first three built-in topics of the ids (each once, unknown ones skipped) and "+N"
// for the rest, wrapping 4 apart; no size at all when none resolves.
class HymnTopicChipRow : public QWidget
{
    Q_OBJECT

public:
    explicit HymnTopicChipRow(const QStringList &topicIds, QWidget *parent = nullptr);

    // The topic names shown, then "+N" when there is one.
    QStringList labels() const { return m_labels; }
    bool isEmptyRow() const { return m_labels.isEmpty(); }

private:
    QStringList m_labels;
};
