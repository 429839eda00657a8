#include "models/plate_entry.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

namespace {

const QString kPlateUnknownArtist = QStringLiteral("Unknown");
const QString kPlateDeedBase = QStringLiteral("https://creativecommons.org/");

QString plateText(const Json &json, std::string_view key, const QString &fallback = {})
{
    const std::optional<QString> text = JsonRead::optionalString(json, key);
    return text ? text->trimmed() : fallback;
}

// A number's integer part, else the value's text form read as a decimal integer.
std::optional<int> plateIntOrNull(const Json &json, std::string_view key)
{
    const Json &value = JsonRead::memberOrNull(json, key);
    if (value.is_null()) {
        return std::nullopt;
    }
    if (value.is_number()) {
        return int(value.get<double>());
    }
    const QString text = value.is_string() ? qs(value.get<std::string>()) : qs(value.dump());
    bool ok = false;
    const int parsed = text.trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(parsed) : std::nullopt;
}

QString plateSentenceCase(const QString &text)
{
    return text.isEmpty() ? text : text.left(1).toUpper() + text.mid(1);
}

} // namespace

PlateEntry PlateEntry::fromJson(const Json &json)
{
    PlateEntry plate;
    plate.ref = plateText(json, "ref");
    plate.bookId = plateText(json, "book_id");
    const RefParts parts = parseRef(plate.ref);
    plate.chapter = parts.chapter;
    plate.verse = parts.verse;
    plate.title = plateText(json, "title");
    plate.artist = plateText(json, "artist");
    plate.dateText = plateText(json, "date_text");
    plate.year = plateIntOrNull(json, "year");
    plate.medium = plateText(json, "medium");
    plate.culture = plateText(json, "culture");
    plate.source = plateText(json, "source");
    plate.sourceId = plateText(json, "source_id");
    plate.licence = plateText(json, "licence", plate.licence);
    plate.pageUrl = plateText(json, "page_url");
    // An empty full image still wins: the web copy is read only when it is not given.
    plate.imageUrl = JsonRead::isNullOrMissing(json, "image_full") ? plateText(json, "image_web") : plateText(json, "image_full");
    return plate;
}

PlateEntry::RefParts PlateEntry::parseRef(const QString &ref)
{
    static const QRegularExpression ending(QStringLiteral("(?:(\\d+):)?(\\d+)$"));
    const QRegularExpressionMatch match = ending.match(ref.trimmed());
    if (!match.hasMatch()) {
        return {};
    }
    if (match.capturedLength(1) > 0) {
        return {match.captured(1).toInt(), match.captured(2).toInt()};
    }
    return {match.captured(2).toInt(), std::nullopt};
}

bool PlateEntry::isCameraDate(const QString &text)
{
    const QString lower = text.toLower();
    if (lower.contains(QLatin1String("according to")) || lower.startsWith(QLatin1String("1 january 1970"))) {
        return true;
    }
    static const QRegularExpression clock(QStringLiteral("\\d\\d:\\d\\d:\\d\\d"));
    static const QRegularExpression isoDate(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d"));
    return clock.match(text).hasMatch() || isoDate.match(text.trimmed()).hasMatch();
}

QString PlateEntry::thumbAsset() const
{
    return QStringLiteral("assets/plates/thumbs/") + source + QLatin1Char('-') + sourceId + QStringLiteral(".jpg");
}

bool PlateEntry::hasKnownMaker() const
{
    return !artist.trimmed().isEmpty() && artist != kPlateUnknownArtist;
}

QString PlateEntry::credit() const
{
    const QString maker = hasKnownMaker() ? artist : QStringLiteral("Unknown maker");
    const QString date = dateText.trimmed();
    if (date.isEmpty() || isCameraDate(dateText)) {
        return maker;
    }
    return maker + QStringLiteral(", ") + date;
}

QString PlateEntry::provenance() const
{
    QStringList parts;
    if (!medium.isEmpty()) {
        parts.append(plateSentenceCase(medium));
    }
    if (!culture.isEmpty()) {
        parts.append(culture);
    }
    return parts.join(QStringLiteral(" · "));
}

QString PlateEntry::collection() const
{
    static const QHash<QString, QString> names{
        {QStringLiteral("met"), QStringLiteral("The Metropolitan Museum of Art")},
        {QStringLiteral("cleveland"), QStringLiteral("Cleveland Museum of Art")},
        {QStringLiteral("aic"), QStringLiteral("Art Institute of Chicago")},
        {QStringLiteral("commons"), QStringLiteral("Wikimedia Commons")},
        {QStringLiteral("pdba"), QStringLiteral("Public Domain Bible Art")},
    };
    return names.value(source, source);
}

QString PlateEntry::licenceUrl() const
{
    const QString lower = licence.toLower();
    if (!lower.contains(QLatin1String("cc by"))) {
        return {};
    }
    const QString variant
        = lower.contains(QLatin1String("-sa")) || lower.contains(QLatin1String(" sa")) ? QStringLiteral("by-sa") : QStringLiteral("by");
    QChar version = QLatin1Char('4');
    for (qsizetype i = 0; i + 2 < licence.size(); ++i) {
        const QChar c = licence.at(i);
        if ((c == QLatin1Char('2') || c == QLatin1Char('3') || c == QLatin1Char('4')) && licence.at(i + 1) == QLatin1Char('.')
            && licence.at(i + 2) == QLatin1Char('0')) {
            version = c;
            break;
        }
    }
    return kPlateDeedBase + QStringLiteral("licenses/") + variant + QLatin1Char('/') + version + QStringLiteral(".0/");
}
