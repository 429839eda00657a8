#pragma once

#include "models/commentary_entry.h"

#include <QList>
#include <QString>

#include <optional>

// One commentator in one category on a passage: the entries they wrote on it, in order,
// with what the first entry says of the author and the first period, source and source
// address any of them gives.
struct CommentaryVoice
{
    QString author;
    CommentaryCategory category = CommentaryCategory::westernTheology;
    std::optional<QString> portrait;
    std::optional<QString> period;
    std::optional<QString> source;
    std::optional<QString> sourceUrl;
    QList<CommentaryEntry> entries;

    // None without works, the title of a single work, or "N sources" for several.
    std::optional<QString> sourceLabel() const;
    // The distinct non-empty work titles, trimmed, in order.
    QStringList works() const;
    // "John 3:16", or "John 3:16–18" when the entries span several verses.
    QString reference() const;

    bool operator==(const CommentaryVoice &) const = default;
};

// One voice per author and category ("author|category index"), in the order each first
// occurs: the same author in two categories is two voices.
QList<CommentaryVoice> groupCommentaryVoices(const QList<CommentaryEntry> &entries);

// What copying a voice puts on the clipboard: its texts (each headed by its work when the
// voice has several entries), then "— author (period), works (reference)", the source and
// the source address.
QString commentaryVoiceCopyText(const CommentaryVoice &voice);
