/*
 * Holds the built-in descriptions of the editions and answers three questions about them: which
 * row has a given id, which family a row belongs to, and where its text came from. The rows sit in
 * one constant list, built on the first call to editionProfiles() and shared by later callers, so
 * the lookups hand out pointers into static data instead of copies. The id ties everything
 * together: editionProfileFor() finds a row by it, and source() carries the same id over to the
 * separate list of sources. The family is not stored but cut out of the tradition text, so wording
 * in the table has an effect beyond display.
 */
#include "config/edition_profiles.h"

namespace {

// The scribal family whose text the three Masoretic manuscripts transmit.
const QString kMasoreticTradition = QStringLiteral("Masoretic (Ben Asher)");

} // namespace

// Derives the family from the display text each time, so rows share a family exactly when their
// texts agree up to the qualifier. The "wlc", "miqra" and "aleppo" rows share one constant and all
// give "Masoretic", while "qere" has "Masoretic reading tradition", with no parenthesis, and so
// forms a tag of its own. "wh" and "tisch" both give "Alexandrian". Rewording a tradition in the
// table, even by one letter or a capital, moves that row to another tag. An empty tradition gives
// an empty tag.
QString EditionProfile::familyTag() const
{
    // The space belongs to the search pattern so that it is dropped along with the parenthesis.
    // Searching for "(" alone would leave "Masoretic " with a trailing space, which does not
    // compare equal to "Masoretic". A parenthesis written without a space before it is not treated
    // as a qualifier. indexOf returns the first hit, so anything after the first qualifier goes
    // too.
    const qsizetype cut = tradition.indexOf(QStringLiteral(" ("));
    // A missing qualifier is reported as -1, and the whole text is then the tag, as with "Eclectic
    // / critical". For "Septuagint (Old Greek)" the cut is 10 and left(10) gives "Septuagint"; for
    // the scrolls' row the cut is 13 and gives "Pre-Masoretic".
    return cut < 0 ? tradition : tradition.left(cut);
}

// Joins a profile to its source by id, looking it up afresh on each call, as no link is stored in
// the profile. Of the ids in the table below, "sblgnt", "tr", "wlc" and "qere" are listed in a
// source row; the others, "byz" or "swete" for example, get null, so a caller has to test the
// result before reading a title or licence from it. The pointer leads into the static list of
// sources: the caller does not own it and must not delete it.
const EditionSource *EditionProfile::source() const
{
    // The row is taken by reference because its address is returned. A loop variable held by value
    // would be a copy that dies with the loop, and the returned pointer would dangle.
    for (const EditionSource &row : editionSources()) {
        // QStringList::contains compares whole elements, not parts of them, so "tr" matches the
        // key "tr" and would not match a longer key that merely includes those letters. The
        // comparison is case-sensitive and the id is passed as it stands, whereas
        // editionSourceFor() lowers its argument first; the two agree as long as profile ids are
        // written in lower case, as they are in the table. A row with an empty key list, such as
        // the one for the footnotes, can never match.
        if (row.editionKeys.contains(id)) {
            // The first matching row wins. If two source rows named the same edition key, the
            // later one would be unreachable from here, so a key belongs in one row.
            return &row;
        }
    }
    // Null is an ordinary answer here, not an error: it is what a profile gets when its id appears
    // in no source row.
    return nullptr;
}

