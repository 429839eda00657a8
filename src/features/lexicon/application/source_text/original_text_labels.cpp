/*
 * Builds the credit and label texts of the source-text panel and finds words in an alignment. The
 * functions keep no state: each works from its arguments and fixed tables. `attribution` and
 * `sourceLine` get edition names from the two local helpers, and the structure credit is chosen by
 * language alone, so the caller says whether the data is on the device.
 */
#include "features/lexicon/application/source_text/original_text_labels.h"

#include "constants/bible_translations.h"
#include "services/word_study/word_study_service.h"

#include <QStringList>

namespace {

// The tagged text this build ships, with the licences its generator records.
const QString kTaggedTextCredit = QStringLiteral(
    "Hebrew & Greek text and tags: Open Scriptures Hebrew Bible (CC BY 4.0); SBLGNT (CC BY 4.0) with MorphGNT tags (CC BY-SA 3.0)");

QString labelsEditionCredit(const QString &source)
{
    // Ids are compared exactly, and any source other than these two gets the King James credit.
    if (source == QLatin1String("bsb")) {
        return QStringLiteral("Berean Standard Bible (public domain)");
    }
    if (source == QLatin1String("web")) {
        return QStringLiteral("World English Bible, tags inherited from the BSB and KJV");
    }
    return QStringLiteral("King James Version with Strong’s numbers (public domain)");
}

QString labelsEditionAbbreviation(const QString &id)
{
    // An id missing from the translation table is shown in capitals, so an unlisted "abc" reads
    // "ABC".
    if (const BibleTranslation *translation = translationById(id)) {
        return translation->abbreviation;
    }
    return id.toUpper();
}

} // namespace

namespace OriginalTextLabels {

QString attribution(const OriginalTextAlignment &alignment, bool structureOnDevice)
{
    QString line = kTaggedTextCredit + QStringLiteral(". Alignment: ") + labelsEditionCredit(alignment.source) + QLatin1Char('.');
    // The credit is empty for Greek even when the caller reports structure data, and the test
    // below then keeps a stray space off the end of the line.
    const QString structure = structureOnDevice ? grammarStructureCredit(alignment.isHebrew) : QString();
    if (!structure.isEmpty()) {
        line += QLatin1Char(' ') + structure;
    }
    return line;
}

QString sourceLine(const OriginalTextAlignment &alignment, const QString &translationId)
{
    const QString name = labelsEditionAbbreviation(alignment.source);
    if (!alignment.englishIsStandIn()) {
        return name;
    }
    // Both values go into one `arg` call, which fills the places in a single pass, so a percent
    // sign in the first name can't be taken for the second place.
    return QStringLiteral("Shown in the %1, which carries the alignment — %2 has no tagged edition.")
        .arg(name, labelsEditionAbbreviation(translationId));
}

std::optional<int> indexOfWord(const OriginalTextAlignment &alignment, const QString &word, int occurrence)
{
    const QString form = WordStudyService::normalizeWord(word);
    // Stops here because an empty form would otherwise equal that of any word token that also
    // normalises to nothing.
    if (form.isEmpty()) {
        return std::nullopt;
    }
    int passed = 0;
    for (qsizetype i = 0; i < alignment.english.size(); ++i) {
        const AlignedEnglishToken &token = alignment.english.at(i);
        if (!token.isWord || WordStudyService::normalizeWord(token.text) != form) {
            continue;
        }
        // Compared before counting, as occurrences start at 0: with matches at tokens 0, 4 and 9,
        // occurrence 1 returns 4. The result counts all tokens, including those that are not
        // words. A negative occurrence never matches.
        if (passed == occurrence) {
            return int(i);
        }
        ++passed;
    }
    return std::nullopt;
}

QSet<QString> departingStrongs(const OriginalTextAlignment &alignment)
{
    QSet<QString> strongs;
    for (const TextBasisNote &note : alignment.textBasis) {
        // A departing note may carry no id, and such a note adds nothing. Several notes on one id
        // give one member of the set.
        if (note.kind == TextBasisKind::departs && note.strong) {
            strongs.insert(*note.strong);
        }
    }
    return strongs;
}

std::optional<QString> englishPhraseFor(const OriginalTextAlignment &alignment, const QString &strong)
{
    QStringList words;
    // Words come in the order `englishFor` gives, and gaps leave no trace: indexes 2 and 5 give
    // those two texts with one space between. Each index must be valid in `english`, since `at`
    // requires it.
    for (const int index : alignment.englishFor(strong)) {
        words.append(alignment.english.at(index).text);
    }
    if (words.isEmpty()) {
        return std::nullopt;
    }
    return words.join(QLatin1Char(' '));
}

} // namespace OriginalTextLabels

QString grammarStructureCredit(bool isHebrew)
{
    // The built-in Hebrew clauses and structure come from the ETCBC4 database; no Greek
    // syntax ships.
    if (!isHebrew) {
        return QString();
    }
    return QStringLiteral("Sentence structure: ETCBC4 database of the Hebrew Bible, available at https://shebanq.ancient-data.org/ "
                          "(public domain); its clauses are cut where its clause types change, as it gives no clause ids.");
}

int grammarLensFor(const QString &translationId, bool isHebrew)
{
    if (isHebrew) {
        return 0;
    }
    // The Greek is looked up by the edition that `sourceFor` gives for the translation, not by the
    // translation's own id.
    return GreekEditions::behind(OriginalTextAlignment::sourceFor(translationId)).value_or(1);
}

QString grammarLensName(const QString &, bool isHebrew)
{
    if (isHebrew) {
        return QStringLiteral("the Hebrew Bible");
    }
    // The tagged Greek on the device is the SBLGNT and carries no edition marks, so every
    // Greek lens is read from it, whichever edition stands behind the translation.
    return QStringLiteral("the SBL Greek New Testament");
}
