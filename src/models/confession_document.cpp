/*
 * Answers questions about a document held as chapters of sections: searching text, matching proofs
 * to verses, pairing lines with roles, finding headings and writing JSON. Lookups by id scan
 * chapters and sections in reading order and stop at the first match, as there is no index.
 * Searching goes through a cache carried by each section, which checks its inputs before reuse and
 * rebuilds when they differ. JSON is built by nesting, from document to chapter to section to
 * proof.
 */
#include "models/confession_document.h"

#include <QStringList>

#include <algorithm>

namespace {

// Letters are case-sensitive, so 'R' is read as said, not as a rubric.
ConfessionLineRole confessionRoleOfLetter(QChar letter)
{
    switch (letter.unicode()) {
    case 'r':
        return ConfessionLineRole::rubric;
    case 'n':
        return ConfessionLineRole::note;
    case 'h':
        return ConfessionLineRole::heading;
    default:
        return ConfessionLineRole::said;
    }
}

Json confessionIntOrNull(const std::optional<int> &value)
{
    return value ? Json(*value) : Json(nullptr);
}

} // namespace

// The lowered text together with the exact fields it was made from. Once stored it is const and
// shared, so a reader still holding one keeps it alive while another thread puts a newer one in
// its place.
struct ConfessionSearchText::Entry
{
    QString label;
    QString title;
    QString text;
    QStringList citations;
    QString lowered;

    bool cameFrom(const ConfessionSection &section) const
    {
        // The citation counts are compared here so that the loop below can index both lists
        // without running past the shorter one.
        if (label != section.label || title != section.title || text != section.text || citations.size() != section.proofTexts.size()) {
            return false;
        }
        for (qsizetype i = 0; i < citations.size(); ++i) {
            if (citations.at(i) != section.proofTexts.at(i).citation) {
                return false;
            }
        }
        return true;
    }
};

// An atomic cannot be copied, so the pointer is loaded from one object and placed in the other;
// both then share one entry until either stores its own.
ConfessionSearchText::ConfessionSearchText(const ConfessionSearchText &other) noexcept
    : m_entry(other.m_entry.load())
{ }

ConfessionSearchText &ConfessionSearchText::operator=(const ConfessionSearchText &other) noexcept
{
    m_entry.store(other.m_entry.load());
    return *this;
}

// Two threads that find nothing usable may each build an entry. The later store wins, and both
// still return the right text because each uses the one it built.
QString ConfessionSearchText::of(const ConfessionSection &section) const
{
    // The pointer is loaded once into a local, so the check and the returned text come from the
    // same entry even if another thread stores a new one in between.
    if (const std::shared_ptr<const Entry> kept = m_entry.load(); kept && kept->cameFrom(section)) {
        return kept->lowered;
    }
    auto entry = std::make_shared<Entry>();
    entry->label = section.label;
    entry->title = section.title;
    entry->text = section.text;
    entry->citations.reserve(section.proofTexts.size());
    for (const ConfessionProofText &proof : section.proofTexts) {
        entry->citations.append(proof.citation);
    }
    const QString space(QLatin1Char(' '));
    // Lower-cased as one string, not piece by piece, so the result is the joined text's own.
    entry->lowered = (entry->label + space + entry->title + space + entry->text + space + entry->citations.join(space)).toLower();
    // Copied out before the store, because the move leaves `entry` null.
    QString lowered = entry->lowered;
    m_entry.store(std::move(entry));
    return lowered;
}

// Chapters 3 to 5 without a verse match 4:10, since any verse in the span counts. Chapter 3 with
// verseStart 16 and no verseEnd matches 3:16 alone.
bool ConfessionProofText::matchesVerse(const QString &otherBookId, int chapter, int verse) const
{
    if (bookId != otherBookId) {
        return false;
    }
    if (chapter < chapterStart || chapter > chapterEnd.value_or(chapterStart)) {
        return false;
    }
    if (!verseStart) {
        return true;
    }
    if (chapter != chapterStart) {
        return false;
    }
    return *verseStart <= verse && verse <= verseEnd.value_or(*verseStart);
}

