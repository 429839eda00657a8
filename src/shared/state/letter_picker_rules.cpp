/*
 * Turns letters and sections into the lists and strings the pickers show, keeping no state.
 * Filtering and toggling share one convention: the chosen traditions are a plain list, and an
 * empty one restricts nothing, so toggling off the last choice brings back the letters of every
 * tradition.
 */
#include "shared/state/letter_picker_rules.h"

#include <QSet>

QString letterPickerSubtitle(const Letter &letter)
{
    QStringList parts{letter.author};
    if (letter.yearWritten) {
        parts.append(QString::number(*letter.yearWritten));
    }
    parts.append(letter.tradition);
    return parts.join(QStringLiteral(" · "));
}

QStringList letterPickerTraditions(const QList<Letter> &letters)
{
    QStringList traditions;
    QSet<QString> seen;
    for (const Letter &letter : letters) {
        // The set only answers whether a tradition was seen; the list carries the order, which a
        // set would lose.
        if (!seen.contains(letter.tradition)) {
            seen.insert(letter.tradition);
            traditions.append(letter.tradition);
        }
    }
    return traditions;
}

QList<Letter> filterPickerLetters(const QList<Letter> &letters, const QString &query, const QStringList &traditions)
{
    const QString needle = query.toLower();
    QList<Letter> kept;
    for (const Letter &letter : letters) {
        // A letter must pass this test and the text test below. Traditions compare exactly, while
        // the query ignores case.
        if (!traditions.isEmpty() && !traditions.contains(letter.tradition)) {
            continue;
        }
        if (!needle.isEmpty() && !letter.title.toLower().contains(needle) && !letter.author.toLower().contains(needle)) {
            continue;
        }
        kept.append(letter);
    }
    return kept;
}

QStringList toggledTradition(QStringList traditions, const QString &tradition)
{
    // The list is a copy, so the caller's own stays as it was and the result has to be stored.
    if (traditions.contains(tradition)) {
        traditions.removeAll(tradition);
    } else {
        traditions.append(tradition);
    }
    return traditions;
}

QString letterSectionLabel(const LetterSection &section, int index)
{
    // A missing label and a blank one both end up empty here, so one test covers them: index 0
    // then reads "Section 1".
    const QString label = section.label ? section.label->trimmed() : QString();
    return label.isEmpty() ? QStringLiteral("Section ") + QString::number(index + 1) : label;
}

QString letterSectionSnippet(const LetterSection &section)
{
    if (section.paragraphs.isEmpty()) {
        return {};
    }
    const QString first = section.paragraphs.first().trimmed();
    if (first.size() <= kLetterSnippetLength) {
        return first;
    }
    QString cut = first.left(kLetterSnippetLength);
    // The cut can fall just after a word, which would leave a blank before the ellipsis. If the
    // 90th character is a space, 89 remain and "…" follows.
    while (!cut.isEmpty() && cut.back().isSpace()) {
        cut.chop(1);
    }
    return cut + QStringLiteral("…");
}

QString letterSectionPreviewText(const QStringList &paragraphs)
{
    QStringList kept;
    for (const QString &paragraph : paragraphs) {
        // Trimming serves the test only; a kept paragraph retains its own leading and trailing
        // blanks.
        if (!paragraph.trimmed().isEmpty()) {
            kept.append(paragraph);
        }
    }
    return kept.join(QStringLiteral("\n\n"));
}
