/*
 * Describes the Bible translations the program knows and derives from those rows how each one is
 * labelled, grouped, credited and replaced by another text for study features. Two builders fill a
 * reading list and an editions list; each runs once, on first use, and the lists are const
 * afterwards, so lookups return pointers into them that callers do not own. Most functions take an
 * id, lower it and compare it with the lower-case ids of the tables. The resolve functions narrow
 * an id down to one of a few texts, first by explicit id and then by language, so the order of
 * their checks matters.
 */
#include "constants/bible_translations.h"

#include <QHash>

namespace {

std::optional<QString> text(const char *utf8)
{
    if (!utf8) {
        return std::nullopt;
    }
    return QString::fromUtf8(utf8);
}

// One row of the tables: id, abbreviation, name, language, then the flags whole canon,
// downloadable, licensed, standard versification, Greek/Latin psalms, right to left, and
// the copyright line (null for none).
BibleTranslation row(const char *id, const char *abbreviation, const char *name, const char *language, bool wholeCanon, bool downloadable,
    bool licensed, bool standardVersification, bool vulgatePsalms, bool rightToLeft, const char *copyrightLine)
{
    // Only the columns shared by all rows are set here. Details that few translations have, such
    // as a short label, publisher or rights notice, are added by the builders once the list
    // exists.
    BibleTranslation entry;
    entry.id = QString::fromUtf8(id);
    entry.abbreviation = QString::fromUtf8(abbreviation);
    entry.name = QString::fromUtf8(name);
    entry.language = QString::fromUtf8(language);
    entry.wholeCanon = wholeCanon;
    entry.downloadable = downloadable;
    entry.licensed = licensed;
    entry.standardVersification = standardVersification;
    entry.vulgatePsalms = vulgatePsalms;
    entry.rightToLeft = rightToLeft;
    entry.copyrightLine = text(copyrightLine);
    return entry;
}

// One-letter names let the six flags of a row line up as columns. The flags are all bool, so a
// swapped pair compiles without complaint; check edits against the column order given above row().
// For example, N, Y, N, N, Y, N on "lxxgr" means downloadable and Greek/Latin psalms, with the
// other four off.
constexpr bool Y = true;
constexpr bool N = false;

// The notices stay plain UTF-8 literals and become QString only when a builder passes them to
// text(). Adjacent literals are joined with nothing between them, so the blank at the end of a
// piece is what separates its last word from the next one; "\n\n" starts a new paragraph.
const char *const kEsvNotice
    = "The ESV® Bible (The Holy Bible, English Standard Version®), © 2001 by Crossway, a publishing ministry of Good News "
      "Publishers. ESV Text Edition: 2025. The ESV text may not be quoted in any publication made available to the public by "
      "a Creative Commons license. The ESV may not be translated in whole or in part into any other language. Used by "
      "permission. All rights reserved.\n\n"
      "The Holy Bible, English Standard Version®, is adapted from the Revised Standard Version of the Bible, copyright "
      "Division of Christian Education of the National Council of the Churches of Christ in the U.S.A. All rights reserved.\n\n"
      "English Standard Version, ESV, and the ESV logo are registered trademarks of Good News Publishers. Used by permission.";

const char *const kNasbNotice = "New American Standard Bible — NASB 1995\n"
                                "Copyright © 1960, 1971, 1977, 1995 by The Lockman Foundation\n"
                                "The Lockman Foundation, La Habra, California. Used by permission. All rights reserved.\n"
                                "For permission to quote, visit www.lockman.org.";

const char *const kNblaNotice = "Nueva Biblia de las Américas — NBLA\n"
                                "Copyright © 2005 by The Lockman Foundation\n"
                                "La Habra, California, 90631. Sociedad no comercial.\n"
                                "Derechos Reservados - All Rights Reserved\n"
                                "Para permiso de citar, visite www.NuevaBiblia.com.";

const char *const kBsbNotice
    = "The Holy Bible, Berean Standard Bible, BSB is produced in cooperation with Bible Hub, Discovery Bible, OpenBible.com, "
      "and the Berean Bible Translation Committee. This text of God's Word has been dedicated to the public domain.";

const char *const kWebNotice = "World English Bible (WEB). Public domain. Text from eBible.org.";

const char *const kNkjvNotice
    = "Scripture taken from the New King James Version®. Copyright © 1982 by Thomas Nelson. Used by permission. All rights "
      "reserved.";

const char *const kCsbNotice
    = "Scripture quotations marked CSB have been taken from the Christian Standard Bible®, Copyright © 2017 by Holman Bible "
      "Publishers. Used by permission. Christian Standard Bible® and CSB® are federally registered trademarks of Holman "
      "Bible Publishers.";

const char *const kLxxgrNotice
    = "The Old Testament in Greek according to the Septuagint, edited by Henry Barclay Swete (Cambridge University Press, "
      "1909–1930). Digital text from the First1KGreek project. Licensed under CC BY-SA 4.0.";

const char *const kSblgntNotice
    = "The SBL Greek New Testament, edited by Michael W. Holmes. © 2010 Society of Biblical Literature and Logos Bible "
      "Software. Text from the SBLGNT edition. Licensed under CC BY 4.0.";

const char *const kThgntNotice
    = "The Greek New Testament, © 2017 Tyndale House, Cambridge. Used by permission of Crossway, a publishing ministry of "
      "Good News Publishers. All rights reserved.";

const char *const kSrgntNotice
    = "Statistical Restoration Greek New Testament, edited by Alan Bunning. Text from the Center for New Testament "
      "Restoration (CNTR). Licensed under CC BY 4.0.";

const char *const kMiqraNotice = "Miqra according to the Masorah, edited by Avi Kadish. Text from Sefaria. Licensed under CC BY-SA 4.0.";

// Works in two passes: the rows are laid out first, then the rarer fields are filled in by id. The
// list must not grow, shrink or be reordered once the index below is built, because that index
// stores positions.
QList<BibleTranslation> buildReadingList()
{
    // clang-format off
    QList<BibleTranslation> list = {
        row("esv", "ESV", "English Standard Version", "en", Y, N, Y, Y, N, N, "© 2001 Crossway"),
        row("kjv", "KJV", "King James Version", "en", Y, N, N, Y, N, N, nullptr),
        row("nasb", "NASB", "New American Standard Bible 1995", "en", Y, N, Y, Y, N, N, "© The Lockman Foundation"),
        row("bsb", "BSB", "Berean Standard Bible", "en", Y, N, N, Y, N, N, "Public domain"),
        row("vulgate", "VULC", "Latin Vulgate (Clementine)", "la", Y, N, N, Y, Y, N, nullptr),
        row("web", "WEB", "World English Bible", "en", Y, N, N, Y, N, N, "Public domain"),
        row("nkjv", "NKJV", "New King James Version", "en", Y, N, N, Y, N, N, "© 1982 Thomas Nelson"),
        row("csb", "CSB", "Christian Standard Bible", "en", Y, N, N, Y, N, N, "© 2017 Holman Bible Publishers"),
        row("nbla", "NBLA", "Nueva Biblia de las Américas", "es", Y, N, Y, Y, N, N, "© 2005 The Lockman Foundation"),
        row("lxxgr", "LXX", "Greek Septuagint (Swete)", "grc", N, Y, N, N, Y, N, "First1KGreek · CC BY-SA 4.0"),
        row("lxxen", "LXXEN", "Brenton Septuagint (1851)", "en", N, Y, N, N, Y, N, nullptr),
        row("tr", "TR", "Textus Receptus (1550/1894)", "grc", N, Y, N, Y, N, N, nullptr),
        row("byz", "BYZ", "Byzantine Textform (Robinson-Pierpont)", "grc", N, Y, N, Y, N, N, nullptr),
        row("sblgnt", "SBLGNT", "SBL Greek New Testament", "grc", N, Y, N, Y, N, N, "© 2010 SBL & Logos · CC BY 4.0"),
        row("thgnt", "THGNT", "The Greek New Testament (Tyndale House, Cambridge)", "grc", N, N, Y, Y, N, N, "© 2017 Tyndale House, Cambridge"),
        row("srgnt", "SR", "Statistical Restoration Greek NT", "grc", N, Y, N, Y, N, N, "CNTR · CC BY 4.0"),
        row("wlc", "WLC", "Westminster Leningrad Codex", "hbo", N, Y, N, Y, N, Y, nullptr),
        row("aleppo", "ALEP", "Aleppo Codex (unpointed)", "hbo", N, Y, N, Y, N, Y, nullptr),
        row("vulgj", "VULGJ", "Jerome's Vulgate (405)", "la", Y, Y, N, Y, Y, N, nullptr),
        row("vulgs", "VULGS", "Sistine Vulgate (1590)", "la", Y, Y, N, Y, Y, N, nullptr),
        row("vulgch", "VULGCH", "Clementine Vulgate (Hetzenauer)", "la", Y, Y, N, Y, Y, N, nullptr),
        row("vulgcc", "VULGCC", "Clementine Vulgate (Tweedale)", "la", Y, Y, N, Y, Y, N, nullptr),
        row("drc", "DRC", "Douay-Rheims Bible (Challoner Revision)", "en", Y, Y, N, Y, Y, N, nullptr),
        row("asv", "ASV", "American Standard Version", "en", Y, Y, N, Y, N, N, "Public domain"),
        row("geneva", "GNV", "Geneva Bible (1599)", "en", Y, N, N, Y, N, N, "Public domain"),
        row("rv", "RV", "English Revised Version", "en", Y, N, N, Y, N, N, "Public domain"),
    };
    // clang-format on

    QHash<QString, qsizetype> at;
    // Ids have to be unique. Inserting the same id twice would keep only the later position, and
    // the assignments below would miss the earlier row.
    for (qsizetype i = 0; i < list.size(); ++i) {
        at.insert(list[i].id, i);
    }
    // Returns a reference, so each assignment below changes the row inside the list and not a
    // copy. The id must be one of those in the table: value() gives 0 for a missing key, and
    // position 0 is the "esv" row.
    auto entry = [&](const char *id) -> BibleTranslation & { return list[at.value(QString::fromLatin1(id))]; };

    // label() prefers this over the abbreviation, so the translation is shown as "NASB 1995"
    // instead of "NASB".
    entry("nasb").shortLabel = QStringLiteral("NASB 1995");
    // An online id is enough for isReadOnline() to return true, which is how "nkjv" and "csb"
    // qualify although their licensed flag is off. The narration ids of "kjv" and "bsb" are a
    // separate field and do not affect that answer.
    entry("nkjv").onlineBibleId = QStringLiteral("63097d2a0a2f7db3-01");
    entry("csb").onlineBibleId = QStringLiteral("a556c5305ee15c3f-01");
    entry("kjv").narrationBibleId = QStringLiteral("de4e12af7f28f599-02");
    entry("bsb").narrationBibleId = QStringLiteral("bba9f40183526463-01");
    // These are the licensed rows other than "esv".
    for (const char *id : {"nasb", "nbla", "thgnt"}) {
        entry(id).noOnlineAudio = true;
    }
    // keepsBookSeamCredit() compares the publisher as an exact string, so a change of spelling
    // here must be repeated there.
    entry("esv").publisher = QStringLiteral("Crossway");
    entry("nasb").publisher = QStringLiteral("The Lockman Foundation");
    entry("nbla").publisher = QStringLiteral("The Lockman Foundation");
    entry("thgnt").publisher = QStringLiteral("Crossway");
    entry("thgnt").testament = QStringLiteral("NT");
    entry("esv").permissionsUrl = QStringLiteral("https://www.crossway.org/permissions/");
    entry("nasb").permissionsUrl = QStringLiteral("https://www.lockman.org");
    entry("nbla").permissionsUrl = QStringLiteral("https://www.lockman.org");
    // A group label overrides the language in translationGroup(). Without it "lxxgr" would be
    // listed under Greek NT and "lxxen" under English, and the two would be separated.
    entry("lxxgr").groupLabel = QStringLiteral("Septuagint");
    entry("lxxen").groupLabel = QStringLiteral("Septuagint");

    entry("esv").rightsNotice = text(kEsvNotice);
    entry("nasb").rightsNotice = text(kNasbNotice);
    entry("bsb").rightsNotice = text(kBsbNotice);
    entry("web").rightsNotice = text(kWebNotice);
    entry("nkjv").rightsNotice = text(kNkjvNotice);
    entry("csb").rightsNotice = text(kCsbNotice);
    entry("nbla").rightsNotice = text(kNblaNotice);
    entry("lxxgr").rightsNotice = text(kLxxgrNotice);
    entry("sblgnt").rightsNotice = text(kSblgntNotice);
    entry("thgnt").rightsNotice = text(kThgntNotice);
    entry("srgnt").rightsNotice = text(kSrgntNotice);
    entry("asv").rightsNotice = QStringLiteral("American Standard Version (1901). Public domain.");
    entry("geneva").rightsNotice = QStringLiteral("Geneva Bible (1599). Public domain.");
    entry("rv").rightsNotice = QStringLiteral("English Revised Version (1885; Apocrypha 1894). Public domain.");
    return list;
}

// Each row here is downloadable, and none repeats an id of the reading list. The rights notice is
// attached by position, not by id: index 3, counted from zero, is "miqra", so a row inserted above
// it requires that index to change.
QList<BibleTranslation> buildEditionsList()
{
    // clang-format off
    QList<BibleTranslation> list = {
        row("wh", "WH", "Westcott-Hort Greek New Testament (1881, unaccented)", "grc", N, Y, N, Y, N, N, nullptr),
        row("gnt1904", "N1904", "Nestle 1904 Greek New Testament", "grc", N, Y, N, Y, N, N, nullptr),
        row("gnt8", "GNT8", "Tischendorf Greek New Testament (8th edition)", "grc", N, Y, N, Y, N, N, nullptr),
        row("miqra", "MIQRA", "Miqra according to the Masorah (Aleppo-based, pointed)", "hbo", N, Y, N, N, N, Y, "Avi Kadish & Sefaria · CC BY-SA 4.0"),
        row("onkelos", "ONK", "Targum Onkelos (Aramaic)", "arc", N, Y, N, N, N, Y, nullptr),
        row("targum-jonathan", "TGJ", "Targum Jonathan on the Prophets (Aramaic)", "arc", N, Y, N, N, N, Y, nullptr),
    };
    // clang-format on
    list[3].rightsNotice = text(kMiqraNotice);
    return list;
}

} // namespace

