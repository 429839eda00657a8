/*
 * Gathers a verse's flat list of commentary entries into voices, one for each pair of author and
 * category, and derives from a voice what is shown or copied. Work titles carry the translation
 * variant as a prefix; the same prefix test drives the variant filter and the reduction of titles
 * to their base, on which the source label rests. The copied text joins the cleaned passages, the
 * attribution with its verse reference, and the source link. A link to the configured commentary
 * site is rebuilt to point at the voice's first verse.
 */
#include "services/commentary/commentary_voice.h"

#include "config/build_config.h"
#include "services/commentary/commentary_text.h"
#include "utils/count_label.h"
#include "utils/text_edges.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

// The marker of a modern translation; its length is what commentaryWorkBase drops.
const QString &modernWorkMarker()
{
    static const QString marker = QStringLiteral("Modern (AI translation)");
    return marker;
}

QString trimmedOrEmpty(const std::optional<QString> &text)
{
    // Absent and blank text both come out empty, so callers need a single isEmpty test.
    return text ? text->trimmed() : QString();
}

// The voice keeps the first value that is not blank, trimmed.
void takeFirstNonBlank(std::optional<QString> &kept, const std::optional<QString> &offered)
{
    if (kept) {
        return;
    }
    const QString value = trimmedOrEmpty(offered);
    if (!value.isEmpty()) {
        kept = value;
    }
}

// Decided by the start of the title alone, case-sensitively and after any leading space. A title
// with neither prefix has no variant, which is different from being an original.
std::optional<CommentaryTranslationVariant> workVariant(const std::optional<QString> &work)
{
    if (!work) {
        return std::nullopt;
    }
    const QString text = withoutLeadingSpace(*work);
    if (text.startsWith(modernWorkMarker())) {
        return CommentaryTranslationVariant::modern;
    }
    if (text.startsWith(QLatin1String("Original"))) {
        return CommentaryTranslationVariant::original;
    }
    return std::nullopt;
}

bool isWorkSeparator(QChar c)
{
    return c.isSpace() || c == QLatin1Char('-') || c == QChar(0x2013) || c == QChar(0x2014) || c == QLatin1Char(':')
        || c == QLatin1Char(',');
}

// Cleaned as everything a commentary shows or copies is, then trimmed.
QString cleanedCommentaryText(const QString &text)
{
    return sanitizeCommentaryText(text).trimmed();
}

// The books the site of historical commentaries names, spelled as the commentary indexes
// key them.
const QSet<QString> &commentarySiteBooks()
{
    // Built on first use and shared afterwards. The comparison is exact, so a book under another
    // spelling or letter case is not found.
    static const QSet<QString> books = [] {
        QSet<QString> names;
        for (const char *name : {"Genesis", "Exodus", "Leviticus", "Numbers", "Deuteronomy", "Joshua", "Judges", "Ruth", "1 Samuel",
                 "2 Samuel", "1 Kings", "2 Kings", "1 Chronicles", "2 Chronicles", "Ezra", "Nehemiah", "Esther", "Job", "Psalms",
                 "Proverbs", "Ecclesiastes", "Song of Songs", "Isaiah", "Jeremiah", "Lamentations", "Ezekiel", "Daniel", "Hosea", "Joel",
                 "Amos", "Obadiah", "Jonah", "Micah", "Nahum", "Habakkuk", "Zephaniah", "Haggai", "Zechariah", "Malachi", "Matthew", "Mark",
                 "Luke", "John", "Acts", "Romans", "1 Corinthians", "2 Corinthians", "Galatians", "Ephesians", "Philippians", "Colossians",
                 "1 Thessalonians", "2 Thessalonians", "1 Timothy", "2 Timothy", "Titus", "Philemon", "Hebrews", "James", "1 Peter",
                 "2 Peter", "1 John", "2 John", "3 John", "Jude", "Revelation"}) {
            names.insert(QString::fromLatin1(name));
        }
        return names;
    }();
    return books;
}