// The list is a function-local static: it is built when first asked for, C++ guarantees that
// concurrent first calls build it once, and later calls cost no more than returning a reference.
// Building it reads kMasoreticTradition, a namespace-scope object that must already be constructed
// by then, so the first call should not come from the initialiser of a global in another source
// file. The order of rows is the order in which callers iterate, so moving a row changes what they
// see.
const QList<EditionProfile> &editionProfiles()
{
    // Rows are filled by position, following the order of the struct's fields: id, name,
    // abbreviation, year, editor, tradition, covers, restsOn, the braced history paragraphs,
    // panelNote. All but history are QString, so two swapped texts still compile and simply show
    // up in the wrong place. A new row needs an id no other row has, in lower case, and the same
    // spelling in a source row's keys if the text has a source. Long texts are split into adjacent
    // literals that the compiler joins without adding anything, so each piece must carry the space
    // at its own break.
    static const QList<EditionProfile> profiles = {
        {QStringLiteral("sblgnt"), QStringLiteral("The Greek New Testament: SBL Edition"), QStringLiteral("SBLGNT"), QStringLiteral("2010"),
            QStringLiteral("Michael W. Holmes"), QStringLiteral("Eclectic / critical"), QStringLiteral("New Testament"),
            QStringLiteral("Four earlier editions compared verse by verse, with the editor deciding where they disagree."),
            {QStringLiteral("The text was made by setting four earlier critical editions side by side. Where they agree, their reading "
                            "stands; where they part, the editor weighed the manuscript evidence and chose, so that every decision "
                            "is a choice between printed texts that readers can check for themselves."),
                QStringLiteral("That method makes its apparatus unusually legible: each note names which of the compared editions "
                               "carries which reading. This is why the app uses it as the layer of New Testament readings — a "
                               "variant here is always a disagreement between named editions."),
                QStringLiteral("It was published by a society of biblical scholars together with a Bible software company, under a "
                               "licence that permits free reuse of the text and its apparatus, which is what lets it travel inside "
                               "an app such as this one.")},
            QStringLiteral("The comparison text the other Greek rows are measured against, and the source of the readings listed below the "
                           "matrix.")},
        {QStringLiteral("srgnt"), QStringLiteral("Statistical Restoration Greek New Testament"), QStringLiteral("SR"),
            QStringLiteral("2022"), QStringLiteral("Alan Bunning, Center for New Testament Restoration"),
            QStringLiteral("Computer-generated / statistical"), QStringLiteral("New Testament"),
            QStringLiteral("Every extant early manuscript, weighted by an algorithm rather than by editorial judgement."),
            {QStringLiteral("The early Greek witnesses, papyri and parchment manuscripts alike, were transcribed and collated into one "
                            "machine-readable database, word by word."),
                QStringLiteral("The text was then derived statistically: each candidate reading is scored by the manuscripts that "
                               "carry it and by how reliable those manuscripts prove to be elsewhere. No human adjudicates an "
                               "individual variant."),
                QStringLiteral("It is the youngest edition in the panel. Where it departs from the critical rows, the disagreement is "
                               "between a method and a judgement working from the same evidence.")},
            QStringLiteral("A useful control: it agrees with the critical editions far more often than not, and where it does not, an "
                           "algorithm and an editor read the same evidence differently.")},
        {QStringLiteral("gnt1904"), QStringLiteral("Novum Testamentum Graece"), QStringLiteral("N1904"), QStringLiteral("1904"),
            QStringLiteral("Eberhard Nestle"), QStringLiteral("Eclectic / critical"), QStringLiteral("New Testament"),
            QStringLiteral("A majority vote among three nineteenth-century critical editions."),
            {QStringLiteral("The text follows a simple rule: three leading critical editions of the nineteenth century were compared, and "
                            "wherever two of them agreed against the third, their reading was printed."),
                QStringLiteral("The rule made the text stable and easy to reproduce, and this small printing, issued by a Bible "
                               "society, became the pocket Greek New Testament of students and translators for much of the "
                               "twentieth century."),
                QStringLiteral("Its successive revisions grew a fuller apparatus and a text decided by committee, in a line that "
                               "runs down to the standard critical edition used today.")},
            QStringLiteral("The critical text of the last century, and the closest public-domain stand-in for the Nestle–Aland edition "
                           "behind most modern translations.")},
        {QStringLiteral("wh"), QStringLiteral("The New Testament in the Original Greek"), QStringLiteral("WH"), QStringLiteral("1881"),
            QStringLiteral("Brooke Foss Westcott and Fenton John Anthony Hort"), QStringLiteral("Alexandrian"),
            QStringLiteral("New Testament"), QStringLiteral("Codex Vaticanus and Codex Sinaiticus above all other witnesses."),
            {QStringLiteral("The editors grouped the manuscripts into families by their shared readings and traced the families back, "
                            "treating the history of the text as a genealogy that could be reconstructed."),
                QStringLiteral("On that basis they judged the great fourth-century codices to preserve the earliest text and the "
                               "Byzantine majority to be a later, smoothed recension, and they printed the older readings even "
                               "where nearly every later manuscript disagrees."),
                QStringLiteral("Every critical edition since has stood on their work, and the Byzantine row of this panel exists in "
                               "part because their verdict on the majority text was disputed from the day it appeared.")},
            QStringLiteral("When this row differs from the Byzantine and Received rows at the same verse, you are usually looking at the "
                           "nineteenth century's central dispute in miniature.")},
        {QStringLiteral("tisch"), QStringLiteral("Novum Testamentum Graece, editio octava critica maior"), QStringLiteral("TISCH"),
            QStringLiteral("1869–72"), QStringLiteral("Constantin von Tischendorf"), QStringLiteral("Alexandrian"),
            QStringLiteral("New Testament"),
            QStringLiteral("Codex Sinaiticus, which the editor had found himself, with the fullest apparatus of its century."),
            {QStringLiteral("The editor spent his working life searching libraries and monasteries for manuscripts, and among his "
                            "finds was Codex Sinaiticus, the only complete New Testament surviving from the fourth century."),
                QStringLiteral("This eighth major edition leans on that codex more heavily than any edition before or since, often "
                               "following it where it stands alone."),
                QStringLiteral("Its lasting contribution is the apparatus: for generations it was the fullest record of manuscript "
                               "readings in print, and scholars still consult it.")},
            QStringLiteral("The Alexandrian text at its most thoroughgoing — where it stands alone against the other critical rows, "
                           "Sinaiticus is usually why.")},
        {QStringLiteral("byz"), QStringLiteral("The New Testament in the Original Greek: Byzantine Textform"), QStringLiteral("BYZ"),
            QStringLiteral("2018 (first edition 1991)"), QStringLiteral("Maurice A. Robinson and William G. Pierpont"),
            QStringLiteral("Byzantine / Majority"), QStringLiteral("New Testament"),
            QStringLiteral("The reading carried by the bulk of the surviving Greek manuscripts."),
            {QStringLiteral("Most surviving Greek manuscripts of the New Testament are Byzantine: copied in the Greek-speaking church "
                            "through the Middle Ages. Nineteenth-century critics set them aside as late and derivative."),
                QStringLiteral("The editors argue the opposite case: that the Byzantine text is a continuously transmitted line, "
                               "and that the reading most manuscripts carry is, as a rule, the one the church received."),
                QStringLiteral("It is not the Textus Receptus. Built from the manuscripts rather than from the early printed "
                               "editions, it corrects the Received Text in many places where those editions followed a few late "
                               "copies.")},
            QStringLiteral("The other side of the argument the critical rows are making — and the reason a verse can be well attested and "
                           "still contested.")},
        {QStringLiteral("tr"), QStringLiteral("Textus Receptus"), QStringLiteral("TR"), QStringLiteral("1516–1894"),
            QStringLiteral("Erasmus, Stephanus, Beza and the Elzevirs; reconstructed by F. H. A. Scrivener"),
            QStringLiteral("Received Text"), QStringLiteral("New Testament"),
            QStringLiteral("A handful of late Byzantine manuscripts available in Basel."),
            {QStringLiteral("The first printed Greek New Testament to be published appeared in 1516, prepared in haste from the few late "
                            "manuscripts that happened to be at hand in Basel."),
                QStringLiteral("Later printers corrected and refined it edition by edition, and the preface of a 1633 printing, "
                               "announcing the text \"now received by all\", gave the tradition its name."),
                QStringLiteral("The translations of the Reformation were made from it, the King James Version among them. The text "
                               "supplied here is the reconstruction, published in 1894, of the Greek that lies behind the King "
                               "James Version.")},
            QStringLiteral("Where a familiar King James phrase is missing from a modern translation, this row is usually where the phrase "
                           "comes from.")},
        {QStringLiteral("wlc"), QStringLiteral("Westminster Leningrad Codex"), QStringLiteral("WLC"),
            QStringLiteral("manuscript 1008/9 · digital edition from 1983"),
            QStringLiteral("J. Alan Groves Center for Advanced Biblical Research"), kMasoreticTradition, QStringLiteral("Old Testament"),
            QStringLiteral("Codex Leningradensis, the oldest complete manuscript of the Hebrew Bible."),
            {QStringLiteral("The codex was written in Cairo in 1008 or 1009 and is the oldest manuscript of the Hebrew Bible that is "
                            "complete: every book, with its vowels, accents and the notes of the Masoretes."),
                QStringLiteral("The standard printed critical editions of the Hebrew Bible are made from it, and so, through them, is "
                               "the Old Testament of nearly every modern translation."),
                QStringLiteral("Its margins carry the Masoretic apparatus, including the places where the written text and the "
                               "reading tradition part — the Ketiv and Qere, which have their own row in this panel.")},
            QStringLiteral("The comparison text the other Hebrew rows are measured against, and the manuscript behind the Old Testament of "
                           "nearly every modern translation.")},
        {QStringLiteral("miqra"), QStringLiteral("Miqra according to the Masorah"), QStringLiteral("MIQRA"), QStringLiteral("from 2009"),
            QStringLiteral("Avi Kadish"), kMasoreticTradition, QStringLiteral("Old Testament"),
            QStringLiteral("The Aleppo Codex where it survives, and the Masoretic notes themselves where it does not."),
            {QStringLiteral("The edition prints the text of the Aleppo Codex wherever the codex survives, and reconstructs the rest "
                            "from the Masoretic notes and the manuscripts closest to it."),
                QStringLiteral("It is fully pointed and accented, and it is edited in the open: its decisions and their reasons are "
                               "recorded where anyone can read them."),
                QStringLiteral("It is the only source in the panel published under a share-alike licence, so what is built from it "
                               "must be shared on the same terms.")},
            QStringLiteral("Where this row differs from the Leningrad row, the question is usually which Masoretic manuscript tradition to "
                           "follow, not whether a phrase belongs in the Bible.")},
        {QStringLiteral("aleppo"), QStringLiteral("Aleppo Codex (Keter Aram Tzova)"), QStringLiteral("ALEP"), QStringLiteral("c. 930"),
            QStringLiteral("Aaron ben Moses ben Asher, who added the pointing"), kMasoreticTradition,
            QStringLiteral("Old Testament, incomplete"), QStringLiteral("The manuscript itself, as far as it survives."),
            {QStringLiteral("The codex was written in Tiberias around 930 and was held for centuries to be the most accurate copy of the "
                            "Hebrew Bible, the standard against which other scrolls were corrected."),
                QStringLiteral("It was damaged by fire in 1947 and about a third of it was lost, including almost the whole of the "
                               "Torah."),
                QStringLiteral("The text supplied for this row is consonantal only; the Miqra row carries the vowels and accents of "
                               "the same tradition.")},
            QStringLiteral("Gaps in this row are usually the damage rather than a variant: much of the Torah simply is not there to "
                           "compare.")},
        {QStringLiteral("qere"), QStringLiteral("Masoretic Qere"), QStringLiteral("QERE"),
            QStringLiteral("the scribal tradition, fixed by the tenth century"), QStringLiteral("The Masoretes of Tiberias"),
            QStringLiteral("Masoretic reading tradition"), QStringLiteral("Old Testament margin"),
            QStringLiteral("The margins of the Masoretic manuscripts themselves."),
            {QStringLiteral("The Masoretes would not alter the consonants they had received. Where the text as written (the Ketiv) and "
                            "the text as read aloud (the Qere) differed, they left the written form on the line and put the form to "
                            "be read in the margin."),
                QStringLiteral("The reader in the synagogue says the Qere; the scribe copying a scroll copies the Ketiv. Both are "
                               "handed on together."),
                QStringLiteral("The best-known case is the divine name, always written but never pronounced as written. The others "
                               "are smaller: a vowel letter, a word division, a word read where none is written or written where "
                               "none is read.")},
            QStringLiteral("This row is not an edition and has no running text of its own — it marks the verses where the written and "
                           "spoken traditions part, and the reading below the matrix gives both.")},
        {QStringLiteral("onkelos"), QStringLiteral("Targum Onkelos"), QStringLiteral("ONK"),
            QStringLiteral("c. 2nd century, redacted in Babylonia"), QStringLiteral("Attributed to Onkelos"),
            QStringLiteral("Aramaic Targum"), QStringLiteral("Pentateuch"),
            QStringLiteral("A Hebrew text older than any surviving Hebrew manuscript."),
            {QStringLiteral("In the synagogues, the Hebrew reading was followed verse by verse by a rendering in Aramaic, the language "
                            "the congregation spoke. This version became the authoritative Targum of the Torah."),
                QStringLiteral("It follows the Hebrew closely, but softens the passages that speak of God in human terms."),
                QStringLiteral("Because it was made from a Hebrew text older than any surviving Hebrew manuscript, it is indirect "
                               "evidence for what that text read.")},
            QStringLiteral("A witness rather than an edition: the panel marks whether it carries the verse, not whether its Aramaic "
                           "matches the Hebrew word for word.")},
        {QStringLiteral("targum-jonathan"), QStringLiteral("Targum Jonathan on the Prophets"), QStringLiteral("TGJ"),
            QStringLiteral("redacted in Babylonia, in the early centuries CE"), QStringLiteral("Attributed to Jonathan ben Uzziel"),
            QStringLiteral("Aramaic Targum"), QStringLiteral("Prophets"),
            QStringLiteral("The same tradition of synagogue rendering, applied to the Prophets."),
            {QStringLiteral("This is the official Aramaic rendering of the Prophets, from the same synagogue tradition as the Targum of "
                            "the Torah."),
                QStringLiteral("It paraphrases more freely than its counterpart on the Torah, and in doing so shows how the prophetic "
                               "books were understood and preached."),
                QStringLiteral("It is not to be confused with a later Targum on the Torah that came to carry the same name.")},
            QStringLiteral("A witness row for the Prophets only — it will be absent through the Torah and the Writings.")},
        {QStringLiteral("swete"), QStringLiteral("The Old Testament in Greek according to the Septuagint"), QStringLiteral("LXX"),
            QStringLiteral("1887–94 · text of Codex Vaticanus (4th c.)"), QStringLiteral("Henry Barclay Swete"),
            QStringLiteral("Septuagint (Old Greek)"), QStringLiteral("Greek Old Testament with the Apocrypha"),
            QStringLiteral(
                "Codex Vaticanus, with Sinaiticus and Alexandrinus where Vaticanus is wanting — a manuscript printed, not a text "
                "reconstructed."),
            {QStringLiteral("The Septuagint was translated from Hebrew in the last centuries before Christ, from a Hebrew text that "
                            "sometimes differed from the Masoretic one: its Jeremiah is about an eighth shorter, its Job a sixth, and "
                            "some twenty verses of 1 Samuel 17 are missing."),
                QStringLiteral("This edition is a diplomatic printing of Codex Vaticanus, with other great codices only where it is "
                               "wanting, so an omission here is a manuscript's, not an editor's."),
                QStringLiteral("Its verse numbering is the Greek one: the psalter runs one behind the Hebrew from Psalm 10 to 147, and "
                               "the oracles against the nations stand in the middle of Jeremiah. The panel re-points each English "
                               "reference before it looks the Greek up.")},
            QStringLiteral("Shown as presence, not wording — Greek cannot be matched word for word against Hebrew. A dashed dot marks a "
                           "verse the Greek does not carry, which is where the Septuagint and the Masoretic text part: the shorter "
                           "Jeremiah, the missing verses of 1 Samuel 17 and 18, Joshua 20:4–6. A verse this edition mis-numbers is left "
                           "blank rather than called absent.")},
        {QStringLiteral("dss"), QStringLiteral("Dead Sea Scrolls — biblical manuscripts"), QStringLiteral("DSS"),
            QStringLiteral("c. 250 BC – AD 135"), QStringLiteral("Scribes of Qumran, Masada, Murabbaʿat and Naḥal Ḥever"),
            QStringLiteral("Pre-Masoretic (proto-Masoretic, pre-Samaritan, Septuagint-type)"),
            QStringLiteral("Fragments of every Old Testament book except Esther"),
            QStringLiteral(
                "Some 230 biblical manuscripts, most of them fragments, indexed by the passages each preserves; readings from the "
                "apparatus where it records a scroll."),
            {QStringLiteral("The scrolls were found between 1947 and 1956 in caves by the Dead Sea. They are a thousand years older than "
                            "any other Hebrew Bible manuscript, and most of them survive only as fragments."),
                QStringLiteral("They show the text before it was fixed: the proto-Masoretic text that became the standard, beside "
                               "forms close to the Hebrew behind the Septuagint and to the Samaritan Pentateuch."),
                QStringLiteral("This row is built from published indexes of what each scroll preserves. A verse counts as preserved "
                               "when a copy of the book has it, and as differing only where the apparatus records a scroll against "
                               "the Masoretic text; phylacteries, commentaries and other works that quote Scripture are listed but "
                               "not counted as copies.")},
            QStringLiteral("A dot means at least one scroll preserves the verse; a faint dot means none does, which is loss, not omission. "
                           "A hollow dot means a scroll reads it differently, as at Psalm 22:16. Open the verse to see which scrolls "
                           "carry it.")},
    };
    // The list is const and never grows after construction, so the rows keep their addresses. The
    // pointers from editionProfileFor() depend on that: were the list made changeable, an append
    // could move its storage and leave them dangling.
    return profiles;
}

// Walks the table from the top, which is cheap for a list this short and needs no index kept in
// step with it. The key is the id, not the abbreviation shown to readers, and the two can differ
// by more than case: the Septuagint row is found as "swete", while "LXX" or "lxx" gives null. The
// result points into the static table, stays valid while the program runs, and is not the caller's
// to delete.
const EditionProfile *editionProfileFor(const QString &id)
{
    // Bound by reference for the same reason as in source(): the address handed back must be that
    // of the row in the list, not that of a temporary copy.
    for (const EditionProfile &profile : editionProfiles()) {
        // The comparison is exact, so "wlc" finds its row while "WLC" and "wlc " do not. A caller
        // holding a key of uncertain case has to lower it beforehand. With a repeated id the upper
        // row would hide the lower one.
        if (profile.id == id) {
            return &profile;
        }
    }
    // Reached for an unknown id and for an empty one, since no row has an empty id. Callers must
    // check for null before calling familyTag() or source() on the result.
    return nullptr;
}
