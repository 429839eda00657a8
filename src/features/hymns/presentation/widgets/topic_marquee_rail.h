#pragma once

#include "features/hymns/domain/hymn_filters.h"
#include "shared/widgets/two_row_chip_marquee.h"

#include <QList>

#include <functional>

class TickerProvider;

// The explore band's "Topics": the most used hymn topics drifting on two rows in opposite
// directions, 22 px a second without end (the kit's two-row marquee); a tap on a chip
// selects its topic.
class TopicsTwoRowRail : public TwoRowChipMarquee
{
    Q_OBJECT

public:
    TopicsTwoRowRail(QList<HymnTopicCount> topics, std::function<void(const QString &topicId)> onSelect, QWidget *parent = nullptr,
        TickerProvider *ticker = nullptr);

    void setTopics(QList<HymnTopicCount> topics);

private:
    std::vector<MarqueeChip> chipsFor(const QList<HymnTopicCount> &topics) const;

    std::function<void(const QString &)> m_onSelect;
};
