/*
 * Turns an orbit node into the content of its card: kind label, colour, title, text blocks and at
 * most one action. orbitCardContent sets what all kinds share, then std::visit picks the
 * fillOrbitCard overload for the node's payload, and a footnote follows as the last block. Stored
 * topic data comes in from the caller; nothing is looked up here.
 */
#include "features/topic_orbit/application/orbit_card_content.h"

#include "features/topic_orbit/domain/orbit_node_color.h"
#include "features/topic_orbit/domain/orbit_trail.h"
#include "models/study_records.h"
#include "shared/navigation/route_locations.h"
#include "shared/verse_text/verse_landing_flash.h"

#include <QStringList>

namespace {

// Drops empty text, so the overloads can pass optional values as empty strings without leaving a
// blank line on the card.
void addOrbitCardLine(OrbitCardContent &content, OrbitCardBlock::Style style, const QString &text, int maxLines)
{
    if (!text.isEmpty()) {
        content.blocks.push_back({style, text, maxLines});
    }
}

// A node without a payload keeps only the kind label, the colour and any footnote.
void fillOrbitCard(OrbitCardContent &, const std::monostate &, const OrbitNode &, bool, const std::optional<Topic> &)
{ }

// The host builds its own card for its own payloads.
void fillOrbitCard(OrbitCardContent &, const OrbitHostPayload &, const OrbitNode &, bool, const std::optional<Topic> &)
{ }

void fillOrbitCard(
    OrbitCardContent &content, const OrbitTopicPayload &topic, const OrbitNode &node, bool centre, const std::optional<Topic> &stored)
{
    // The stored name wins over the node's label, which serves when the topic is not stored.
    content.title = stored ? stored->name : node.label;
    addOrbitCardLine(content, OrbitCardBlock::Style::meta, topic.why, 1);
    if (stored && stored->description) {
        addOrbitCardLine(content, OrbitCardBlock::Style::body, *stored->description, 3);
    }
    // The centre's card gets no link to its own topic page.
    if (!centre) {
        content.action = OrbitCardAction{QStringLiteral("Open topic"), QStringLiteral("/topics/") + topic.topicId};
    }
}

void fillOrbitCard(OrbitCardContent &content, const OrbitVersePayload &verse, const OrbitNode &node, bool, const std::optional<Topic> &)
{
    content.title = QStringLiteral("%1 %2:%3").arg(verse.bookLabel).arg(verse.chapter).arg(verse.verse);
    // Added directly because its text is empty, and addOrbitCardLine would drop it. The block
    // marks where the verse text belongs, between the title and the reason.
    content.blocks.push_back({OrbitCardBlock::Style::verseText, QString(), 5});
    addOrbitCardLine(content, OrbitCardBlock::Style::meta, verse.why, 1);
    // Verse payloads can sit on nodes of other kinds; those cards get no action.
    if (node.kind == OrbitNodeKind::passage) {
        const QString route = QStringLiteral("/bible?book=%1&chapter=%2&verse=%3").arg(verse.bookId).arg(verse.chapter).arg(verse.verse);
        content.action = OrbitCardAction{QStringLiteral("Read in Bible"), route, true, true};
    }
}

void fillOrbitCard(OrbitCardContent &content, const OrbitLetterPayload &letter, const OrbitNode &, bool, const std::optional<Topic> &)
{
    content.title = letter.title;
    QStringList meta;
    // Empty parts are left out before joining, so a letter without a year reads "author ·
    // tradition" rather than showing two separators in a row.
    for (const QString &part : {letter.author, letter.yearLabel(), letter.tradition.value_or(QString())}) {
        if (!part.isEmpty()) {
            meta.append(part);
        }
    }
    addOrbitCardLine(content, OrbitCardBlock::Style::meta, meta.join(QStringLiteral(" · ")), 1);
    addOrbitCardLine(content, OrbitCardBlock::Style::body, letter.why, 4);
    content.action = OrbitCardAction{QStringLiteral("Read letter"), QStringLiteral("/letters/") + letter.id};
}

void fillOrbitCard(OrbitCardContent &content, const OrbitHymnPayload &hymn, const OrbitNode &, bool, const std::optional<Topic> &)
{
    content.title = hymn.title;
    addOrbitCardLine(content, OrbitCardBlock::Style::meta, hymn.author.value_or(QString()), 1);
    addOrbitCardLine(content, OrbitCardBlock::Style::hymnLine, hymn.firstLine.value_or(QString()), 4);
    content.action = OrbitCardAction{QStringLiteral("Play hymn"), nowPlayingLocation(hymn.id)};
}

void fillOrbitCard(OrbitCardContent &content, const OrbitInfoPayload &info, const OrbitNode &, bool centre, const std::optional<Topic> &)
{
    content.title = info.title;
    content.largeTitle = true;
    content.rightToLeft = info.rightToLeft;
    for (const QString &line : info.lines) {
        addOrbitCardLine(content, OrbitCardBlock::Style::meta, line, 1);
    }
    // An action needs a route and a node away from the centre; a label alone adds none. Without a
    // label the button reads "Open".
    if (info.route && !centre) {
        content.action = OrbitCardAction{info.actionLabel.value_or(QStringLiteral("Open")), *info.route};
    }
}

} // namespace

// Use this to navigate rather than `route`, which never carries the flash query itself.
QString OrbitCardAction::location() const
{
    return flashVerse ? route + verseLandingFlashQuery() : route;
}

OrbitCardContent orbitCardContent(
    const OrbitNode &node, bool centre, const std::optional<QString> &footnote, const std::optional<Topic> &storedTopic)
{
    OrbitCardContent content;
    content.kindLabel = orbitKindLabel(node.kind).toUpper();
    content.color = orbitNodeColor(node);
    // The overload is chosen by the payload's static type inside the generic lambda, so a type
    // added to the variant needs an overload above.
    std::visit([&](const auto &payload) { fillOrbitCard(content, payload, node, centre, storedTopic); }, node.payload);
    // Runs after the visit, because blocks keep the order in which they are added.
    if (footnote) {
        addOrbitCardLine(content, OrbitCardBlock::Style::meta, *footnote, 2);
    }
    return content;
}
