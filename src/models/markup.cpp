/*
 * Converts marks, selections and character ranges between their structs and stored JSON, and names
 * the mark types and animations. Five newer types are written as a base type plus a style naming
 * the exact one, and Markup::fromJson joins the two again through markupTypeFromWire. Enum values
 * index the name tables directly, so tables and enums must change together. Required fields that
 * are missing or mistyped throw, while unknown type and animation names fall back to a default.
 */
#include "models/markup.h"

#include <array>

using namespace JsonRead;

namespace {

// Position is meaning here: each name stands at the index of its MarkupType value. Swapping two
// names would change what stored marks read as.
constexpr std::array kTypeNames = {"circle", "box", "underline", "highlight", "connection", "label", "ink", "bold", "smallCaps",
    "doubleUnderline", "strike", "doubleBox", "italic", "large"};
constexpr std::array kAnimationNames
    = {"none", "pulse", "glow", "ants", "draw", "glowPulse", "blink", "wobble", "scan", "sweep", "doubleAnts", "jitter", "dots"};

// With large at 13 the table needs 14 names. The checks compare sizes with the last enumerator
// only, so they don't notice a wrong order, and a new last enumerator has to be put in here.
static_assert(kTypeNames.size() == std::size_t(MarkupType::large) + 1);
static_assert(kAnimationNames.size() == std::size_t(MarkupAnimation::dots) + 1);

template<typename T>
Json optionalRecord(const std::optional<T> &value)
{
    // An unset record becomes an explicit null, so its key is still written.
    return value ? value->toJson() : Json(nullptr);
}

std::optional<int> optionalInt32(const Json &json, std::string_view key)
{
    const auto value = optionalInt(json, key);
    return value ? std::optional<int>(int(*value)) : std::nullopt;
}

// The reading counterpart of the overload above. T appears only in the result, so callers must
// name it, as in optionalRecord<TextSelection>.
template<typename T>
std::optional<T> optionalRecord(const Json &json, std::string_view key)
{
    const Json *value = optionalObject(json, key);
    return value ? std::optional<T>(T::fromJson(*value)) : std::nullopt;
}

} // namespace

QString markupTypeName(MarkupType type)
{
    // The value must be a real enumerator, since it is used as an index without a range check.
    return QString::fromLatin1(kTypeNames[std::size_t(type)]);
}

QString markupAnimationName(MarkupAnimation animation)
{
    return QString::fromLatin1(kAnimationNames[std::size_t(animation)]);
}

QString toString(MarkupType type)
{
    return QStringLiteral("MarkupType.") + markupTypeName(type);
}

QString toString(MarkupAnimation animation)
{
    return QStringLiteral("MarkupAnimation.") + markupAnimationName(animation);
}

MarkupType markupTypeFromString(const QString &name)
{
    for (std::size_t i = 0; i < kTypeNames.size(); ++i) {
        // The comparison is case-sensitive, so "Strike" is an unknown name and reads as highlight.
        if (name == QLatin1String(kTypeNames[i])) {
            return MarkupType(i);
        }
    }
    return MarkupType::highlight;
}

MarkupAnimation markupAnimationFromString(const QString &name)
{
    for (std::size_t i = 0; i < kAnimationNames.size(); ++i) {
        if (name == QLatin1String(kAnimationNames[i])) {
            return MarkupAnimation(i);
        }
    }
    return MarkupAnimation::none;
}

MarkupType markupWireType(MarkupType type)
{
    // A type not listed here is its own wire type and is stored under its own name with no style
    // to mark it. A further type that needs a base must be added here and to the list in
    // isMarkupWireStyle.
    switch (type) {
    case MarkupType::doubleUnderline:
    case MarkupType::strike:
        return MarkupType::underline;
    case MarkupType::doubleBox:
        return MarkupType::box;
    case MarkupType::italic:
    case MarkupType::large:
        return MarkupType::bold;
    default:
        return type;
    }
}

std::optional<QString> markupWireStyle(MarkupType type)
{
    // A type that is its own base needs no style. For strike the base is underline, so the result
    // is "strike".
    if (markupWireType(type) == type) {
        return std::nullopt;
    }
    return markupTypeName(type);
}

bool isMarkupWireStyle(const std::optional<QString> &style)
{
    if (!style) {
        return false;
    }
    // These must be the very types markupWireType maps to another one. One left out would be read
    // back as its base type, with its name kept as an ordinary style.
    for (MarkupType type :
        {MarkupType::doubleUnderline, MarkupType::strike, MarkupType::doubleBox, MarkupType::italic, MarkupType::large}) {
        if (*style == markupTypeName(type)) {
            return true;
        }
    }
    return false;
}

MarkupType markupTypeFromWire(const QString &typeName, const std::optional<QString> &style)
{
    const MarkupType stored = markupTypeFromString(typeName);
    // The style counts only when its base agrees with the stored type. "underline" with "strike"
    // gives strike, but "box" with "strike" stays box, because the base of strike is underline. A
    // newer name stored directly as the type, with no style, is accepted as it is.
    if (isMarkupWireStyle(style)) {
        const MarkupType styled = markupTypeFromString(*style);
        if (markupWireType(styled) == stored) {
            return styled;
        }
    }
    return stored;
}

TextPosition TextPosition::fromJson(const Json &json)
{
    requireObject(json, "position");
    // Braces evaluate from left to right, so "start" is checked before "end".
    return {int(requiredInt(json, "start")), int(requiredInt(json, "end"))};
}

Json TextPosition::toJson() const
{
    Json json = Json::object();
    json["start"] = start;
    json["end"] = end;
    return json;
}

