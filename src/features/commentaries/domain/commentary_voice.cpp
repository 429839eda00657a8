/*
 * Gathers commentary entries into voices, one per author and category, and derives the labels and
 * the copied text from them. groupCommentaryVoices() builds the voices in order of first
 * appearance and keeps the entries of each in input order. works() supplies the distinct titles
 * that both sourceLabel() and the copy text use, while reference() gives the verse span.
 */
#include "features/commentaries/domain/commentary_voice.h"

#include "features/commentaries/domain/commentary_text.h"

#include <QHash>

#include <algorithm>

namespace {

std::optional<QString> firstNonEmpty(const std::optional<QString> &current, const std::optional<QString> &next)
{
    if (current && !current->isEmpty()) {
        return current;
    }
    // When neither holds text the current value stays, so an empty string never replaces a missing
    // value.
    return next && !next->isEmpty() ? next : current;
}

QString trimmedOrEmpty(const std::optional<QString> &text)
{
    return text ? text->trimmed() : QString();
}

} // namespace

QStringList CommentaryVoice::works() const
{
    QStringList titles;
    for (const CommentaryEntry &entry : entries) {
        const QString work = trimmedOrEmpty(entry.work);
        // Titles are compared after trimming, so two that differ only in outer spaces count once.
        if (!work.isEmpty() && !titles.contains(work)) {
            titles.append(work);
        }
    }
    return titles;
}

std::optional<QString> CommentaryVoice::sourceLabel() const
{
    const QStringList titles = works();
    if (titles.isEmpty()) {
        return std::nullopt;
    }
    if (titles.size() == 1) {
        return titles.first();
    }
    return QStringLiteral("%1 sources").arg(titles.size());
}

QString CommentaryVoice::reference() const
{
    if (entries.isEmpty()) {
        return {};
    }
    const CommentaryEntry &first = entries.first();
    // Verses may come in any order: 5, 3 and 9 give 3–9. Book and chapter are taken from the first
    // entry, so the span makes sense only for entries of one chapter.
    int low = first.verse;
    int high = first.verse;
    for (const CommentaryEntry &entry : entries) {
        low = std::min(low, entry.verse);
        high = std::max(high, entry.verse);
    }
    const QString span = low == high ? QString::number(low) : QStringLiteral("%1\u2013%2").arg(low).arg(high);
    return QStringLiteral("%1 %2:%3").arg(first.book).arg(first.chapter).arg(span);
}

QList<CommentaryVoice> groupCommentaryVoices(const QList<CommentaryEntry> &entries)
{
    QList<CommentaryVoice> voices;
    QHash<QString, qsizetype> byKey;
    for (const CommentaryEntry &entry : entries) {
        // The category is part of the key, so an author with entries in two categories gets two
        // voices.
        const QString key = entry.author + QLatin1Char('|') + QString::number(int(entry.category));
        auto found = byKey.constFind(key);
        if (found == byKey.constEnd()) {
            CommentaryVoice voice;
            voice.author = entry.author;
            voice.category = entry.category;
            voice.portrait = entry.portrait;
            // Stores the index the voice is about to take, so it must run before the append. An
            // index stays valid when the list reallocates, where a pointer would not.
            found = byKey.insert(key, voices.size());
            voices.append(voice);
        }
        CommentaryVoice &voice = voices[*found];
        // Each field comes from the first entry that has text for it, so these three may stem from
        // different entries.
        voice.period = firstNonEmpty(voice.period, entry.period);
        voice.source = firstNonEmpty(voice.source, entry.source);
        voice.sourceUrl = firstNonEmpty(voice.sourceUrl, entry.sourceUrl);
        voice.entries.append(entry);
    }
    return voices;
}

QString commentaryVoiceCopyText(const CommentaryVoice &voice)
{
    QString out;
    const bool several = voice.entries.size() > 1;
    for (qsizetype i = 0; i < voice.entries.size(); ++i) {
        const CommentaryEntry &entry = voice.entries[i];
        // Every entry already ends with a line break, so this second one leaves a blank line
        // between entries.
        if (i > 0) {
            out += QLatin1Char('\n');
        }
        // Titles head the entries only when there are several; a single entry's title appears in
        // the attribution alone. A non-empty trimmed title also proves the optional is set before
        // it is dereferenced.
        if (several && !trimmedOrEmpty(entry.work).isEmpty()) {
            out += sanitizeCommentaryText(*entry.work).trimmed() + QLatin1Char('\n');
        }
        out += sanitizeCommentaryText(entry.text).trimmed() + QLatin1Char('\n');
    }
    out += QLatin1Char('\n');

    QString attribution = QStringLiteral("\u2014 ") + voice.author;
    const QString period = trimmedOrEmpty(voice.period);
    if (!period.isEmpty()) {
        attribution += QStringLiteral(" (%1)").arg(period);
    }
    QStringList works;
    for (const QString &work : voice.works()) {
        works.append(sanitizeCommentaryText(work));
    }
    // Falls back to the category's label when no entry names a work. Two works give the form "—
    // Author (period), Work A; Work B (Book 3:1–4)".
    attribution += QStringLiteral(", ") + (works.isEmpty() ? commentaryCategoryToLabel(voice.category) : works.join(QStringLiteral("; ")));
    attribution += QStringLiteral(" (%1)").arg(voice.reference());
    out += attribution;

    const QString source = trimmedOrEmpty(voice.source);
    if (!source.isEmpty()) {
        out += QLatin1Char('\n') + source;
    }
    if (voice.sourceUrl && !voice.sourceUrl->isEmpty()) {
        out += QLatin1Char('\n') + *voice.sourceUrl;
    }
    return out;
}
