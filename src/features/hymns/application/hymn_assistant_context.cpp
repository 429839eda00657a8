/*
 * Builds what the study assistant receives about a hymn: a label, a description, a summary of one
 * fact per line, an input hint and an opening question. Catalogue details come from the hymn when
 * there is one, and an absent author, year or meter leaves no trace in the wording. The builder
 * takes the topic names ready-made, so the caller looks them up first.
 */
#include "features/hymns/application/hymn_assistant_context.h"

#include "data/default_topics.h"
#include "services/audio/hymn_track.h"

#include <QHash>

namespace {

QString hymnAssistantTrimmed(const std::optional<QString> &text)
{
    return text ? text->trimmed() : QString();
}

} // namespace

QString hymnAssistantHymnId(const HymnTrack &track)
{
    return track.hymnId.value_or(track.id);
}

QStringList hymnAssistantTopicNames(const QStringList &topicIds)
{
    // Built on the first call and kept from then on; if two topics shared an id, the later one
    // would win.
    static const QHash<QString, QString> names = [] {
        QHash<QString, QString> byId;
        for (const Topic &topic : defaultTopics()) {
            byId.insert(topic.id, topic.name);
        }
        return byId;
    }();
    QStringList found;
    for (const QString &id : topicIds) {
        if (const auto it = names.constFind(id); it != names.constEnd()) {
            found.append(it.value());
        }
    }
    return found;
}

HymnAssistantQuestion hymnAssistantQuestion(const HymnTrack &track, const std::optional<Hymn> &hymn, const QStringList &topicNames)
{
    const QString title = hymn ? hymn->title.trimmed() : track.title.trimmed();
    const QString author = hymn ? hymnAssistantTrimmed(hymn->author) : QString();
    const QString meter = hymn ? hymnAssistantTrimmed(hymn->meter) : QString();
    const QString firstLine = hymn ? hymnAssistantTrimmed(hymn->firstLine) : QString();
    // The track's author field fills the hymnal and tune line, never the "Author: " line, so
    // without a catalogue hymn no author is named.
    const QString hymnalAndTune = hymnAssistantTrimmed(track.author);
    const QString written = hymn && hymn->yearWritten ? QString::number(*hymn->yearWritten) : QString();

    QStringList lines{QStringLiteral("Hymn: ") + title};
    // Missing and blank values both arrive as empty strings, and so does an empty topic list once
    // joined, so one test covers them. The order of the calls is the order of the summary.
    const auto addLine = [&lines](const QString &label, const QString &value) {
        if (!value.isEmpty()) {
            lines.append(label + value);
        }
    };
    addLine(QStringLiteral("Author: "), author);
    addLine(QStringLiteral("Written: "), written);
    addLine(QStringLiteral("Meter: "), meter);
    addLine(QStringLiteral("Hymnal · tune: "), hymnalAndTune);
    addLine(QStringLiteral("First line: "), firstLine);
    addLine(QStringLiteral("Topics: "), topicNames.join(QStringLiteral(", ")));

    // The leading space belongs to this piece, so without an author the sentence runs on straight
    // after the closing quote.
    const QString by = author.isEmpty() ? QString() : QStringLiteral(" by ") + author;
    const QString quoted = QLatin1Char('"') + title + QLatin1Char('"');
    HymnAssistantQuestion asked;
    asked.context.label = title;
    asked.context.description = QStringLiteral("the Now Playing score view for the hymn ") + quoted + by;
    asked.context.summary = lines.join(QLatin1Char('\n'));
    asked.context.hint = QStringLiteral("Ask about this hymn…");
    asked.question = QStringLiteral("Tell me the history of the hymn ") + quoted + by
        + QStringLiteral(". Who wrote it and what occasioned it, the Scripture it draws on, what its key phrases carry "
                         "theologically, and how it came into congregational use.");
    return asked;
}