QString withoutWww(const QString &host)
{
    return host.startsWith(QLatin1String("www.")) ? host.mid(4) : host;
}

} // namespace

// Distinct trimmed titles in the order in which they first appear among the entries.
QStringList CommentaryVoice::works() const
{
    QStringList titles;
    for (const CommentaryEntry &entry : entries) {
        const QString work = trimmedOrEmpty(entry.work);
        if (!work.isEmpty() && !titles.contains(work)) {
            titles.append(work);
        }
    }
    return titles;
}

// Titles that differ only in their variant collapse into one: "Modern (AI translation) - Homilies"
// and "Original (Homilies)" both give "Homilies". A title with nothing left after the reduction is
// skipped.
QStringList CommentaryVoice::baseWorks() const
{
    QStringList bases;
    for (const QString &work : works()) {
        const QString base = commentaryWorkBase(work);
        if (!base.isEmpty() && !bases.contains(base)) {
            bases.append(base);
        }
    }
    return bases;
}

std::optional<QString> CommentaryVoice::sourceLabel() const
{
    // Counts base works, so a modern and an original version of one work show that work's title
    // and not a count of two.
    const QStringList bases = baseWorks();
    if (bases.isEmpty()) {
        return std::nullopt;
    }
    if (bases.size() == 1) {
        return bases.first();
    }
    return countLabel(bases.size(), QStringLiteral("source"));
}

// True only when both variants are present among the entries; a voice with just one of them offers
// nothing to switch between.
bool CommentaryVoice::hasTranslationVariants() const
{
    bool modern = false;
    bool original = false;
    for (const CommentaryEntry &entry : entries) {
        modern = modern || isModernTranslationWork(entry.work);
        original = original || isOriginalLanguageWork(entry.work);
    }
    return modern && original;
}

QList<CommentaryEntry> CommentaryVoice::entriesFor(CommentaryTranslationVariant variant) const
{
    QList<CommentaryEntry> chosen;
    for (const CommentaryEntry &entry : entries) {
        const std::optional<CommentaryTranslationVariant> own = workVariant(entry.work);
        // An entry without a variant belongs to both choices, so switching the variant does not
        // hide it.
        if (!own || *own == variant) {
            chosen.append(entry);
        }
    }
    return chosen;
}

bool CommentaryVoice::spansVerses() const
{
    // With no entries the predicate is never called, so first() is not reached on an empty list.
    return std::any_of(
        entries.begin(), entries.end(), [this](const CommentaryEntry &entry) { return entry.verse != entries.first().verse; });
}

QString CommentaryVoice::reference() const
{
    if (entries.isEmpty()) {
        return {};
    }
    // Book and chapter come from the first entry alone, which assumes that a voice stays within
    // one chapter.
    const CommentaryEntry &first = entries.first();
    int low = first.verse;
    int high = first.verse;
    for (const CommentaryEntry &entry : entries) {
        low = std::min(low, entry.verse);
        high = std::max(high, entry.verse);
    }
    // The lowest and highest verse are used whatever the entry order: verses 5, 3 and 5 give
    // "3–5". Verses missing in between are not marked.
    const QString span = low == high ? QString::number(low) : QStringLiteral("%1\u2013%2").arg(low).arg(high);
    return first.book + QLatin1Char(' ') + QString::number(first.chapter) + QLatin1Char(':') + span;
}

