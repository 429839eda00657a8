/*
 * Builds the display text of a verse tied to a topic, and carries an AI scan match to JSON and
 * back. Both readers, from a `Json` value and from a tape, run one template and so follow the same
 * rules. The two writers are separate code, so a changed key must be changed in both.
 */
#include "models/topic_verse_ref.h"

#include "constants/bible_books.h"
#include "utils/json_tape.h"
#include "utils/json_writer.h"

#include <QStringList>

QString TopicVerseRef::citation() const
{
    return bookLabel() + QLatin1Char(' ') + QString::number(chapter) + QLatin1Char(':') + QString::number(verse);
}

QString TopicVerseRef::bookLabel() const
{
    // One pass without splitting: quiz items build a label per proof text.
    QString label;
    // Each "-" becomes one blank and each letter stays one letter, so the label is exactly as long
    // as the id.
    label.reserve(bookId.size());
    qsizetype start = 0;
    // `<=` lets an empty last word through. For "1-john" (size 6) the words start at 0 and 2; then
    // `end` is 6, `start` becomes 7 and the loop ends.
    while (start <= bookId.size()) {
        qsizetype end = bookId.indexOf(QLatin1Char('-'), start);
        if (end < 0) {
            end = bookId.size();
        }
        if (start > 0) {
            label += QLatin1Char(' ');
        }
        const QStringView word = QStringView(bookId).mid(start, end - start);
        // The empty test must come first, because `first()` needs at least one character.
        if (!word.isEmpty() && word != QLatin1String("of")) {
            label += word.first().toUpper();
            label += word.mid(1);
        } else {
            label += word;
        }
        start = end + 1;
    }
    return label;
}

QString topicScanAttestationName(TopicScanAttestation attestation)
{
    switch (attestation) {
    case TopicScanAttestation::word:
        return QStringLiteral("word");
    case TopicScanAttestation::definition:
        return QStringLiteral("definition");
    }
    return QString();
}

std::optional<TopicScanAttestation> topicScanAttestationFrom(const std::optional<QString> &text)
{
    // An absent text equals neither word and falls through to none. The comparison is
    // case-sensitive.
    if (text == QLatin1String("word")) {
        return TopicScanAttestation::word;
    }
    if (text == QLatin1String("definition")) {
        return TopicScanAttestation::definition;
    }
    return std::nullopt;
}

Json TopicScanContentMatch::toJson() const
{
    // The explicit `Json(...)` gives both branches of each choice one type. An empty note is still
    // written as text; only an absent one becomes null.
    return Json{{"id", ss(id)}, {"attestation", attestation ? Json(ss(topicScanAttestationName(*attestation))) : Json(nullptr)},
        {"note", note ? Json(ss(*note)) : Json(nullptr)}};
}

void TopicScanContentMatch::writeJson(JsonTextWriter &writer) const
{
    writer.beginObject().key("id").string(id);
    writer.key("attestation").string(attestation ? std::optional(topicScanAttestationName(*attestation)) : std::nullopt);
    writer.key("note").string(note).endObject();
}

namespace {

template<typename J>
TopicScanContentMatch decodeScanContentMatch(const J &json)
{
    TopicScanContentMatch match;
    match.id = JsonRead::requiredString(json, "id");
    // An unknown attestation text is no error: it reads as none, and is written back as null.
    match.attestation = topicScanAttestationFrom(JsonRead::optionalString(json, "attestation"));
    match.note = JsonRead::optionalString(json, "note");
    return match;
}

} // namespace

TopicScanContentMatch TopicScanContentMatch::fromJson(const Json &json)
{
    return decodeScanContentMatch(json);
}

TopicScanContentMatch TopicScanContentMatch::fromTape(const JsonTapeValue &json)
{
    return decodeScanContentMatch(json);
}
