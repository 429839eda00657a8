#include "features/journal/domain/journal_entry.h"

#include "utils/clock.h"
#include "utils/iso_time.h"
#include "utils/json_tape.h"
#include "utils/json_writer.h"

#include <array>

namespace {

struct JournalKindRow
{
    JournalEntryKind kind;
    const char *id;
    const char *label;
    const char *icon;
};

constexpr std::array<JournalKindRow, 6> kJournalKinds{{
    {JournalEntryKind::note, "note", "Note", "edit_note"},
    {JournalEntryKind::bibleStudy, "bible_study", "Bible Study", "search"},
    {JournalEntryKind::recordAudio, "record_audio", "Recording", "mic_none"},
    {JournalEntryKind::uploadAudio, "upload_audio", "Audio", "folder_open"},
    {JournalEntryKind::youtube, "youtube", "Video", "smart_display"},
    {JournalEntryKind::drawing, "drawing", "Drawing", "gesture"},
}};

const JournalKindRow &journalKindRow(JournalEntryKind kind)
{
    for (const JournalKindRow &row : kJournalKinds) {
        if (row.kind == kind) {
            return row;
        }
    }
    return kJournalKinds[1];
}

constexpr std::array<std::pair<JournalIngestStatus, const char *>, 4> kJournalStatuses{{
    {JournalIngestStatus::processing, "processing"},
    {JournalIngestStatus::ready, "ready"},
    {JournalIngestStatus::rejected, "rejected"},
    {JournalIngestStatus::failed, "failed"},
}};

// Floor division, so that a moment before 1970 keeps its fraction positive.
qint64 journalFloorDiv(qint64 value, qint64 by)
{
    const qint64 quotient = value / by;
    return (value % by != 0 && (value < 0) != (by < 0)) ? quotient - 1 : quotient;
}

// Whether the text names a zone: "Z" at the end, or an offset after the date.
bool journalTextHasZone(const QString &text)
{
    if (text.endsWith(QLatin1Char('Z')) || text.endsWith(QLatin1Char('z'))) {
        return true;
    }
    for (qsizetype i = 10; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')) {
            return true;
        }
    }
    return false;
}

JournalTime journalTimeOr(const std::optional<QString> &text, const JournalTime &fallback)
{
    if (!text) {
        return fallback;
    }
    return JournalTime::parse(*text).value_or(fallback);
}

template<typename J>
JournalEntry decodeJournalEntry(const J &json)
{
    JournalEntry entry;
    entry.id = JsonRead::requiredString(json, "id");
    entry.kind = JournalEntryKindMeta::fromId(JsonRead::optionalString(json, "kind").value_or(QString()));
    entry.title = JsonRead::optionalString(json, "title").value_or(QStringLiteral("Untitled"));
    entry.subtitle = JsonRead::optionalString(json, "subtitle").value_or(QString());
    entry.passageId = JsonRead::optionalString(json, "passageId");
    entry.sourceUrl = JsonRead::optionalString(json, "sourceUrl");
    entry.content = JsonRead::optionalString(json, "content");
    entry.transcript = JsonRead::optionalString(json, "transcript");
    entry.timedTranscript = JsonRead::optionalString(json, "timedTranscript");
    entry.references = JsonRead::optionalString(json, "references");
    entry.quiz = JsonRead::optionalString(json, "quiz");
    entry.status = JournalIngestStatusMeta::fromId(JsonRead::optionalString(json, "status"));
    entry.moderationReason = JsonRead::optionalString(json, "moderationReason");
    entry.durationMs = JsonRead::optionalTruncatedInt(json, "durationMs");
    entry.pinned = JsonRead::optionalBool(json, "pinned").value_or(false);
    entry.label = JsonRead::optionalString(json, "label").value_or(QString());
    entry.locked = JsonRead::optionalBool(json, "locked").value_or(false);
    entry.createdAt = journalTimeOr(JsonRead::optionalString(json, "createdAt"), JournalTime::fallback());
    entry.updatedAt = journalTimeOr(JsonRead::optionalString(json, "updatedAt"), entry.createdAt);
    return entry;
}

Json journalTextJson(const std::optional<QString> &text)
{
    return text ? Json(ss(*text)) : Json(nullptr);
}

} // namespace

QString JournalEntryKindMeta::id(JournalEntryKind kind)
{
    return QLatin1String(journalKindRow(kind).id);
}

QString JournalEntryKindMeta::label(JournalEntryKind kind)
{
    return QLatin1String(journalKindRow(kind).label);
}

QString JournalEntryKindMeta::icon(JournalEntryKind kind)
{
    return QLatin1String(journalKindRow(kind).icon);
}

JournalEntryKind JournalEntryKindMeta::fromId(const QString &id)
{
    for (const JournalKindRow &row : kJournalKinds) {
        if (id == QLatin1String(row.id)) {
            return row.kind;
        }
    }
    return JournalEntryKind::bibleStudy;
}

bool JournalEntryKindMeta::hasTranscript(JournalEntryKind kind)
{
    return kind == JournalEntryKind::recordAudio || kind == JournalEntryKind::uploadAudio || kind == JournalEntryKind::youtube;
}

QString JournalIngestStatusMeta::id(JournalIngestStatus status)
{
    for (const auto &[value, name] : kJournalStatuses) {
        if (value == status) {
            return QLatin1String(name);
        }
    }
    return QStringLiteral("ready");
}

