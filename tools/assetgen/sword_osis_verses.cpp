/*
 * Walks a Bible module verse by verse and collects its unconverted markup in a hash. The lock is
 * held for the whole walk, since each entry is read from the open module.
 */
#include "sword_osis_verses.h"

#include "book_codes.h"
#include "sword_library_lock.h"

#include <swmgr.h>
#include <swmodule.h>
#include <versekey.h>

#include <memory>
#include <stdexcept>

QHash<QString, QString> readSwordOsisVerses(const QString &libraryPath, const QString &moduleName)
{
    std::lock_guard<std::mutex> guard(swordLibraryLock());
    // The last argument keeps the user's own ~/.sword out of the search.
    sword::SWMgr manager(libraryPath.toUtf8().constData(), true, nullptr, false, false);
    sword::SWModule *module = manager.getModule(moduleName.toUtf8().constData());
    if (!module) {
        throw std::runtime_error("SWORD module " + moduleName.toStdString() + " not found in " + libraryPath.toStdString());
    }
    std::unique_ptr<sword::VerseKey> key(static_cast<sword::VerseKey *>(module->createKey()));
    // Set before the key goes to the module, so that the walk passes over verse 0.
    key->setIntros(false);
    module->setKey(*key);
    QHash<QString, QString> verses;
    verses.reserve(32000);
    for ((*module) = sword::TOP; !module->popError(); (*module)++) {
        const auto *at = static_cast<const sword::VerseKey *>(module->getKey());
        const SourceBook *book = BookCodes::byOsis(QString::fromUtf8(at->getOSISBookName()));
        if (!book || book->deuterocanonical) {
            continue;
        }
        // The first verse of Psalm 23 is stored under "psalms:23:1".
        verses.insert(
            QStringLiteral("%1:%2:%3").arg(book->id).arg(at->getChapter()).arg(at->getVerse()), QString::fromUtf8(module->getRawEntry()));
    }
    return verses;
}