// Gives "NASB 1995" for "nasb", which has a short label, and "KJV" for "kjv", which has none.
QString BibleTranslation::label() const
{
    return shortLabel.value_or(abbreviation);
}

QString BibleTranslation::shortCredit() const
{
    if (!copyrightLine) {
        return label();
    }
    return label() + QStringLiteral(" · ") + *copyrightLine;
}

// The titles returned here are also the keys by which groupTranslations() orders its groups. They
// must match the strings in translationGroupOrder(); a title missing there still gets a group, but
// after the listed ones.
QString translationGroup(const BibleTranslation &translation)
{
    // Has to come before the language checks, because the rows with a group label also have a
    // language that would match or fall through below.
    if (translation.groupLabel) {
        return *translation.groupLabel;
    }
    const QString &language = translation.language;
    if (language == QLatin1String("es")) {
        return QStringLiteral("Spanish");
    }
    if (language == QLatin1String("grc")) {
        return QStringLiteral("Greek NT");
    }
    if (language == QLatin1String("hbo")) {
        return QStringLiteral("Hebrew OT");
    }
    if (language == QLatin1String("la")) {
        return QStringLiteral("Latin");
    }
    return QStringLiteral("English");
}

// Built on the first call and kept until the program ends. The pointers returned by
// translationById() and downloadableBibleTranslations() point into this list, so it has to stay
// unmodified.
const QList<BibleTranslation> &bibleReadingTranslations()
{
    static const QList<BibleTranslation> list = buildReadingList();
    return list;
}

