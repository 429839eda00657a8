/*
 * Turns one commentary module into a list of entries with verse ranges, along with its metadata
 * and a description of its input files. The conf is first read as plain text for the driver and
 * data path; with a driver override, a temporary library is then built and opened in place of the
 * given one. Under the process-wide lock the module is walked key by key, and a linked key extends
 * the entry before it instead of adding its own.
 */
#include "sword_commentary.h"

#include "book_codes.h"
#include "commentary_text.h"
#include "source_files.h"
#include "sword_library_lock.h"

#include <swmgr.h>
#include <swmodule.h>
#include <versekey.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>
#include <stdexcept>

namespace {

// A null pointer becomes a null QString, so an absent conf entry reads as empty.
QString swordCommentaryText(const char *text)
{
    return text ? QString::fromUtf8(text) : QString();
}

QString swordConfValue(const QByteArray &conf, const char *key)
{
    // The multiline option anchors the key at a line start and the value at its end. The first
    // matching line wins, and a missing key gives an empty string.
    const QRegularExpression line(QStringLiteral("^%1=(.*)$").arg(QLatin1String(key)), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(QString::fromUtf8(conf));
    return match.hasMatch() ? match.captured(1).trimmed() : QString();
}

[[noreturn]] void swordCommentaryFailure(const CommentarySpec &spec, const QString &what)
{
    throw std::runtime_error(QStringLiteral("SWORD commentary %1: %2").arg(spec.moduleName, what).toStdString());
}

} // namespace

CommentaryModule readSwordCommentary(const QString &libraryPath, const CommentarySpec &spec)
{
    const QString confPath = QDir(libraryPath).filePath(QStringLiteral("mods.d/") + spec.confName);
    if (!QFile::exists(confPath)) {
        swordCommentaryFailure(spec, confPath + QStringLiteral(" not found"));
    }
    const QByteArray conf = SourceFiles::read(confPath);
    CommentaryModule module;
    module.declaredDriver = swordConfValue(conf, "ModDrv");
    // Both are kept: declaredDriver is what the installed conf says, driver what the module is
    // opened with.
    module.driver = spec.driverOverride.isEmpty() ? module.declaredDriver : spec.driverOverride;
    module.inputs.append(SourceFiles::describeFile(confPath));
    const QString dataPath = QDir::cleanPath(QDir(libraryPath).filePath(swordConfValue(conf, "DataPath")));
    module.inputs.append(SourceFiles::describe(QDir(dataPath), {}));

    QString library = libraryPath;
    // Declared outside the block because its destructor removes the folder, which the manager
    // below still reads from.
    QTemporaryDir overrideLibrary;
    if (!spec.driverOverride.isEmpty()) {
        if (!overrideLibrary.isValid() || !QDir().mkpath(overrideLibrary.filePath(QStringLiteral("mods.d")))) {
            swordCommentaryFailure(spec, QStringLiteral("no temporary folder for the driver override"));
        }
        QString text = QString::fromUtf8(conf);
        text.replace(QRegularExpression(QStringLiteral("^ModDrv=.*$"), QRegularExpression::MultilineOption),
            QStringLiteral("ModDrv=") + spec.driverOverride);
        QFile copy(overrideLibrary.filePath(QStringLiteral("mods.d/") + spec.confName));
        const QByteArray bytes = text.toUtf8();
        // Flushing here brings a failed write to light before libsword reads the file.
        if (!copy.open(QIODevice::WriteOnly) || copy.write(bytes) != bytes.size() || !copy.flush()) {
            swordCommentaryFailure(spec, QStringLiteral("cannot write the overriding conf"));
        }
        copy.close();
        // The link target has to be absolute: a relative one would be resolved from the temporary
        // folder.
        if (!QFile::link(
                QDir(libraryPath).absoluteFilePath(QStringLiteral("modules")), overrideLibrary.filePath(QStringLiteral("modules")))) {
            swordCommentaryFailure(spec, QStringLiteral("cannot link the modules folder for the driver override"));
        }
        library = overrideLibrary.path();
    }

    // Declared before the manager, so the lock is released only after the manager is gone.
    std::lock_guard<std::mutex> guard(swordLibraryLock());
    // Only the given library: a user's ~/.sword must not change what the build makes.
    sword::SWMgr manager(library.toUtf8().constData(), true, nullptr, false, false);
    sword::SWModule *commentary = manager.getModule(spec.moduleName.toUtf8().constData());
    if (!commentary) {
        swordCommentaryFailure(spec, QStringLiteral("module not found in ") + library);
    }
    module.version = swordCommentaryText(commentary->getConfigEntry("Version"));
    module.textSource = swordCommentaryText(commentary->getConfigEntry("TextSource"));
    module.licence = swordCommentaryText(commentary->getConfigEntry("DistributionLicense"));

    std::unique_ptr<sword::VerseKey> key(static_cast<sword::VerseKey *>(commentary->createKey()));
    // With intros on, the walk also stops at verse 0, which the loop counts as introductions.
    key->setIntros(true);
    std::unique_ptr<sword::VerseKey> previous;
    const SourceBook *previousBook = nullptr;
    // Read key by key, not by the module's own iteration: a linked key must be seen to
    // be told from a new entry, and BlockType=CHAPTER is only how the module compresses.
    for (key->setPosition(sword::TOP); !key->popError(); key->increment()) {
        commentary->setKey(*key);
        const QString raw = swordCommentaryText(commentary->getRawEntry());
        // The comparison is with the key visited just before, even when that one was empty or
        // skipped, because previous moves on at every step. An empty entry never counts as linked.
        const bool linked = previous && !raw.isEmpty() && commentary->isLinked(previous.get(), key.get());
        previous.reset(static_cast<sword::VerseKey *>(key->clone()));
        if (raw.isEmpty()) {
            continue;
        }
        const int chapter = key->getChapter();
        const int verse = key->getVerse();
        if (chapter == 0 || verse == 0) {
            // Openings are counted, not kept, and only when plain() leaves some text.
            module.introductions += CommentaryText::plain(raw).isEmpty() ? 0 : 1;
            continue;
        }
        const SourceBook *book = BookCodes::byOsis(swordCommentaryText(key->getOSISBookName()));
        if (!book || book->deuterocanonical) {
            continue;
        }
        // An entry at John 3:16 with 3:17 and 3:18 linked to it becomes one entry with verse 16
        // and lastVerse 18. An entry has a single chapter, so a link that runs on into another
        // chapter or book does not extend it. With no entry yet, a linked key starts one.
        if (linked && !module.entries.isEmpty()) {
            CommentaryModuleEntry &last = module.entries.last();
            if (book == previousBook && last.chapter == chapter) {
                last.lastVerse = verse;
            }
            continue;
        }
        module.entries.append({book->osis, chapter, verse, verse, raw});
        // Follows the last appended entry, not the last key visited, so that it describes
        // module.entries.last().
        previousBook = book;
    }
    return module;
}