JournalIngestStatus JournalIngestStatusMeta::fromId(const std::optional<QString> &id)
{
    if (id) {
        for (const auto &[value, name] : kJournalStatuses) {
            if (*id == QLatin1String(name)) {
                return value;
            }
        }
    }
    return JournalIngestStatus::ready;
}

JournalTime JournalTime::fallback()
{
    return localAt(QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::LocalTime).toMSecsSinceEpoch() * 1000);
}

JournalTime JournalTime::now(const Clock &clock)
{
    return localAt(clock.nowUs());
}

std::optional<JournalTime> JournalTime::parse(const QString &text)
{
    const std::optional<qint64> micros = IsoTime::parseMicros(text);
    if (!micros) {
        return std::nullopt;
    }
    return JournalTime{*micros, journalTextHasZone(text.trimmed())};
}

QString JournalTime::toIsoText() const
{
    const qint64 ms = journalFloorDiv(micros, 1000);
    const qint64 restUs = micros - ms * 1000;
    const QDateTime moment = QDateTime::fromMSecsSinceEpoch(ms, utc ? Qt::UTC : Qt::LocalTime);
    QString text = moment.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    if (restUs != 0) {
        text += QStringLiteral("%1").arg(restUs, 3, 10, QLatin1Char('0'));
    }
    if (utc) {
        text += QLatin1Char('Z');
    }
    return text;
}

QDateTime JournalTime::toDateTime() const
{
    return QDateTime::fromMSecsSinceEpoch(journalFloorDiv(micros, 1000), utc ? Qt::UTC : Qt::LocalTime);
}

QString JournalEntry::newId(const Clock &clock)
{
    return QStringLiteral("journal-") + QString::number(clock.nowUs());
}

JournalEntry JournalEntry::fromJson(const Json &json)
{
    return decodeJournalEntry(json);
}

JournalEntry JournalEntry::fromTape(const JsonTapeValue &json)
{
    return decodeJournalEntry(json);
}

Json JournalEntry::toJson() const
{
    Json json = Json::object();
    json["id"] = ss(id);
    json["kind"] = ss(JournalEntryKindMeta::id(kind));
    json["title"] = ss(title);
    json["subtitle"] = ss(subtitle);
    json["passageId"] = journalTextJson(passageId);
    json["sourceUrl"] = journalTextJson(sourceUrl);
    json["content"] = journalTextJson(content);
    json["transcript"] = journalTextJson(transcript);
    json["timedTranscript"] = journalTextJson(timedTranscript);
    json["references"] = journalTextJson(references);
    json["quiz"] = journalTextJson(quiz);
    json["status"] = ss(JournalIngestStatusMeta::id(status));
    json["moderationReason"] = journalTextJson(moderationReason);
    json["durationMs"] = durationMs ? Json(*durationMs) : Json(nullptr);
    json["pinned"] = pinned;
    json["label"] = ss(label);
    json["locked"] = locked;
    json["createdAt"] = ss(createdAt.toIsoText());
    json["updatedAt"] = ss(updatedAt.toIsoText());
    return json;
}

void JournalEntry::writeJson(JsonTextWriter &writer) const
{
    writer.beginObject();
    writer.key("id").string(id);
    writer.key("kind").string(JournalEntryKindMeta::id(kind));
    writer.key("title").string(title);
    writer.key("subtitle").string(subtitle);
    writer.key("passageId").string(passageId);
    writer.key("sourceUrl").string(sourceUrl);
    writer.key("content").string(content);
    writer.key("transcript").string(transcript);
    writer.key("timedTranscript").string(timedTranscript);
    writer.key("references").string(references);
    writer.key("quiz").string(quiz);
    writer.key("status").string(JournalIngestStatusMeta::id(status));
    writer.key("moderationReason").string(moderationReason);
    writer.key("durationMs");
    if (durationMs) {
        writer.integer(*durationMs);
    } else {
        writer.null();
    }
    writer.key("pinned").boolean(pinned);
    writer.key("label").string(label);
    writer.key("locked").boolean(locked);
    writer.key("createdAt").string(createdAt.toIsoText());
    writer.key("updatedAt").string(updatedAt.toIsoText());
    writer.endObject();
}

JournalEntry JournalEntry::copyWith(const Changes &changes) const
{
    JournalEntry copy = *this;
    copy.title = changes.title.value_or(title);
    copy.sourceUrl = changes.sourceUrl ? changes.sourceUrl : sourceUrl;
    copy.content = changes.content ? changes.content : content;
    copy.transcript = changes.transcript ? changes.transcript : transcript;
    copy.timedTranscript = changes.timedTranscript ? changes.timedTranscript : timedTranscript;
    copy.references = changes.references ? changes.references : references;
    copy.quiz = changes.quiz ? changes.quiz : quiz;
    copy.status = changes.status.value_or(status);
    copy.moderationReason = changes.moderationReason ? changes.moderationReason : moderationReason;
    copy.durationMs = changes.durationMs ? changes.durationMs : durationMs;
    copy.pinned = changes.pinned.value_or(pinned);
    copy.label = changes.label.value_or(label);
    copy.locked = changes.locked.value_or(locked);
    copy.updatedAt = changes.updatedAt.value_or(updatedAt);
    return copy;
}

std::optional<QString> JournalEntry::audioObjectPath() const
{
    if (kind == JournalEntryKind::youtube || !sourceUrl) {
        return std::nullopt;
    }
    QString path = sourceUrl->trimmed();
    if (path.isEmpty()) {
        return std::nullopt;
    }
    return path;
}
