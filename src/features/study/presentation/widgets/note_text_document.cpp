/*
 * Converts a note between a JSON list of insert operations and a QTextDocument, and changes
 * formatting inside such a document. Loading splits the text at newlines: attributes on text
 * become character formats, those on a "\n" become block formats and list membership. Attributes
 * with no Qt counterpart are kept as JSON text in a custom format property, so that export can
 * write them back. Export walks blocks and fragments and rebuilds the operations. The editing
 * functions set the same properties that export reads, so a new attribute has to be handled in
 * import, export and editing alike.
 */
#include "features/study/presentation/widgets/note_text_document.h"

#include "services/study/note_delta.h"

#include <QBrush>
#include <QColor>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

namespace {

// Only the look of a quote: export goes by BlockQuoteLevel and ignores the margin.
constexpr double kNoteQuoteMargin = 16.0;

// An embed is one U+FFFC character whose format carries the object type and the payload. Export
// and noteEmbedPayloadAt() recognise embeds by that type, so both ways of inserting one go through
// here.
QTextCharFormat noteEmbedCharFormat(const QString &payload)
{
    QTextCharFormat format;
    format.setObjectType(kNoteEmbedObjectType);
    format.setProperty(kNoteEmbedPayloadProperty, payload);
    return format;
}

// Accepts six-digit hex only. Values such as "red" or "#fff" fail the test, and the callers then
// keep them as extras instead of converting them.
bool isNoteColorText(const Json &value)
{
    static const QRegularExpression hex(QStringLiteral("^#[0-9a-fA-F]{6}$"));
    return value.is_string() && hex.match(qs(value.get<std::string>())).hasMatch();
}

// Call only after isNoteColorText() has accepted the value; get() throws on anything but a string.
QColor noteColor(const Json &value)
{
    return QColor(qs(value.get<std::string>()));
}

// The JSON text kept on a format, as an object (empty when none).
Json noteFormatExtras(const QTextFormat &format, int property)
{
    if (!format.hasProperty(property)) {
        return Json::object();
    }
    // Text that does not parse, or parses to something other than an object, counts as no extras,
    // so one bad property does not stop an export.
    try {
        Json extras = parseJson(format.stringProperty(property));
        return extras.is_object() ? extras : Json::object();
    } catch (const std::exception &) {
        return Json::object();
    }
}

// Turns attributes into a character format. A known key counts only with a usable value;
// everything else goes to the extras. For example {"bold": true, "font": "serif"} gives a bold
// weight plus the extras {"font": "serif"}, while {"bold": false} is stored whole as an extra.
QTextCharFormat noteCharFormat(const Json &attributes)
{
    QTextCharFormat format;
    if (!attributes.is_object()) {
        return format;
    }
    Json extras = Json::object();
    for (const auto &[key, value] : attributes.items()) {
        if (key == "bold" && value == true) {
            format.setFontWeight(QFont::Bold);
        } else if (key == "italic" && value == true) {
            format.setFontItalic(true);
        } else if (key == "underline" && value == true) {
            format.setFontUnderline(true);
        } else if (key == "strike" && value == true) {
            format.setFontStrikeOut(true);
        } else if (key == "color" && isNoteColorText(value)) {
            format.setForeground(noteColor(value));
        } else if (key == "background" && isNoteColorText(value)) {
            format.setBackground(noteColor(value));
        } else if (key == "link" && value.is_string()) {
            format.setAnchor(true);
            format.setAnchorHref(qs(value.get<std::string>()));
        } else {
            extras[key] = value;
        }
    }
    // No property is set for empty extras, so plain text keeps a plain format and can share a
    // fragment with its neighbours.
    if (!extras.empty()) {
        format.setProperty(kNoteInlineExtrasProperty, toJsonString(extras));
    }
    return format;
}

// The reverse of noteCharFormat(). Extras are copied last and win over a key already derived from
// the format.
Json noteInlineAttributes(const QTextCharFormat &format)
{
    Json attributes = Json::object();
    // Weights above Bold are exported as plain "bold" too.
    if (format.hasProperty(QTextFormat::FontWeight) && format.fontWeight() >= QFont::Bold) {
        attributes["bold"] = true;
    }
    if (format.fontItalic()) {
        attributes["italic"] = true;
    }
    if (format.fontUnderline()) {
        attributes["underline"] = true;
    }
    if (format.fontStrikeOut()) {
        attributes["strike"] = true;
    }
    // Checks for an explicitly set brush, so text in the default colour exports no "color". name()
    // writes lower case: "#FF8800" comes back as "#ff8800".
    if (format.hasProperty(QTextFormat::ForegroundBrush) && format.foreground().style() != Qt::NoBrush) {
        attributes["color"] = ss(format.foreground().color().name());
    }
    if (format.hasProperty(QTextFormat::BackgroundBrush) && format.background().style() != Qt::NoBrush) {
        attributes["background"] = ss(format.background().color().name());
    }
    // An anchor with an empty address exports no link.
    if (format.isAnchor() && !format.anchorHref().isEmpty()) {
        attributes["link"] = ss(format.anchorHref());
    }
    const Json extras = noteFormatExtras(format, kNoteInlineExtrasProperty);
    for (const auto &[key, value] : extras.items()) {
        attributes[key] = value;
    }
    return attributes;
}

// What a block's "\n" asks for besides its format: a list kind, or none.
enum class NoteListKind { none, bullet, ordered, checked, unchecked };

// The list kind is kept apart from the block format because joining a list goes through a
// QTextList, which the caller has to find or create.
struct NoteLineFormat
{
    QTextBlockFormat block;
    NoteListKind list = NoteListKind::none;
    int headingLevel = 0;
};

// Gives none for non-strings and unknown names. On import such a value then lands in the extras;
// in applyNoteLineAttribute() it means "take the lines out of their list".
NoteListKind noteListKind(const Json &value)
{
    if (!value.is_string()) {
        return NoteListKind::none;
    }
    const std::string &name = value.get_ref<const std::string &>();
    if (name == "bullet") {
        return NoteListKind::bullet;
    }
    if (name == "ordered") {
        return NoteListKind::ordered;
    }
    if (name == "checked") {
        return NoteListKind::checked;
    }
    if (name == "unchecked") {
        return NoteListKind::unchecked;
    }
    return NoteListKind::none;
}

// Works like noteCharFormat(), but for the attributes on a "\n". A header outside 1 to 6, say 7,
// fails the first test and is kept as an extra.
NoteLineFormat noteLineFormat(const Json &attributes)
{
    NoteLineFormat line;
    if (!attributes.is_object()) {
        return line;
    }
    Json extras = Json::object();
    for (const auto &[key, value] : attributes.items()) {
        if (key == "header" && value.is_number_integer() && value.get<int>() >= 1 && value.get<int>() <= 6) {
            line.headingLevel = value.get<int>();
            line.block.setHeadingLevel(line.headingLevel);
        } else if (key == "list" && noteListKind(value) != NoteListKind::none) {
            line.list = noteListKind(value);
            // Checked and unchecked items differ only in this marker; the list style behind them
            // is the same.
            if (line.list == NoteListKind::checked) {
                line.block.setMarker(QTextBlockFormat::MarkerType::Checked);
            } else if (line.list == NoteListKind::unchecked) {
                line.block.setMarker(QTextBlockFormat::MarkerType::Unchecked);
            }
        } else if (key == "blockquote" && value == true) {
            line.block.setProperty(QTextFormat::BlockQuoteLevel, 1);
            line.block.setLeftMargin(kNoteQuoteMargin);
        } else {
            // Every other key on an "\n" is the line's, known or not ("bold" included).
            extras[key] = value;
        }
    }
    if (!extras.empty()) {
        line.block.setProperty(kNoteLineExtrasProperty, toJsonString(extras));
    }
    return line;
}

// The reverse of noteLineFormat(). A marker counts only while the block is in a list, and a check
// marker takes precedence over the list's own style.
Json noteLineAttributes(const QTextBlock &block)
{
    const QTextBlockFormat format = block.blockFormat();
    Json attributes = Json::object();
    if (format.headingLevel() >= 1 && format.headingLevel() <= 6) {
        attributes["header"] = format.headingLevel();
    }
    if (const QTextList *list = block.textList()) {
        switch (format.marker()) {
        case QTextBlockFormat::MarkerType::Checked:
            attributes["list"] = "checked";
            break;
        case QTextBlockFormat::MarkerType::Unchecked:
            attributes["list"] = "unchecked";
            break;
        default:
            attributes["list"] = list->format().style() == QTextListFormat::ListDecimal ? "ordered" : "bullet";
        }
    }
    if (format.intProperty(QTextFormat::BlockQuoteLevel) > 0) {
        attributes["blockquote"] = true;
    }
    // Copied last, so an extra replaces a derived attribute of the same name.
    const Json extras = noteFormatExtras(format, kNoteLineExtrasProperty);
    for (const auto &[key, value] : extras.items()) {
        attributes[key] = value;
    }
    return attributes;
}

// Builds the document block by block, keeping a list open while neighbouring lines ask
// for the same kind.
class NoteDocumentFiller
{
public:
    explicit NoteDocumentFiller(QTextDocument &document)
        : m_cursor(&document)
    { }

