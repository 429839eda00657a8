/*
 * Reads the text-basis notes from a JSON asset into a nested lookup of book, chapter and verse.
 * load shares one run of read across the process; read fetches the text and runs parse on a
 * background worker; parse descends through books, chapters, verses and notes with the helpers
 * above it. Each level drops malformed or empty entries before its parent stores them, so one bad
 * note costs only itself. Afterwards notesFor only looks up.
 */
#include "services/bible/bsb_text_basis.h"

#include "services/asset_packs/asset_packs.h"
#include "services/bible/chapter_mark_wire.h"
#include "utils/async.h"
#include "utils/background.h"
#include "utils/json.h"
#include "utils/log.h"

#include <functional>

namespace {

// A key that is missing or null is none; any other value is its text.
std::optional<QString> textBasisOptionalText(const Json &object, std::string_view key)
{
    const Json &value = JsonRead::memberOrNull(object, key);
    if (value.is_null()) {
        return std::nullopt;
    }
    return jsonText(value);
}

std::optional<TextBasisNote> textBasisNoteOf(const Json &object, TextBasisSource source)
{
    TextBasisNote note;
    note.note = jsonText(JsonRead::memberOrNull(object, "note"));
    // The note text is the one required field: without it the whole entry is dropped, whatever
    // else it holds.
    if (note.note.isEmpty()) {
        return std::nullopt;
    }
    const Json &kind = JsonRead::memberOrNull(object, "kind");
    // Only the exact string "departs" counts as a departure. A missing kind, another type or a
    // different spelling such as "Departs" falls back to variant.
    note.kind = kind.is_string() && kind.get_ref<const std::string &>() == "departs" ? TextBasisKind::departs : TextBasisKind::variant;
    note.source = source;
    note.follows = textBasisOptionalText(object, "follows");
    note.mt = textBasisOptionalText(object, "mt");
    const Json &lacks = JsonRead::memberOrNull(object, "mtLacks");
    // Only a JSON true sets the flag; the string "true" or the number 1 leaves it false.
    note.mtLacks = lacks.is_boolean() && lacks.get<bool>();
    note.english = textBasisOptionalText(object, "english");
    note.strong = textBasisOptionalText(object, "strong");
    return note;
}

BsbTextBasis::Verses textBasisVersesOf(const Json &chapter, TextBasisSource source)
{
    BsbTextBasis::Verses verses;
    for (auto it = chapter.begin(); it != chapter.end(); ++it) {
        // Keys that are no whole number are skipped along with their notes.
        const std::optional<int> number = ChapterMarkWire::parseIntegerKey(it.key());
        if (!number || !it.value().is_array()) {
            continue;
        }
        QList<TextBasisNote> notes;
        for (const Json &element : it.value()) {
            if (!element.is_object()) {
                continue;
            }
            if (std::optional<TextBasisNote> note = textBasisNoteOf(element, source)) {
                notes.append(std::move(*note));
            }
        }
        if (!notes.isEmpty()) {
            // Appends rather than assigns because two different keys can name the same verse, as
            // "3" and "+3" do; their notes are then joined in one list.
            verses[*number].append(notes);
        }
    }
    return verses;
}

} // namespace

BsbTextBasis BsbTextBasis::parse(const QString &text, TextBasisSource source)
{
    BsbTextBasis basis;
    Json document;
    try {
        document = parseJson(text);
    } catch (const std::exception &) {
        // Broken JSON ends here as the empty set, which keeps the exception from reaching callers.
        return basis;
    }
    if (!document.is_object()) {
        return basis;
    }
    const Json &books = JsonRead::memberOrNull(document, "books");
    if (!books.is_object()) {
        return basis;
    }
    for (auto book = books.begin(); book != books.end(); ++book) {
        if (!book.value().is_object()) {
            continue;
        }
        Chapters chapters;
        for (auto chapter = book.value().begin(); chapter != book.value().end(); ++chapter) {
            const std::optional<int> number = ChapterMarkWire::parseIntegerKey(chapter.key());
            if (!number || !chapter.value().is_object()) {
                continue;
            }
            Verses verses = textBasisVersesOf(chapter.value(), source);
            if (!verses.isEmpty()) {
                // Merges into a chapter that may already exist, since "3" and "03" are the same
                // number. Verses found under just one of the keys are all kept; for a verse under
                // both, the list inserted later replaces the earlier one.
                chapters[*number].insert(verses);
            }
        }
        // Storing only books with content is what makes isEmpty mean that there are no notes at
        // all.
        if (!chapters.isEmpty()) {
            basis.m_books.insert(qs(book.key()), std::move(chapters));
        }
    }
    return basis;
}

QList<TextBasisNote> BsbTextBasis::notesFor(const QString &bookId, int chapter, int verse) const
{
    // Looks up with constFind, which adds no entry for an unknown book or chapter, so queries
    // leave the stored data unchanged.
    const auto book = m_books.constFind(bookId);
    if (book == m_books.constEnd()) {
        return {};
    }
    const auto verses = book->constFind(chapter);
    if (verses == book->constEnd()) {
        return {};
    }
    return verses->value(verse);
}

Task<BsbTextBasis> BsbTextBasis::read(const AssetSource *assets)
{
    try {
        auto loading = AssetPacks::loadString(kAssetPath, assets);
        QString text = co_await loading;
        // The text is moved into the closure, so the worker owns what it parses and shares nothing
        // with this coroutine. Notes read this way carry parse's default source, bsb.
        std::function<BsbTextBasis()> work = [text = std::move(text)] { return parse(text); };
        auto parsing = runInBackground(std::move(work));
        co_return co_await parsing;
    } catch (const std::exception &error) {
        // Failures to load the asset are logged and turned into the empty set below. As load
        // shares a single read, such a result stays for the whole process and is not retried.
        debugPrint(QStringLiteral("[BsbTextBasis] no text-basis notes: %1").arg(QString::fromUtf8(error.what())));
    }
    co_return BsbTextBasis();
}

Task<BsbTextBasis> BsbTextBasis::load()
{
    // The first call starts the read; everyone after shares its outcome for the process.
    static const SharedFuture<BsbTextBasis> shared = share(read(nullptr));
    // Each caller awaits its own copy of the shared handle, held in its coroutine frame.
    const SharedFuture<BsbTextBasis> pending = shared;
    co_return co_await pending;
}
