#pragma once

#include "services/hymns/hymn_instruments.h"

#include <QString>
#include <QStringList>

#include <optional>

// What the app-wide player plays: a hymn recording (one source per instrument), a Bible
// chapter, a confession or a letter (queues of sources whose items follow each other) or
// a journal recording. An immutable value; `copyWith` gives a changed copy.
struct HymnTrack
{
    static inline const QString kHymn = QStringLiteral("hymn");
    static inline const QString kBible = QStringLiteral("bible");
    static inline const QString kConfession = QStringLiteral("confession");
    static inline const QString kLetter = QStringLiteral("letter");
    static inline const QString kJournal = QStringLiteral("journal");
    // Every chapter track carries this artwork.
    static inline const QString kAppArtwork = QStringLiteral("assets/images/app_v5.png");

    // What plays; queue items take their media ids from it.
    QString id;
    QString title;
    // The source to play: the chosen instrument's for a hymn, the first queue item for a
    // queue (the id when the queue is empty), the recording's for journal audio.
    QString uri;
    // The second line: author and meter of a hymn, the translation in capitals for a
    // chapter, "Journal recording".
    std::optional<QString> author;
    // A synthetic choir: the subtitle reads "A.I. choir" instead of the instrument.
    bool aiChoir = false;
    // Hymns only.
    HymnInstruments instruments;
    // The label whose source `uri` holds.
    std::optional<QString> instrument;
    // The hymn whose score map plans its verse passes; the book id of a chapter track.
    std::optional<QString> hymnId;
    // An "assets/" path, an http(s) URL or a file path.
    std::optional<QString> artwork;
    // "hymn", "bible", "confession", "letter" or "journal".
    QString kind;
    // URLs or file paths of a queue track, in order; empty for "hymn" and "journal".
    QStringList queue;
    // The number of the first queue item: the first chapter of "bible", else 0.
    int chapter = 0;

    // "bible", "confession" and "letter" play their queue; every other kind plays `uri`.
    bool isQueueKind() const;
    bool isHymn() const { return kind == kHymn; }

    // "A.I. choir" (or the instrument), then the author, joined by " · "; none when both
    // are missing.
    std::optional<QString> displaySubtitle() const;
    // The same track playing another instrument's source.
    HymnTrack copyWith(const QString &source, const QString &instrumentLabel) const;

    // The id is "bible:" + translation + ":" + book; `author` is the translation in
    // capitals and `hymnId` the book id.
    static HymnTrack bibleChapter(
        QString id, QString bookName, QString translationCaps, QString bookId, QStringList queue, int firstChapter);
    static HymnTrack confession(
        QString id, QString title, std::optional<QString> author, std::optional<QString> artwork, QStringList queue);
    static HymnTrack letter(QString id, QString title, std::optional<QString> author, std::optional<QString> artwork, QStringList queue);

    bool operator==(const HymnTrack &) const = default;
};
