#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One stanza of a hymn's words: a numbered verse (from 1) or an unnumbered refrain.
struct HymnStanza
{
    std::optional<int> number;
    QStringList lines; // at least one, each trimmed

    bool operator==(const HymnStanza &) const = default;
};

// Cuts a hymn's words into stanzas, in text order. Blocks are separated by blank lines;
// HTML entities (numeric ones and amp, quot, apos, lt, gt, nbsp) are decoded first. A
// block opening with "Refrain:", "[Chorus]" or "Chorus" is a refrain; a separator line
// ("---", "* * *") or the name of a language ("Latin", "Deutsch") ends the words there. A
// block's verse number ("2." alone, or before the first words), an upper-case heading
// ("VERSE 2:") and a trailing refrain cue ("(Refrain)") are dropped; a block opening with
// a label ("Descant:") is left out. Once any verse has several lines, verses of one line
// ("Amen") are left out. Verses are numbered 1, 2, 3 ... so that stanza n is what the
// n-th sung pass sings; refrains take no number. Blank words give no stanzas.
QList<HymnStanza> hymnLyricStanzas(const QString &lyrics);

// The stanza the words highlight while pass `verse` of `count` is sung: `verse` when there
// are several passes and the words number exactly `count` stanzas, so that the two agree;
// none otherwise.
std::optional<int> hymnActiveVerseFor(const QString &lyrics, int verse, int count);
