/*
 * Builds the wording that stands for a document and its sections: unit names, search hints, short
 * labels and contents anchors. buildConfessionAnchors walks a section list and takes each label
 * from confessionAnchorLabel, which joins confessionShortLabel to the first non-empty title among
 * the section's own, its chapter's and an incipit of its body. The static list and pattern are
 * built on first use and then only read, so results depend on the arguments alone.
 */
#include "features/confessions/domain/confession_reader_helpers.h"

#include <QRegularExpression>

namespace {

// Compared with the trimmed abbreviation exactly and case-sensitively; an abbreviation not listed
// here takes the prefix-stripping path of confessionShortLabel.
const QStringList &capitalisedAbbreviations()
{
    static const QStringList abbreviations{QStringLiteral("WCF"), QStringLiteral("WSC"), QStringLiteral("WLC"), QStringLiteral("Scots")};
    return abbreviations;
}

constexpr qsizetype kIncipitLimit = 52;
constexpr qsizetype kIncipitLastBlankAfter = 34;

} // namespace

QString confessionEntryLabel(const ConfessionDocument &document)
{
    return document.meta.kind == QLatin1String("catechism") ? QStringLiteral("questions") : QStringLiteral("sections");
}

QString confessionSearchHint(const ConfessionDocument &document)
{
    if (document.meta.kind == QLatin1String("catechism"))
        return QStringLiteral("Search %1 by question, answer, or number").arg(document.meta.abbreviation);
    return QStringLiteral("Search %1 by section, text, or proof").arg(document.meta.abbreviation);
}

std::optional<QString> confessionSpellingNote(const ConfessionDocument &document)
{
    if (document.meta.id == QLatin1String("scots-confession"))
        return QStringLiteral("Original 1560 Middle Scots spelling — preserved, not modernized.");
    return std::nullopt;
}

QString confessionShortLabel(const ConfessionDocument &document, const ConfessionSection &section)
{
    const QString label = section.label.trimmed();
    const QString abbreviation = document.meta.abbreviation.trimmed();
    if (capitalisedAbbreviations().contains(abbreviation))
        return label.toUpper();
    const QString prefix = abbreviation + QLatin1Char(' ');
    if (!abbreviation.isEmpty() && label.startsWith(prefix))
        return label.mid(prefix.size()).trimmed();
    return label;
}

QString _chapterTitleFor(const ConfessionDocument &document, const ConfessionSection &section)
{
    if (document.chapters.isEmpty())
        return {};
    for (const ConfessionChapter &chapter : document.chapters) {
        if (chapter.number == section.chapter)
            return chapter.title;
    }
    // A chapter number that matches nothing borrows the first chapter's title; the empty check
    // above is what allows first() here.
    return document.chapters.first().title;
}

QString _sectionIncipit(const QString &text)
{
    static const QRegularExpression whitespace(QStringLiteral("\\s+"));
    const QString flat = text.trimmed().replace(whitespace, QStringLiteral(" "));
    if (flat.size() <= kIncipitLimit)
        return flat;
    // With the last blank of these 52 characters at index 47, the head is cut to 47 characters.
    // With it at index 20, all 52 stay and a word may be split, which keeps the incipit from
    // becoming too short.
    QString head = flat.left(kIncipitLimit);
    const qsizetype blank = head.lastIndexOf(QLatin1Char(' '));
    if (blank > kIncipitLastBlankAfter)
        head.truncate(blank);
    return head.trimmed() + QStringLiteral("…");
}

QString confessionAnchorLabel(const ConfessionDocument &document, const ConfessionSection &section, bool modern, bool showChapterTitle)
{
    const QString shortLabel = confessionShortLabel(document, section);
    const QString chapterTitle = showChapterTitle ? _chapterTitleFor(document, section) : QString();
    QString title = section.title;
    // The chapter title is empty when the caller turned it off, so an untitled section that does
    // not open a chapter falls through to its incipit.
    if (title.isEmpty())
        title = !chapterTitle.isEmpty() ? chapterTitle : _sectionIncipit(section.bodyText(modern));
    if (!title.isEmpty())
        return shortLabel.isEmpty() ? title : shortLabel + QStringLiteral(" · ") + title;
    return shortLabel.isEmpty() ? section.label : shortLabel;
}

QList<ConfessionAnchor> buildConfessionAnchors(const ConfessionDocument &document, const QList<ConfessionSection> &sections, bool modern)
{
    QList<ConfessionAnchor> anchors;
    anchors.reserve(sections.size());
    // Starts without a value, so the first section opens a chapter whatever its number. Chapters
    // 1, 1, 2, 1 open as true, false, true, true: a chapter met again after another counts as
    // opening anew.
    std::optional<int> previousChapter;
    for (const ConfessionSection &section : sections) {
        const bool opensChapter = !previousChapter || *previousChapter != section.chapter;
        previousChapter = section.chapter;
        anchors.append(ConfessionAnchor{
            section.id, confessionAnchorLabel(document, section, modern, opensChapter), opensChapter && section.title.isEmpty(), true});
    }
    return anchors;
}

QList<ConfessionSection> confessionSectionsFromIds(const ConfessionDocument &document, const QStringList &ids)
{
    QList<ConfessionSection> found;
    // Ids are not deduplicated, so a repeated id yields its section again.
    for (const QString &id : ids) {
        if (auto section = document.sectionById(id))
            found.append(*section);
    }
    return found;
}
