/*
 * Translates between links and the app's route locations, and navigates for links that arrive.
 * `handle` asks `locationForDeepLink`, which splits the query into ordered pairs and finds the
 * target: the host of a "vellumar" link, or the `to` parameter of a web link. `locationFor` then
 * builds the path while a `LinkReader` notes broken rules. A location that survives goes to the
 * navigator with a fresh arrival number, and `opened` follows. `buildShareUrl` writes the web form
 * that the same parser reads back. Arriving links reach `handle` only between `initialize` and
 * `dispose`.
 */
#include "services/deep_links/deep_link_service.h"

#include "config/build_config.h"
#include "constants/bible_translations.h"
#include "services/deep_links/incoming_link_source.h"
#include "services/navigation/location_navigator.h"
#include "utils/async.h"

#include <QRegularExpression>
#include <QVariantMap>

#include <initializer_list>

namespace {

// Shared by the writer and the reader of the extra, so that both use the same spelling.
const QString kArrivalKey = QStringLiteral("deepLinkArrival");

// Locations and share links encode a space as %20 in paths and queries alike, so one
// decoding reads them all back.
QString encode(const QString &value)
{
    // Escapes "/", "?", "&" and "+" as well, so a value cannot break out of its place: "a/b"
    // becomes "a%2Fb". The result is pure ASCII, which makes the Latin-1 conversion lossless.
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

// An id as the one path segment after a target's own path. The route table matches its
// literal pages before its ids ("/topics/quiz" before "/topics/:id"), so an id spelled as
// one of them (which a link may name) has its first character percent-encoded: the table
// then reads it as that id, never as the page.
QString idSegment(const QString &id, std::initializer_list<QLatin1String> pages)
{
    const QString segment = encode(id);
    for (const QLatin1String page : pages) {
        // Encoding leaves such plain words unchanged, so the encoded segment can be compared
        // directly. "quiz" becomes "%71uiz"; "Quiz" does not match and stays as it is.
        if (segment == page) {
            // The pages are lower-case ASCII words: one byte each.
            return QLatin1Char('%') + QString::number(segment.at(0).unicode(), 16).toUpper() + segment.mid(1);
        }
    }
    return segment;
}

// A link's query as sent: web pages submit forms with "+" for a space.
LinkParameters queryOf(const QUrl &uri)
{
    LinkParameters parameters;
    // Kept encoded until the pairs are split, so that an escaped "%26" or "%3D" inside a value is
    // not taken for a delimiter.
    const QString raw = uri.query(QUrl::FullyEncoded);
    for (const QString &pair : raw.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        // Only the first "=" separates: "a=b=c" gives the value "b=c". A pair without one becomes
        // a key with an empty value, and repeated keys are all kept in order.
        const qsizetype equals = pair.indexOf(QLatin1Char('='));
        QString key = equals < 0 ? pair : pair.left(equals);
        QString value = equals < 0 ? QString() : pair.mid(equals + 1);
        // The plus signs have to go before the percent decoding: "a+b%2Bc" gives "a b+c", while
        // the other order would turn the escaped plus into a space too.
        const auto decode
            = [](QString text) { return QUrl::fromPercentEncoding(text.replace(QLatin1Char('+'), QLatin1Char(' ')).toUtf8()); };
        parameters.append({decode(key), decode(value)});
    }
    return parameters;
}

bool isInteger(const QString &text)
{
    // Both tests are needed: the conversion refuses numbers beyond 64 bits, and the pattern
    // refuses text such as " 7", whose space the conversion skips. "+7" and "007" pass, and
    // callers keep the text as written.
    static const QRegularExpression digits(QStringLiteral("^[+-]?[0-9]+$"));
    bool fits = false;
    text.toLongLong(&fits);
    return fits && digits.match(text).hasMatch();
}

// Reads a link's parameters by the destination's rules; the first broken rule voids
// the link.
class LinkReader
{
public:
    explicit LinkReader(LinkParameters parameters)
        : m_parameters(std::move(parameters))
    { }

    // Meaningful only after the last read. The flag never returns to true, and the readers go on
    // handing out placeholder values after a rule is broken.
    bool valid() const { return m_valid; }

    // A missing key and an empty value break the rule alike; the empty string only lets the caller
    // finish building.
    QString required(const QString &key)
    {
        const auto value = find(key);
        if (!value || value->isEmpty()) {
            m_valid = false;
            return {};
        }
        return *value;
    }

    QString requiredInteger(const QString &key)
    {
        const QString value = required(key);
        if (m_valid && !isInteger(value)) {
            m_valid = false;
        }
        return value;
    }

    // Stricter than `optionalText`: a value that is present must be an integer, so "verse=" voids
    // the whole link, while leaving `verse` out is fine.
    std::optional<QString> optionalInteger(const QString &key)
    {
        const auto value = find(key);
        if (value && !isInteger(*value)) {
            m_valid = false;
            return std::nullopt;
        }
        return value;
    }

    // An empty value counts as absent and does not void the link.
    std::optional<QString> optionalText(const QString &key)
    {
        const auto value = find(key);
        if (!value || value->isEmpty()) {
            return std::nullopt;
        }
        return value;
    }

private:
    std::optional<QString> find(const QString &key) const
    {
        // The first of several equal keys wins, and keys are compared case-sensitively.
        for (const auto &[name, value] : m_parameters) {
            if (name == key) {
                return value;
            }
        }
        return std::nullopt;
    }

    LinkParameters m_parameters;
    bool m_valid = true;
};

// Absent values are skipped, and the separator changes only after a parameter is written: without
// a section but with the view "full" the result ends in "?view=full". Keys are inserted unencoded,
// so they have to be plain words.
QString withQuery(QString path, const QList<QPair<QString, std::optional<QString>>> &parameters)
{
    QChar separator = QLatin1Char('?');
    for (const auto &[key, value] : parameters) {
        if (value) {
            path += separator + key + QLatin1Char('=') + encode(*value);
            separator = QLatin1Char('&');
        }
    }
    return path;
}

// Matches without regard to case and returns the lower-case id. An unknown translation yields
// nothing, so the parameter is dropped and the link still opens.
std::optional<QString> readingTranslation(const std::optional<QString> &given)
{
    if (!given) {
        return std::nullopt;
    }
    const QString id = given->toLower();
    for (const BibleTranslation &translation : bibleReadingTranslations()) {
        if (translation.id == id) {
            return id;
        }
    }
    return std::nullopt;
}

// Each branch reads all its parameters and builds its location first; validity is judged once at
// the end. Targets match by exact spelling, and an unknown one gives no location.
std::optional<QString> locationFor(const QString &target, LinkReader link)
{
    QString location;
    if (target == QLatin1String("bible")) {
        const QString book = link.required(QStringLiteral("book"));
        const QString chapter = link.requiredInteger(QStringLiteral("chapter"));
        const auto verse = link.optionalInteger(QStringLiteral("verse"));
        const auto translation = readingTranslation(link.optionalText(QStringLiteral("translation")));
        location = withQuery(QStringLiteral("/bible"),
            {{QStringLiteral("book"), book}, {QStringLiteral("chapter"), chapter}, {QStringLiteral("verse"), verse},
                {QStringLiteral("translation"), translation}});
    } else if (target == QLatin1String("confessions")) {
        const QString id = link.required(QStringLiteral("id"));
        const auto section = link.optionalText(QStringLiteral("section"));
        auto view = link.optionalText(QStringLiteral("view"));
        // An unknown view is dropped instead of voiding the link.
        if (view && *view != QLatin1String("full") && *view != QLatin1String("sections")) {
            view.reset();
        }
        // The id "saved" gives "/confessions/%73aved", which does not collide with the page
        // "/confessions/saved".
        location = withQuery(QStringLiteral("/confessions/")
                + idSegment(id, {QLatin1String("catalog"), QLatin1String("saved"), QLatin1String("compare"), QLatin1String("quiz")}),
            {{QStringLiteral("section"), section}, {QStringLiteral("view"), view}});
    } else if (target == QLatin1String("topics")) {
        location = QStringLiteral("/topics/") + idSegment(link.required(QStringLiteral("id")), {QLatin1String("quiz")});
    } else if (target == QLatin1String("insights")) {
        const QString book = link.required(QStringLiteral("book"));
        const auto chapter = link.optionalInteger(QStringLiteral("chapter"));
        const auto focus = link.optionalText(QStringLiteral("focus"));
        location = withQuery(
            QStringLiteral("/insights/") + encode(book), {{QStringLiteral("chapter"), chapter}, {QStringLiteral("focus"), focus}});
    } else if (target == QLatin1String("theologian")) {
        location = QStringLiteral("/theologian/") + encode(link.required(QStringLiteral("id")));
        if (const auto book = link.optionalText(QStringLiteral("book"))) {
            location += QStringLiteral("?book=") + encode(*book);
        }
    } else {
        return std::nullopt;
    }
    // A location built from placeholder values is discarded here, so a new branch needs no check
    // of its own.
    if (!link.valid()) {
        return std::nullopt;
    }
    return location;
}

} // namespace

QVariant deepLinkArrivalExtra(int arrival)
{
    return QVariantMap{{kArrivalKey, arrival}};
}

std::optional<int> deepLinkArrivalOf(const QVariant &extra)
{
    if (extra.metaType().id() != QMetaType::QVariantMap) {
        return std::nullopt;
    }
    const QVariant value = extra.toMap().value(kArrivalKey);
    // Looks at the stored type because `toInt` would also convert a string "3", a bool or a
    // double; only real integers count as arrivals.
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return value.toInt();
    default:
        return std::nullopt;
    }
}