const QList<BibleTranslation> &bibleEditionTranslations()
{
    static const QList<BibleTranslation> list = buildEditionsList();
    return list;
}

// Accepts any letter case, so "KJV" finds "kjv"; this works only as long as the ids in both tables
// are written in lower case. The reading list is searched before the editions. An unknown or empty
// id gives null, which callers must check for.
const BibleTranslation *translationById(const QString &id)
{
    const QString key = id.toLower();
    // Loops over the addresses of the two lists, so neither list is copied and the address of an
    // entry remains valid after the function returns.
    for (const auto *list : {&bibleReadingTranslations(), &bibleEditionTranslations()}) {
        for (const BibleTranslation &entry : *list) {
            if (entry.id == key) {
                return &entry;
            }
        }
    }
    return nullptr;
}

// Keeps table order, with the reading list first and the editions after it. The result can be
// passed straight to groupTranslations().
QList<const BibleTranslation *> downloadableBibleTranslations()
{
    QList<const BibleTranslation *> result;
    for (const auto *list : {&bibleReadingTranslations(), &bibleEditionTranslations()}) {
        for (const BibleTranslation &entry : *list) {
            if (entry.downloadable) {
                result.append(&entry);
            }
        }
    }
    return result;
}

// False covers both a translation of the reading list and an id that is in neither table; use
// translationById() where that difference matters.
bool isEditionOnlyTranslation(const QString &id)
{
    const QString key = id.toLower();
    for (const BibleTranslation &entry : bibleEditionTranslations()) {
        if (entry.id == key) {
            return true;
        }
    }
    return false;
}

