/*
 * Reads a verse out of a reader link and shortens longer text to quotable excerpts. The pull quote
 * takes the first paragraph that passes the length, ending and opening tests and hands it to the
 * excerpt function, which looks for a late sentence end and falls back to a word boundary. Nothing
 * is kept between calls.
 */
#include "features/devotional/domain/devotional_walk_text.h"

#include <QUrl>
#include <QUrlQuery>

#include <array>

namespace {

bool isClosingQuote(QChar c)
{
    return c == u'"' || c == QChar(0x201D) || c == QChar(0x2019);
}

bool isSentenceMark(QChar c)
{
    return c == u'.' || c == u'!' || c == u'?';
}

QString trimmedRight(QString text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace()) {
        --end;
    }
    text.truncate(end);
    return text;
}

// The position of the last mark in `cut` that ends a sentence, or -1.
qsizetype lastSentenceEnd(const QString &cut)
{
    for (qsizetype i = cut.size() - 1; i >= 0; --i) {
        if (!isSentenceMark(cut.at(i))) {
            continue;
        }
        // A mark counts only before whitespace or the end of the cut, with at most one closing
        // quote between, so the dot in "3.5" is passed over.
        qsizetype next = i + 1;
        if (next < cut.size() && isClosingQuote(cut.at(next))) {
            ++next;
        }
        if (next == cut.size() || cut.at(next).isSpace()) {
            return i;
        }
    }
    return -1;
}

// Openings of a letter's greeting or farewell, which a quote skips unless the paragraph
// goes on long enough to say more.
constexpr std::array<QLatin1StringView, 6> kWalkSalutations = {QLatin1StringView("dear"), QLatin1StringView("to "),
    QLatin1StringView("my dear"), QLatin1StringView("beloved"), QLatin1StringView("grace"), QLatin1StringView("yours")};

constexpr qsizetype kQuoteShortest = 60;
constexpr qsizetype kSalutationShortest = 120;
constexpr int kQuoteLength = 220;

// The openings are compared as plain prefixes, which is why "to " carries its space: without it
// "Today" would match.
bool opensWithSalutation(const QString &paragraph)
{
    for (const QLatin1StringView opening : kWalkSalutations) {
        if (paragraph.startsWith(opening, Qt::CaseInsensitive)) {
            return true;
        }
    }
    return false;
}

bool isQuotable(const QString &paragraph)
{
    if (paragraph.size() < kQuoteShortest || paragraph.endsWith(u',') || paragraph.endsWith(u':') || paragraph.startsWith(u'(')
        || paragraph.startsWith(u'[')) {
        return false;
    }
    return paragraph.size() >= kSalutationShortest || !opensWithSalutation(paragraph);
}

} // namespace

std::optional<DevotionalWalkAnchor> devotionalAnchorOf(const QString &link)
{
    const QUrl url(link);
    if (!url.isValid()) {
        return std::nullopt;
    }
    const QUrlQuery query(url);
    const QString book = query.queryItemValue(QStringLiteral("book"), QUrl::FullyDecoded);
    bool chapterOk = false;
    const int chapter = query.queryItemValue(QStringLiteral("chapter"), QUrl::FullyDecoded).toInt(&chapterOk);
    bool verseOk = false;
    const QString verse = query.queryItemValue(QStringLiteral("verse"), QUrl::FullyDecoded);
    // "16-18" gives 16, and "16" without a dash is taken whole; an empty or non-numeric piece
    // fails the conversion.
    const int first = verse.section(u'-', 0, 0).toInt(&verseOk);
    if (book.isEmpty() || !chapterOk || !verseOk) {
        return std::nullopt;
    }
    return DevotionalWalkAnchor{book, chapter, first};
}

std::optional<QString> devotionalPullQuote(const QStringList &paragraphs)
{
    for (const QString &paragraph : paragraphs) {
        // Collapsed before the tests, so padding and line breaks don't count towards the minimum
        // length.
        const QString collapsed = paragraph.simplified();
        if (isQuotable(collapsed)) {
            return devotionalExcerpt(collapsed, kQuoteLength);
        }
    }
    return std::nullopt;
}

QString devotionalExcerpt(const QString &text, int n)
{
    const QString collapsed = text.simplified();
    // A negative n means no limit.
    if (n < 0 || collapsed.size() <= n) {
        return collapsed;
    }
    const QString cut = collapsed.left(n);
    const qsizetype end = lastSentenceEnd(cut);
    // With n = 220 a sentence end before index 110 is refused, as it would leave too little of the
    // text.
    if (end >= 0 && end >= n / 2) {
        return trimmedRight(cut.left(end + 1));
    }
    const qsizetype space = cut.lastIndexOf(u' ');
    const QString kept = space >= 1 ? cut.left(space) : cut;
    return trimmedRight(kept) + QChar(0x2026);
}
