/*
 * Turns the sorted connections and their orbit nodes into headings, row texts and routes. The
 * section list depends only on which lists hold something, while the row functions work on one
 * node at a time. They go by the type of payload a node carries, not by its kind, so a node with
 * another payload yields an empty result or just its own detail.
 */
#include "features/lexicon/domain/lexeme_connection_rows.h"

#include "shared/verse_text/verse_landing_flash.h"

#include <QUrl>

namespace LexemeConnectionRows {

QList<Section> sections(const LexemeConnections &connections)
{
    QList<Section> out;
    // The folded node alone is enough to open this section, since its row belongs here even when
    // no single rendering is listed.
    if (!connections.renderings.isEmpty() || connections.more) {
        out.append({SectionKind::renderings, QStringLiteral("RENDERINGS"), QStringLiteral("in your Bible")});
    }
    if (!connections.related.isEmpty()) {
        out.append(
            {SectionKind::related, QStringLiteral("SAME ENGLISH NAME"), QStringLiteral("other originals your Bible renders this way")});
    }
    if (!connections.collocates.isEmpty()) {
        out.append({SectionKind::nearby, QStringLiteral("NEARBY WORDS"), QStringLiteral("keep it company")});
    }
    return out;
}

QString wordDetail(const OrbitNode &node)
{
    QStringList parts;
    if (!node.detail.trimmed().isEmpty()) {
        parts.append(node.detail.trimmed());
    }
    if (const auto *info = std::get_if<OrbitInfoPayload>(&node.payload)) {
        // Starts at 1 to leave out the first info line; a list of one line or none adds nothing. A
        // detail of "love" with lines "agapē", " " and "12×" gives "love · 12×", as blanks are
        // dropped before joining and leave no doubled separator.
        for (qsizetype i = 1; i < info->lines.size(); ++i) {
            if (!info->lines.at(i).trimmed().isEmpty()) {
                parts.append(info->lines.at(i).trimmed());
            }
        }
    }
    return parts.join(QStringLiteral(" · "));
}

QString wordAccessibleLabel(const OrbitNode &node, bool nearby)
{
    return (nearby ? QStringLiteral("Nearby word ") : QStringLiteral("Word ")) + node.label + QStringLiteral(". Open this word.");
}

std::optional<QString> wordRoute(const OrbitNode &node)
{
    // An info payload may itself hold no route, so an empty result does not prove that the payload
    // is of another type.
    if (const auto *info = std::get_if<OrbitInfoPayload>(&node.payload)) {
        return info->route;
    }
    return std::nullopt;
}

QString otherRenderingsText(const OrbitNode &node)
{
    if (const auto *info = std::get_if<OrbitInfoPayload>(&node.payload)) {
        return info->lines.join(QLatin1Char(' '));
    }
    return {};
}

std::optional<QString> verseLocation(const OrbitNode &node)
{
    const auto *verse = std::get_if<OrbitVersePayload>(&node.payload);
    if (!verse) {
        return std::nullopt;
    }
    // The flash query is asked for on each call, so two calls for one verse need not return equal
    // text; build the location when it is opened rather than storing it.
    return QStringLiteral("/bible?book=%1&chapter=%2&verse=%3")
               .arg(QString::fromLatin1(QUrl::toPercentEncoding(verse->bookId)))
               .arg(verse->chapter)
               .arg(verse->verse)
        + verseLandingFlashQuery();
}

} // namespace LexemeConnectionRows