// The third link to arrive, at "/confessions/x", gives "confession-reader|/confessions/x|3";
// ordinary navigation there leaves the last part empty.
QString arrivalKey(const QString &uri, const QVariant &extra)
{
    const auto arrival = deepLinkArrivalOf(extra);
    return QStringLiteral("confession-reader|") + uri + QLatin1Char('|') + (arrival ? QString::number(*arrival) : QString());
}

// The target comes first because the parser takes the first `to`. The target "topics" with the id
// "a b" ends in "/open?to=topics&id=a%20b".
QString buildShareUrl(const QString &target, const LinkParameters &parameters, const QString &webDomain)
{
    QString url = QStringLiteral("https://") + webDomain + QStringLiteral("/open?to=") + encode(target);
    for (const auto &[key, value] : parameters) {
        url += QLatin1Char('&') + encode(key) + QLatin1Char('=') + encode(value);
    }
    return url;
}

QString buildShareUrl(const QString &target, const LinkParameters &parameters)
{
    return buildShareUrl(target, parameters, BuildConfig::webDomain());
}

DeepLinkService::DeepLinkService(LocationNavigator &navigator, IncomingLinkSource &links, QObject *parent)
    : DeepLinkService(navigator, links, BuildConfig::webDomain(), parent)
{ }

