/*
 * Turns the Latin words of a Bible text into lemma, lexicon and statistics rows with the help of
 * an external dictionary program. distinctForms gathers the normalised spellings, analyse feeds
 * them to several runs of the program at once, and parseOutput reads each run's answer back into
 * analyses keyed by form. tables then walks the verses again and looks every word up by that key.
 * The text scan and the lemmas both go through normalizeLatin, so spellings agree between the
 * steps. The order of lemmas within an analysis carries meaning: the first one met is taken as the
 * most likely.
 */
#include "whitakers_latin.h"

#include "constants/bible_books.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <future>
#include <map>
#include <set>
#include <stdexcept>
#include <vector>

namespace WhitakersLatin {

// Lower-cases first, because the fold table holds small letters alone, then replaces accented
// letters, ligatures, j and v, and drops whatever is still outside a to z. "Jēsus" becomes "iesus"
// and "cælum" becomes "caelum". Input without such letters gives an empty string, which callers
// test for.
QString normalizeLatin(const QString &form)
{
    static const QHash<QChar, QString> fold = [] {
        QHash<QChar, QString> table;
        const char16_t *groups[][2] = {{u"āăáàâä", u"a"}, {u"ēĕéèêë", u"e"}, {u"īĭíìîï", u"i"}, {u"ōŏóòôö", u"o"}, {u"ūŭúùûü", u"u"},
            {u"ȳÿ", u"y"}, {u"æ", u"ae"}, {u"œ", u"oe"}, {u"j", u"i"}, {u"v", u"u"}};
        for (const auto &group : groups) {
            const QString letters = QString::fromUtf16(group[0]);
            for (QChar c : letters) {
                table.insert(c, QString::fromUtf16(group[1]));
            }
        }
        return table;
    }();
    QString out;
    for (QChar c : form.trimmed().toLower()) {
        const auto it = fold.constFind(c);
        const QString folded = it == fold.constEnd() ? QString(c) : *it;
        for (QChar f : folded) {
            if (f >= QLatin1Char('a') && f <= QLatin1Char('z')) {
                out += f;
            }
        }
    }
    return out;
}

namespace {

// The app's scan of a Vulgate verse: letter runs, each normalised.
QStringList formsOf(const QString &text)
{
    static const QRegularExpression letters(QStringLiteral("[A-Za-z\u00C0-\u00FF]+"));
    QStringList forms;
    for (auto it = letters.globalMatch(text); it.hasNext();) {
        const QString form = normalizeLatin(it.next().captured(0));
        // The letter range also takes in the signs × and ÷, which normalise to nothing.
        if (!form.isEmpty()) {
            forms.append(form);
        }
    }
    return forms;
}

} // namespace

QStringList distinctForms(const GeneratedTranslation &vulgate)
{
    // The set removes repeats and sorts, so the list comes out the same on every run.
    std::set<QString> forms;
    for (const GeneratedBook &book : vulgate.books) {
        for (const GeneratedChapter &chapter : book.chapters) {
            for (const GeneratedVerse &verse : chapter.verses) {
                for (const QString &form : formsOf(verse.text)) {
                    forms.insert(form);
                }
            }
        }
    }
    return QStringList(forms.begin(), forms.end());
}

// Reads the output line by line with two pieces of state: the form being analysed and the entry
// whose meanings are being collected. The forms must be given in the order they were fed to the
// program, because an echoed line is compared with the next expected form and no other. Text
// before the first echo is ignored.
QHash<QString, Analysis> parseOutput(const QString &output, const QStringList &forms)
{
    // A dictionary line: headword, morphology, then the five age/area/frequency codes.
    static const QRegularExpression dictionaryLine(QStringLiteral("^(\\S.*?)\\s{2,}(\\S.*?)\\s+\\[[A-Z]{5}\\]"));
    // An inflection line: the stem and ending, then a column of blanks and the part of
    // speech in capitals ("creav.it             V      1 1 PERF ...").
    static const QRegularExpression inflectionLine(QStringLiteral("^\\S+\\s{2,}[A-Z]+(\\s|$)"));
    QHash<QString, Analysis> analyses;
    qsizetype next = 0;
    Analysis *current = nullptr;
    Entry *entry = nullptr;
    for (const QString &rawLine : output.split(QLatin1Char('\n'))) {
        const QString line = rawLine.trimmed();
        // The program's pager still speaks in file mode; its lines and the "*" that
        // closes some analyses are no meanings.
        if (line.isEmpty() || line == QLatin1String("*") || line.startsWith(QLatin1String("MORE - hit"))
            || line.contains(QLatin1String("Unexpected exception"))) {
            continue;
        }
        if (next < forms.size() && line == forms[next]) {
            // The pointer stays good until the next insertion into the hash, which happens here
            // and replaces it at once. The entry is cleared so that meanings cannot run over from
            // the previous form.
            current = &analyses[forms[next]];
            entry = nullptr;
            ++next;
            continue;
        }
        if (!current) {
            continue;
        }
        const auto dictionary = dictionaryLine.match(rawLine);
        if (dictionary.hasMatch()) {
            const QString headword = dictionary.captured(1).trimmed();
            const QString lemma = normalizeLatin(headword.section(QLatin1Char(','), 0, 0));
            if (lemma.isEmpty()) {
                // Without a usable lemma, the meaning lines that follow must not be added to the
                // entry before.
                entry = nullptr;
                continue;
            }
            // Lemmas keep the order in which they are first met; tables derives the ranks from it.
            if (!current->lemmas.contains(lemma)) {
                current->lemmas.append(lemma);
            }
            current->entries.append({lemma, headword, dictionary.captured(2).simplified(), QString()});
            // Taken anew after each append, since growing the list may move its elements.
            entry = &current->entries.last();
        } else if (inflectionLine.match(rawLine).hasMatch()) {
            entry = nullptr; // an inflection line: the meanings that follow belong to a new entry
        } else if (entry) {
            // A meaning spread over several lines is joined with single blanks.
            entry->definition += (entry->definition.isEmpty() ? QString() : QStringLiteral(" ")) + line.simplified();
        }
    }
    // One entry per lemma and meaning: a stem met through several inflections repeats it.
    for (Analysis &analysis : analyses) {
        QList<Entry> distinct;
        for (const Entry &entry : analysis.entries) {
            // Compared after the whole output is read, when the definitions are complete. The
            // first of two equal entries stays, with its headword and morphology.
            const bool seen = std::any_of(distinct.cbegin(), distinct.cend(),
                [&](const Entry &e) { return e.lemma == entry.lemma && e.definition == entry.definition; });
            if (!seen) {
                distinct.append(entry);
            }
        }
        analysis.entries = distinct;
    }
    return analyses;
}

// Splits the forms into at most four runs and merges their results. Each worker has its own
// folder, input file and process, so they share no files. A failure inside a worker is thrown
// again here when its result is fetched.
QHash<QString, Analysis> analyse(const QString &program, const QStringList &forms)
{
    constexpr int kProcesses = 4;
    std::vector<std::future<QHash<QString, Analysis>>> parts;
    // Rounded up so that no form is left over: 10 forms make parts of 3, 3, 3 and 1. An empty list
    // gives 0, but then the loop does not run.
    const qsizetype chunk = (forms.size() + kProcesses - 1) / kProcesses;
    for (qsizetype start = 0; start < forms.size(); start += chunk) {
        const QStringList part = forms.mid(start, chunk);
        // Program and part are captured by value, because the loop's own part is gone while the
        // worker still runs.
        parts.push_back(std::async(std::launch::async, [program, part] {
            QTemporaryDir dir;
            if (!dir.isValid()) {
                throw std::runtime_error("cannot make a temporary folder for Whitaker's Words");
            }
            const QString input = dir.filePath(QStringLiteral("forms.txt"));
            QFile file(input);
            if (!file.open(QIODevice::WriteOnly)) {
                throw std::runtime_error("cannot write " + input.toStdString());
            }
            file.write((part.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
            // Closed before the program starts, so that the buffered forms are on disk when it
            // opens the file.
            file.close();
            QProcess process;
            // The program may write files beside itself; keep them out of the source tree.
            process.setWorkingDirectory(dir.path());
            process.setProcessChannelMode(QProcess::MergedChannels);
            process.start(program, {});
            if (!process.waitForStarted(10000)) {
                throw std::runtime_error("cannot start " + program.toStdString());
            }
            // "@file" mode neither pauses nor asks; two blank lines end the program.
            process.write((QStringLiteral("@") + input + QStringLiteral("\n\n\n")).toUtf8());
            process.closeWriteChannel();
            // Five minutes for one part; past that the process is killed and the whole analysis
            // fails.
            if (!process.waitForFinished(300000)) {
                process.kill();
                throw std::runtime_error("Whitaker's Words did not finish");
            }
            return parseOutput(QString::fromUtf8(process.readAll()), part);
        }));
    }
    QHash<QString, Analysis> all;
    for (auto &part : parts) {
        all.insert(part.get());
    }
    return all;
}

Tables tables(const GeneratedTranslation &vulgate, const QHash<QString, Analysis> &analyses)
{
    Tables out;
    // Lemma map and lexicon rows, in sorted order.
    std::map<QString, Entry> lexicon; // lemma -> first entry, its definitions joined
    QStringList sortedForms = analyses.keys();
    // The hash has no fixed order. Sorting keeps the rows stable and also settles which form
    // supplies the first entry of a lemma.
    std::sort(sortedForms.begin(), sortedForms.end());
    for (const QString &form : sortedForms) {
        const Analysis &analysis = analyses[form];
        const int count = int(analysis.lemmas.size());
        for (int i = 0; i < count; ++i) {
            // The first lemma gets the highest rank: three lemmas are numbered 3, 2, 1.
            out.lemmaMap.push_back(Json{{"form", ss(form)}, {"lemma", ss(analysis.lemmas[i])}, {"rank", count - i}});
        }
        for (const Entry &entry : analysis.entries) {
            auto [it, fresh] = lexicon.try_emplace(entry.lemma, entry);
            // Headword and morphology stay those of the first entry; later ones add just their
            // definition, on a new line, unless its text already occurs in what was joined.
            if (!fresh && !entry.definition.isEmpty() && !it->second.definition.contains(entry.definition)) {
                it->second.definition += (it->second.definition.isEmpty() ? QString() : QStringLiteral("\n")) + entry.definition;
            }
        }
    }
    for (const auto &[lemma, entry] : lexicon) {
        // The gloss is the text before the first semicolon: "create; beget" gives "create".
        const QString gloss = entry.definition.section(QLatin1Char(';'), 0, 0).trimmed();
        out.lexicon.push_back(Json{{"lemma", ss(lemma)}, {"source_work", "Whitakers"}, {"headword", ss(entry.headword)},
            {"gloss", gloss.isEmpty() ? Json(nullptr) : Json(ss(gloss))},
            {"definition", entry.definition.isEmpty() ? Json(nullptr) : Json(ss(entry.definition))}, {"short_definition", nullptr},
            {"morphology", entry.morphology.isEmpty() ? Json(nullptr) : Json(ss(entry.morphology))}, {"etymology", nullptr}});
    }

    // Statistics: each occurrence counts for the form's most likely lemma.
    struct Stats
    {
        int total = 0;
        int verses = 0;
        int ot = 0;
        int nt = 0;
        std::map<QString, int> forms;
        QList<QPair<QString, int>> books; // in canon order
        QStringList refs;
    };
    std::map<QString, Stats> stats;
    QHash<QString, QString> bookNames;
    for (const GeneratedBook &book : vulgate.books) {
        bookNames.insert(book.id, book.name);
        const bool newTestament = testamentGroup(divisionForBookId(book.id.toLower())) == 1;
        for (const GeneratedChapter &chapter : book.chapters) {
            for (const GeneratedVerse &verse : chapter.verses) {
                // A set, so a lemma that occurs three times in a verse adds 3 to its total but 1
                // to its verse count, its testament, its book and its references.
                QSet<QString> lemmasHere;
                for (const QString &form : formsOf(verse.text)) {
                    const auto it = analyses.constFind(form);
                    if (it == analyses.constEnd() || it->lemmas.isEmpty()) {
                        continue;
                    }
                    Stats &s = stats[it->lemmas.first()];
                    s.total += 1;
                    s.forms[form] += 1;
                    lemmasHere.insert(it->lemmas.first());
                }
                for (const QString &lemma : lemmasHere) {
                    Stats &s = stats[lemma];
                    s.verses += 1;
                    (newTestament ? s.nt : s.ot) += 1;
                    // Looking at the last book is enough because the verses of a book are visited
                    // together. The list therefore follows the order of the books in the
                    // translation.
                    if (s.books.isEmpty() || s.books.last().first != book.id) {
                        s.books.append({book.id, 0});
                    }
                    s.books.last().second += 1;
                    s.refs.append(QStringLiteral("%1:%2:%3").arg(book.id).arg(chapter.number).arg(verse.number));
                }
            }
        }
    }
    for (const auto &[lemma, s] : stats) {
        QList<QPair<QString, int>> forms(s.forms.begin(), s.forms.end());
        // The forms arrive in alphabetical order from the map, and the stable sort keeps that
        // order among equal counts.
        std::stable_sort(forms.begin(), forms.end(), [](const auto &a, const auto &b) { return a.second > b.second; });
        Json formsJson = Json::array();
        for (const auto &[form, count] : forms) {
            formsJson.push_back(Json{{"w", ss(form)}, {"c", count}});
        }
        Json booksJson = Json::array();
        for (const auto &[book, count] : s.books) {
            booksJson.push_back(Json{{"b", ss(book)}, {"n", ss(bookNames.value(book))}, {"c", count}});
        }
        out.stats.push_back(Json{{"lemma", ss(lemma)}, {"total", s.total}, {"verse_count", s.verses}, {"ot", s.ot}, {"nt", s.nt},
            {"forms", std::move(formsJson)}, {"books", std::move(booksJson)}, {"refs", jsonStringList(s.refs)}});
    }
    return out;
}

} // namespace WhitakersLatin