    void insertText(const QString &text, const QTextCharFormat &format) { m_cursor.insertText(text, format); }

    void insertEmbed(const QString &payload)
    {
        m_cursor.insertText(QString(QChar::ObjectReplacementCharacter), noteEmbedCharFormat(payload));
    }

    // Ends the current block with the line's attributes; the last "\n" ends the
    // document's last block, which the toolkit always has.
    void endLine(const Json &attributes, bool last)
    {
        const NoteLineFormat line = noteLineFormat(attributes);
        // setBlockFormat() replaces the whole format, list membership included, so it has to come
        // before applyList().
        m_cursor.setBlockFormat(line.block);
        applyList(line.list);
        if (!last) {
            // Default formats are passed so that the next line does not inherit this line's
            // heading, quote or marker.
            m_cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
        }
    }

private:
    void applyList(NoteListKind kind)
    {
        // A line outside any list closes the open one. Ordered, ordered, plain, ordered therefore
        // numbers 1, 2 and then 1 again.
        if (kind == NoteListKind::none) {
            m_list = nullptr;
            m_listKind = kind;
            return;
        }
        // Check items of both states share one list.
        const bool checks = kind == NoteListKind::checked || kind == NoteListKind::unchecked;
        const bool openChecks = m_listKind == NoteListKind::checked || m_listKind == NoteListKind::unchecked;
        // An unchecked line after a checked one joins the open list, whereas a bullet after an
        // ordered line starts a new one.
        if (m_list && (m_listKind == kind || (checks && openChecks))) {
            m_list->add(m_cursor.block());
        } else {
            QTextListFormat format;
            format.setStyle(kind == NoteListKind::ordered ? QTextListFormat::ListDecimal : QTextListFormat::ListDisc);
            m_list = m_cursor.createList(format);
        }
        m_listKind = kind;
    }

