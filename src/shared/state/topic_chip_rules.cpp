/*
 * Turns a record's topic ids into built-in topics and a topic's colour text into a colour. The id
 * lookup goes through an index that is built on the first non-empty request and shared by later
 * calls. The colour variant with a fallback wraps the strict parser.
 */
#include "shared/state/topic_chip_rules.h"

#include "data/default_topics.h"
#include "shared/state/app_colors.h"

#include <QHash>
#include <QSet>

#include <cstdint>

namespace {

// Built-in topic id → its row in defaultTopics(); the first row of an id wins.
const QHash<QString, qsizetype> &builtInTopicRowsById()
{
    // The index holds row numbers, not topics, so it stays right only while defaultTopics() keeps
    // its order after the first call.
    static const QHash<QString, qsizetype> rows = [] {
        QHash<QString, qsizetype> byId;
        const QList<Topic> &topics = defaultTopics();
        for (qsizetype i = 0; i < topics.size(); ++i) {
            byId.insert(topics[i].id, i);
        }
        return byId;
    }();
    return rows;
}

int topicChipHexDigit(QChar c)
{
    const char16_t unit = c.unicode();
    if (unit >= u'0' && unit <= u'9') {
        return unit - u'0';
    }
    if (unit >= u'a' && unit <= u'f') {
        return unit - u'a' + 10;
    }
    if (unit >= u'A' && unit <= u'F') {
        return unit - u'A' + 10;
    }
    return -1;
}

} // namespace

QList<Topic> resolveBuiltInTopics(const QStringList &topicIds)
{
    QList<Topic> topics;
    if (topicIds.isEmpty()) {
        return topics;
    }
    const QHash<QString, qsizetype> &rows = builtInTopicRowsById();
    const QList<Topic> &builtIn = defaultTopics();
    QSet<QString> seen;
    for (const QString &id : topicIds) {
        if (seen.contains(id)) {
            continue;
        }
        seen.insert(id);
        const auto row = rows.constFind(id);
        if (row != rows.cend()) {
            topics.append(builtIn[*row]);
        }
    }
    return topics;
}

std::optional<Color> parseTopicChipColor(const QString &text)
{
    if (text.isEmpty()) {
        return std::nullopt;
    }
    QString digits = text;
    digits.remove(QLatin1Char('#'));
    // For six digits this supplies the alpha: 2E7D32 becomes FF2E7D32. For eight, the FF lands
    // above bit 31 and the mask at the end drops it.
    digits.prepend(QStringLiteral("FF"));
    // Sixteen digits of four bits fill the 64-bit value, so no shift below loses a bit. The FF
    // counts towards the sixteen, which leaves fourteen for the text.
    if (digits.size() > 16) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (const QChar c : std::as_const(digits)) {
        const int digit = topicChipHexDigit(c);
        if (digit < 0) {
            return std::nullopt;
        }
        value = (value << 4) | std::uint64_t(digit);
    }
    return Color::argb(std::uint32_t(value & 0xFFFFFFFFu));
}

Color topicChipColor(const QString &text)
{
    return parseTopicChipColor(text).value_or(AppColors::primary());
}
