#pragma once

#include <QList>
#include <QString>

#include <optional>

// A verse range cut down to what fits on a card.
struct ShareCardPassage
{
    // The kept verse texts joined by single spaces.
    QString text;
    int firstVerse = 0;
    int lastVerse = 0;

    // "John 3:16", or "John 3:16–18" (an en dash, no spaces) for several verses.
    QString reference(const QString &book, int chapter) const;

    bool operator==(const ShareCardPassage &) const = default;
};

struct ShareCardVerse
{
    QString text;
    int verse = 0;
};

// The most characters a card takes, joining spaces included.
inline constexpr int kShareCardPassageLimit = 900;

// Keeps verses in order while the joined text stays within the limit. Empty verses are
// skipped; the first kept verse stays whatever its length. None when every verse is empty.
std::optional<ShareCardPassage> fitPassageToCard(const QList<ShareCardVerse> &verses);
