#pragma once

#include "utils/task.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

class AssetSource;

// Whether a note says that the translation leaves the Masoretic Text here, or only notes a
// variant reading.
enum class TextBasisKind { departs, variant };

// Whose note it is; set by whoever parses a file, never read from it.
enum class TextBasisSource { bsb, rotherham };

// One note on the text a translation follows at a verse.
struct TextBasisNote
{
    TextBasisKind kind = TextBasisKind::variant;
    TextBasisSource source = TextBasisSource::bsb;
    // The witnesses the translation follows where it departs ("SP, LXX, Syriac, and Vulgate").
    std::optional<QString> follows;
    // What the Masoretic Text reads.
    std::optional<QString> mt;
    // The Masoretic Text lacks the words concerned.
    bool mtLacks = false;
    // The English words the note concerns.
    std::optional<QString> english;
    // The Strong's id of the Hebrew word concerned, in the normalised form ("H0430").
    std::optional<QString> strong;
    // The note itself; never empty.
    QString note;

    bool operator==(const TextBasisNote &) const = default;
};

// The text-basis notes of the BSB's Old Testament, by book id, chapter and verse, read from
// "assets/readings/bsb_text_basis.json". Every verse held has at least one note, every
// chapter a verse and every book a chapter; the empty set has no books. A plain value:
// copies share their data.
class BsbTextBasis
{
public:
    static inline const QString kAssetPath = QStringLiteral("assets/readings/bsb_text_basis.json");

    using Verses = QMap<int, QList<TextBasisNote>>;
    using Chapters = QMap<int, Verses>;

    // The built-in notes, read and parsed (on a worker) once per process and shared by
    // every caller. Never fails: a missing or broken file is the empty set for the run.
    static Task<BsbTextBasis> load();
    // One read and parse of the file from `assets` (the process's asset source when null),
    // not kept; the empty set on any failure.
    static Task<BsbTextBasis> read(const AssetSource *assets);

    // The notes of a file's text, each marked with `source`. Anything that breaks the
    // format is skipped on its own; text that is not a JSON object with "books" gives the
    // empty set. Never throws.
    static BsbTextBasis parse(const QString &text, TextBasisSource source = TextBasisSource::bsb);

    // The verse's notes in file order; empty when it has none.
    QList<TextBasisNote> notesFor(const QString &bookId, int chapter, int verse) const;

    bool isEmpty() const { return m_books.isEmpty(); }
    const QHash<QString, Chapters> &books() const { return m_books; }

private:
    QHash<QString, Chapters> m_books;
};