    QTextCursor m_cursor;
    // The document owns the list; this is only a pointer to the one still open, null when there is
    // none.
    QTextList *m_list = nullptr;
    NoteListKind m_listKind = NoteListKind::none;
};

// Appends an insert, merged into the previous one when both are text of equal
// attributes (compared as exported, whatever the formats behind them).
void appendNoteInsert(Json &ops, const QString &text, Json attributes)
{
    if (!ops.empty()) {
        Json &previous = ops.back();
        Json &insert = previous["insert"];
        const Json &previousAttributes = JsonRead::memberOrNull(previous, "attributes");
        // An insert without attributes matches only an operation that has no "attributes" member.
        // Converting to nlohmann::json, whose objects are sorted by key, makes the comparison
        // ignore the order of the keys.
        const bool sameAttributes = attributes.empty()
            ? previousAttributes.is_null()
            : previousAttributes.is_object() && nlohmann::json(previousAttributes) == nlohmann::json(attributes);
        // An embed's insert is an object, so text after it starts a new operation. Plain "ab"
        // followed by a plain "\n" becomes the single insert "ab\n".
        if (insert.is_string() && sameAttributes) {
            insert.get_ref<std::string &>() += ss(text);
            return;
        }
    }
    Json op{{"insert", ss(text)}};
    if (!attributes.empty()) {
        op["attributes"] = std::move(attributes);
    }
    ops.push_back(std::move(op));
}

} // namespace

