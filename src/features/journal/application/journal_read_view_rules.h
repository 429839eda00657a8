#pragma once

#include "features/journal/application/journal_note_reader.h"
#include "features/journal/domain/journal_entry.h"
#include "models/letters/letter_scripture_ref.h"
#include "services/study/note_document.h"
#include "utils/json.h"

#include <QList>
#include <QString>

#include <optional>

// How a journal note reads as a page: the text styles as numbers over the reader's font
// size, the gaps between rows, the contents entries, and what an embedded card does when
// tapped. The summary panel's read view only lays out what these answer.

inline constexpr auto kJournalReadEmptyText = "Nothing here yet — switch to Edit to write.";
inline constexpr auto kJournalImageFallbackText = "Attached image";

enum class JournalReadTextRole { body, heading, title, caption };

// A text style relative to the reader's settings: the font size is `scale` × the reading
// size; `weight` none keeps the reading font's own weight.
struct JournalReadTextStyle
{
    double scale = 1.0;
    std::optional<int> weight = std::nullopt;
    double lineHeight = 1.6;
    // The palette's main text colour, else the secondary one.
    bool mainTextColour = false;

    bool operator==(const JournalReadTextStyle &) const = default;
};

JournalReadTextStyle journalReadTextStyle(JournalReadTextRole role);

// The role of a text item at `index`: the first heading of the list is the title, later
// ones headings, bullets and paragraphs body text.
JournalReadTextRole journalReadItemRole(const QList<NoteReaderItem> &items, int index);

// The space after a row: 12 after an embed, 10 after a heading, 7 after a bullet, 14 after
// a paragraph.
int journalReadGapAfter(const NoteReaderItem &item);

// The plain text of a line: its runs joined.
QString journalReadPlainText(const NoteReaderItem &item);

// A reference label without its last " (…" part ("John 3:16 (KJV)" → "John 3:16"), unless
// that bracket opens the label.
QString _verseLabel(const QString &label);

// One contents entry of the read view: a heading by its text or a Bible embed by its
// verse label, in item order.
struct JournalReadAnchor
{
    int itemIndex = 0;
    QString label;
    bool isHeading = false;

    bool operator==(const JournalReadAnchor &) const = default;
};
QList<JournalReadAnchor> journalReadAnchors(const QList<NoteReaderItem> &items);

// The panel opens in the editor only for a note whose trimmed content is empty.
bool journalSummaryStartsEditing(const JournalEntry &entry);

// What tapping an embed card does.
enum class JournalEmbedAction { none, scripturePreview, analysisMap };
JournalEmbedAction journalReadEmbedAction(const NoteBlock &block);

// The passage a Bible embed's reference names, for the preview sheet: "bookId", "chapter"
// and "verseStart" (numbers taken as whole numbers) are required, "verseEnd" defaults to
// the first verse; none when one of the three is missing.
std::optional<LetterScriptureRef> _preview(const Json &ref);

// An image embed's local file: the reference's "path" when it is a non-empty text, else
// empty (the fallback box shows).
QString journalReadImagePath(const NoteBlock &block);
// The fallback box's text: the label, or "Attached image" when it is empty.
QString journalReadImageFallbackLabel(const NoteBlock &block);
