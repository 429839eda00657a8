#include "verse_text_builder.h"

#include <QRegularExpression>

namespace {

bool isClosingPunctuation(QChar c)
{
    switch (c.unicode()) {
    case ',':
    case '.':
    case ';':
    case ':':
    case '!':
    case '?':
    case ')':
    case ']':
        return true;
    default:
        return false;
    }
}

} // namespace

void VerseTextBuilder::appendChar(QChar c)
{
    if (c.isSpace()) {
        m_pendingSpace = true;
        return;
    }
    const bool closingQuote = c == QChar(0x201D) || c == QChar(0x2019);
    const bool closeUp = (m_punctuation == Punctuation::closeUp || m_pendingSoft) && isClosingPunctuation(c);
    if (m_pendingSpace && !m_text.isEmpty() && !closeUp && !(m_pendingSoft && closingQuote)) {
        m_text.append(QLatin1Char(' '));
    }
    m_pendingSpace = false;
    m_pendingSoft = false;
    if (m_smallCapsStartPending) {
        m_smallCaps.append({int(m_text.size()), -1});
        m_smallCapsStartPending = false;
    }
    m_text.append(c);
}

void VerseTextBuilder::appendText(QStringView text)
{
    for (QChar c : text) {
        appendChar(c);
    }
}

void VerseTextBuilder::markLineStart(int level)
{
    // The line begins where the next character will land.
    const int offset = int(m_text.size()) + ((m_pendingSpace && !m_text.isEmpty()) ? 1 : 0);
    m_lines.append({offset, level});
}

void VerseTextBuilder::beginSmallCaps()
{
    if (m_inSmallCaps) {
        return;
    }
    m_inSmallCaps = true;
    m_smallCapsStartPending = true;
}

void VerseTextBuilder::endSmallCaps()
{
    if (!m_inSmallCaps) {
        return;
    }
    m_inSmallCaps = false;
    if (m_smallCapsStartPending) {
        m_smallCapsStartPending = false; // nothing was written inside
        return;
    }
    m_smallCaps.last().end = int(m_text.size());
}

VerseTextBuilder::Result VerseTextBuilder::finish(const QString &superscription) const
{
    Result result;
    const QList<VerseWords::WordSpan> words = VerseWords::words(m_text);

    // A line mark belongs to the first word that starts at or after it.
    for (const LineMark &mark : m_lines) {
        int index = 0;
        while (index < words.size() && words[index].start < mark.offset) {
            ++index;
        }
        if (index >= words.size()) {
            continue; // a line opened after the last word continues in the next verse
        }
        if (!result.lines.isEmpty() && result.lines.last().wordIndex == index) {
            result.lines.last().level = mark.level;
            continue;
        }
        result.lines.append(PoeticLine{mark.level, index});
    }

    for (const Span &span : m_smallCaps) {
        const int end = span.end < 0 ? int(m_text.size()) : span.end;
        for (int w = 0; w < words.size(); ++w) {
            const int start = std::max(words[w].start, span.start);
            int stop = std::min(words[w].end, end);
            // The source writes the divine name in capitals; what follows them inside
            // the element ("’s" of "LORD’s", a "Lord" before "GOD") keeps its own case.
            int capitals = start;
            while (capitals < stop && m_text[capitals].isUpper()) {
                ++capitals;
            }
            stop = capitals;
            if (stop <= start) {
                continue;
            }
            // The initial of the divine name stays full size.
            int runStart = start - words[w].start;
            if (runStart == 0) {
                runStart = 1;
            }
            const int runEnd = stop - words[w].start;
            if (runEnd > runStart) {
                result.smallCaps.append(SmallCapsRun{w, runStart, runEnd});
            }
        }
    }

    const QString title = VerseWords::simplified(superscription);
    result.text = title.isEmpty() ? m_text : QStringLiteral("[") + title + QStringLiteral("] ") + m_text;
    return result;
}

namespace VerseWords {

QList<WordSpan> words(const QString &text)
{
    // The reader's word alternative, written out as it defines the class.
    static const QString wordClass
        = QStringLiteral("[A-Za-z0-9\\x{00C0}-\\x{00D6}\\x{00D8}-\\x{00F6}\\x{00F8}-\\x{00FF}'\\x{0300}-\\x{036F}"
                         "\\x{200C}\\x{200D}\\x{0370}-\\x{03FF}\\x{1F00}-\\x{1FFF}\\x{0590}-\\x{05FF}"
                         "\\x{0700}-\\x{074F}\\x{2C80}-\\x{2CFF}]");
    static const QRegularExpression pattern(wordClass + QStringLiteral("+(?:[\\x{2019}\\x{02BC}]") + wordClass + QStringLiteral("+)*"));
    QList<WordSpan> spans;
    auto it = pattern.globalMatch(text);
    while (it.hasNext()) {
        const auto match = it.next();
        if (match.capturedLength() > 0) {
            spans.append({int(match.capturedStart()), int(match.capturedEnd())});
        }
    }
    return spans;
}

QString simplified(const QString &text)
{
    VerseTextBuilder builder;
    builder.appendText(text);
    return builder.text();
}

} // namespace VerseWords