// Replaces the document's content with the given operations. They are expected to end in a
// newline: the last one opens no further block, so text after it would join the line before.
void fillNoteTextDocument(QTextDocument &document, const Json &ops)
{
    // Undo is off while loading, so the user cannot undo back to an empty or half-filled note. The
    // previous setting is restored at the end.
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();
    // Newlines are counted beforehand so that endLine() can tell the last one. "a\nb\n" has two:
    // the first opens a second block, the second only formats it, giving two blocks and no empty
    // third.
    qsizetype newlines = 0;
    for (const Json &op : ops) {
        const Json &insert = JsonRead::memberOrNull(op, "insert");
        if (insert.is_string()) {
            // Counting bytes is enough, since in UTF-8 the byte for "\n" does not occur inside a
            // longer character.
            newlines
                += qsizetype(std::count(insert.get_ref<const std::string &>().begin(), insert.get_ref<const std::string &>().end(), '\n'));
        }
    }
    NoteDocumentFiller filler(document);
    qsizetype seen = 0;
    for (const Json &op : ops) {
        const Json &insert = JsonRead::memberOrNull(op, "insert");
        const Json &attributes = JsonRead::memberOrNull(op, "attributes");
        if (insert.is_object()) {
            const Json &payload = JsonRead::memberOrNull(insert, kNoteEmbedType);
            // An object insert without a string payload under this key puts nothing into the
            // document.
            if (payload.is_string()) {
                filler.insertEmbed(qs(payload.get<std::string>()));
            }
            continue;
        }
        if (!insert.is_string()) {
            continue;
        }
        // The split gives one piece more than there are newlines: "x\ny" yields "x" and "y". Hence
        // a line is ended after each piece except the last.
        const QStringList lines = qs(insert.get<std::string>()).split(QLatin1Char('\n'));
        const QTextCharFormat format = noteCharFormat(attributes);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // U+FFFC typed as text would read as an object; it stays out of the document.
            QString piece = lines.at(i);
            piece.remove(QChar::ObjectReplacementCharacter);
            if (!piece.isEmpty()) {
                filler.insertText(piece, format);
            }
            if (i + 1 < lines.size()) {
                ++seen;
                // The same attributes serve twice: as inline format for the text pieces and as
                // line format for each newline in the operation.
                filler.endLine(attributes, seen == newlines);
            }
        }
    }
    document.setUndoRedoEnabled(undo);
}

// Writes each block's fragments and then a "\n" with the line's attributes. A bold "Hi" in a level
// 1 heading becomes "Hi" with {"bold": true}, then "\n" with {"header": 1}. An empty document
// still has one block and so exports a single "\n".
Json noteTextDocumentDelta(const QTextDocument &document)
{
    Json ops = Json::array();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid()) {
                continue;
            }
            const QTextCharFormat format = fragment.charFormat();
            const QString text = fragment.text();
            if (format.objectType() == kNoteEmbedObjectType) {
                // Equal embeds side by side share a fragment: one insert per character.
                const QString payload = format.stringProperty(kNoteEmbedPayloadProperty);
                for (qsizetype i = 0; i < text.size(); ++i) {
                    ops.push_back(Json{{"insert", Json{{kNoteEmbedType, ss(payload)}}}});
                }
                continue;
            }
            // Objects of other types, such as images, are left out of the export.
            if (format.objectType() != QTextFormat::NoObject) {
                continue;
            }
            appendNoteInsert(ops, text, noteInlineAttributes(format));
        }
        appendNoteInsert(ops, QStringLiteral("\n"), noteLineAttributes(block));
    }
    return ops;
}

// Blank content skips the conversion and gives a new, empty document. The caller owns the result.
std::unique_ptr<QTextDocument> editorDocumentFromContent(const QString &content)
{
    auto document = std::make_unique<QTextDocument>();
    if (!content.trimmed().isEmpty()) {
        fillNoteTextDocument(*document, noteDeltaFromContent(content));
    }
    return document;
}

QString contentFromEditorDocument(const QTextDocument &document)
{
    return contentFromNoteDelta(noteTextDocumentDelta(document));
}

// insertText() replaces any text the cursor has selected. The embed takes up exactly one position
// in the document.
void insertNoteEmbed(QTextCursor &cursor, const NoteBlock &block)
{
    cursor.insertText(QString(QChar::ObjectReplacementCharacter), noteEmbedCharFormat(encodeNoteEmbed(block)));
}

