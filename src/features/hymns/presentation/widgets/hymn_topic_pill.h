#pragma once

#include "models/study_records.h"
#include "shared/widgets/hymn_topic_chips.h"

#include <QWidget>

// A study topic of a hymn: a stadium tinted with the topic's colour (the primary colour
// when it does not parse) showing the topic's name. Not tappable.
class HymnTopicPill : public TopicPillWidget
{
    Q_OBJECT

public:
    explicit HymnTopicPill(Topic topic, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};