QList<CommentaryVoice> groupCommentaryVoices(const QList<CommentaryEntry> &entries)
{
    QList<CommentaryVoice> voices;
    // The category's number ends the key after the last "|", so no author can make two
    // groups share one.
    QHash<QString, qsizetype> byKey;
    for (const CommentaryEntry &entry : entries) {
        const QString key = entry.author + QLatin1Char('|') + QString::number(int(entry.category));
        auto found = byKey.constFind(key);
        if (found == byKey.constEnd()) {
            CommentaryVoice voice;
            voice.author = entry.author;
            voice.category = entry.category;
            voice.portrait = entry.portrait;
            // The map stores a position, not a pointer, because appending to the list can move the
            // voices already in it. The size before the append is the index the new voice is about
            // to take.
            found = byKey.insert(key, voices.size());
            voices.append(voice);
        }
        // Taken after the append for the same reason: a reference obtained earlier could be left
        // dangling.
        CommentaryVoice &voice = voices[*found];
        // These three may be filled by any entry of the group, while the portrait is taken from
        // the entry that opened it.
        takeFirstNonBlank(voice.period, entry.period);
        takeFirstNonBlank(voice.source, entry.source);
        takeFirstNonBlank(voice.sourceUrl, entry.sourceUrl);
        voice.entries.append(entry);
    }
    return voices;
}

bool isModernTranslationWork(const std::optional<QString> &work)
{
    return workVariant(work) == CommentaryTranslationVariant::modern;
}

bool isOriginalLanguageWork(const std::optional<QString> &work)
{
    return workVariant(work) == CommentaryTranslationVariant::original;
}

// Reduces a title to the work it names: "Modern (AI translation): On Prayer" gives "On Prayer",
// "Original (On Prayer)" gives the same, and a title without a variant is only trimmed.
QString commentaryWorkBase(const QString &work)
{
    const QString trimmed = work.trimmed();
    if (isModernTranslationWork(trimmed)) {
        QString rest = trimmed.mid(modernWorkMarker().size());
        qsizetype start = 0;
        // The length test comes first, so a title that is the bare marker, or has only separators
        // after it, ends as empty text.
        while (start < rest.size() && isWorkSeparator(rest.at(start))) {
            ++start;
        }
        return rest.mid(start).trimmed();
    }
    if (isOriginalLanguageWork(trimmed)) {
        const qsizetype open = trimmed.indexOf(QLatin1Char('('));
        // An original without a closing parenthesis at the end names no base work, so the result
        // is empty and not the word "Original".
        if (open < 0 || !trimmed.endsWith(QLatin1Char(')'))) {
            return {};
        }
        // The length leaves out both parentheses: "Original (Ab)" has 13 characters with "(" at 9,
        // which gives 13 - 1 - 10 = 2. Starting from the first "(" keeps inner ones, so "Original
        // (A (B))" gives "A (B)".
        return trimmed.mid(open + 1, trimmed.size() - 1 - (open + 1)).trimmed();
    }
    return trimmed;
}

QString commentaryVoiceCopyText(const CommentaryVoice &voice)
{
    return commentaryVoiceCopyText(voice, BuildConfig::commentarySiteHost());
}

QString commentaryVoiceCopyText(const CommentaryVoice &voice, const QString &siteHost)
{
    QString out;
    const bool several = voice.entries.size() > 1;
    for (qsizetype i = 0; i < voice.entries.size(); ++i) {
        const CommentaryEntry &entry = voice.entries[i];
        // Each passage already ends with a line feed, so this extra one leaves an empty line
        // between two passages.
        if (i > 0) {
            out += QLatin1Char('\n');
        }
        // A single passage goes without a heading, since the attribution below names its work
        // anyway. The test for blank text also guarantees that the optional holds a value before
        // it is dereferenced.
        if (several && !trimmedOrEmpty(entry.work).isEmpty()) {
            out += cleanedCommentaryText(*entry.work) + QLatin1Char('\n');
        }
        out += cleanedCommentaryText(entry.text) + QLatin1Char('\n');
    }
    out += QLatin1Char('\n');

    out += QStringLiteral("\u2014 ") + voice.author;
    const QString period = trimmedOrEmpty(voice.period);
    if (!period.isEmpty()) {
        out += QStringLiteral(" (%1)").arg(period);
    }
    QStringList works;
    for (const QString &work : voice.works()) {
        works.append(cleanedCommentaryText(work));
    }
    // The attribution reads like "— Author (period), Title; Title (John 3:16)". Without any title
    // the category's label takes that place, so the comma is always followed by text.
    out += QStringLiteral(", ") + (works.isEmpty() ? commentaryCategoryToLabel(voice.category) : works.join(QStringLiteral("; ")));
    out += QStringLiteral(" (%1)").arg(voice.reference());

    const QString source = trimmedOrEmpty(voice.source);
    if (!source.isEmpty()) {
        out += QLatin1Char('\n') + source;
    }
    if (const std::optional<QUrl> link = commentarySourceUri(voice, siteHost)) {
        out += QLatin1Char('\n') + link->toString();
    }
    return out;
}

