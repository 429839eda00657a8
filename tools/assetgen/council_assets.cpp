/*
 * Reads the inputs for the council documents (the table of files, the canons in JSON, the folders'
 * TOML) and builds confession documents from their pages and line editions. The readers check what
 * later steps rely on: distinct files, canons counted from 1 without a gap, names that contain a
 * city. Identities, kind, title, author and id of a document are derived from its table row and
 * its council, with edition statements taking precedence for authors that the headings don't give.
 * The document builders then turn blocks or lines into chapters, and numbering chapters and
 * sections by position comes last, once the order is settled.
 */
#include "council_assets.h"

#include "generator_failure.h"

#include <QRegularExpression>
#include <QSet>
#include <QUrl>

#include <algorithm>

namespace {

// The header line of the table has to be these names in this order. The cells are put into the row
// by position, so a change here needs the same change in readDocumentTable. The last column must
// be present but isn't carried into the row.
const QStringList kCouncilDocumentColumns = {QStringLiteral("council"), QStringLiteral("file"), QStringLiteral("file_title"),
    QStringLiteral("edition_heading"), QStringLiteral("series"), QStringLiteral("edition_page"), QStringLiteral("bytes")};

// Each run of characters other than a-z and 0-9 becomes one hyphen, and hyphens at the ends are
// cut off: "The Imperial Edict." gives "the-imperial-edict". The text is put in lower case first,
// as capitals would otherwise be replaced too.
QString councilSlugOf(const QString &text)
{
    static const QRegularExpression others(QStringLiteral("[^a-z0-9]+"));
    QString slug = text.toLower().replace(others, QStringLiteral("-"));
    while (slug.startsWith(QLatin1Char('-'))) {
        slug.remove(0, 1);
    }
    while (slug.endsWith(QLatin1Char('-'))) {
        slug.chop(1);
    }
    return slug;
}

// A heading without its footnote-free source note in brackets and its closing stop.
QString councilHeadingTitle(QString heading)
{
    // Removes a bracket at the end only if it opens with one of these source words, so that
    // "(Continued)" survives for councilTitleKey to deal with. It goes before the stops are cut
    // because the stop of the title proper stands in front of it.
    static const QRegularExpression sourceNote(QStringLiteral("\\s*\\((Found|Critical|L\\. and C)[^)]*\\)\\s*$"));
    heading.remove(sourceNote);
    heading = heading.trimmed();
    while (heading.endsWith(QLatin1Char('.')) || heading.endsWith(QLatin1Char(',')) || heading.endsWith(QLatin1Char(':'))) {
        heading.chop(1);
        heading = heading.trimmed();
    }
    return heading;
}

// Years 1 to 100 are the 1st century, hence the step back by one: 325 gives 324 / 100 + 1 = 4, and
// 400 still gives 4. Numbers ending in 11, 12 and 13 keep "th".
QString councilCentury(int year)
{
    const int century = (year - 1) / 100 + 1;
    const int lastTwo = century % 100;
    QString suffix = QStringLiteral("th");
    if (lastTwo < 11 || lastTwo > 13) {
        switch (century % 10) {
        case 1:
            suffix = QStringLiteral("st");
            break;
        case 2:
            suffix = QStringLiteral("nd");
            break;
        case 3:
            suffix = QStringLiteral("rd");
            break;
        default:
            break;
        }
    }
    return QString::number(century) + suffix + QStringLiteral(" century");
}

// The confession library's word for a document of a kind.
QString councilLibraryKind(const QString &kind)
{
    return kind == QLatin1String("canons") ? QStringLiteral("canon") : kind;
}

bool councilIsEpitomeLine(const QString &text)
{
    // At most 40 characters may follow the two words. "Ancient Epitome of Canon VI." is such a
    // line; a paragraph that merely begins with the words and runs on is text.
    static const QRegularExpression epitome(QStringLiteral("^Ancient Epitome\\b.{0,40}$"), QRegularExpression::CaseInsensitiveOption);
    return epitome.match(text).hasMatch();
}

// A commentator's name heading his note: "Hefele.", "Van Espen.", "Nicholas Hydruntinus.".
bool councilIsNameLine(const QString &text)
{
    // The words must begin with a capital or be one of the four particles, and the line must close
    // with a stop. Together with the limits of 40 characters and four words this keeps out
    // ordinary short sentences such as "This is true.", whose later words begin in lower case.
    static const QRegularExpression name(QStringLiteral("^[A-Z][A-Za-z'\u2019-]*\\.?(?: (?:[A-Z][A-Za-z'\u2019-]*\\.?|of|the|de|van))*\\.$"));
    return text.size() <= 40 && text.count(QLatin1Char(' ')) < 4 && name.match(text).hasMatch();
}

// A title's letters and digits in lower case, without a "(Continued)": titles that differ
// only in their stops are one title.
QString councilTitleKey(const QString &title)
{
    // "Session I" and "Session I. (Continued)" both give "sessioni". Lower case comes before the
    // last removal, which would otherwise drop the capitals as well.
    static const QRegularExpression continued(QStringLiteral("\\(Continued\\.?\\)"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression others(QStringLiteral("[^a-z0-9]"));
    return QString(title).remove(continued).toLower().remove(others);
}

bool councilIsNoteHeading(const QString &heading)
{
    // The word boundary takes "Note", "Notes" and "Notes on the Canon" but not "Noted".
    static const QRegularExpression note(QStringLiteral("^Notes?\\b"));
    return note.match(heading).hasMatch();
}

// Fills in the library's record for a document. The series decides which edition is credited, in
// the description as well as in the source, and a line edition is described differently from a
// page.
ConfessionMeta councilDocumentMeta(const CouncilDocumentInput &input)
{
    ConfessionMeta meta;
    meta.id = input.id;
    meta.title = input.title;
    meta.abbreviation = input.council.shortName;
    meta.kind = councilLibraryKind(input.kind);
    meta.tradition = QStringLiteral("Ecumenical");
    meta.period = councilCentury(input.council.year);
    const bool ante = input.row.series.startsWith(QLatin1String("ANF"));
    const QString edition = ante ? QStringLiteral("the Ante-Nicene Fathers, vol. 7") : QString::fromLatin1(CouncilAssets::kEditionCredit);
    meta.description = input.row.isLineEdition()
        ? QStringLiteral("The texts of the %1 (%2) in the English of %3, one sentence a line, without the editor's notes.")
              .arg(input.council.name)
              .arg(input.council.year)
              .arg(edition)
        : QStringLiteral("Of the %1 (%2), from %3.").arg(input.council.name).arg(input.council.year).arg(edition);
    meta.source = ante ? QStringLiteral("Ante-Nicene Fathers, vol. 7") : QString::fromLatin1(CouncilAssets::kEditionCredit);
    meta.sourceUrl = input.sourceUrl;
    return meta;
}

// The label repeats the numeral. pageDocument passes 0 for chapters whose place isn't known yet;
// councilRenumbered gives those their number, numeral and label later.
ConfessionChapter councilChapter(int number, const QString &title)
{
    ConfessionChapter chapter;
    chapter.number = number;
    chapter.roman = CouncilPages::romanNumeral(number);
    chapter.label = chapter.roman;
    chapter.title = title;
    return chapter;
}

// Number and id follow from the sections the chapter already has: the third section of chapter 2
// is "2.3". The chapter's number should be set before, or councilRenumbered run afterwards.
void councilAddSection(ConfessionChapter &chapter, const QString &title, const QString &text)
{
    ConfessionSection section;
    section.chapter = chapter.number;
    section.section = int(chapter.sections.size()) + 1;
    section.id = QStringLiteral("%1.%2").arg(chapter.number).arg(section.section);
    section.title = title;
    section.text = text;
    chapter.sections.append(section);
}

// Numbers the chapters and their sections again after chapters were put in between.
QList<ConfessionChapter> councilRenumbered(QList<ConfessionChapter> chapters)
{
    // Section ids contain the chapter's number, so they have to be made again along with it.
    // Titles are left alone: "Canon IV" keeps its numeral even if an introduction makes it the
    // fifth chapter, and canonChapters reads the number from there.
    for (qsizetype i = 0; i < chapters.size(); ++i) {
        ConfessionChapter &chapter = chapters[i];
        chapter.number = int(i) + 1;
        chapter.roman = CouncilPages::romanNumeral(chapter.number);
        chapter.label = chapter.roman;
        for (qsizetype s = 0; s < chapter.sections.size(); ++s) {
            ConfessionSection &section = chapter.sections[s];
            section.chapter = chapter.number;
            section.section = int(s) + 1;
            section.id = QStringLiteral("%1.%2").arg(section.chapter).arg(section.section);
        }
    }
    return chapters;
}

} // namespace

// Stops the run at the first row that breaks a rule, naming the line. Rows come back in the order
// of the table, with the number of their line for later messages.
QList<CouncilDocumentRow> CouncilAssets::readDocumentTable(const QString &path, const QByteArray &tsv)
{
    static const QSet<QString> councils = {QStringLiteral("nicaea-325"), QStringLiteral("constantinople-381"),
        QStringLiteral("ephesus-431"), QStringLiteral("chalcedon-451"), QStringLiteral("constantinople-553"),
        QStringLiteral("constantinople-681"), QStringLiteral("nicaea-787")};
    const QStringList lines = QString::fromUtf8(tsv).split(QLatin1Char('\n'));
    // Compared as a whole, so a column that is renamed, moved or added stops the run before a cell
    // can be read as something else.
    if (lines.isEmpty() || lines.first().split(QLatin1Char('\t')) != kCouncilDocumentColumns) {
        failGeneration(path + QStringLiteral(": line 1: the header is not ") + kCouncilDocumentColumns.join(QLatin1Char(' ')));
    }
    QList<CouncilDocumentRow> rows;
    QSet<QString> files;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // Also passes over the empty piece after the line break at the end of the table.
        if (lines[i].isEmpty()) {
            continue;
        }
        const QString where = QStringLiteral("%1: line %2: ").arg(path).arg(i + 1);
        const QStringList cells = lines[i].split(QLatin1Char('\t'));
        if (cells.size() != kCouncilDocumentColumns.size()) {
            failGeneration(where + QStringLiteral("%1 columns where %2 belong").arg(cells.size()).arg(kCouncilDocumentColumns.size()));
        }
        // The braces fill the row's members in order, so the cells must stand in the order of the
        // struct. Index i counts from 0, hence the one added for the line.
        CouncilDocumentRow row{cells[0], cells[1], cells[2], cells[3], cells[4], cells[5], int(i) + 1};
        if (!councils.contains(row.council)) {
            failGeneration(where + QStringLiteral("unknown council \"%1\"").arg(row.council));
        }
        // A file may stand in the table once. documentBy and documentTitle tell rows apart by
        // their file, so a second row with the same one would be taken for the first.
        if (row.file.isEmpty() || row.fileTitle.isEmpty() || files.contains(row.file)) {
            failGeneration(where + QStringLiteral("no file, no file title or a file listed twice (\"%1\")").arg(row.file));
        }
        // Line editions may leave the heading and page empty: documentTitle, documentBy and
        // documentId don't look at the heading for them.
        if (!row.isLineEdition() && (row.editionHeading.isEmpty() || row.editionPage.isEmpty())) {
            failGeneration(where + QStringLiteral("a page without its heading or edition page"));
        }
        files.insert(row.file);
        rows.append(row);
    }
    return rows;
}

// Reads the canons by council and checks that they run from 1 without a gap. pageDocument relies
// on that order when it adds canons a page lacks. A format error from the JSON helpers is turned
// into a failure that names the file.
QList<CouncilCanonList> CouncilAssets::readCanons(const QString &path, const QByteArray &json)
{
    QList<CouncilCanonList> lists;
    try {
        const Json root = parseJsonObject(json);
        for (const Json &entry : JsonRead::requiredList(root, "councils")) {
            JsonRead::requireObject(entry, "council");
            CouncilCanonList list{JsonRead::requiredString(entry, "id"), JsonRead::requiredString(entry, "name"),
                int(JsonRead::requiredInt(entry, "year")), {}};
            const qint64 count = JsonRead::requiredInt(entry, "canon_count");
            for (const Json &item : JsonRead::requiredList(entry, "canons")) {
                JsonRead::requireObject(item, "canon");
                CouncilCanonRecord canon;
                canon.number = int(JsonRead::requiredInt(item, "number"));
                canon.text = JsonRead::requiredStringList(item, "text");
                canon.textFile = JsonRead::requiredString(item, "text_file");
                canon.epitome = JsonRead::optionalString(item, "epitome");
                canon.epitomeFile = JsonRead::stringOr(item, "epitome_file", QString());
                // The list's size plus one is the number due next. This catches a gap, a repeated
                // number and a wrong order with one test.
                if (canon.number != list.canons.size() + 1) {
                    failGeneration(QStringLiteral("%1: %2: canon %3 out of sequence, where canon %4 belongs")
                                       .arg(path, list.council)
                                       .arg(canon.number)
                                       .arg(list.canons.size() + 1));
                }
                // Joined and trimmed, so a list of empty or blank paragraphs counts as no text
                // too.
                if (canon.text.isEmpty() || canon.text.join(QString()).trimmed().isEmpty()) {
                    failGeneration(QStringLiteral("%1: %2: canon %3 has no text").arg(path, list.council).arg(canon.number));
                }
                list.canons.append(canon);
            }
            // The sequence check can't notice canons missing at the end, since 1 to 18 is a good
            // sequence even if there should be 20; the stated count does.
            if (count != list.canons.size()) {
                failGeneration(QStringLiteral("%1: %2: \"canon_count\" %3 but %4 canons")
                                   .arg(path, list.council)
                                   .arg(count)
                                   .arg(list.canons.size()));
            }
            lists.append(list);
        }
    } catch (const FormatError &error) {
        failGeneration(QStringLiteral("%1: %2").arg(path, error.message()));
    }
    return lists;
}

// Takes two values out of the TOML by pattern, without parsing the rest. Each must have a line to
// itself, the year as plain digits and the address in single quotes; otherwise the run stops.
CouncilFolderMeta CouncilAssets::readFolderMeta(const QString &path, const QByteArray &toml)
{
    static const QRegularExpression year(QStringLiteral("^default_year\\s*=\\s*(\\d+)\\s*$"), QRegularExpression::MultilineOption);
    static const QRegularExpression wiki(QStringLiteral("^wiki\\s*=\\s*'([^']+)'\\s*$"), QRegularExpression::MultilineOption);
    const QString text = QString::fromUtf8(toml);
    const QRegularExpressionMatch yearMatch = year.match(text);
    const QRegularExpressionMatch wikiMatch = wiki.match(text);
    if (!yearMatch.hasMatch() || !wikiMatch.hasMatch()) {
        failGeneration(path + QStringLiteral(": no default_year or no wiki address"));
    }
    // The last part of the address is cut off before it is decoded, so that an encoded slash in
    // the name can't be mistaken for a separator. Underscores then become spaces:
    // "Second_Council_of_Nicaea" gives "Second Council of Nicaea".
    const QString page = QUrl::fromPercentEncoding(wikiMatch.captured(1).section(QLatin1Char('/'), -1).toUtf8());
    CouncilFolderMeta meta{yearMatch.captured(1).toInt(), QString(page).replace(QLatin1Char('_'), QLatin1Char(' ')).trimmed()};
    // identities takes the city from what follows " of ", so a name without it is refused here.
    if (meta.name.isEmpty() || !meta.name.contains(QLatin1String(" of "))) {
        failGeneration(path + QStringLiteral(": the wiki address names no council (\"%1\")").arg(wikiMatch.captured(1)));
    }
    return meta;
}

// Works out how a council is called and numbered. The ordinal and its numeral are the place in
// this list by year and change with the councils given; the slug and the short name depend on the
// council's own name.
QList<CouncilIdentity> CouncilAssets::identities(const QList<QPair<QString, CouncilFolderMeta>> &councils)
{
    QList<CouncilIdentity> list;
    for (const auto &[id, meta] : councils) {
        CouncilIdentity identity;
        identity.id = id;
        identity.name = meta.name;
        identity.year = meta.year;
        // The text after the last " of ", so "Second Council of Nicaea" gives "Nicaea".
        identity.city = meta.name.section(QStringLiteral(" of "), -1).trimmed();
        list.append(identity);
    }
    // Has to come before the ordinals are given out. Councils of the same year keep the order in
    // which they were passed in.
    std::stable_sort(list.begin(), list.end(), [](const CouncilIdentity &a, const CouncilIdentity &b) { return a.year < b.year; });
    // The name counts the meetings at one place ("Second Council of Nicaea"), so that a
    // council's ids stay the same whichever others the set holds.
    static const QStringList counts = {QStringLiteral("First"), QStringLiteral("Second"), QStringLiteral("Third"), QStringLiteral("Fourth")};
    for (qsizetype i = 0; i < list.size(); ++i) {
        CouncilIdentity &identity = list[i];
        identity.ordinal = int(i) + 1;
        identity.numeral = CouncilPages::romanNumeral(identity.ordinal);
        identity.slug = councilSlugOf(identity.city);
        identity.shortName = identity.city;
        // The position in the list of number words gives the numeral: "Second" is at 1, so the
        // city Nicaea gets the slug "nicaea-ii" and the short name "Nicaea II". A name that
        // doesn't begin with one of these words keeps the plain city.
        if (const qsizetype count = counts.indexOf(identity.name.section(QLatin1Char(' '), 0, 0)); count >= 0) {
            const QString numeral = CouncilPages::romanNumeral(int(count) + 1);
            identity.slug += QLatin1Char('-') + numeral.toLower();
            identity.shortName += QLatin1Char(' ') + numeral;
        }
    }
    return list;
}

// Facts about the councils, each with the page that states it and the words it rests on. The
// council an entry speaks of need not be the one whose page is quoted: the convener of 325 is
// quoted from a session of 553. Not every council has an entry for each field, so a reader of the
// list must be ready to find none.
const QList<CouncilEditionStatement> &CouncilAssets::editionStatements()
{
    // Where the pages say it: Npnf2-14-128 is the Definition of Faith of 681, which names
    // the five councils before it with their numbers and those they met against;
    // Npnf2-14-111 the first session of 553, the Emperor's letter of the councils his
    // predecessors called; the others are each council's own opening words.
    static const QString nicaeaCanons = QStringLiteral("hcf/Council of Nicaea of 325/The Canons.html"); // Npnf2-14-13
    static const QString session553 = QStringLiteral("hcf/Council of Constantinople of 553/Extracts from the Acts. Session 1.html");
    static const QString definition681 = QStringLiteral("hcf/Council of Constantinople of 681/The Definition of Faith.html");
    // In order: the council, the field, its values, the page quoted, the quotations, and for "by"
    // entries the document whose author is given. That last file is what documentBy compares, so a
    // "by" entry without it would match no row. Values are spelled as the page has them but may be
    // put together from it: "Theodore of Pharan" stands for "Theodore sometime bishop of Pharan".
    // The list is built at the first call and lives until the program ends, which makes returning
    // a reference possible.
    static const QList<CouncilEditionStatement> statements = {
        {QStringLiteral("nicaea-325"), QStringLiteral("convener"), {QStringLiteral("Constantine")}, session553,
            {QStringLiteral("For this cause Constantine assembled 318 Fathers at Nice")}},
        {QStringLiteral("nicaea-325"), QStringLiteral("bishops"), {QStringLiteral("318")}, nicaeaCanons,
            {QStringLiteral("The Canons of the 318 Holy Fathers Assembled in the City of Nice")}},
        {QStringLiteral("nicaea-325"), QStringLiteral("condemned"), {QStringLiteral("Arius")}, definition681,
            {QStringLiteral("the 318 holy Fathers who assembled in Nice against the raging Arius")}},
        // Npnf2-14-60: the canons' own opening.
        {QStringLiteral("constantinople-381"), QStringLiteral("convener"), {QStringLiteral("the Emperor Theodosius")},
            QStringLiteral("hcf/Council of Constantinople of 381/Canons of the One Hundred and Fifty Fathers.html"),
            {QStringLiteral("on the summons of the most religious Emperor Theodosius")}},
        {QStringLiteral("constantinople-381"), QStringLiteral("bishops"), {QStringLiteral("150")}, definition681,
            {QStringLiteral("the next in Constantinople of the 150 God-inspired men")}},
        {QStringLiteral("constantinople-381"), QStringLiteral("condemned"), {QStringLiteral("Macedonius"), QStringLiteral("Apollinaris")},
            definition681, {QStringLiteral("against Macedonius the adversary of the Spirit, and the impious Apollinaris")}},
        {QStringLiteral("ephesus-431"), QStringLiteral("convener"), {QStringLiteral("Theodosius the younger")}, session553,
            {QStringLiteral("Theodosius the younger, the Synod of Ephesus")}},
        {QStringLiteral("ephesus-431"), QStringLiteral("bishops"), {QStringLiteral("200")}, definition681,
            {QStringLiteral("the first in Ephesus of 200 venerable men convened against Nestorius")}},
        {QStringLiteral("ephesus-431"), QStringLiteral("condemned"), {QStringLiteral("Nestorius")}, definition681,
            {QStringLiteral("200 venerable men convened against Nestorius the Judaizer")}},
        // Npnf2-14-100: the definition's own opening.
        {QStringLiteral("chalcedon-451"), QStringLiteral("convener"), {QStringLiteral("the Emperors Marcian and Valentinan")},
            QStringLiteral("hcf/Council of Chalcedon of 451/The Definition of Faith of the Council of Chalcedon.html"),
            {QStringLiteral("the command of our most religious and Christian Emperors, Marcian and Valentinan, Augusti")}},
        {QStringLiteral("chalcedon-451"), QStringLiteral("bishops"), {QStringLiteral("630")}, definition681,
            {QStringLiteral("that in Chalcedon of 630 God-inspired Fathers")}},
        {QStringLiteral("chalcedon-451"), QStringLiteral("condemned"), {QStringLiteral("Eutyches"), QStringLiteral("Dioscorus")},
            definition681, {QStringLiteral("630 God-inspired Fathers against Eutyches and Dioscorus hated of God")}},
        {QStringLiteral("constantinople-553"), QStringLiteral("convener"), {QStringLiteral("the Emperor Justinian")}, session553,
            {QStringLiteral("The Emperor Flavius Justinian")}},
        {QStringLiteral("constantinople-553"), QStringLiteral("condemned"),
            {QStringLiteral("Theodore of Mopsuestia"), QStringLiteral("Origen"), QStringLiteral("Didymus"), QStringLiteral("Evagrius")},
            definition681, {QStringLiteral("against Theodore of Mopsuestia, Origen, Didymus, and Evagrius")}},
        // Npnf2-14-130: the council's letter to Agatho.
        {QStringLiteral("constantinople-681"), QStringLiteral("convener"), {QStringLiteral("the Emperor Constantine")},
            QStringLiteral("hcf/Council of Constantinople of 681/Letter of the Council to St. Agatho.html"),
            {QStringLiteral("the pious sanction of the most pious and faithful Constantine, the great Emperor, has been gathered together")}},
        // Npnf2-14-126: the sentence of the thirteenth session.
        {QStringLiteral("constantinople-681"), QStringLiteral("condemned"),
            {QStringLiteral("Sergius"), QStringLiteral("Cyrus of Alexandria"), QStringLiteral("Pyrrhus"), QStringLiteral("Paul"),
                QStringLiteral("Peter"), QStringLiteral("Theodore of Pharan"), QStringLiteral("Honorius")},
            QStringLiteral("hcf/Council of Constantinople of 681/The Sentence Against the Monothelites. Session 13.html"),
            {QStringLiteral("that of Sergius some time bishop of this God-preserved royal city"),
                QStringLiteral("also that of Cyrus of Alexandria, of Pyrrhus, Paul, and Peter"),
                QStringLiteral("that of Theodore sometime bishop of Pharan"), QStringLiteral("all of whom we define are to be subjected to anathema"),
                QStringLiteral("anathematized Honorius who was some time Pope of Old Rome")}},
        // Npnf2-14-165: the decree's own opening.
        {QStringLiteral("nicaea-787"), QStringLiteral("convener"), {QStringLiteral("the Emperors Constantine and Irene")},
            QStringLiteral("hcf/Council of Nicaea of 787/The Decree of the Holy, Great, Ecumenical Synod, the Second of Nice.html"),
            {QStringLiteral("the will of the pious and Christ-loving Emperors, Constantine and Irene, his mother")}},
        // Authors the headings do not name. Npnf2-14-28, Npnf2-14-132, Npnf2-14-156.
        {QStringLiteral("nicaea-325"), QStringLiteral("by"), {QStringLiteral("the Emperor")},
            QStringLiteral("hcf/Council of Nicaea of 325/On the Keeping of Easter.html"),
            {QStringLiteral("From the Letter of the Emperor to all those not present at the Council")},
            QStringLiteral("hcf/Council of Nicaea of 325/On the Keeping of Easter.html")},
        {QStringLiteral("constantinople-681"), QStringLiteral("by"), {QStringLiteral("the Emperor Constantine")},
            QStringLiteral("hcf/Council of Constantinople of 681/The Imperial Edict.html"),
            {QStringLiteral("the most pious Emperor, the peaceful and Christ-loving Constantine"),
                QStringLiteral("it is an Edict of the Emperor and not anything proceeding from the council")},
            QStringLiteral("hcf/Council of Constantinople of 681/The Imperial Edict.html")},
        {QStringLiteral("nicaea-787"), QStringLiteral("by"), {QStringLiteral("Constantine and Irene")},
            QStringLiteral("hcf/Council of Nicaea of 787/The Imperial Sacra. Read at the First Session.html"),
            {QStringLiteral("Constantine and Irene-Sovereigns of the Romans")},
            QStringLiteral("hcf/Council of Nicaea of 787/The Imperial Sacra. Read at the First Session.html")},
    };
    return statements;
}

// Decides by words in the file title, and the first test that fits wins, so the order carries
// meaning. The two titles tested first would otherwise end up elsewhere: the decree of 787
// contains "Decree" and would be a sentence, and the title on Easter has none of the words and
// would be a treatise.
QString CouncilAssets::documentKind(const CouncilDocumentRow &row)
{
    if (row.isLineEdition()) {
        // The line editions are staged for their canons; they hold the creed and letters too.
        return QStringLiteral("canons");
    }
    const QString title = row.fileTitle;
    // Looks for the word anywhere in the title and minds capitals, so "Anathem" finds both
    // "Anathema" and "Anathematisms".
    const auto has = [&title](const char *word) { return title.contains(QLatin1String(word)); };
    // The definition of 787 is headed as a decree; the Emperor's letter on Easter by its subject.
    if (title.startsWith(QLatin1String("The Decree of the Holy, Great, Ecumenical Synod"))) {
        return QStringLiteral("definition");
    }
    if (title == QLatin1String("On the Keeping of Easter")) {
        return QStringLiteral("letter");
    }
    if (has("Edict") || has("Sacra")) {
        return QStringLiteral("edict");
    }
    // Stands before the canons and definitions, so a letter about canons or a creed is filed as a
    // letter.
    if (has("Letter") || has("Epistle") || has("Synodical") || has("Synodal") || has("Tome") || has("Prosphoneticus")) {
        return QStringLiteral("letter");
    }
    if (has("Canon")) {
        return QStringLiteral("canons");
    }
    if (has("Sentence") || has("Condemnation") || has("Decree")) {
        return QStringLiteral("sentence");
    }
    if (has("Creed") || has("Definition") || has("Capitula") || has("Anathem") || has("Ratification") || has("Addenda")) {
        return QStringLiteral("definition");
    }
    // What has none of the words ends here, such as "Extracts from the Acts. Session 1".
    return QStringLiteral("treatise");
}

// Prefers the heading of the edition and falls back on the file title where the heading is empty,
// says nothing or is shared with another page of the council.
QString CouncilAssets::documentTitle(const CouncilDocumentRow &row, const QList<CouncilDocumentRow> &councilRows, const QString &lineEditionTitle)
{
    if (row.isLineEdition()) {
        return (lineEditionTitle.isEmpty() ? row.fileTitle : lineEditionTitle) + QStringLiteral(" (line edition)");
    }
    const QString title = councilHeadingTitle(row.editionHeading);
    if (title == QLatin1String("Introductory Note") || title.isEmpty()) {
        return row.fileTitle;
    }
    // Pages that continue one heading ("Session I.", "Session I. (Continued).") are told
    // apart by their file titles, which number the parts.
    const QString key = councilTitleKey(title);
    // The row itself is skipped by its file, so the list may include it. The comparison works both
    // ways: of two pages headed "Session I." and "Session I. (Continued).", both get their file
    // titles, not just the second. Line editions don't take part, as their titles are made in
    // another way.
    for (const CouncilDocumentRow &other : councilRows) {
        if (other.file != row.file && !other.isLineEdition() && councilTitleKey(councilHeadingTitle(other.editionHeading)) == key) {
            return row.fileTitle;
        }
    }
    return title;
}

// Asks three sources in turn: an edition statement for this very file, the council for a line
// edition, and then the heading's wording. If the heading names nobody, the council counts as
// author.
QString CouncilAssets::documentBy(const CouncilDocumentRow &row, const CouncilIdentity &council)
{
    for (const CouncilEditionStatement &statement : editionStatements()) {
        if (statement.field == QLatin1String("by") && statement.documentFile == row.file) {
            return statement.values.value(0);
        }
    }
    if (row.isLineEdition()) {
        return council.name;
    }
    // Tried before the "Letter of" pattern, because the words after "Sent by" name the sender
    // directly. The capture is as short as possible and ends at " to ", so the addressee stays
    // out.
    static const QRegularExpression sentBy(QStringLiteral("\\bSent by (.+?)(?: to |$)"));
    // The writer ends at the first of the words listed: "The Epistle of Cyril to Nestorius" gives
    // "Cyril". Without such a word the capture runs to the end of the heading.
    static const QRegularExpression ofWriter(
        QStringLiteral("\\b(?:Letter|Epistle|Tome|Anathematisms)\\s+of\\s+(.+?)(?:,? to | Against | in Confirmation| with |$)"));
    static const QRegularExpression possessive(QStringLiteral("^Part of (.+?)'s "));
    const QString heading = councilHeadingTitle(row.editionHeading);
    QString writer;
    if (const QRegularExpressionMatch match = sentBy.match(heading); match.hasMatch()) {
        writer = match.captured(1);
    } else if (const QRegularExpressionMatch match = ofWriter.match(heading); match.hasMatch()) {
        writer = match.captured(1);
    } else if (const QRegularExpressionMatch match = possessive.match(heading); match.hasMatch()) {
        writer = match.captured(1);
    }
    writer = writer.trimmed();
    // "the Synod", "the Same Holy Synod", "the Council": the council itself.
    if (writer.isEmpty() || (writer.startsWith(QLatin1String("the ")) && (writer.contains(QLatin1String("Synod")) || writer.contains(QLatin1String("Council"))))) {
        return council.name;
    }
    // Reached by named writers, including those who write along with a synod: "Cyril and of the
    // Synod" doesn't begin with "the ", so it isn't replaced by the council and reads "Cyril and
    // the Synod".
    return writer.replace(QStringLiteral(" and of "), QStringLiteral(" and "));
}

// Builds the id from the council's slug and a part for the document. The line edition and the page
// of canons have fixed parts, so a council can have one of each before ids repeat; which page is
// the one with the canons is for the caller to say.
QString CouncilAssets::documentId(const CouncilIdentity &council, const CouncilDocumentRow &row, bool isCanonPage)
{
    if (row.isLineEdition()) {
        return council.slug + QStringLiteral("-line-edition");
    }
    if (isCanonPage) {
        return council.slug + QStringLiteral("-canons");
    }
    // The parts the library's own list of council texts gives them.
    static const QHash<QString, QString> named = {{QStringLiteral("The Nicene Creed"), QStringLiteral("creed")},
        {QStringLiteral("The Capitula of the Council"), QStringLiteral("capitula")},
        {QStringLiteral("The Definition of Faith"), QStringLiteral("definition")},
        {QStringLiteral("The Decree of the Holy, Great, Ecumenical Synod, the Second of Nice"), QStringLiteral("decree")}};
    // Empty if the title isn't in the table. The match is exact, so a changed file title falls
    // through to the slug below and changes the id.
    QString part = named.value(row.fileTitle);
    if (part.isEmpty()) {
        part = councilSlugOf(row.fileTitle);
        // The article is dropped from the slug: "The Imperial Edict" ends as "imperial-edict".
        if (part.startsWith(QLatin1String("the-"))) {
            part.remove(0, 4);
        }
        // Keeps a text of this series apart from one with the same title in the other series of
        // the same council.
        if (row.series.startsWith(QLatin1String("ANF"))) {
            part.prepend(QStringLiteral("anf-"));
        }
    }
    return council.slug + QLatin1Char('-') + part;
}

// Builds the document in three steps: the blocks become chapters and sections, canons that the
// page lacks are added from "supplied", and the result is numbered by position. The supplied
// canons must be in rising order, as readCanons returns them.
ConfessionDocument CouncilAssets::pageDocument(const CouncilDocumentInput &input, const CouncilPage &page, const QList<CouncilCanonRecord> &supplied)
{
    // A first chapter under the document's title stands ready, so paragraphs before the first
    // heading have a place to go.
    QList<ConfessionChapter> chapters{councilChapter(1, input.title)};
    QString pending; // the short lines over the next paragraph
    bool inNotes = false; // below the chapter's "Notes" heading
    // Several short lines can gather before a paragraph comes. "Notes." followed by "Ancient
    // Epitome of Canon I." gives the section title "Notes · Ancient Epitome of Canon I".
    const auto addPending = [&pending](const QString &line) {
        const QString text = councilHeadingTitle(line);
        pending = pending.isEmpty() ? text : pending + QStringLiteral(" · ") + text;
    };
    for (const CouncilPageBlock &block : page.blocks) {
        switch (block.kind) {
        case CouncilPageBlock::Kind::heading: {
            const QString title = councilHeadingTitle(block.text);
            if (councilIsNoteHeading(title) && !chapters.last().sections.isEmpty()) {
                // The notes stay with what they annotate.
                addPending(title);
                inNotes = true;
            } else if (chapters.last().sections.isEmpty()) {
                // No text has come since the last chapter was opened, so the heading renames it
                // instead of leaving an empty chapter behind. Of two headings in a row the later
                // one stays.
                chapters.last().title = title;
                inNotes = councilIsNoteHeading(title);
            } else {
                chapters.append(councilChapter(int(chapters.size()) + 1, title));
                pending.clear();
                inNotes = false;
            }
            break;
        }
        case CouncilPageBlock::Kind::paragraph:
            // Name lines are looked for just below a notes heading; in the main text a short line
            // of capitalised words is kept as a paragraph.
            if (councilIsEpitomeLine(block.text) || (inNotes && councilIsNameLine(block.text))) {
                // Not every such line is indented: the lines naming the epitome and the
                // commentator whose note follows.
                addPending(block.text);
                break;
            }
            // The gathered lines title the first paragraph after them and are then cleared, so
            // further paragraphs of the same note have no title.
            councilAddSection(chapters.last(), pending, block.text);
            pending.clear();
            break;
        }
    }
    // Has to come before the canons are counted: a canon heading without text is then not counted
    // as present, and its text can still come from the supplied canons.
    chapters.removeIf([](const ConfessionChapter &chapter) { return chapter.sections.isEmpty(); });

    QList<int> numbers;
    qsizetype lastCanon = -1;
    for (qsizetype i = 0; i < chapters.size(); ++i) {
        // A title that isn't a canon's gives 0 and is passed over, so introductions and other
        // texts may stand between the canons.
        if (const int number = CouncilPages::canonNumberOf(chapters[i].title)) {
            numbers.append(number);
            lastCanon = i;
        }
    }
    for (qsizetype i = 0; i < numbers.size(); ++i) {
        // The canons on the page must run 1, 2, 3 without a gap. From this it follows that
        // supplied canons not found on the page have numbers above the last one there, and one
        // insertion point after it is enough.
        if (numbers[i] != i + 1) {
            failGeneration(QStringLiteral("%1: canon %2 out of sequence, where canon %3 belongs").arg(input.row.file).arg(numbers[i]).arg(i + 1));
        }
    }
    QList<ConfessionChapter> added;
    for (const CouncilCanonRecord &canon : supplied) {
        if (numbers.contains(canon.number)) {
            continue;
        }
        // The 0 is provisional; the title carries the canon's real number, which canonChapters
        // reads later.
        ConfessionChapter chapter = councilChapter(0, QStringLiteral("Canon %1").arg(CouncilPages::romanNumeral(canon.number)));
        for (const QString &paragraph : canon.text) {
            councilAddSection(chapter, QString(), paragraph);
        }
        added.append(chapter);
    }
    for (qsizetype i = 0; i < added.size(); ++i) {
        // Adding i keeps the new chapters in their own order. If the page ends its canons with III
        // at index 3 and IV and V are added, they go to 4 and 5, ahead of what followed. Without a
        // canon on the page lastCanon is -1 and they go to the front.
        chapters.insert(lastCanon + 1 + i, added[i]);
    }
    // Tested after the supplied canons are in, so a page without paragraphs is accepted if canons
    // were supplied for it.
    if (chapters.isEmpty()) {
        failGeneration(input.row.file + QStringLiteral(": no paragraph to read"));
    }
    return ConfessionDocument{councilDocumentMeta(input), councilRenumbered(std::move(chapters))};
}

// Makes a chapter with a single section from each chapter of the line edition, its lines run
// together with spaces.
ConfessionDocument CouncilAssets::lineEditionDocument(const CouncilDocumentInput &input, const QList<CouncilPages::LineChapter> &chapters)
{
    // A first line that is a heading of the edition: short, and closing with a stop.
    static const QRegularExpression heading(QStringLiteral("^[^.:]{1,90}[.:]$"));
    QList<ConfessionChapter> out;
    for (const CouncilPages::LineChapter &source : chapters) {
        // A copy, because the heading is taken out of it below.
        QStringList lines = source.lines;
        QString title;
        // A chapter whose only line looks like a heading keeps it as text, since taking it out
        // would leave the section empty.
        if (!lines.isEmpty() && heading.match(lines.first()).hasMatch() && lines.size() > 1) {
            title = councilHeadingTitle(lines.takeFirst());
        }
        // The first chapter borrows the document's title if it has no heading of its own; later
        // ones without a heading stay untitled.
        ConfessionChapter chapter = councilChapter(int(out.size()) + 1, title.isEmpty() && out.isEmpty() ? input.title : title);
        councilAddSection(chapter, QString(), lines.join(QLatin1Char(' ')));
        out.append(chapter);
    }
    return ConfessionDocument{councilDocumentMeta(input), councilRenumbered(std::move(out))};
}

// Goes by the titles and not by the chapters' numbers, which also count introductions and other
// texts. Canons that pageDocument added are found as well, since they are titled "Canon" with
// their numeral. The numbers come in the order of the chapters, and the list is empty for a
// document without canons.
QList<int> CouncilAssets::canonChapters(const ConfessionDocument &document)
{
    QList<int> numbers;
    for (const ConfessionChapter &chapter : document.chapters) {
        if (const int number = CouncilPages::canonNumberOf(chapter.title)) {
            numbers.append(number);
        }
    }
    return numbers;
}