// The navigator and the link source are held by reference and have to outlive this service.
DeepLinkService::DeepLinkService(LocationNavigator &navigator, IncomingLinkSource &links, QString webDomain, QObject *parent)
    : QObject(parent)
    , m_navigator(navigator)
    , m_links(links)
    , m_webDomain(std::move(webDomain))
{ }

std::optional<QString> DeepLinkService::locationForDeepLink(const QUrl &uri)
{
    return locationForDeepLink(uri, BuildConfig::webDomain());
}

std::optional<QString> DeepLinkService::locationForDeepLink(const QUrl &uri, const QString &webDomain)
{
    if (!uri.isValid()) {
        return std::nullopt;
    }
    const QString scheme = uri.scheme().toLower();
    LinkParameters parameters = queryOf(uri);
    if (scheme == QLatin1String("vellumar")) {
        return locationFor(uri.host(), LinkReader(std::move(parameters)));
    }
    if (scheme != QLatin1String("https") && scheme != QLatin1String("http")) {
        return std::nullopt;
    }
    // The empty domain is refused explicitly, as it would otherwise equal the host of a link that
    // has none. The path has to match exactly, so "/open/" is ignored.
    if (webDomain.isEmpty() || uri.host().compare(webDomain, Qt::CaseInsensitive) != 0
        || uri.path(QUrl::FullyEncoded) != QLatin1String("/open")) {
        return std::nullopt;
    }
    QString target;
    bool found = false;
    LinkParameters others;
    // The first `to` decides even when empty: "to=&to=bible" is refused below. No `to` is passed
    // on to the destination's parameters.
    for (const auto &[key, value] : parameters) {
        if (key == QLatin1String("to")) {
            if (!found) {
                target = value;
                found = true;
            }
        } else {
            others.append({key, value});
        }
    }
    if (target.isEmpty()) {
        return std::nullopt;
    }
    return locationFor(target, LinkReader(std::move(others)));
}

void DeepLinkService::initialize()
{
    // A second connection would handle each arriving link twice. After `dispose` the member is
    // empty, and a later call connects again.
    if (!m_subscription) {
        m_subscription = connect(&m_links, &IncomingLinkSource::linkReceived, this, &DeepLinkService::handle);
    }
    if (const auto initial = m_links.initialLink()) {
        handle(*initial);
    }
}

void DeepLinkService::handle(const QUrl &uri)
{
    runGuarded(
        [this, &uri] {
            const auto location = locationForDeepLink(uri, m_webDomain);
            if (!location) {
                return;
            }
            // Counts only links that give a location, starting at 1. The number rises before
            // navigating, so the same link opened twice carries two different extras.
            ++m_arrivals;
            m_navigator.go(*location, deepLinkArrivalExtra(m_arrivals));
            Q_EMIT opened(*location);
        },
        QStringLiteral("DeepLinkService"));
}

void DeepLinkService::dispose()
{
    // Harmless without a subscription. The arrival count is kept, so numbers do not repeat after a
    // later `initialize`.
    disconnect(m_subscription);
    m_subscription = {};
}
