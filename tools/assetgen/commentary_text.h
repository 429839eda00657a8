#pragma once

#include <QString>

// The plain text of one commentary entry written in OSIS or ThML, as the reader shows it
// (it never renders commentary markup): paragraphs, titles, list items, table rows and
// poetic lines each on a line of their own, table cells side by side, scripture
// references and every other element as their text, entities decoded and white space
// collapsed; markup that the source escaped ("&lt;/ol&gt;") is taken out as well.
// Entries need not be well-formed: SWORD cuts a module's markup at verse boundaries, so
// milestones and end tags may belong to a neighbouring entry.
namespace CommentaryText {

QString plain(const QString &markup);

} // namespace CommentaryText
