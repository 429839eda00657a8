#pragma once

#include "features/lexicon/domain/lexeme_connections.h"

#include <QList>
#include <QString>

#include <optional>

// What the connections list of a word's orbit map writes: its sections, the lines of its
// word rows, and where a verse or a word leads.
namespace LexemeConnectionRows {

enum class SectionKind { renderings, related, nearby };

struct Section
{
    SectionKind kind = SectionKind::renderings;
    QString heading;
    QString subtitle;

    bool operator==(const Section &) const = default;
};

// "RENDERINGS" (with a rendering or the other-renderings node), "SAME ENGLISH NAME" and
// "NEARBY WORDS", each only with rows, in that order.
QList<Section> sections(const LexemeConnections &connections);

// The node's detail, then its info lines after the first, the blank ones left out, joined
// by " · ".
QString wordDetail(const OrbitNode &node);
// "Nearby word agapē. Open this word." or "Word …"; `nearby` for the collocates.
QString wordAccessibleLabel(const OrbitNode &node, bool nearby);
// The info payload's route, or none.
std::optional<QString> wordRoute(const OrbitNode &node);
// The other-renderings node's info lines joined by " ".
QString otherRenderingsText(const OrbitNode &node);
// "/bible?book=john&chapter=3&verse=16" and a new flash query for a verse payload; none
// for any other payload. Each call renews the flash, so the verse flashes every time.
std::optional<QString> verseLocation(const OrbitNode &node);

} // namespace LexemeConnectionRows
