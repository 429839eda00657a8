/*
 * Turns hymn topic counts into coloured chips for a two-row marquee and hands a tapped chip's
 * topic id to the owner's callback.
 */
#include "features/hymns/presentation/widgets/topic_marquee_rail.h"

#include "features/hymns/domain/hymn_explore_rules.h"

TopicsTwoRowRail::TopicsTwoRowRail(
    QList<HymnTopicCount> topics, std::function<void(const QString &topicId)> onSelect, QWidget *parent, TickerProvider *ticker)
    : TwoRowChipMarquee({}, parent, ticker)
    , m_onSelect(std::move(onSelect))
{
    setObjectName(QStringLiteral("TopicsTwoRowRail"));
    // The base is built without chips because chipsFor copies m_onSelect, which is initialised
    // only after the base class.
    setTopics(std::move(topics));
}

void TopicsTwoRowRail::setTopics(QList<HymnTopicCount> topics)
{
    setChips(chipsFor(topics));
}

std::vector<MarqueeChip> TopicsTwoRowRail::chipsFor(const QList<HymnTopicCount> &topics) const
{
    std::vector<MarqueeChip> chips;
    // Copied into every chip's callback, so a tap does not reach back through the rail.
    const auto select = m_onSelect;
    for (const HymnRailChip &chip : hymnRailChips(topics)) {
        chips.push_back({chip.name, chip.color, [select, id = chip.topicId] {
                             if (select) {
                                 select(id);
                             }
                         }});
    }
    return chips;
}