// Either condition is enough. "nkjv" and "csb" qualify through their online id, and "esv", "nasb",
// "nbla" and "thgnt" through the licensed flag.
bool isReadOnline(const BibleTranslation &entry)
{
    return entry.onlineBibleId.has_value() || entry.licensed;
}

// This wording is separate from the longer rights notice stored on the "esv" row, so a change to
// one does not reach the other.
std::optional<QString> readerCreditFor(const QString &id)
{
    if (id.toLower() == QLatin1String("esv")) {
        return QStringLiteral("The ESV® Bible, © 2001 by Crossway. Used by permission. All rights reserved.");
    }
    return std::nullopt;
}

// Both conditions are needed: "esv" and "thgnt" are licensed too but have a different publisher.
// Among the rows of the tables this leaves "nasb" and "nbla".
bool keepsBookSeamCredit(const BibleTranslation &entry)
{
    return entry.licensed && entry.publisher == QLatin1String("The Lockman Foundation");
}

bool isAiEligibleTranslation(const QString &id)
{
    const QString key = id.toLower();
    return key == QLatin1String("kjv") || key == QLatin1String("bsb");
}

// Always returns "kjv" or "bsb", in lower case, whatever id comes in. Those two stand for
// themselves, five named English translations go to "bsb", and the rest are decided by language:
// "drc" is English and gives "kjv", while "nbla" is Spanish and gives "bsb".
QString resolveAnalysisTranslation(const QString &id)
{
    const QString key = id.toLower();
    if (key == QLatin1String("kjv") || key == QLatin1String("bsb")) {
        return key;
    }
    static const QStringList analysedOnBsb
        = {QStringLiteral("esv"), QStringLiteral("nasb"), QStringLiteral("nkjv"), QStringLiteral("csb"), QStringLiteral("web")};
    // Must run before the language check, which would send these English translations to "kjv".
    if (analysedOnBsb.contains(key)) {
        return QStringLiteral("bsb");
    }
    const BibleTranslation *entry = translationById(key);
    // An id found in neither table counts as English and so ends up as "kjv".
    const QString language = entry ? entry->language : QStringLiteral("en");
    return language == QLatin1String("en") ? QStringLiteral("kjv") : QStringLiteral("bsb");
}