// Gives the payload of the embed at a position, or nothing when the position is out of range or
// holds something else.
std::optional<QString> noteEmbedPayloadAt(const QTextDocument &document, int position)
{
    if (position < 0 || position >= document.characterCount() || document.characterAt(position) != QChar::ObjectReplacementCharacter) {
        return std::nullopt;
    }
    const QTextBlock block = document.findBlock(position);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        // The range is half open: a fragment at 5 with length 2 covers 5 and 6, not 7.
        if (fragment.position() <= position && position < fragment.position() + fragment.length()) {
            const QTextCharFormat format = fragment.charFormat();
            // The character alone proves nothing, because Qt uses U+FFFC for other inline objects
            // too.
            if (format.objectType() != kNoteEmbedObjectType) {
                return std::nullopt;
            }
            return format.stringProperty(kNoteEmbedPayloadProperty);
        }
    }
    return std::nullopt;
}

// Describes the cursor's own position, not the whole selection: charFormat() normally reports the
// character before the cursor, and the line part comes from the cursor's block. On equal keys the
// line's value wins.
Json noteSelectionStyle(const QTextCursor &cursor)
{
    Json style = noteInlineAttributes(cursor.charFormat());
    const Json line = noteLineAttributes(cursor.block());
    for (const auto &[key, value] : line.items()) {
        style[key] = value;
    }
    return style;
}

// Names the keys that applyNoteLineAttribute() has a branch for; it ignores others, so keep the
// two in step.
bool isNoteLineAttribute(const std::string &key)
{
    return key == "header" || key == "list" || key == "blockquote";
}

// Returns a copy of the format with one attribute set, or removed when the value is null. Setting
// reuses the import mapping, so an edited format matches a loaded one.
QTextCharFormat noteCharFormatWith(QTextCharFormat format, const std::string &key, const Json &value)
{
    if (!value.is_null()) {
        format.merge(noteCharFormat(Json{{key, value}}));
        return format;
    }
    // Properties are cleared, not set to "off" values, so the text falls back to the document's
    // defaults.
    if (key == "bold") {
        format.clearProperty(QTextFormat::FontWeight);
    } else if (key == "italic") {
        format.clearProperty(QTextFormat::FontItalic);
    } else if (key == "underline") {
        format.clearProperty(QTextFormat::FontUnderline);
        // QTextCharFormat records underlining as a style, so clearing FontUnderline alone would
        // leave the line in place.
        format.clearProperty(QTextFormat::TextUnderlineStyle);
    } else if (key == "strike") {
        format.clearProperty(QTextFormat::FontStrikeOut);
    } else if (key == "color") {
        format.clearProperty(QTextFormat::ForegroundBrush);
    } else if (key == "background") {
        format.clearProperty(QTextFormat::BackgroundBrush);
    } else if (key == "link") {
        format.clearProperty(QTextFormat::IsAnchor);
        format.clearProperty(QTextFormat::AnchorHref);
    }
    // The key may sit in the extras instead, as with a loaded color "red", and has to go from
    // there as well. When it was the last one the property itself is cleared, so no empty object
    // stays behind.
    Json extras = noteFormatExtras(format, kNoteInlineExtrasProperty);
    if (extras.contains(key)) {
        extras.erase(key);
        if (extras.empty()) {
            format.clearProperty(kNoteInlineExtrasProperty);
        } else {
            format.setProperty(kNoteInlineExtrasProperty, toJsonString(extras));
        }
    }
    return format;
}

