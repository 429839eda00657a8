/*
 * Writes the converted Greek New Testament as two separate outputs: the reading pack goes through
 * a staged folder, the tagged books go straight through the AssetWriter, later, once their glosses
 * exist.
 */
#include "sblgnt_writer.h"

#include "staged_output.h"

namespace SblgntOutput {

// The book id "acts" gives assets/tagged_text/TAGNT_acts.json.
QString taggedPath(const QString &bookId)
{
    return QStringLiteral("assets/tagged_text/TAGNT_%1.json").arg(bookId);
}

GreekNewTestament convert(const QString &bibleditRoot, const QString &source, const VerseCounts &kjvVerseCounts)
{
    const MorphGntText text = readMorphGnt(bibleditRoot);
    const GreekLemmaStrongs strongs = GreekLemmaStrongs::read(bibleditRoot);
    return convertGreekNewTestament(text, strongs, source, kjvVerseCounts);
}

qint64 write(AssetWriter &writer, const QString &root, const GreekNewTestament &nt)
{
    const QString pack = QString::fromLatin1(kPackFolder);
    StagedOutput staged(root, QStringLiteral("sblgnt"));
    for (const GeneratedBook &book : nt.reading.books) {
        staged.add(pack + QStringLiteral("/books/") + book.id + QStringLiteral(".json"), AssetWriter::bookJson(nt.reading, book));
    }
    // Last, as the download writes it: a pack counts as present once its index is there.
    staged.add(pack + QStringLiteral("/index.json"), AssetWriter::indexJson(nt.reading));
    qint64 bytes = 0;
    // Recording follows the commit, so an exception there leaves the pack out of the writer's
    // records.
    for (const StagedOutput::File &file : staged.commit({pack})) {
        writer.record(file.path, file.bytes);
        bytes += file.bytes.size();
    }
    writer.addManifestSection("greekNewTestament", nt.report);
    return bytes;
}

qint64 writeTagged(AssetWriter &writer, const GreekNewTestament &nt, const LemmaGlosses &glosses, const KjvVerseGlosses *verseGlosses)
{
    qint64 bytes = 0;
    for (const GreekNewTestament::TaggedBook &book : nt.tagged) {
        // Each file is built and written before the next is begun, so an exception midway leaves
        // the earlier books written.
        bytes += writer.writeFile(taggedPath(book.bookId), greekTaggedBookJson(book, glosses, verseGlosses));
    }
    return bytes;
}

} // namespace SblgntOutput