// Since resolveAnalysisTranslation() yields only "kjv" or "bsb", its result passes the check
// unchanged. The check keeps the returned id eligible even if that function gains further results;
// the eligible ids are defined in isAiEligibleTranslation().
QString resolveAiTranslation(const QString &id)
{
    const QString resolved = resolveAnalysisTranslation(id);
    return isAiEligibleTranslation(resolved) ? resolved : QStringLiteral("kjv");
}

// Differs from resolveAnalysisTranslation() in one case: "web" keeps its own text here, where the
// other function would give "bsb". That is why it is tested before the call; "esv", for example,
// still becomes "bsb".
QString resolveWordStudySource(const QString &id)
{
    const QString key = id.toLower();
    if (key == QLatin1String("kjv") || key == QLatin1String("bsb") || key == QLatin1String("web")) {
        return key;
    }
    return resolveAnalysisTranslation(key);
}

// Rules out Spanish translations only. An unknown id gives true, and the null test has to stay on
// the left so that the language is not read through a null pointer.
bool hasWordStudy(const QString &id)
{
    const BibleTranslation *entry = translationById(id);
    return !entry || entry->language != QLatin1String("es");
}

const QStringList &translationGroupOrder()
{
    static const QStringList order = {QStringLiteral("English"), QStringLiteral("Spanish"), QStringLiteral("Septuagint"),
        QStringLiteral("Greek NT"), QStringLiteral("Hebrew OT"), QStringLiteral("Latin")};
    return order;
}

// Sorts the translations into titled groups, keeping the input order inside each group. Given
// "drc", "nbla", "lxxgr" and "kjv", it returns English with "drc" and "kjv", then Spanish with
// "nbla", then Septuagint with "lxxgr". Titles with no members are left out, null pointers are
// skipped, and a translation passed twice appears twice.
QList<TranslationGroup> groupTranslations(const QList<const BibleTranslation *> &translations)
{
    // A working copy, because unlisted titles may be appended to it; the shared static order stays
    // as it is. The copy also supplies the order of the result, which the hash cannot do since
    // QHash keeps no order.
    QStringList titles = translationGroupOrder();
    QHash<QString, QList<const BibleTranslation *>> members;
    for (const BibleTranslation *entry : translations) {
        if (!entry) {
            continue;
        }
        const QString title = translationGroup(*entry);
        if (!titles.contains(title)) {
            titles.append(title);
        }
        members[title].append(entry);
    }
    QList<TranslationGroup> groups;
    // as_const makes the loop use const iterators, so the list, which may still share its data
    // with the static order, is not copied just to be read.
    for (const QString &title : std::as_const(titles)) {
        // constFind leaves the hash untouched when a title has no members, whereas operator[]
        // would insert an empty list for it.
        if (auto found = members.constFind(title); found != members.constEnd()) {
            groups.append(TranslationGroup{title, *found});
        }
    }
    return groups;
}