Json ConfessionProofText::toJson() const
{
    return Json{{"book", ss(book)}, {"bookId", ss(bookId)}, {"chapterStart", chapterStart}, {"chapterEnd", confessionIntOrNull(chapterEnd)},
        {"verseStart", confessionIntOrNull(verseStart)}, {"verseEnd", confessionIntOrNull(verseEnd)}, {"citation", ss(citation)}};
}

bool ConfessionSection::hasModernText() const
{
    return modernText && !modernText->trimmed().isEmpty();
}

QString ConfessionSection::bodyText(bool modern) const
{
    return modern && hasModernText() ? *modernText : text;
}

// The needle is sought as one unbroken piece, not word by word. Since the fields are joined by
// single spaces, a query may run from the end of the label into the title.
bool ConfessionSection::matchesQuery(const QString &query) const
{
    const QString needle = query.trimmed().toLower();
    if (needle.isEmpty()) {
        return true;
    }
    return searchText.of(*this).contains(needle);
}

// Only the citation text decides, so a later proof with the same citation is dropped even if its
// chapter or verse numbers differ.
QList<ConfessionProofText> ConfessionSection::uniqueProofTexts() const
{
    QList<ConfessionProofText> unique;
    QStringList seen;
    for (const ConfessionProofText &proof : proofTexts) {
        if (!seen.contains(proof.citation)) {
            seen.append(proof.citation);
            unique.append(proof);
        }
    }
    return unique;
}

QList<ConfessionLine> ConfessionSection::lines(bool modern) const
{
    if (lineRoles.isEmpty()) {
        return {};
    }
    // Trimming first keeps blank lines at either end from counting, while blank lines inside still
    // need a letter. A body of "A", an empty line and "B" gives three pieces and needs three
    // letters, such as "rtt".
    const QStringList pieces = bodyText(modern).trimmed().split(QLatin1Char('\n'));
    // The same letters serve both wordings, so a modern text broken into a different number of
    // lines yields no roles even where the original does.
    if (pieces.size() != lineRoles.size()) {
        return {};
    }
    QList<ConfessionLine> result;
    result.reserve(pieces.size());
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        result.append({confessionRoleOfLetter(lineRoles.at(i)), pieces.at(i)});
    }
    return result;
}

// Every content field is written; searchText is left out because it can be rebuilt from them.
Json ConfessionSection::toJson() const
{
    Json noteIds = Json::array();
    for (int id : proofNoteIds) {
        noteIds.push_back(id);
    }
    Json proofs = Json::array();
    for (const ConfessionProofText &proof : proofTexts) {
        proofs.push_back(proof.toJson());
    }
    return Json{{"id", ss(id)}, {"label", ss(label)}, {"title", ss(title)}, {"chapter", chapter}, {"section", section}, {"text", ss(text)},
        {"modernText", jsonOrNull(modernText)}, {"lineRoles", ss(lineRoles)}, {"proofNoteIds", std::move(noteIds)},
        {"proofTexts", std::move(proofs)}};
}

Json ConfessionChapter::toJson() const
{
    Json list = Json::array();
    for (const ConfessionSection &section : sections) {
        list.push_back(section.toJson());
    }
    return Json{{"number", number}, {"label", ss(label)}, {"roman", ss(roman)}, {"title", ss(title)}, {"sections", std::move(list)}};
}

ConfessionMeta ConfessionMeta::copyWith(const Changes &changes) const
{
    // Starting from a full copy carries over modernSource, which none of the lines below touch.
    ConfessionMeta next = *this;
    next.abbreviation = changes.abbreviation.value_or(abbreviation);
    next.description = changes.description.value_or(description);
    next.id = changes.id.value_or(id);
    next.kind = changes.kind.value_or(kind);
    // The period is itself optional, so an absent change means "keep" and cannot clear it. The
    // same holds for the tradition below.
    if (changes.period) {
        next.period = changes.period;
    }
    next.source = changes.source.value_or(source);
    next.sourceUrl = changes.sourceUrl.value_or(sourceUrl);
    next.title = changes.title.value_or(title);
    if (changes.tradition) {
        next.tradition = changes.tradition;
    }
    next.version = changes.version.value_or(version);
    return next;
}

