#pragma once

#include "utils/json.h"

#include <QList>
#include <QString>

#include <optional>

// Marks the user puts on Bible text, anchored to a stored passage or, for marks made in
// the reader, to a book, chapter and a selection down to words and characters.

enum class MarkupType {
    circle,
    box,
    underline,
    highlight,
    connection,
    label,
    ink,
    bold,
    smallCaps,
    doubleUnderline,
    strike,
    doubleBox,
    italic,
    large,
};

enum class MarkupAnimation {
    none,
    pulse,
    glow,
    ants,
    draw,
    glowPulse,
    blink,
    wobble,
    scan,
    sweep,
    doubleAnts,
    jitter,
    dots,
};

// Wire names ("doubleUnderline", "glowPulse").
QString markupTypeName(MarkupType type);
QString markupAnimationName(MarkupAnimation animation);
// Printed forms: "MarkupType.strike", "MarkupAnimation.glow".
QString toString(MarkupType type);
QString toString(MarkupAnimation animation);

// Unknown names read as `highlight` and `none`.
MarkupType markupTypeFromString(const QString &name);
MarkupAnimation markupAnimationFromString(const QString &name);

// The five newer types are stored as one of the first nine (doubleUnderline and strike
// as underline, doubleBox as box, italic and large as bold) so that older readers still
// draw something; their exact type travels in the style field.
MarkupType markupWireType(MarkupType type);
std::optional<QString> markupWireStyle(MarkupType type);
bool isMarkupWireStyle(const std::optional<QString> &style);
// The type a stored (type, style) pair stands for: the newer type named by the style
// when its base is the stored type, else the stored type.
MarkupType markupTypeFromWire(const QString &typeName, const std::optional<QString> &style);

// A character range.
struct TextPosition
{
    int start = 0;
    int end = 0;

    static TextPosition fromJson(const Json &json);
    Json toJson() const;

    bool operator==(const TextPosition &) const = default;
};

// A selection over one verse or a run of verses of a chapter.
struct TextSelection
{
    int startIndex = 0;
    int endIndex = 0;
    QString text;
    int verseIndex = 0;
    // The verse where the selection ends when that is another verse.
    std::optional<int> verseEndIndex;
    std::optional<int> startWordIndex;
    std::optional<int> endWordIndex;
    // Words of each covered verse, in verse order.
    std::optional<QList<int>> verseWordCounts;

    static TextSelection fromJson(const Json &json);
    // All eight keys, null as null.
    Json toJson() const;

    bool operator==(const TextSelection &) const = default;
};

struct Markup
{
    QString id;
    // The stored passage the mark belongs to; none for marks made in the reader.
    std::optional<QString> passageId;
    MarkupType type = MarkupType::highlight;
    QString color;
    qint64 createdAt = 0;
    std::optional<TextSelection> selection;
    // The second place of a connection mark, and its label.
    std::optional<TextSelection> connectedSelection;
    std::optional<QString> connectedLabel;
    std::optional<TextPosition> position;
    std::optional<TextPosition> startPosition;
    std::optional<TextPosition> endPosition;
    std::optional<QString> label;
    std::optional<QString> style;
    std::optional<MarkupAnimation> animation;
    bool fill = false;
    QString translationId = QStringLiteral("kjv");
    // Set for marks made in the reader; the verse count is the chapter's when the mark
    // was made.
    std::optional<QString> bookId;
    std::optional<int> chapter;
    std::optional<int> chapterVerseCount;

    static Markup fromJson(const Json &json);
    // All nineteen keys in their stored order, null as null; "type" is the wire type.
    Json toJson() const;

    struct Changes
    {
        std::optional<QString> id = std::nullopt;
        std::optional<MarkupType> type = std::nullopt;
        std::optional<QString> color = std::nullopt;
        std::optional<QString> label = std::nullopt;
        // Wins over `label`.
        bool clearLabel = false;
        std::optional<MarkupAnimation> animation = std::nullopt;
        std::optional<bool> fill = std::nullopt;
    };
    Markup copyWith(const Changes &changes) const;

    bool operator==(const Markup &) const = default;
};
