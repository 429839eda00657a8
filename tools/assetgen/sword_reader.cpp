/*
 * Reads Bible and lexicon modules through libsword, and fits Bible text to a fixed grid of books,
 * chapters and verses taken from the KJV versification. A Bible goes through three passes: raw
 * entries are copied out under the lock, then converted in module order with one converter per
 * book, and last laid into the grid. The grid decides the shape of the result, so what the module
 * lacks or has in excess ends up as a note, not as a change of numbering. A lexicon is copied
 * entry by entry with no conversion.
 */
#include "sword_reader.h"

#include "book_codes.h"
#include "osis_converter.h"
#include "source_files.h"
#include "sword_library_lock.h"

#include <swmgr.h>
#include <swmodule.h>
#include <versekey.h>
#include <versificationmgr.h>

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QRegularExpression>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

QString fromSword(const char *text)
{
    // Copies the text, so the result stays valid after libsword moves on or closes the module.
    return text ? QString::fromUtf8(text) : QString();
}

const sword::VersificationMgr::System &kjvSystem()
{
    // This table is built into libsword, so no installed module is needed for it. The system
    // manager owns it, which keeps the returned reference valid.
    const sword::VersificationMgr::System *system = sword::VersificationMgr::getSystemVersificationMgr()->getVersificationSystem("KJV");
    if (!system) {
        throw std::runtime_error("the SWORD library has no KJV versification");
    }
    return *system;
}

QString reference(const QString &bookId, int chapter, int verse)
{
    return QStringLiteral("%1 %2:%3").arg(bookId).arg(chapter).arg(verse);
}

} // namespace

QList<int> commonVerseCounts(const QString &bookId)
{
    // An unknown id gives an empty list. The list counts from zero and chapters from one, so
    // chapter c is at c - 1: Psalm 23 is counts[22], which is 6.
    const SourceBook *book = BookCodes::byId(bookId);
    QList<int> counts;
    if (!book) {
        return counts;
    }
    const auto &system = kjvSystem();
    for (int i = 0; i < system.getBookCount(); ++i) {
        const sword::VersificationMgr::Book *entry = system.getBook(i);
        // Books are matched by OSIS name, as libsword's table knows nothing of the ids used here.
        if (fromSword(entry->getOSISName()) == book->osis) {
            for (int c = 1; c <= entry->getChapterMax(); ++c) {
                counts.append(entry->getVerseMax(c));
            }
            break;
        }
    }
    return counts;
}

