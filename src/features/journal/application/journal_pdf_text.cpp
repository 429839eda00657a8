/*
 * Builds the PDF's texts from the entry alone. The file name comes from one pass over the title,
 * while body and transcript differ only in their source string and share _paragraphs, so a change
 * to the splitting affects both.
 */
#include "features/journal/application/journal_pdf_text.h"

#include "features/journal/application/journal_cards.h"
#include "services/study/note_document.h"

#include <QRegularExpression>

namespace {

constexpr int kFilenameLimit = 40;

bool isFilenameChar(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

} // namespace

QString journalPdfFilename(const JournalEntry &entry)
{
    const QString lower = entry.title.toLower();
    QString name;
    bool inRun = false;
    for (const QChar c : lower) {
        // `inRun` lets only the first character of an unwanted run write a dash: "Grace & Peace!"
        // becomes "grace-peace-", and the loops below take the last dash off.
        if (isFilenameChar(c)) {
            name += c;
            inRun = false;
        } else if (!inRun) {
            name += QLatin1Char('-');
            inRun = true;
        }
    }
    while (name.startsWith(QLatin1Char('-'))) {
        name.remove(0, 1);
    }
    while (name.endsWith(QLatin1Char('-'))) {
        name.chop(1);
    }
    if (name.isEmpty()) {
        name = QStringLiteral("journal-entry");
    } else if (name.size() > kFilenameLimit) {
        // The limit counts the name without its extension, so the result can reach 44 characters.
        name.truncate(kFilenameLimit);
    }
    return name + QStringLiteral(".pdf");
}

QString journalPdfMetaLine(const JournalEntry &entry)
{
    QStringList parts{JournalEntryKindMeta::label(entry.kind)};
    if (!entry.label.isEmpty()) {
        parts.append(entry.label);
    }
    parts.append(journalCardDate(entry.updatedAt));
    return parts.join(QStringLiteral(" · "));
}

QStringList _paragraphs(const QString &text)
{
    // Two line breaks are needed to split, so a single one stays inside its paragraph: "a\n
    // \nb\nc" gives "a" and "b\nc".
    static const QRegularExpression blankLine(QStringLiteral("\\n[ \\t\\r\\f\\v]*\\n"));
    QStringList paragraphs;
    for (const QString &piece : text.split(blankLine)) {
        const QString trimmed = piece.trimmed();
        if (!trimmed.isEmpty()) {
            paragraphs.append(trimmed);
        }
    }
    return paragraphs;
}

QStringList journalPdfBodyParagraphs(const JournalEntry &entry)
{
    return _paragraphs(entry.content ? plainTextProjection(*entry.content) : QString());
}

QStringList journalPdfTranscriptParagraphs(const JournalEntry &entry)
{
    return _paragraphs(entry.transcript ? entry.transcript->trimmed() : QString());
}
