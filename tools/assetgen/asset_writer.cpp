/*
 * Turns generated translations into JSON bytes and puts them, with other generated files, below
 * one root. File output funnels through write, which creates folders, replaces the file and
 * appends its path, size and hash to m_written; sections for the manifest gather in m_sections
 * meanwhile. writeManifest reads both, so it has to come last: whatever is written or added after
 * it is absent from the manifest. The static JSON builders touch no state, and a failed file write
 * throws.
 */
#include "asset_writer.h"

#include "source_files.h"

#include "utils/json.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <stdexcept>

namespace {

QString translationFolder(const QString &id)
{
    return QStringLiteral("assets/bible/translations/") + id;
}

} // namespace

AssetWriter::AssetWriter(QString root)
    : m_root(std::move(root))
{ }

qint64 AssetWriter::write(const QString &relativePath, const QByteArray &bytes)
{
    const QString path = m_root + QLatin1Char('/') + relativePath;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // Small writes can sit in QFile's buffer and look successful on a full disk. The flush brings
    // such an error out here, before the file is recorded and its size returned.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush()) {
        throw std::runtime_error("cannot write " + path.toStdString());
    }
    record(relativePath, bytes);
    return bytes.size();
}

void AssetWriter::record(const QString &relativePath, const QByteArray &bytes)
{
    // Rows are appended without a look at earlier ones: a path recorded twice is listed twice, and
    // removing a file later does not take its row out.
    m_written.append({relativePath, bytes.size(), SourceFiles::sha256(bytes)});
}

void AssetWriter::addManifestSection(const std::string &key, Json value)
{
    // A second value under the same key replaces the first.
    m_sections[key] = std::move(value);
}

QByteArray AssetWriter::indexJson(const GeneratedTranslation &translation)
{
    Json books = Json::array();
    for (const GeneratedBook &book : translation.books) {
        books.push_back(Json{{"id", ss(book.id)}, {"name", ss(book.name)}, {"abbreviation", ss(book.abbreviation)},
            {"testament", ss(book.testament)}, {"order", book.order}, {"chapterCount", book.chapters.size()}});
    }
    return toJsonBytes(Json{{"id", ss(translation.id)}, {"translation", ss(translation.name)}, {"books", books}});
}

QByteArray AssetWriter::bookJson(const GeneratedTranslation &translation, const GeneratedBook &book)
{
    Json chapters = Json::array();
    for (const GeneratedChapter &chapter : book.chapters) {
        Json verses = Json::array();
        for (const GeneratedVerse &verse : chapter.verses) {
            Json entry{{"number", verse.number}, {"text", ss(verse.text)}};
            // Verses without a note get no "note" key at all, rather than a null.
            if (verse.note) {
                entry["note"] = ss(*verse.note);
            }
            verses.push_back(std::move(entry));
        }
        chapters.push_back(Json{{"number", chapter.number}, {"verses", std::move(verses)}});
    }
    return toJsonBytes(
        Json{{"id", ss(book.id)}, {"name", ss(book.name)}, {"translation", ss(translation.name)}, {"chapters", std::move(chapters)}});
}

// Builds maps from book id to chapter number to layout data. Chapter and verse numbers used as
// keys become strings, as JSON demands, while those inside lists stay numbers: paragraphs starting
// at verses 1 and 16 of chapter 3 give "3": [1, 16].
QByteArray AssetWriter::paragraphsJson(const GeneratedTranslation &translation)
{
    Json paragraphs = Json::object();
    Json poetry = Json::object();
    Json lines = Json::object();
    Json smallCaps = Json::object();
    for (const GeneratedBook &book : translation.books) {
        Json bookParagraphs = Json::object();
        Json bookPoetry = Json::object();
        Json bookLines = Json::object();
        Json bookSmallCaps = Json::object();
        for (const GeneratedChapter &chapter : book.chapters) {
            const std::string c = std::to_string(chapter.number);
            Json starts = Json::array();
            Json poems = Json::array();
            Json chapterLines = Json::object();
            Json chapterSmallCaps = Json::object();
            for (const GeneratedVerse &verse : chapter.verses) {
                const std::string v = std::to_string(verse.number);
                if (verse.paragraphStart) {
                    starts.push_back(verse.number);
                }
                if (verse.poetry) {
                    poems.push_back(verse.number);
                }
                if (!verse.lines.isEmpty()) {
                    Json pairs = Json::array();
                    for (const PoeticLine &line : verse.lines) {
                        // Each line is a pair of word index and level. Lines {0, 1} and {5, 2} in
                        // verse 2 end up as "2": [[0, 1], [5, 2]].
                        pairs.push_back(Json::array({line.wordIndex, line.level}));
                    }
                    chapterLines[v] = std::move(pairs);
                }
                if (!verse.smallCaps.isEmpty()) {
                    Json runs = Json::array();
                    for (const SmallCapsRun &run : verse.smallCaps) {
                        runs.push_back(Json::array({run.word, run.start, run.end}));
                    }
                    chapterSmallCaps[v] = std::move(runs);
                }
            }
            // Chapters with nothing to say leave no key, which keeps the sidecar small and makes
            // the emptiness tests per book below work.
            if (!starts.empty()) {
                bookParagraphs[c] = std::move(starts);
            }
            if (!poems.empty()) {
                bookPoetry[c] = std::move(poems);
            }
            if (!chapterLines.empty()) {
                bookLines[c] = std::move(chapterLines);
            }
            if (!chapterSmallCaps.empty()) {
                bookSmallCaps[c] = std::move(chapterSmallCaps);
            }
        }
        const std::string id = ss(book.id);
        // Every book gets an entry here, if only an empty object, unlike the three maps below,
        // which name just the books that have data.
        paragraphs[id] = std::move(bookParagraphs);
        if (!bookPoetry.empty()) {
            poetry[id] = std::move(bookPoetry);
        }
        if (!bookLines.empty()) {
            lines[id] = std::move(bookLines);
        }
        if (!bookSmallCaps.empty()) {
            smallCaps[id] = std::move(bookSmallCaps);
        }
    }
    // Three local objects are moved in here, so the later test for lines has to ask the sidecar
    // and not the local variable. "poetry" and "lines" are present even when empty; "smallCaps" is
    // added only when some book has runs.
    Json sidecar{
        {"format", "bible-paragraphs-v1"}, {"books", std::move(paragraphs)}, {"poetry", std::move(poetry)}, {"lines", std::move(lines)}};
    if (!smallCaps.empty()) {
        sidecar["smallCaps"] = std::move(smallCaps);
    }
    // The lines come from the source's own line markup of every verse it sets in lines, so
    // the reader may lay out each book that has any as poetry; without the flag it shows
    // no poetry lines at all.
    if (!sidecar["lines"].empty()) {
        sidecar["complete"] = true;
    }
    return toJsonBytes(sidecar);
}

