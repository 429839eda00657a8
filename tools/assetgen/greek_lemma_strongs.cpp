/*
 * Loads two lemma tables and the dictionary's headwords from SQLite files, then answers which
 * Strong's number a Greek lemma has. read fills the members through readKeys and a second pass
 * over the dictionary; lookups after that do not change them. numberFor turns a key into several
 * spellings and asks lookUp for each in both tables, stopping at the first that has the key.
 * lookUp falls back on the headwords when a key names more than one number.
 */
#include "greek_lemma_strongs.h"

#include "bibledit_database.h"
#include "source_files.h"
#include "strongs_number.h"

#include <QDir>
#include <QRegularExpression>
#include <QVariant>

#include <algorithm>

namespace {

// Maps each key to the set of its padded numbers, so repeated rows collapse. The statement must
// return rows in table order, because a row without a lemma belongs to the last one that had a
// lemma.
QHash<QString, QSet<QString>> readKeys(const QString &path, const QString &statement, const QString &label)
{
    BibleditDatabase database(path);
    QSqlQuery query = database.query(statement);
    QHash<QString, QSet<QString>> keys;
    QString entry;
    while (query.next()) {
        QString key = query.value(0).toString();
        const QString numbers = query.value(1).toString();
        // Abbott-Smith joins several numbers with "|" where one entry covers several of
        // Strong's (λέγω: εἶπον, ἐρῶ, ῥέω). Where its source packs further numbers into
        // the lemma attribute ("αὐτός|G846|G4571|…"), the database gives each its own row
        // without a lemma right after the entry's.
        if (key.isEmpty()) {
            key = entry;
        } else {
            // Remembered before the check for an empty number, so a lemma row without a number
            // still owns the rows that follow it.
            entry = key;
        }
        // The key is still empty here when rows without a lemma come before the first named one.
        if (key.isEmpty() || numbers.isEmpty()) {
            continue;
        }
        for (const QString &number : numbers.split(QLatin1Char('|'))) {
            const std::optional<QString> padded = StrongsNumber::normalized(number, QLatin1Char('G'));
            // The prefix is tested again after normalizing, so a number that comes out under
            // another letter stops the run as well.
            if (!padded || !padded->startsWith(QLatin1Char('G'))) {
                throw std::runtime_error((label + QStringLiteral(": lemma ") + key + QStringLiteral(" has the number ") + number
                    + QStringLiteral(", which is no Greek Strong's number"))
                                             .toStdString());
            }
            keys[key].insert(*padded);
        }
    }
    return keys;
}

} // namespace

QString greekLemmaKey(const QString &word)
{
    // Decomposition splits accents, breathings and iota subscripts off as combining marks, which
    // the loop then drops: λόγος becomes λογοσ and σῴζω becomes σωζω.
    const QString decomposed = word.normalized(QString::NormalizationForm_D);
    QString key;
    key.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.isMark()) {
            continue;
        }
        const QChar lower = c.toLower();
        key.append(lower == QChar(0x03C2) ? QChar(0x03C3) : lower);
    }
    return key;
}

GreekLemmaStrongs GreekLemmaStrongs::read(const QString &root)
{
    const QDir dir(root);
    GreekLemmaStrongs strongs;
    const QString abbottSmith = dir.filePath(QStringLiteral("databases/abbottsmith.sqlite"));
    const QString strong = dir.filePath(QStringLiteral("databases/greekstrong.sqlite"));
    strongs.m_abbottSmith
        = readKeys(abbottSmith, QStringLiteral("SELECT lemma, strong FROM entry ORDER BY rowid"), QStringLiteral("abbottsmith.sqlite"));
    strongs.m_strong
        = readKeys(strong, QStringLiteral("SELECT lemma, id FROM greekstrong ORDER BY rowid"), QStringLiteral("greekstrong.sqlite"));

    // The definition opens with the headword: <greek BETA="LO/GOS" unicode="λόγος" translit="lógos"/>.
    static const QRegularExpression headword(QStringLiteral("<greek [^>]*unicode=\"([^\"]+)\""));
    BibleditDatabase database(strong);
    QSqlQuery query = database.query(QStringLiteral("SELECT id, definition FROM greekstrong ORDER BY rowid"));
    while (query.next()) {
        const std::optional<QString> number = StrongsNumber::normalized(query.value(0).toString(), QLatin1Char('G'));
        const QRegularExpressionMatch match = headword.match(query.value(1).toString());
        // The first headword of a number wins. A number without one is later compared as an empty
        // string, which no written lemma equals.
        if (number && match.hasMatch() && !strongs.m_headwords.contains(*number)) {
            // lookUp compares headword and lemma character by character, so the lemma has to come
            // in NFC too.
            strongs.m_headwords.insert(*number, match.captured(1).normalized(QString::NormalizationForm_C));
        }
    }

    strongs.m_inputs.append(SourceFiles::describeFile(abbottSmith, QStringLiteral("databases/abbottsmith.sqlite")));
    strongs.m_inputs.append(SourceFiles::describeFile(strong, QStringLiteral("databases/greekstrong.sqlite")));
    return strongs;
}

// No value means that the table lacks the key and the search may go on; an Ambiguous answer counts
// as found.
std::optional<GreekLemmaStrongs::Answer> GreekLemmaStrongs::lookUp(
    const QHash<QString, QSet<QString>> &table, const QString &key, const QString &lemma) const
{
    const auto found = table.constFind(key);
    if (found == table.constEnd()) {
        return std::nullopt;
    }
    // A sole number is taken without comparing its headword with the accented lemma.
    if (found->size() == 1) {
        return Answer{Outcome::Numbered, *found->cbegin()};
    }
    QStringList numbers(found->cbegin(), found->cend());
    std::sort(numbers.begin(), numbers.end());
    // Exactly as written first (καρπός "fruit" against Κάρπος the name), then regardless of case.
    for (const bool exactCase : {true, false}) {
        QStringList same;
        for (const QString &number : numbers) {
            const QString headword = m_headwords.value(number);
            if (exactCase ? headword == lemma : headword.toLower() == lemma.toLower()) {
                same.append(number);
            }
        }
        if (same.size() == 1) {
            return Answer{Outcome::Numbered, same.first()};
        }
        // Numbers that match exactly also match regardless of case, so the second pass could not
        // narrow them down.
        if (same.size() > 1) {
            break;
        }
    }
    return Answer{Outcome::Ambiguous, QString()};
}

GreekLemmaStrongs::Answer GreekLemmaStrongs::numberFor(const QString &key, const QString &lemma) const
{
    QStringList forms{key};
    if (key.contains(QLatin1Char('('))) {
        static const QRegularExpression optional(QStringLiteral("\\(([^)]*)\\)"));
        // From "ουτω(σ)" this adds "ουτωσ" and the next line "ουτω". Both work on copies, since
        // replace and remove change the string they are called on.
        forms.append(QString(key).replace(optional, QStringLiteral("\\1")));
        forms.append(QString(key).remove(optional));
    }
    const QString unsubscripted = greekLemmaKey(lemma);
    if (!forms.contains(unsubscripted)) {
        forms.append(unsubscripted);
    }
    // Both tables are asked about one form before the next form is tried. An Ambiguous answer from
    // Abbott-Smith ends the search, even if the Strong's dictionary has the key as well.
    for (const QString &form : forms) {
        for (const auto *table : {&m_abbottSmith, &m_strong}) {
            if (const std::optional<Answer> answer = lookUp(*table, form, lemma)) {
                return *answer;
            }
        }
    }
    return Answer{Outcome::Unknown, QString()};
}
