/*
 * Decodes one plate of the plates index and derives the texts and paths shown for it. fromJson
 * copies the members in one loop, then works out chapter, verse and image, which depend on members
 * that must have been read first. The const methods compute their answer from the stored texts on
 * each call: credit() leans on hasKnownMaker() and isCameraDate(), while thumbAsset() and
 * collection() are keyed by source.
 */
#include "models/plate_entry.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

namespace {

const QString kPlateUnknownArtist = QStringLiteral("Unknown");
const QString kPlateDeedBase = QStringLiteral("https://creativecommons.org/");

// A number's integer part, else the value's text form read as a decimal integer.
std::optional<int> plateIntOrNull(const Json &value)
{
    if (value.is_null()) {
        return std::nullopt;
    }
    if (value.is_number()) {
        return int(value.get<double>());
    }
    // " 1650 " gives 1650, but "c. 1650" does not parse as a whole and gives none. A boolean or a
    // list goes through its JSON text and fails the same way.
    const QString text = value.is_string() ? qs(value.get<std::string>()) : qs(value.dump());
    bool ok = false;
    const int parsed = text.trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(parsed) : std::nullopt;
}

// Raises only the first letter and keeps the rest, so names inside the text keep their capitals.
QString plateSentenceCase(const QString &text)
{
    return text.isEmpty() ? text : text.left(1).toUpper() + text.mid(1);
}

} // namespace

PlateEntry PlateEntry::fromJson(const Json &json)
{
    // One pass over the members: thousands of plates are read at once, and finding each of
    // fifteen keys in an ordered object searches its keys one by one.
    PlateEntry plate;
    QString imageFull;
    QString imageWeb;
    bool hasImageFull = false;
    // Null answers none rather than an empty text, which lets a field keep its default: a null
    // licence stays "Public domain".
    const auto text = [](const std::string &key, const Json &value) -> std::optional<QString> {
        if (value.is_null()) {
            return std::nullopt;
        }
        if (!value.is_string()) {
            throw JsonDecodeError(qs(key), QStringLiteral("expected a string"));
        }
        return qs(value.get_ref<const std::string &>()).trimmed();
    };
    const auto assign = [&](QString &field, const std::string &key, const Json &value) {
        if (std::optional<QString> read = text(key, value)) {
            field = std::move(*read);
        }
    };
    // Must come before the loop, since it.key() works only for iterators over an object.
    if (!json.is_object()) {
        throw JsonDecodeError(QStringLiteral("plate"), QStringLiteral("expected an object"));
    }
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string &key = it.key();
        const Json &value = it.value();
        if (key == "ref") {
            assign(plate.ref, key, value);
        } else if (key == "book_id") {
            assign(plate.bookId, key, value);
        } else if (key == "title") {
            assign(plate.title, key, value);
        } else if (key == "artist") {
            assign(plate.artist, key, value);
        } else if (key == "date_text") {
            assign(plate.dateText, key, value);
        } else if (key == "year") {
            // The year is lenient where the texts are strict: unreadable text leaves it unset
            // instead of throwing.
            plate.year = plateIntOrNull(value);
        } else if (key == "medium") {
            assign(plate.medium, key, value);
        } else if (key == "culture") {
            assign(plate.culture, key, value);
        } else if (key == "source") {
            assign(plate.source, key, value);
        } else if (key == "source_id") {
            assign(plate.sourceId, key, value);
        } else if (key == "licence") {
            assign(plate.licence, key, value);
        } else if (key == "page_url") {
            assign(plate.pageUrl, key, value);
        } else if (key == "image_full") {
            if (std::optional<QString> read = text(key, value)) {
                imageFull = std::move(*read);
                // Records that the key held a text, even an empty one, which imageFull alone could
                // not tell from an absent key.
                hasImageFull = true;
            }
        } else if (key == "image_web") {
            assign(imageWeb, key, value);
        }
    }
    const RefParts parts = parseRef(plate.ref);
    plate.chapter = parts.chapter;
    plate.verse = parts.verse;
    // An empty full image still wins: the web copy is read only when it is not given.
    plate.imageUrl = hasImageFull ? imageFull : imageWeb;
    return plate;
}

PlateEntry::RefParts PlateEntry::parseRef(const QString &ref)
{
    // Read backwards from the end of the trimmed text: digits, then optionally ":" and
    // more digits. Thousands of plates are read at once, so no pattern engine here.
    const QString text = ref.trimmed();
    // Finds where the run of digits ending just before `end` starts, or answers `end` itself when
    // there is none. isDigit() also accepts digits of other scripts, so the limit of 128 narrows
    // it to 0–9.
    const auto digitsBefore = [&text](qsizetype end) {
        qsizetype start = end;
        while (start > 0 && text.at(start - 1).isDigit() && text.at(start - 1).unicode() < 128) {
            --start;
        }
        return start;
    };
    const qsizetype last = digitsBefore(text.size());
    if (last == text.size()) {
        return {};
    }
    const int lastNumber = QStringView(text).mid(last).toInt();
    // For "Genesis 1:3", last is 10 and the colon sits at 9; the digits before it start at 8,
    // giving chapter 1 and verse 3. With no digits before the colon, the last number is taken as
    // the chapter.
    if (last > 0 && text.at(last - 1) == QLatin1Char(':')) {
        const qsizetype first = digitsBefore(last - 1);
        if (first < last - 1) {
            return {QStringView(text).mid(first, last - 1 - first).toInt(), lastNumber};
        }
    }
    return {lastNumber, std::nullopt};
}

bool PlateEntry::isCameraDate(const QString &text)
{
    const QString lower = text.toLower();
    if (lower.contains(QLatin1String("according to")) || lower.startsWith(QLatin1String("1 january 1970"))) {
        return true;
    }
    static const QRegularExpression clock(QStringLiteral("\\d\\d:\\d\\d:\\d\\d"));
    // Anchored at the start, so an ISO date later in the text does not count, while a clock time
    // counts anywhere.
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
    // An artist of "Unknown" with the date "c. 1650" gives "Unknown maker, c. 1650"; a date
    // holding 12:34:56 leaves the maker alone.
    if (date.isEmpty() || isCameraDate(dateText)) {
        return maker;
    }
    return maker + QStringLiteral(", ") + date;
}

QString PlateEntry::provenance() const
{
    // Collecting the parts first keeps the separator out when only one is present.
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
    // The second argument is the fallback, so a key without a row shows as itself.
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
    // The first 2.0, 3.0 or 4.0 sets the version, and 4 stands when none occurs: "CC BY-SA 3.0"
    // ends in "licenses/by-sa/3.0/". The bound on i + 2 keeps the look-ahead inside the text.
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