void AssetWriter::removeTranslation(const QString &id)
{
    QDir(m_root + QLatin1Char('/') + translationFolder(id)).removeRecursively();
}

qint64 AssetWriter::writeTranslation(const GeneratedTranslation &translation)
{
    // Clearing the folder first drops books the translation no longer has, and a paragraphs.json
    // from a run in which it still had layout marks.
    removeTranslation(translation.id);
    const QString folder = translationFolder(translation.id);
    qint64 bytes = write(folder + QStringLiteral("/index.json"), indexJson(translation));
    for (const GeneratedBook &book : translation.books) {
        bytes += write(folder + QStringLiteral("/books/") + book.id + QStringLiteral(".json"), bookJson(translation, book));
    }
    if (translation.hasLayoutMarks) {
        bytes += write(folder + QStringLiteral("/paragraphs.json"), paragraphsJson(translation));
    }
    return bytes;
}

void AssetWriter::writeCanon(const GeneratedTranslation &reference)
{
    // Ids, names, order and chapter counts all come from this one translation. The count is the
    // number of chapters present, not the highest chapter number.
    Json books = Json::array();
    for (const GeneratedBook &book : reference.books) {
        books.push_back(Json{{"id", ss(book.id)}, {"name", ss(book.name)}, {"chapterCount", book.chapters.size()}});
    }
    write(QStringLiteral("assets/bible/bible-index.json"), toJsonBytes(Json{{"books", std::move(books)}}));
}

void AssetWriter::removePath(const QString &relativePath)
{
    const QString path = m_root + QLatin1Char('/') + relativePath;
    // Folders and files need different calls. A path that does not exist takes the file branch,
    // where the failed removal is ignored, so callers need not check first.
    if (QFileInfo(path).isDir()) {
        QDir(path).removeRecursively();
    } else {
        QFile::remove(path);
    }
}

void AssetWriter::writeManifest(const QList<GeneratedTranslation> &translations, const QStringList &skipped)
{
    Json sources = Json::array();
    for (const GeneratedTranslation &translation : translations) {
        Json inputs = Json::array();
        for (const SourceInput &input : translation.inputs) {
            inputs.push_back(Json{{"path", ss(input.path)}, {"sha256", ss(input.sha256)}});
        }
        sources.push_back(Json{{"translation", ss(translation.id)}, {"source", ss(translation.source)}, {"inputs", std::move(inputs)},
            {"notes", jsonStringList(translation.notes)}});
    }
    QList<Written> files = m_written;
    // Sorts a copy by path: the manifest then does not depend on the order of the writes, while
    // m_written keeps that order for written().
    std::sort(files.begin(), files.end(), [](const Written &a, const Written &b) { return a.path < b.path; });
    Json list = Json::array();
    for (const Written &file : files) {
        list.push_back(Json{{"path", ss(file.path)}, {"bytes", file.bytes}, {"sha256", ss(file.sha256)}});
    }
    Json manifest{{"format", "vellumar-generated-assets-v1"}, {"sources", std::move(sources)}, {"skipped", jsonStringList(skipped)}};
    // Sections go in between "skipped" and "files". One that used the key of a field set above
    // would replace that field.
    for (const auto &[key, section] : m_sections.items()) {
        manifest[key] = section;
    }
    manifest["files"] = std::move(list);
    // Indented: people read this one.
    const std::string text = manifest.dump(2, ' ', false, Json::error_handler_t::strict) + "\n";
    // Written directly and not through write, because the manifest cannot hold a row with its own
    // hash.
    const QString path = m_root + QStringLiteral("/assets/bible/generated-manifest.json");
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.data(), qint64(text.size())) != qint64(text.size())) {
        throw std::runtime_error("cannot write " + path.toStdString());
    }
}
