#pragma once

#include "models/study_records.h"

#include <QWidget>

// A study topic of a hymn: a stadium tinted with the topic's colour (the primary colour
// when it does not parse) showing the topic's name. Not tappable.
class HymnTopicPill : public QWidget
{
    Q_OBJECT

public:
    explicit HymnTopicPill(Topic topic, QWidget *parent = nullptr);

    const Topic &topic() const { return m_topic; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Topic m_topic;
};
