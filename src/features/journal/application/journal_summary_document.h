#pragma once

#include "services/study/note_document.h"
#include "utils/json.h"
#include "utils/task.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class BibleTextSource;

// The summary a successful sermon ingest replies with, as read from its "output" object.
struct JournalSummary
{
    QString title;
    QString summary;
    QStringList keyPoints;
    // Reference texts ("Romans 8:28"), embedded in the note when they parse.
    QStringList scriptureReferences;
    QStringList themes;
    QString application;
    // The references view's lists, objects kept exactly as received.
    QList<Json> references;
    QList<Json> citations;
    QList<Json> words;
    QList<Json> topics;
    QString mainText;

    // Texts trimmed, missing or null empty; lists tolerant of anything. Throws
    // JsonDecodeError when the output is no object or a text field holds another JSON type.
    static JournalSummary fromJson(const Json &output);

    bool operator==(const JournalSummary &) const = default;

private:
    // A list's items that are not null, as text (a number as JSON prints it), trimmed, the
    // empty ones dropped; anything but a list gives none.
    static QStringList _stringList(const Json &value);
    // A list's items that are objects; anything but a list gives none.
    static QList<Json> _mapList(const Json &value);
};

// The entry's note for a summary, as stored note content: the bold title, the summary,
// the key points, the "Scripture" heading with each reference embedded from the KJV in
// order, then the themes and the application. Empty when the summary holds nothing.
// `texts` null: the app's text service.
Task<QString> buildJournalContentDoc(JournalSummary summary, BibleTextSource *texts = nullptr);
