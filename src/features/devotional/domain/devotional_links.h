#pragma once

#include "features/devotional/domain/devotional_profile.h"

#include <QString>

#include <optional>

// The routes of a day's steps, all derived from the day's reader link
// ("/bible?book=romans&chapter=8&verse=28&translation=kjv") and its citation ("Romans 8:28").
// A link that does not parse, or lacks "book" or "chapter", gives no passage and is kept as
// it is.

// "romans_8_28" (book, chapter and, when the link names one, the verse); none without a
// book and a chapter.
std::optional<QString> passageIdFromBibleLink(const QString &link);

// The reader link of the whole chapter, with the link's translation when it has one.
QString chapterLinkOf(const QString &link);

// The citation up to its first ":", trimmed ("John 3:16" → "John 3").
QString chapterCitationOf(const QString &citation);

// The synthesis board of the link's verse at a level ("/devotional/synthesis?book=romans&
// chapter=8&verse=28&level=5"); "/devotional/synthesis?level=5" without a book and a chapter.
QString synthesisLink(const QString &link, int level);

// What the fresh Scripture step reads at a depth.
struct DevotionalScriptureDepth
{
    QString route;
    QString citation;
    int minutes = 0;

    bool operator==(const DevotionalScriptureDepth &) const = default;
};

// `chapter`: the chapter's link and citation, 4 minutes. `verse`: the link and citation as
// given, 2 minutes. `passage`: five verses from the link's verse (the "verse" value v
// becomes "v-(v+4)" in its place, the citation the chapter's with ":v-(v+4)"), 3 minutes;
// the range is not cut at the chapter's end, and a link whose verse is no whole number reads
// as given under the chapter's citation.
DevotionalScriptureDepth scriptureDepth(
    DevotionalDepth depth, const QString &chapterCitation, const QString &chapterLink, const QString &citation, const QString &link);
