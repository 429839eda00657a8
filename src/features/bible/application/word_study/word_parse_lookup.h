#pragma once

#include "features/lexicon/domain/word_parse.h"
#include "services/bible/tagged_text_shaping.h"
#include "utils/task.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The parse of a word chosen in the reader: among the tagged source-language words of its
// verse (the Hebrew text for a number beginning with "H", else the Greek) those with the
// word's Strong's number and a morphology code; the one whose form matches the tapped
// word when one does, else the first. Never fails: a missing book or a code that does not
// decode gives none.
class WordParseLookup
{
public:
    // The chapter's tagged rows of a corpus ("TAHOT", "TAGNT"), or none without a file.
    using Rows = std::function<Task<std::optional<QList<TaggedRow>>>(QString bookId, int chapter, QString corpus)>;

    // Default: the offline tagged text the word study reads too.
    explicit WordParseLookup(Rows rows = {});

    Task<std::optional<WordParse>> find(QString bookId, int chapter, int verse, QString strongNumber, QString word);

    // "H" for a number that begins with it in either case, else "G": the prefix a number
    // without one gets, and the text it is looked up in.
    static QChar defaultPrefix(const QString &strongNumber);
    // The tagged form cut at its first backslash, without "/" and without trailing
    // characters that are neither letters nor marks.
    static QString displayForm(const QString &taggedForm);
    // The pick among a verse's rows, without reading anything.
    static std::optional<WordParse> pick(const QList<TaggedRow> &rows, int verse, const QString &strongNumber, const QString &word);

private:
    Rows m_rows;
};