std::optional<QUrl> parseCommentarySourceUrl(const std::optional<QString> &text)
{
    const QString trimmed = trimmedOrEmpty(text);
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    const QUrl url(trimmed, QUrl::StrictMode);
    // Strict parsing still accepts relative text such as "page/1", so a scheme and a host are
    // required separately.
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty()) {
        return std::nullopt;
    }
    return url;
}

std::optional<QUrl> commentarySourceUri(const CommentaryVoice &voice)
{
    return commentarySourceUri(voice, BuildConfig::commentarySiteHost());
}

// Other sites' addresses are returned as stored; only an address on the given site is replaced by
// one for the voice's first verse.
std::optional<QUrl> commentarySourceUri(const CommentaryVoice &voice, const QString &siteHost)
{
    const std::optional<QUrl> parsed = parseCommentarySourceUrl(voice.sourceUrl);
    if (!parsed) {
        return std::nullopt;
    }
    const QString site = siteHost.trimmed().toLower();
    if (site.isEmpty() || voice.entries.isEmpty() || withoutWww(parsed->host().toLower()) != site) {
        return parsed;
    }
    const CommentaryEntry &first = voice.entries.first();
    const std::optional<QString> slug = commentarySiteSlug(first.book);
    // A book the site does not name, or a chapter or verse of zero or less, cannot form a verse
    // path, so the stored address is kept.
    if (!slug || first.chapter <= 0 || first.verse <= 0) {
        return parsed;
    }
    // Built from nothing, so the stored path, query and fragment are dropped. John 3:16 gives the
    // path "/john/3/16".
    QUrl link;
    link.setScheme(QStringLiteral("https"));
    link.setHost(site);
    link.setPath(QStringLiteral("/%1/%2/%3").arg(*slug).arg(first.chapter).arg(first.verse));
    return link;
}

std::optional<QString> commentarySiteSlug(const QString &bookName)
{
    const QString name = bookName.trimmed();
    // Has to come before the general rule: this book is in the set as well and would otherwise
    // become "songofsongs".
    if (name == QLatin1String("Song of Songs")) {
        return QStringLiteral("songofsolomon");
    }
    if (!commentarySiteBooks().contains(name)) {
        return std::nullopt;
    }
    // Lower case without spaces: "1 Samuel" becomes "1samuel".
    return name.toLower().remove(QLatin1Char(' '));
}

std::optional<Qt::LayoutDirection> commentaryTextDirection(const QString &text)
{
    int rightToLeft = 0;
    int leftToRight = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // These blocks cover Hebrew, Arabic and Syriac, vowel points included, so each point in
        // pointed text counts as well.
        if ((u >= 0x0590 && u <= 0x06FF) || (u >= 0x0700 && u <= 0x074F)) {
            ++rightToLeft;
        } else if ((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= 0x00C0 && u <= 0x024F) || (u >= 0x0370 && u <= 0x03FF)) {
            ++leftToRight;
        }
    }
    // Right-to-left needs a strict majority: five Hebrew letters against two Latin ones qualify,
    // three against three do not. Digits, spaces and punctuation count for neither side. Otherwise
    // no direction is given, and left-to-right is never stated outright.
    if (rightToLeft > 0 && leftToRight < rightToLeft) {
        return Qt::RightToLeft;
    }
    return std::nullopt;
}
