/*
 * Answers the read view's layout questions from the reader items and embed blocks, without keeping
 * state. Items that carry a block are told apart before their kind is looked at, because an embed
 * also has the kind paragraph. Roles and contents entries both depend on the same item list and
 * its order.
 */
#include "features/journal/application/journal_read_view_rules.h"

#include <cmath>

namespace {

// A reference number as a whole number; none when missing or no number.
std::optional<int> journalReadWholeNumber(const Json &ref, const char *key)
{
    if (!ref.is_object())
        return std::nullopt;
    const auto it = ref.find(key);
    if (it == ref.end() || !it->is_number())
        return std::nullopt;
    const double value = it->get<double>();
    if (!std::isfinite(value))
        return std::nullopt;
    // Fractions are cut toward zero: 3.9 reads as 3.
    return int(std::trunc(value));
}

} // namespace

JournalReadTextStyle journalReadTextStyle(JournalReadTextRole role)
{
    switch (role) {
    case JournalReadTextRole::body:
        return {.scale = 1.0, .weight = std::nullopt, .lineHeight = 1.6, .mainTextColour = false};
    case JournalReadTextRole::heading:
        return {.scale = 1.12, .weight = 700, .lineHeight = 1.35, .mainTextColour = true};
    case JournalReadTextRole::title:
        return {.scale = 1.32, .weight = 700, .lineHeight = 1.35, .mainTextColour = true};
    case JournalReadTextRole::caption:
        return {.scale = 0.95, .weight = std::nullopt, .lineHeight = 1.6, .mainTextColour = false};
    }
    return {};
}

// The title is the first heading wherever it stands: paragraph, heading, heading gives body,
// title, heading. Each call scans the items before `index`, so inserting an earlier heading
// changes the role of later ones. An index outside the list reads as body.
JournalReadTextRole journalReadItemRole(const QList<NoteReaderItem> &items, int index)
{
    if (index < 0 || index >= items.size())
        return JournalReadTextRole::body;
    const NoteReaderItem &item = items.at(index);
    if (item.block || item.kind != NoteReaderLineKind::heading)
        return JournalReadTextRole::body;
    for (int i = 0; i < index; ++i) {
        const NoteReaderItem &before = items.at(i);
        if (!before.block && before.kind == NoteReaderLineKind::heading)
            return JournalReadTextRole::heading;
    }
    return JournalReadTextRole::title;
}

int journalReadGapAfter(const NoteReaderItem &item)
{
    // This test must come before the switch, where an embed would get the paragraph's 14.
    if (item.block)
        return 12;
    switch (item.kind) {
    case NoteReaderLineKind::heading:
        return 10;
    case NoteReaderLineKind::bullet:
        return 7;
    case NoteReaderLineKind::paragraph:
        return 14;
    }
    return 14;
}

QString journalReadPlainText(const NoteReaderItem &item)
{
    QString text;
    for (const NoteReaderSpan &span : item.spans)
        text += span.text;
    return text;
}

QString _verseLabel(const QString &label)
{
    const qsizetype bracket = label.lastIndexOf(QStringLiteral(" ("));
    // Covers both a label without a bracket (-1) and one that opens with it (0); either is
    // returned whole, so a label is not cut down to nothing.
    if (bracket > 0)
        return label.left(bracket);
    return label;
}

QList<JournalReadAnchor> journalReadAnchors(const QList<NoteReaderItem> &items)
{
    QList<JournalReadAnchor> anchors;
    // `itemIndex` counts all items, including those that give no entry, so it points into the list
    // passed in: paragraph, heading gives one anchor with index 1. Embeds from other sources than
    // the Bible are passed over.
    for (int i = 0; i < items.size(); ++i) {
        const NoteReaderItem &item = items.at(i);
        if (item.block) {
            if (item.block->isEmbed && item.block->source == NoteEmbedSource::bible)
                anchors.append({.itemIndex = i, .label = _verseLabel(item.block->label), .isHeading = false});
        } else if (item.kind == NoteReaderLineKind::heading) {
            anchors.append({.itemIndex = i, .label = journalReadPlainText(item), .isHeading = true});
        }
    }
    return anchors;
}

bool journalSummaryStartsEditing(const JournalEntry &entry)
{
    // Absent content counts as empty, and other entry kinds answer false even when they have no
    // content.
    return entry.kind == JournalEntryKind::note && entry.content.value_or(QString()).trimmed().isEmpty();
}

JournalEmbedAction journalReadEmbedAction(const NoteBlock &block)
{
    switch (block.source) {
    case NoteEmbedSource::bible:
        return JournalEmbedAction::scripturePreview;
    case NoteEmbedSource::analysis:
        return JournalEmbedAction::analysisMap;
    default:
        return JournalEmbedAction::none;
    }
}

// Required fields are checked before the passage is built, so a caller gets a filled passage or
// none. With chapter 3, verseStart 16 and no usable verseEnd, the result runs from verse 16 to
// verse 16.
std::optional<LetterScriptureRef> _preview(const Json &ref)
{
    if (!ref.is_object())
        return std::nullopt;
    const auto book = ref.find("bookId");
    if (book == ref.end() || !book->is_string() || book->get_ref<const std::string &>().empty())
        return std::nullopt;
    const std::optional<int> chapter = journalReadWholeNumber(ref, "chapter");
    const std::optional<int> verseStart = journalReadWholeNumber(ref, "verseStart");
    if (!chapter || !verseStart)
        return std::nullopt;
    LetterScriptureRef passage;
    passage.bookId = qs(book->get<std::string>());
    passage.chapterStart = *chapter;
    passage.verseStart = *verseStart;
    passage.verseEnd = journalReadWholeNumber(ref, "verseEnd").value_or(*verseStart);
    return passage;
}

QString journalReadImagePath(const NoteBlock &block)
{
    return JsonRead::textOrEmpty(block.ref, "path");
}

QString journalReadImageFallbackLabel(const NoteBlock &block)
{
    return block.label.isEmpty() ? QString::fromUtf8(kJournalImageFallbackText) : block.label;
}
