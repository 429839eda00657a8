#include "features/insights/domain/insights_topics.h"

#include "models/study_records.h"
#include "shared/state/app_colors.h"

#include <QStringList>

namespace {

const Topic *insightsTopicOf(const QList<Topic> &topics, const QString &topicId)
{
    for (const Topic &topic : topics) {
        if (topic.id == topicId) {
            return &topic;
        }
    }
    return nullptr;
}

} // namespace

QString topicLabelFrom(const QList<Topic> &topics, const QString &topicId)
{
    if (const Topic *topic = insightsTopicOf(topics, topicId)) {
        return topic->name;
    }
    QStringList words;
    for (const QString &piece : topicId.split(QLatin1Char('-'), Qt::SkipEmptyParts)) {
        words.append(piece.left(1).toUpper() + piece.mid(1));
    }
    return words.join(QLatin1Char(' '));
}

Color topicColorFrom(const QList<Topic> &topics, const QString &topicId)
{
    const Topic *topic = insightsTopicOf(topics, topicId);
    if (!topic) {
        return AppColors::textMuted();
    }
    QString digits = topic->color;
    digits.remove(QLatin1Char('#'));
    bool ok = false;
    const quint64 value = (QStringLiteral("FF") + digits).toULongLong(&ok, 16);
    if (!ok) {
        return AppColors::primary();
    }
    // Six digits leave the prefix as the alpha; with eight it falls beyond bit 31.
    return Color::argb(std::uint32_t(value & 0xFFFFFFFFu));
}