TextSelection TextSelection::fromJson(const Json &json)
{
    requireObject(json, "selection");
    TextSelection selection;
    selection.startIndex = int(requiredInt(json, "startIndex"));
    selection.endIndex = int(requiredInt(json, "endIndex"));
    selection.text = requiredString(json, "text");
    selection.verseIndex = int(requiredInt(json, "verseIndex"));
    selection.verseEndIndex = optionalInt32(json, "verseEndIndex");
    selection.startWordIndex = optionalInt32(json, "startWordIndex");
    selection.endWordIndex = optionalInt32(json, "endWordIndex");
    // An empty list is kept as a set but empty value, distinct from no list at all, and toJson
    // writes the two as [] and null.
    if (const Json *counts = optionalList(json, "verseWordCounts")) {
        QList<int> list;
        list.reserve(qsizetype(counts->size()));
        for (const Json &count : *counts) {
            list.append(int(asInt(count, "verseWordCounts")));
        }
        selection.verseWordCounts = std::move(list);
    }
    return selection;
}

Json TextSelection::toJson() const
{
    Json json = Json::object();
    json["startIndex"] = startIndex;
    json["endIndex"] = endIndex;
    json["text"] = ss(text);
    json["verseIndex"] = verseIndex;
    json["verseEndIndex"] = jsonOrNull(verseEndIndex);
    json["startWordIndex"] = jsonOrNull(startWordIndex);
    json["endWordIndex"] = jsonOrNull(endWordIndex);
    if (verseWordCounts) {
        Json counts = Json::array();
        for (int count : *verseWordCounts) {
            counts.push_back(count);
        }
        json["verseWordCounts"] = std::move(counts);
    } else {
        json["verseWordCounts"] = nullptr;
    }
    return json;
}

Markup Markup::fromJson(const Json &json)
{
    requireObject(json, "markup");
    Markup markup;
    markup.id = requiredString(json, "id");
    // Read ahead of the type because it helps decide the type as well as the style that is kept.
    const std::optional<QString> style = optionalString(json, "style");
    markup.type = markupTypeFromWire(requiredString(json, "type"), style);
    // A style that only carried the exact type is not a style of the mark.
    markup.style = isMarkupWireStyle(style) ? std::nullopt : style;
    markup.color = requiredString(json, "color");
    markup.createdAt = requiredInt(json, "createdAt");
    markup.passageId = optionalString(json, "passageId");
    markup.selection = optionalRecord<TextSelection>(json, "selection");
    markup.connectedSelection = optionalRecord<TextSelection>(json, "connectedSelection");
    markup.connectedLabel = optionalString(json, "connectedLabel");
    markup.position = optionalRecord<TextPosition>(json, "position");
    markup.startPosition = optionalRecord<TextPosition>(json, "startPosition");
    markup.endPosition = optionalRecord<TextPosition>(json, "endPosition");
    markup.label = optionalString(json, "label");
    // No animation leaves the field unset, while an unknown name sets it to none. toJson keeps
    // them apart as null and "none".
    if (const auto animation = optionalString(json, "animation")) {
        markup.animation = markupAnimationFromString(*animation);
    }
    markup.fill = boolOr(json, "fill", false);
    // Marks stored without a translation get the same default as a newly made Markup.
    markup.translationId = stringOr(json, "translationId", QStringLiteral("kjv"));
    markup.bookId = optionalString(json, "bookId");
    markup.chapter = optionalInt32(json, "chapter");
    markup.chapterVerseCount = optionalInt32(json, "chapterVerseCount");
    return markup;
}

Json Markup::toJson() const
{
    Json json = Json::object();
    json["id"] = ss(id);
    json["passageId"] = jsonOrNull(passageId);
    // Type and style are written as a pair: a doubleBox mark goes out as "box" here and
    // "doubleBox" under "style", which fromJson turns back into doubleBox.
    json["type"] = ss(markupTypeName(markupWireType(type)));
    json["color"] = ss(color);
    json["createdAt"] = createdAt;
    json["selection"] = optionalRecord(selection);
    json["connectedSelection"] = optionalRecord(connectedSelection);
    json["connectedLabel"] = jsonOrNull(connectedLabel);
    json["position"] = optionalRecord(position);
    json["startPosition"] = optionalRecord(startPosition);
    json["endPosition"] = optionalRecord(endPosition);
    json["label"] = jsonOrNull(label);
    const std::optional<QString> wireStyle = markupWireStyle(type);
    // For the five newer types the exact type name takes this slot, and the mark's own style is
    // written only for the other nine.
    json["style"] = jsonOrNull(wireStyle ? wireStyle : style);
    json["animation"] = animation ? Json(ss(markupAnimationName(*animation))) : Json(nullptr);
    json["fill"] = fill;
    json["translationId"] = ss(translationId);
    json["bookId"] = jsonOrNull(bookId);
    json["chapter"] = jsonOrNull(chapter);
    json["chapterVerseCount"] = jsonOrNull(chapterVerseCount);
    return json;
}

// An unset change keeps the current value. Selections, positions, passage, creation time and the
// other fields without a counterpart in Changes are carried over as they are.
Markup Markup::copyWith(const Changes &changes) const
{
    Markup copy = *this;
    if (changes.id) {
        copy.id = *changes.id;
    }
    if (changes.type) {
        copy.type = *changes.type;
    }
    if (changes.color) {
        copy.color = *changes.color;
    }
    // An unset label means "keep", so removing one needs this separate flag.
    if (changes.clearLabel) {
        copy.label = std::nullopt;
    } else if (changes.label) {
        copy.label = changes.label;
    }
    // Unset keeps the current animation; to stop one, a caller passes MarkupAnimation::none, which
    // is stored as "none" and not as null.
    if (changes.animation) {
        copy.animation = changes.animation;
    }
    if (changes.fill) {
        copy.fill = *changes.fill;
    }
    return copy;
}
