/*
 * Cuts a loaded document into numbered study paths. A document with a fixed outline is cut by
 * section position; any other is cut by its non-empty chapters, whole or in small units. Both ways
 * build their paths through one helper, which also derives the range label from the first and last
 * section. Indexes come from the number of paths already built, so skipped units and chapters
 * leave no gaps. Since progress is keyed by set id and index, changing an outline or a unit size
 * makes stored progress point at other questions.
 */
#include "features/paths/domain/study_path.h"

#include "l10n/paths_strings.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// A chapter cut into units of this many questions, when the document has few chapters.
constexpr int kStudyPathUnitSize = 4;
// From this many non-empty chapters on, every chapter is one path.
constexpr int kStudyPathChapterPathsFrom = 12;

struct StudyPathOutlineRow
{
    int from;
    int to;
    const char *title;
};

// Rows must stay in ascending order of `to`, because each unit starts where the one before it
// ended. A title changed here must also change in the Spanish table, or Spanish plans show it in
// English.
const StudyPathOutlineRow kShorterCatechismOutline[] = {
    {1, 3, "Man\u2019s Chief End"},
    {4, 6, "What God Is"},
    {7, 12, "The Decrees and Creation"},
    {13, 19, "The Fall"},
    {20, 28, "Christ the Redeemer"},
    {29, 38, "Applied by the Spirit"},
    {39, 44, "The Moral Law"},
    {45, 62, "Duty Towards God"},
    {63, 81, "Duty Towards Neighbour"},
    {82, 87, "Faith and Repentance"},
    {88, 97, "The Word and Sacraments"},
    {98, 107, "Prayer"},
};

const StudyPathOutlineRow kLargerCatechismOutline[] = {
    {1, 5, "Man\u2019s Chief End and Scripture"},
    {6, 11, "What God Is"},
    {12, 20, "The Decrees, Creation and Providence"},
    {21, 29, "The Fall"},
    {30, 35, "The Covenant of Grace"},
    {36, 56, "Christ the Mediator"},
    {57, 90, "The Benefits of Redemption"},
    {91, 101, "The Moral Law"},
    {102, 121, "Duty Towards God"},
    {122, 152, "Duty Towards Neighbour"},
    {153, 177, "The Word and Sacraments"},
    {178, 196, "Prayer"},
};

// English unit title -> Spanish, the union of both outlines.
const char *const kStudyPathSpanishTitles[][2] = {
    {"Man\u2019s Chief End", "El fin principal del hombre"},
    {"What God Is", "Qu\u00E9 es Dios"},
    {"The Decrees and Creation", "Los decretos y la creaci\u00F3n"},
    {"The Fall", "La ca\u00EDda"},
    {"Christ the Redeemer", "Cristo el Redentor"},
    {"Applied by the Spirit", "Aplicada por el Esp\u00EDritu"},
    {"The Moral Law", "La ley moral"},
    {"Duty Towards God", "Deberes para con Dios"},
    {"Duty Towards Neighbour", "Deberes para con el pr\u00F3jimo"},
    {"Faith and Repentance", "Fe y arrepentimiento"},
    {"The Word and Sacraments", "La Palabra y los sacramentos"},
    {"Prayer", "La oraci\u00F3n"},
    {"Man\u2019s Chief End and Scripture", "El fin principal del hombre y la Escritura"},
    {"The Decrees, Creation and Providence", "Los decretos, la creaci\u00F3n y la providencia"},
    {"The Covenant of Grace", "El pacto de gracia"},
    {"Christ the Mediator", "Cristo el Mediador"},
    {"The Benefits of Redemption", "Los beneficios de la redenci\u00F3n"},
};

// The row count is deduced from the array, so a table can grow without a separate length. Titles
// are decoded as UTF-8 because some hold a typographic apostrophe.
template<std::size_t N>
QList<StudyPathOutlineUnit> studyPathOutlineOf(const StudyPathOutlineRow (&rows)[N])
{
    QList<StudyPathOutlineUnit> units;
    units.reserve(qsizetype(N));
    for (const StudyPathOutlineRow &row : rows) {
        units.append({row.from, row.to, QString::fromUtf8(row.title)});
    }
    return units;
}

StudyPath makeStudyPath(
    const ConfessionDocument &document, int index, QString title, QList<ConfessionSection> sections, StudyLanguage language)
{
    StudyPath path;
    path.setId = document.meta.id;
    path.index = index;
    path.title = std::move(title);
    // The label must be made before the next line moves `sections` away.
    path.rangeLabel = StudyPathPlan::_rangeLabel(sections, language);
    path.sections = std::move(sections);
    return path;
}

// The first non-empty of the two texts, trimmed.
QString studyPathFirstOf(const QString &preferred, const QString &fallback)
{
    const QString trimmed = preferred.trimmed();
    return trimmed.isEmpty() ? fallback.trimmed() : trimmed;
}

QString studyPathJoinedRange(const QString &prefix, const QString &first, const QString &last)
{
    // Equal ends collapse to one, so a path of a single question reads "5" after the prefix, not
    // "5–5".
    if (first == last) {
        return prefix + first;
    }
    return prefix + first + QChar(0x2013) + last;
}

} // namespace

std::optional<QList<StudyPathOutlineUnit>> pathOutlineFor(const QString &documentId)
{
    if (documentId == QLatin1String("westminster-shorter-catechism")) {
        // Built on the first request for this document and reused afterwards.
        static const QList<StudyPathOutlineUnit> shorter = studyPathOutlineOf(kShorterCatechismOutline);
        return shorter;
    }
    if (documentId == QLatin1String("westminster-larger-catechism")) {
        static const QList<StudyPathOutlineUnit> larger = studyPathOutlineOf(kLargerCatechismOutline);
        return larger;
    }
    return std::nullopt;
}