GeneratedTranslation readSwordModule(const QString &libraryPath, const SwordModuleSpec &spec)
{
    GeneratedTranslation translation;
    translation.id = spec.translationId;
    translation.name = spec.name;

    // Verse 0 marks an opening: that of the book when the chapter is 0 too, otherwise that of the
    // chapter.
    struct RawEntry
    {
        const SourceBook *book;
        int chapter;
        int verse;
        QString osis;
    };
    // Openings and verses in reading order. The text is copied, so the conversion can use it once
    // the lock is released and the manager is gone.
    std::vector<RawEntry> entries;
    entries.reserve(32000);
    {
        // One module is read at a time (see swordLibraryLock); the conversion then runs in
        // parallel.
        std::lock_guard<std::mutex> guard(swordLibraryLock());

        // Only the given library: a user's ~/.sword must not change what the build makes.
        sword::SWMgr manager(libraryPath.toUtf8().constData(), true, nullptr, false, false);
        sword::SWModule *module = manager.getModule(spec.moduleName.toUtf8().constData());
        if (!module) {
            throw std::runtime_error("SWORD module " + spec.moduleName.toStdString() + " not found in " + libraryPath.toStdString());
        }
        // A conf without this entry means KJV, SWORD's default, and the source line then says so.
        const QString versification = fromSword(module->getConfigEntry("Versification"));
        translation.source = QStringLiteral("%1, SWORD module %2 %3 (%4, versification %5)")
                                 .arg(spec.package, spec.moduleName, fromSword(module->getConfigEntry("Version")),
                                     fromSword(module->getConfigEntry("SwordVersionDate")),
                                     versification.isEmpty() ? QStringLiteral("KJV") : versification);
        const QString dataPath = QDir::cleanPath(libraryPath + QLatin1Char('/') + fromSword(module->getConfigEntry("DataPath")));
        translation.inputs = SourceFiles::describe(QDir(dataPath), {});
        // The conf goes before the data files. Its name is the module name exactly as given, case
        // included.
        translation.inputs.prepend(
            SourceFiles::describeFile(libraryPath + QStringLiteral("/mods.d/") + spec.moduleName + QStringLiteral(".conf")));

        std::unique_ptr<sword::VerseKey> key(static_cast<sword::VerseKey *>(module->createKey()));
        key->setIntros(false);
        module->setKey(*key);
        // The verses are collected on their own first, because reading an opening moves the same
        // module to another key and would disturb a walk in progress.
        std::vector<RawEntry> verses;
        verses.reserve(32000);
        for ((*module) = sword::TOP; !module->popError(); (*module)++) {
            const auto *at = static_cast<const sword::VerseKey *>(module->getKey());
            const SourceBook *book = BookCodes::byOsis(fromSword(at->getOSISBookName()));
            if (!book || book->deuterocanonical) {
                continue;
            }
            verses.push_back({book, at->getChapter(), at->getVerse(), fromSword(module->getRawEntry())});
        }

        // Walking the module passes over the book and chapter openings (verse 0), which
        // is where a chapter's first paragraph or poetic line often opens: read each one
        // and put it before the chapter's first verse.
        auto opening = [&](const SourceBook *book, int chapter) {
            std::unique_ptr<sword::VerseKey> at(static_cast<sword::VerseKey *>(module->createKey()));
            at->setIntros(true);
            at->setText(QStringLiteral("%1 %2:0").arg(book->osis).arg(chapter).toUtf8().constData());
            // The key may settle on another position than the one asked for, so it is checked
            // after parsing. Without this, a chapter that has no opening of its own could bring in
            // some other entry's text.
            if (at->popError() || at->getChapter() != chapter || at->getVerse() != 0) {
                return;
            }
            module->setKey(*at);
            entries.push_back({book, chapter, 0, fromSword(module->getRawEntry())});
        };
        const SourceBook *lastBook = nullptr;
        int lastChapter = -1;
        for (RawEntry &entry : verses) {
            // The book opening comes before the chapter opening: Genesis begins with 0:0, then
            // 1:0, then 1:1. lastBook is not updated here, because the next test still needs to
            // see the change of book.
            if (entry.book != lastBook) {
                opening(entry.book, 0);
            }
            // The chapter alone is not enough: 3 John follows 2 John and both have only chapter 1,
            // so the change of book has to count as well.
            if (entry.book != lastBook || entry.chapter != lastChapter) {
                opening(entry.book, entry.chapter);
                lastBook = entry.book;
                lastChapter = entry.chapter;
            }
            entries.push_back(std::move(entry));
        }
    }

    // Convert in the module's own order, so that milestones that open in one verse and
    // close in a later one are seen in sequence.
    struct Slot
    {
        OsisConverter::Verse converted;
        // True when the conversion leaves no verse text, even if there are footnotes.
        bool empty = true;
    };
    QHash<QString, QMap<int, QMap<int, Slot>>> moduleSlots; // book id → chapter → verse
    const SourceBook *currentBook = nullptr;
    std::unique_ptr<OsisConverter> converter;
    for (const RawEntry &entry : entries) {
        // A new converter for each book keeps a paragraph or poetic line left open at the end of
        // one book from running on into the next.
        if (entry.book != currentBook) {
            currentBook = entry.book;
            converter = std::make_unique<OsisConverter>(
                spec.pilcrowParagraphs ? OsisConverter::ParagraphMarks::pilcrows : OsisConverter::ParagraphMarks::elements);
        }
        // An opening only feeds the converter's state, ahead of the verse that follows; it takes
        // no slot.
        if (entry.verse == 0) {
            converter->absorbIntroduction(entry.osis);
            continue;
        }
        Slot slot;
        slot.converted = converter->convert(entry.osis, entry.verse, entry.book->id == QLatin1String("psalms") && entry.verse == 1);
        slot.empty = slot.converted.verse.text.isEmpty();
        moduleSlots[entry.book->id][entry.chapter][entry.verse] = slot;
    }

    // The loop follows the canon, not the module, so a book the module lacks still comes out with
    // its chapters and numbered verses, each noted as missing.
    for (const SourceBook &book : BookCodes::canonBooks()) {
        GeneratedBook out;
        out.id = book.id;
        out.name = book.name;
        out.abbreviation = book.abbreviation;
        out.testament = book.testament;
        out.order = book.order;
        const QList<int> counts = commonVerseCounts(book.id);
        const auto &moduleChapters = moduleSlots.value(book.id);
        for (int c = 1; c <= counts.size(); ++c) {
            GeneratedChapter chapter;
            chapter.number = c;
            const auto moduleVerses = moduleChapters.value(c);
            // Begins anew with each chapter, so a footnote is not carried over a chapter boundary.
            std::optional<QString> lastEmptyNote;
            for (int v = 1; v <= counts[c - 1]; ++v) {
                GeneratedVerse verse;
                verse.number = v;
                const auto it = moduleVerses.constFind(v);
                // The verse stays in the chapter with its number alone, which keeps verse v at
                // index v - 1.
                if (it == moduleVerses.constEnd()) {
                    translation.notes.append(QStringLiteral("%1: %2 is not in the module").arg(translation.id, reference(book.id, c, v)));
                } else {
                    verse = it->converted.verse;
                    // The assignment above replaced the whole verse, its number included.
                    verse.number = v;
                    // Verses beyond the module's own versification are stored in the
                    // chapter's last slot; their footnotes still name them.
                    for (const QString &ref : it->converted.footnoteReferences) {
                        static const QRegularExpression numbered(QStringLiteral("^([0-9]+)[:.]([0-9]+)"));
                        const auto match = numbered.match(ref);
                        // In John 3, which has 36 verses, a footnote reference of "3:37" or "3.37"
                        // is noted, while "3:36" and "4:40" are not.
                        if (match.hasMatch() && match.captured(1).toInt() == c && match.captured(2).toInt() > counts[c - 1]) {
                            translation.notes.append(
                                QStringLiteral("%1: %2 also holds what the module's footnote numbers %3:%4")
                                    .arg(translation.id, reference(book.id, c, v), match.captured(1), match.captured(2)));
                        }
                    }
                    if (it->empty) {
                        const QStringList &footnotes = it->converted.footnotes;
                        // A verse's own footnotes take precedence over one carried from the verse
                        // before.
                        if (!footnotes.isEmpty()) {
                            verse.note = footnotes.join(QLatin1Char(' '));
                        } else if (lastEmptyNote) {
                            // Later verses of an omitted passage share its footnote.
                            verse.note = lastEmptyNote;
                        }
                        translation.notes.append(
                            QStringLiteral("%1: %2 is empty in the module; note: %3")
                                .arg(translation.id, reference(book.id, c, v), verse.note.value_or(QStringLiteral("(none)"))));
                    }
                }
                // If verses 9 to 11 are empty and only verse 9 has a footnote, it passes from 9 to
                // 10 and from 10 to 11. A verse with text clears it, so a later gap does not pick
                // up an unrelated note.
                lastEmptyNote = verse.text.isEmpty() ? verse.note : std::nullopt;
                chapter.verses.append(verse);
            }
            // Slots the module's versification has beyond the common numbering.
            for (auto extra = moduleVerses.constBegin(); extra != moduleVerses.constEnd(); ++extra) {
                // With a count of 36, slot 37 is reported here and its text goes no further than
                // the first 80 characters in the note. The loop above stops at the count and would
                // pass over it silently.
                if (extra.key() > counts[c - 1]) {
                    translation.notes.append(
                        QStringLiteral("%1: the module's %2 lies beyond the common numbering (%3); left out")
                            .arg(translation.id, reference(book.id, c, extra.key()),
                                extra->empty ? QStringLiteral("empty") : QStringLiteral("text: ") + extra->converted.verse.text.left(80)));
                }
            }
            out.chapters.append(chapter);
        }
        // Chapters past the grid are not reached by the chapter loop, so they are reported once
        // each, without their verses. The map is sorted, which puts the notes in chapter order.
        for (auto extra = moduleChapters.constBegin(); extra != moduleChapters.constEnd(); ++extra) {
            if (extra.key() > counts.size()) {
                translation.notes.append(QStringLiteral("%1: the module's chapter %2 %3 lies beyond the common numbering; left out")
                                             .arg(translation.id, book.id)
                                             .arg(extra.key()));
            }
        }
        translation.books.append(out);
    }
    return translation;
}