Json ConfessionMeta::toJson() const
{
    return Json{{"id", ss(id)}, {"title", ss(title)}, {"abbreviation", ss(abbreviation)}, {"kind", ss(kind)},
        {"tradition", jsonOrNull(tradition)}, {"period", jsonOrNull(period)}, {"description", ss(description)}, {"source", ss(source)},
        {"sourceUrl", ss(sourceUrl)}, {"modernSource", ss(modernSource)}, {"version", version}};
}

// The comparison is exact, so an unknown kind, an empty one or "Liturgy" with a capital counts as
// quizzable.
bool isQuizzableConfessionKind(const QString &kind)
{
    return kind != QLatin1String("liturgy");
}

ConfessionDocument ConfessionDocument::copyWith(ConfessionMeta otherMeta) const
{
    return ConfessionDocument{std::move(otherMeta), chapters};
}

QList<ConfessionSection> ConfessionDocument::sections() const
{
    // The sizes are summed first so that the list reserves its room once instead of growing
    // chapter by chapter.
    qsizetype count = 0;
    for (const ConfessionChapter &chapter : chapters) {
        count += chapter.sections.size();
    }
    QList<ConfessionSection> all;
    all.reserve(count);
    for (const ConfessionChapter &chapter : chapters) {
        all.append(chapter.sections);
    }
    return all;
}

// The result is a copy, so changing it leaves the document as it was.
std::optional<ConfessionSection> ConfessionDocument::sectionById(const QString &id) const
{
    for (const ConfessionChapter &chapter : chapters) {
        for (const ConfessionSection &section : chapter.sections) {
            if (section.id == id) {
                return section;
            }
        }
    }
    return std::nullopt;
}

std::optional<ConfessionChapter> ConfessionDocument::chapterOf(const ConfessionSection &section) const
{
    for (const ConfessionChapter &chapter : chapters) {
        // Only ids are compared, so a section whose text was edited after it was taken from the
        // document still finds its chapter.
        const bool holds = std::any_of(chapter.sections.cbegin(), chapter.sections.cend(),
            [&section](const ConfessionSection &candidate) { return candidate.id == section.id; });
        if (holds) {
            return chapter;
        }
    }
    return std::nullopt;
}

QString ConfessionDocument::headingFor(const ConfessionSection &section) const
{
    // The section's own title is tried first, which spares the chapter search when it is not
    // blank.
    if (const QString own = section.title.trimmed(); !own.isEmpty()) {
        return own;
    }
    const std::optional<ConfessionChapter> chapter = chapterOf(section);
    if (!chapter) {
        return QString();
    }
    const QString title = chapter->title.trimmed();
    // With a blank chapter title and the label " Chapter 3 ", the heading is "Chapter 3"; if both
    // are blank it is empty.
    return title.isEmpty() ? chapter->label.trimmed() : title;
}

// Stops at the first section that has modern wording; a document without sections gives false.
bool ConfessionDocument::hasModernText() const
{
    return std::any_of(chapters.cbegin(), chapters.cend(), [](const ConfessionChapter &chapter) {
        return std::any_of(
            chapter.sections.cbegin(), chapter.sections.cend(), [](const ConfessionSection &section) { return section.hasModernText(); });
    });
}

Json ConfessionDocument::toJson() const
{
    Json list = Json::array();
    for (const ConfessionChapter &chapter : chapters) {
        list.push_back(chapter.toJson());
    }
    return Json{{"meta", meta.toJson()}, {"chapters", std::move(list)}};
}
