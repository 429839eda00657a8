#pragma once

#include "generated_bible.h"

#include <QList>
#include <QString>

// Collects the display text of one verse from the pieces a source markup leaves between
// its tags, and the marks that refer to positions in it. White space is collapsed as the
// text grows (markup that is taken out must not leave doubled blanks or glue words
// together), and no blank is kept before closing punctuation.
class VerseTextBuilder
{
public:
    enum class Punctuation {
        // No blank before , . ; : ! ? ) ] (markup and notes taken out must not leave one).
        closeUp,
        // The edition's own spacing is kept (the Clementine text sets " : " and " ;").
        asWritten,
    };
    explicit VerseTextBuilder(Punctuation punctuation = Punctuation::closeUp)
        : m_punctuation(punctuation)
    { }

    void appendText(QStringView text);
    // A boundary in the markup (a line, a list item, a removed element): words on the
    // two sides stay apart.
    void separate() { m_pendingSpace = true; }
    // Where a removed note stood. The words on either side stay apart, but the blank
    // goes when closing punctuation or a closing quotation mark follows: the note sat
    // against it in the source.
    void separateSoftly()
    {
        m_pendingSpace = true;
        m_pendingSoft = true;
    }

    bool hasText() const { return !m_text.isEmpty(); }

    // A poetic line starts with the next word.
    void markLineStart(int level);
    // The characters appended between these two calls are set in small capitals.
    void beginSmallCaps();
    void endSmallCaps();

    QString text() const { return m_text; }

    struct Result
    {
        QString text;
        QList<PoeticLine> lines;
        QList<SmallCapsRun> smallCaps;
    };
    // The verse as written: "[superscription] body" when a superscription is given.
    // Word numbers of the marks count the words of the body, as the reader numbers them
    // once the superscription is split off.
    Result finish(const QString &superscription = QString()) const;

private:
    void appendChar(QChar c);

    Punctuation m_punctuation = Punctuation::closeUp;
    QString m_text;
    bool m_pendingSpace = false;
    bool m_pendingSoft = false;
    struct LineMark
    {
        int offset;
        int level;
    };
    QList<LineMark> m_lines;
    struct Span
    {
        int start;
        int end;
    };
    QList<Span> m_smallCaps;
    bool m_inSmallCaps = false;
    bool m_smallCapsStartPending = false;
};

namespace VerseWords {

struct WordSpan
{
    int start;
    int end;
};

// The words of a text as the reader's tokeniser cuts them: runs of word characters
// (ASCII letters and digits, Latin-1 letters, "'", combining marks, Greek, Hebrew, ...)
// joined by inner "’" or "ʼ".
QList<WordSpan> words(const QString &text);

// Collapses white space runs to one blank and trims.
QString simplified(const QString &text);

} // namespace VerseWords