SwordLexicon readSwordLexicon(const QString &libraryPath, const QString &moduleName, const QString &package)
{
    SwordLexicon lexicon;
    // Held until the return, as the entries are copied straight from the open module.
    std::lock_guard<std::mutex> guard(swordLibraryLock());
    sword::SWMgr manager(libraryPath.toUtf8().constData(), true, nullptr, false, false);
    sword::SWModule *module = manager.getModule(moduleName.toUtf8().constData());
    if (!module) {
        throw std::runtime_error("SWORD module " + moduleName.toStdString() + " not found in " + libraryPath.toStdString());
    }
    lexicon.source = QStringLiteral("%1, SWORD module %2 %3 (%4)")
                         .arg(package, moduleName, fromSword(module->getConfigEntry("Version")),
                             fromSword(module->getConfigEntry("SwordVersionDate")));
    const QString dataPath = QDir::cleanPath(libraryPath + QLatin1Char('/') + fromSword(module->getConfigEntry("DataPath")));
    // DataPath names the files' common stem inside the module's folder.
    lexicon.inputs = SourceFiles::describe(QFileInfo(dataPath).dir(), {});
    // The conf is looked up in lower case here, unlike a Bible's: "Nave" gives "nave.conf".
    lexicon.inputs.prepend(SourceFiles::describeFile(libraryPath + QStringLiteral("/mods.d/") + moduleName.toLower() + QStringLiteral(".conf")));
    // Moving past the last key sets the error that ends the loop; popError() also clears it.
    for ((*module) = sword::TOP; !module->popError(); (*module)++) {
        lexicon.entries.append({fromSword(module->getKeyText()), fromSword(module->getRawEntry())});
    }
    return lexicon;
}
