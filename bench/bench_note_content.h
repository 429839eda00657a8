/*
 * Builds one long formatted note and keeps its encoded form, so every caller in a process opens
 * the same content. Verses are cut into pieces of four words and gathered as insert operations,
 * which are flushed into a text block whenever a verse card follows. Without the generated KJV a
 * single verse is repeated instead. Styles and cards follow from counters, not chance, so the same
 * verses give the same note.
 */
#pragma once

// The note the note benchmarks open: 20,000 characters of KJV prose with 30 embeds.

#include "services/study/note_document.h"

#include "bench_support.h"

namespace BenchSupport {

// A minimum for the running text: the verse that crosses it is still finished, and the text of the
// cards is not counted.
inline constexpr int kNoteBenchChars = 20000;
inline constexpr int kNoteBenchEmbeds = 30;

// The stored content of the note: prose runs of the Gospel of John, every few words
// formatted another way, a heading or list line now and then, and a verse card after
// every few paragraphs.
inline const QString &noteBenchContent()
{
    static const QString content = [] {
        QStringList verses;
        for (int chapter = 1; chapter <= 8 && BenchSupport::hasGeneratedKjv(); ++chapter) {
            for (const BibleVerseData &verse : BenchSupport::kjvChapter(QStringLiteral("john"), chapter)) {
                verses.append(verse.text);
            }
        }
        if (verses.isEmpty()) {
            verses.append(QStringLiteral("In the beginning was the Word, and the Word was with God, and the Word was God."));
        }
        const Json inlineStyles[] = {
            Json(),
            Json{{"bold", true}},
            Json{{"italic", true}},
            Json{{"link", "https://example.org/notes"}},
            Json{{"background", "#e5e7eb"}},
            Json{{"bold", true}, {"italic", true}, {"color", "#7c3aed"}},
        };
        const Json lineStyles[]
            = {Json(), Json(), Json(), Json{{"header", 2}}, Json{{"list", "bullet"}}, Json{{"list", "bullet"}}, Json{{"blockquote", true}}};
        NoteDocument document;
        Json ops = Json::array();
        int chars = 0;
        int embeds = 0;
        int paragraph = 0;
        for (int i = 0; chars < kNoteBenchChars; ++i) {
            const QStringList words = verses.at(i % verses.size()).split(QLatin1Char(' '));
            for (int w = 0; w < words.size(); w += 4) {
                const QString piece = words.mid(w, 4).join(QLatin1Char(' ')) + QLatin1Char(' ');
                Json op{{"insert", ss(piece)}};
                // The style moves on with each piece and each verse starts one style later: verse
                // 1, piece 2 takes (1 + 2) % 6 = 3, the link.
                const Json &style = inlineStyles[(i + w / 4) % std::size(inlineStyles)];
                if (!style.is_null()) {
                    op["attributes"] = style;
                }
                ops.push_back(std::move(op));
                chars += int(piece.size());
            }
            // Three verses make a paragraph. The line style sits on the newline that ends it, and
            // the first three paragraphs have none, so the fourth is the first heading.
            if (i % 3 == 2) {
                Json newline{{"insert", "\n"}};
                const Json &line = lineStyles[paragraph++ % std::size(lineStyles)];
                if (!line.is_null()) {
                    newline["attributes"] = line;
                }
                ops.push_back(std::move(newline));
                ++chars;
            }
            if (i % 8 == 7 && embeds < kNoteBenchEmbeds) {
                // The text gathered so far must become a block before the card, or the card would
                // come ahead of it. The moved operations are then replaced by a fresh array.
                NoteBlock run = NoteBlock::plainText(QString());
                run.ops = std::move(ops);
                document.blocks.append(std::move(run));
                ops = Json::array();
                const int verse = i % verses.size();
                document.blocks.append(NoteBlock::embed(NoteEmbedSource::bible,
                    Json{{"bookId", "john"}, {"chapter", 1}, {"verseStart", verse + 1}, {"verseEnd", verse + 1}, {"translationId", "kjv"}},
                    QStringLiteral("John 1:%1 (KJV)").arg(verse + 1), verses.at(verse)));
                ++embeds;
            }
        }
        ops.push_back(Json{{"insert", "\n"}});
        NoteBlock run = NoteBlock::plainText(QString());
        run.ops = std::move(ops);
        document.blocks.append(std::move(run));
        // The thirtieth verse card would need i = 239. When the text reaches its length sooner,
        // hymn cards fill up the number: 24 cards so far means 6 more.
        while (embeds++ < kNoteBenchEmbeds) {
            document.blocks.append(
                NoteBlock::embed(NoteEmbedSource::hymn, Json{{"id", "h"}, {"title", "Hymn"}}, QStringLiteral("Hymn"), verses.first()));
        }
        return document.encode();
    }();
    return content;
}

} // namespace BenchSupport
