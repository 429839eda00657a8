#pragma once

#include <QList>
#include <QString>

#include <optional>

// The records of hymns as content: the hymn, the hymnals and tunes that carry it, the
// passages it sets and its listening links. All are immutable values; a change builds a
// new record. The row shape they are read from is in hymn_row.h.

enum class HymnKind { hymn, psalm, doxology, canticle };

// "psalm", "canticle" and "doxology" exactly; anything else, a missing value included, is
// a hymn ("Psalm" with a capital P too).
HymnKind hymnKindFromWire(const std::optional<QString> &wire);
// "HymnKind.hymn", "HymnKind.psalm", ...
QString hymnKindName(HymnKind kind);

struct Hymn
{
    QString id;
    QString title; // "(untitled)" when the row has none
    std::optional<QString> firstLine;
    std::optional<QString> author;
    std::optional<int> yearWritten;
    std::optional<QString> meter;
    HymnKind kind = HymnKind::hymn;
    std::optional<int> psalmNumber;
    std::optional<QString> lyrics;
    int version = 1;

    bool operator==(const Hymn &) const = default;
};

// A hymnal known to a library; `id` and `shortCode` are both the hymnal's short code.
struct HymnalSource
{
    QString id;
    QString shortCode;
    QString name; // the short code when the row names none
    QString tradition; // "unknown" when the row names none

    bool operator==(const HymnalSource &) const = default;
};

struct Tune
{
    QString shortCode;
    QString name; // the short code when the row names none

    bool operator==(const Tune &) const = default;
};

// One hymn in one hymnal, with the recordings of that setting.
struct HymnalAppearance
{
    QString hymnalShortCode;
    QString hymnId;
    std::optional<QString> tuneShortCode;
    std::optional<QString> hymnNumber; // text: "12", "12a"
    std::optional<QString> audioUrl;
    std::optional<QString> audioUrlPiano;
    std::optional<QString> audioUrlOrgan;

    bool operator==(const HymnalAppearance &) const = default;
};

// A passage that a hymn sets or alludes to: a start chapter and optional bounds.
struct HymnScriptureRef
{
    QString id;
    QString hymnId;
    QString bookId;
    int chapterStart = 0;
    std::optional<int> verseStart;
    std::optional<int> chapterEnd;
    std::optional<int> verseEnd;
    QString refType = QStringLiteral("primary");

    // Whether the reference covers the verse. Book ids match without regard to case;
    // a reference without verses covers its chapters whole (verses 1 to 999), one with
    // only a start verse covers that verse of a single chapter, and one running into a
    // later chapter without an end verse ends at the start verse's number there.
    bool covers(const QString &bookId, int chapter, int verse) const;

    bool operator==(const HymnScriptureRef &) const = default;
};

enum class HymnPlatform { spotify, appleMusic, youtube, hymnary, other };

// "spotify", "apple_music", "youtube", "hymnary"; anything else is `other`.
HymnPlatform hymnPlatformFromWire(const std::optional<QString> &wire);
// "HymnPlatform.spotify", "HymnPlatform.appleMusic", ...
QString hymnPlatformName(HymnPlatform platform);

struct HymnExternalLink
{
    QString hymnId;
    HymnPlatform platform = HymnPlatform::other;
    QString url;
    std::optional<QString> performer;
    int sortOrder = 0;

    bool operator==(const HymnExternalLink &) const = default;
};