// Changes one attribute over the selection and keeps the others, by working out a new format for
// each stretch of uniform text. Embeds are passed over. Does nothing without a selection.
void applyNoteInlineAttribute(QTextCursor &cursor, const std::string &key, const Json &value)
{
    if (!cursor.hasSelection()) {
        return;
    }
    QTextDocument *document = cursor.document();
    const int from = cursor.selectionStart();
    const int to = cursor.selectionEnd();
    // Groups all the changes into one undo step.
    cursor.beginEditBlock();
    // A selection that ends right at the start of a block leaves that block alone.
    for (QTextBlock block = document->findBlock(from); block.isValid() && block.position() < to; block = block.next()) {
        // The fragments first: formatting one splits and merges the block's fragments.
        QList<std::pair<int, int>> pieces;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || fragment.charFormat().objectType() != QTextFormat::NoObject) {
                continue;
            }
            // Clips the fragment to the selection: with 3 to 8 selected, a fragment from 5 to 12
            // gives the piece 5 to 8.
            const int start = std::max(from, fragment.position());
            const int end = std::min(to, fragment.position() + fragment.length());
            if (start < end) {
                pieces.append({start, end});
            }
        }
        // The stored positions stay valid through the loop, since formatting adds and removes no
        // characters.
        for (const auto &[start, end] : pieces) {
            QTextCursor piece(document);
            piece.setPosition(start);
            piece.setPosition(end, QTextCursor::KeepAnchor);
            // Every character of a piece shares one format.
            QTextCursor first(document);
            // charFormat() reads the character before the cursor. For a piece starting at 5, a
            // cursor at 6 reads character 5; one at 5 could report the piece before.
            first.setPosition(start + 1);
            // Sets the whole format instead of merging, because a merge cannot take a property
            // away.
            piece.setCharFormat(noteCharFormatWith(first.charFormat(), key, value));
        }
    }
    cursor.endEditBlock();
}

// Works on whole lines. Without a selection both ends are the cursor's position, so its own line
// changes. Unlike the inline version, a selection ending at the very start of a line includes that
// line.
void applyNoteLineAttribute(QTextCursor &cursor, const std::string &key, const Json &value)
{
    QTextDocument *document = cursor.document();
    const QTextBlock first = document->findBlock(cursor.selectionStart());
    const QTextBlock last = document->findBlock(cursor.selectionEnd());
    QList<QTextBlock> blocks;
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        blocks.append(block);
        if (block == last) {
            break;
        }
    }
    cursor.beginEditBlock();
    if (key == "header") {
        // Null, a non-integer or a level outside 1 to 6 ends up as 0, which removes the heading.
        const int level = value.is_number_integer() ? value.get<int>() : 0;
        for (const QTextBlock &block : blocks) {
            QTextCursor line(block);
            // Starts from the block's present format, because setBlockFormat() replaces
            // everything; a fresh format would lose the list, quote and extras.
            QTextBlockFormat format = block.blockFormat();
            format.setHeadingLevel(level >= 1 && level <= 6 ? level : 0);
            line.setBlockFormat(format);
        }
    } else if (key == "blockquote") {
        for (const QTextBlock &block : blocks) {
            QTextCursor line(block);
            QTextBlockFormat format = block.blockFormat();
            // Anything but true removes the quote. Level and margin are set together and so are
            // cleared together.
            if (value == true) {
                format.setProperty(QTextFormat::BlockQuoteLevel, 1);
                format.setLeftMargin(kNoteQuoteMargin);
            } else {
                format.clearProperty(QTextFormat::BlockQuoteLevel);
                format.clearProperty(QTextFormat::BlockLeftMargin);
            }
            line.setBlockFormat(format);
        }
    } else if (key == "list") {
        const NoteListKind kind = noteListKind(value);
        for (const QTextBlock &block : blocks) {
            if (QTextList *list = block.textList()) {
                // The old list is left first, and the format is read only afterwards; otherwise it
                // would carry the old membership back in.
                list->remove(block);
            }
            QTextCursor line(block);
            QTextBlockFormat format = block.blockFormat();
            // QTextList::remove() adds the list's indent to the block, which would leave the line
            // shifted to the right.
            format.setIndent(0);
            // Bullet, ordered and plain lines all get NoMarker, so that a former check item does
            // not export as one.
            format.setMarker(kind == NoteListKind::checked ? QTextBlockFormat::MarkerType::Checked
                    : kind == NoteListKind::unchecked      ? QTextBlockFormat::MarkerType::Unchecked
                                                           : QTextBlockFormat::MarkerType::NoMarker);
            line.setBlockFormat(format);
        }
        if (kind != NoteListKind::none) {
            QTextListFormat format;
            format.setStyle(kind == NoteListKind::ordered ? QTextListFormat::ListDecimal : QTextListFormat::ListDisc);
            // Selecting from the first block to the start of the last is enough for createList()
            // to gather them all in one new list. It merges the membership into each block's
            // format, so the markers set above survive.
            QTextCursor lines(document);
            lines.setPosition(first.position());
            lines.setPosition(last.position(), QTextCursor::KeepAnchor);
            lines.createList(format);
        }
    }
    cursor.endEditBlock();
}
