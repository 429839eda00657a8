#pragma once

#include "models/commentary_entry.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

// The two wordings a commentary can carry one work in: the text as written, and a modern
// translation of it. A work names its wording as a prefix ("Original (Homilies)",
// "Modern (AI translation) — Homilies").
enum class CommentaryTranslationVariant { original, modern };

// One commentator in one category on a verse or a short passage: the entries they wrote
// on it, in order, with the author, category and portrait of the first entry and the
// first period, source and source address any entry gives (trimmed). Every view below is
// worked out from the entries when asked.
struct CommentaryVoice
{
    QString author;
    CommentaryCategory category = CommentaryCategory::westernTheology;
    std::optional<QString> portrait;
    std::optional<QString> period;
    std::optional<QString> source;
    std::optional<QString> sourceUrl;
    QList<CommentaryEntry> entries; // never empty in a grouped voice

    // The distinct non-empty work titles, trimmed, in order.
    QStringList works() const;
    // The works without their wording markers (commentaryWorkBase), empty ones left out and
    // each once: the original and the modern form of one work count once.
    QStringList baseWorks() const;
    // None without base works, the base work when there is one, else "N sources".
    std::optional<QString> sourceLabel() const;
    // Some entry is a modern translation and some entry the original wording.
    bool hasTranslationVariants() const;
    // The entries in the given wording together with those whose work names none, in order.
    QList<CommentaryEntry> entriesFor(CommentaryTranslationVariant variant) const;
    // Some entry is on another verse than the first.
    bool spansVerses() const;
    // The first entry's book and chapter with the verse span: "John 3:16", "Romans 8:1–4".
    QString reference() const;

    bool operator==(const CommentaryVoice &) const = default;
};

// One voice per author and category, in the order each first occurs: the same author in
// two categories is two voices.
QList<CommentaryVoice> groupCommentaryVoices(const QList<CommentaryEntry> &entries);

// Whether a work (leading white space ignored) is a modern translation ("Modern (AI
// translation)…"), or else the original wording ("Original…"). No work is neither.
bool isModernTranslationWork(const std::optional<QString> &work);
bool isOriginalLanguageWork(const std::optional<QString> &work);
// The work's name without its wording marker: "Homilies" for "Original (Homilies)" and for
// "Modern (AI translation) — Homilies"; empty for a bare "Original"; any other work trimmed.
QString commentaryWorkBase(const QString &work);

// What copying a voice puts on the clipboard: its cleaned texts (each headed by its work
// when the voice has several entries), a blank line, "— author (period), works
// (reference)", then the source and the source link when there are any. The link is made
// with the configured site of historical commentaries, or with the given site host.
QString commentaryVoiceCopyText(const CommentaryVoice &voice);
QString commentaryVoiceCopyText(const CommentaryVoice &voice, const QString &siteHost);

// A source address that parses strictly with a scheme and a host; none otherwise.
std::optional<QUrl> parseCommentarySourceUrl(const std::optional<QString> &text);
// The link to a voice's source: its parsed source address, except that an address on the
// site of historical commentaries (BuildConfig::commentarySiteHost(), or the given host;
// "www." ignored) becomes "https://<host>/<slug>/<chapter>/<verse>" for the first entry's
// verse when its book has a slug and both numbers are above 0. An empty host makes no
// deep link.
std::optional<QUrl> commentarySourceUri(const CommentaryVoice &voice);
std::optional<QUrl> commentarySourceUri(const CommentaryVoice &voice, const QString &siteHost);
// The site's name for a canon book: "songofsolomon" for "Song of Songs", other names of
// the 66 books lower-cased without blanks ("1john"); none for any other spelling.
std::optional<QString> commentarySiteSlug(const QString &bookName);

// Right-to-left when the text has Hebrew, Arabic or Syriac letters and fewer Latin and
// Greek ones; none (keep the surrounding direction) otherwise.
std::optional<Qt::LayoutDirection> commentaryTextDirection(const QString &text);