std::optional<QString> spanishPathOutlineTitle(const QString &englishTitle)
{
    for (const auto &row : kStudyPathSpanishTitles) {
        // The match is exact, down to the typographic apostrophe in "Man’s"; a title with a
        // straight one is not found.
        if (englishTitle == QString::fromUtf8(row[0])) {
            return QString::fromUtf8(row[1]);
        }
    }
    return std::nullopt;
}

QList<StudyPath> buildPaths(const ConfessionDocument &document, StudyLanguage language)
{
    if (const std::optional<QList<StudyPathOutlineUnit>> outline = pathOutlineFor(document.meta.id)) {
        return StudyPathPlan::_fromOutline(document, *outline, language);
    }

    // Holds pointers into `document`, which stay valid because it is neither changed nor released
    // during the call. Only chapters with sections count towards the threshold below.
    QList<const ConfessionChapter *> chapters;
    for (const ConfessionChapter &chapter : document.chapters) {
        if (!chapter.sections.isEmpty()) {
            chapters.append(&chapter);
        }
    }

    QList<StudyPath> paths;
    if (chapters.size() >= kStudyPathChapterPathsFrom) {
        for (const ConfessionChapter *chapter : chapters) {
            // With many chapters the title names the path and the label is the fallback; the
            // branch for few chapters prefers them the other way round.
            paths.append(makeStudyPath(
                document, int(paths.size()) + 1, studyPathFirstOf(chapter->title, chapter->label), chapter->sections, language));
        }
        return paths;
    }

    for (const ConfessionChapter *chapter : chapters) {
        const QString title = studyPathFirstOf(chapter->label, chapter->title);
        const qsizetype count = chapter->sections.size();
        // Only a chapter that needs more than one unit numbers its units.
        const bool numbered = count > kStudyPathUnitSize;
        int unit = 0;
        // A chapter of 9 sections gives units of 4, 4 and 1, titled with " · 1", " · 2" and " ·
        // 3"; one of 4 gives a single unit with the plain title. `mid` stops at the chapter's end,
        // so the last unit may be short.
        for (qsizetype start = 0; start < count; start += kStudyPathUnitSize) {
            ++unit;
            const QString unitTitle = numbered ? title + QStringLiteral(" \u00B7 ") + QString::number(unit) : title;
            paths.append(
                makeStudyPath(document, int(paths.size()) + 1, unitTitle, chapter->sections.mid(start, kStudyPathUnitSize), language));
        }
    }
    return paths;
}

namespace StudyPathPlan {

QList<StudyPath> _fromOutline(const ConfessionDocument &document, const QList<StudyPathOutlineUnit> &outline, StudyLanguage language)
{
    const QList<ConfessionSection> sections = document.sections();
    const qsizetype n = sections.size();
    const bool spanish = PathsStrings::forLanguage(language).isSpanish();

    QList<StudyPath> paths;
    qsizetype start = 0;
    for (qsizetype i = 0; i < outline.size(); ++i) {
        const StudyPathOutlineUnit &unit = outline[i];
        // `to` is used as a count of sections from the start of the document, not compared with
        // the question numbers in their labels. The last unit ignores its own `to` and runs to the
        // end.
        const qsizetype wanted = i == outline.size() - 1 ? n : qsizetype(unit.to);
        // With 10 sections and units ending at 3, 6 and 12, the third is cut to 10 and takes 4
        // sections; the units after it come out empty and are skipped. `start` never exceeds `n`,
        // as `std::clamp` requires, because it only ever takes a clamped `end`.
        const qsizetype end = std::clamp(wanted, start, n);
        if (end <= start) {
            continue;
        }
        QString title = unit.title;
        if (spanish) {
            title = spanishPathOutlineTitle(unit.title).value_or(unit.title);
        }
        paths.append(makeStudyPath(document, int(paths.size()) + 1, title, sections.mid(start, end - start), language));
        start = end;
    }
    return paths;
}

QString _rangeLabel(const QList<ConfessionSection> &sections, StudyLanguage language)
{
    if (sections.isEmpty()) {
        return {};
    }
    const std::optional<int> first = _questionNumber(sections.first());
    const std::optional<int> last = _questionNumber(sections.last());
    // Both ends need a number; if either lacks one, both fall back to their short labels, so the
    // two styles never mix in one range.
    if (first && last) {
        return studyPathJoinedRange(PathsStrings::forLanguage(language).rangeLabelPrefix, QString::number(*first), QString::number(*last));
    }
    return studyPathJoinedRange(QString(), _shortLabel(sections.first()), _shortLabel(sections.last()));
}

std::optional<int> _questionNumber(const ConfessionSection &section)
{
    // The pattern is not anchored, so a code before the letter does no harm: "ABC Q. 12" gives 12.
    static const QRegularExpression pattern(QStringLiteral("[QP]\\.\\s*(\\d+)"));
    const QRegularExpressionMatch match = pattern.match(section.label);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    bool ok = false;
    const int number = match.captured(1).toInt(&ok);
    // Digits too many for a number are no question number.
    return ok ? std::optional<int>(number) : std::nullopt;
}

QString _shortLabel(const ConfessionSection &section)
{
    // "ABC 1.2" becomes "1.2". The blank is part of the match, so a label that is nothing but a
    // code is kept.
    static const QRegularExpression code(QStringLiteral("^[A-Z0-9]{2,6}\\s+"));
    QString label = section.label;
    const QRegularExpressionMatch match = code.match(label);
    if (match.hasMatch()) {
        label.remove(0, match.capturedLength());
    }
    return label.trimmed();
}

} // namespace StudyPathPlan
