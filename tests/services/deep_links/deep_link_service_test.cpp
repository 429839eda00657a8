/*
 * Checks the path from an incoming link to a navigation. A link from the app's own scheme or its
 * web address is turned into a location inside the app, or into nothing. Share links are built and
 * sent back through the same mapping to show that both sides agree on escaping. The service is
 * then run between a fake link source and a recording navigator, where each link that maps
 * somewhere gets the next arrival number, carried as the extra value of the visit. That number
 * tells two visits to the same location apart.
 */
#include "services/deep_links/deep_link_service.h"
#include "services/deep_links/incoming_link_source.h"
#include "services/navigation/location_navigator.h"

#include <QVariantMap>

#include <gtest/gtest.h>

namespace {

const QString kDomain = QStringLiteral("vellumar.app");

class FakeLinkSource final : public IncomingLinkSource
{
public:
    std::optional<QUrl> initialLink() const override { return initial; }
    // The signal reaches a directly connected slot before this returns, so the tests look at the
    // visits at once, without running an event loop.
    void arrive(const QString &link) { Q_EMIT linkReceived(QUrl(link)); }

    std::optional<QUrl> initial;
};

class VisitRecordingNavigator final : public LocationNavigator
{
public:
    void go(const QString &location, const QVariant &extra) override { visits.append({location, extra}); }

    // Each visit is kept as the location and the extra value, which holds the arrival number.
    QList<QPair<QString, QVariant>> visits;
};

std::optional<QString> locationOf(const char *link)
{
    return DeepLinkService::locationForDeepLink(QUrl(QString::fromUtf8(link)), kDomain);
}

} // namespace

// Parameters come out in a fixed order whatever order the link has, and a chapter keeps its digits
// as written, so 03 stays 03. A translation that cannot be read in is dropped and the link still
// opens, but a chapter or verse that is not a usable number, an empty verse included, rejects the
// whole link. An empty section or focus is just left out.
TEST(DeepLinkServiceTest, LinksMapToLocations)
{
    struct Case
    {
        const char *link;
        // Without a value, the link is expected to open nothing.
        std::optional<QString> location;
    };
    // An id becomes one path segment, so its slashes are escaped and ../../etc cannot climb out of
    // /confessions. A plus sign in the query is read as a space, while %2B is a real plus. An id
    // equal to a page name has its first letter escaped, as in %71uiz where 71 is the hex code of
    // q, so the path differs in text from that page's own; quizzes needs no such change.
    const Case cases[] = {
        {"vellumar://bible?book=john&chapter=3&verse=16&translation=ESV",
            QStringLiteral("/bible?book=john&chapter=3&verse=16&translation=esv")},
        {"vellumar://bible?book=john&chapter=3&verse=16&translation=xyz", QStringLiteral("/bible?book=john&chapter=3&verse=16")},
        // Editions are for comparison, not for reading.
        {"vellumar://bible?book=john&chapter=3&translation=WH", QStringLiteral("/bible?book=john&chapter=3")},
        {"vellumar://bible?translation=kjv&chapter=03&book=1-samuel", QStringLiteral("/bible?book=1-samuel&chapter=03&translation=kjv")},
        {"vellumar://bible?book=song%20of%20songs&chapter=2", QStringLiteral("/bible?book=song%20of%20songs&chapter=2")},
        {"VELLUMAR://Bible?book=john&chapter=3", QStringLiteral("/bible?book=john&chapter=3")},
        {"vellumar://bible?book=john&chapter=three", std::nullopt},
        {"vellumar://bible?book=john&chapter=3&verse=x", std::nullopt},
        {"vellumar://bible?book=john&chapter=3&verse=", std::nullopt},
        {"vellumar://bible?book=john&chapter=3.5", std::nullopt},
        {"vellumar://bible?book=john&chapter=99999999999999999999", std::nullopt},
        {"vellumar://bible?book=&chapter=3", std::nullopt},
        {"vellumar://bible?chapter=3", std::nullopt},
        {"vellumar://confessions?id=westminster-confession&view=compact", QStringLiteral("/confessions/westminster-confession")},
        {"vellumar://confessions?id=westminster-confession&section=&view=full",
            QStringLiteral("/confessions/westminster-confession?view=full")},
        {"vellumar://confessions?view=sections&section=ch%201&id=heidelberg",
            QStringLiteral("/confessions/heidelberg?section=ch%201&view=sections")},
        {"vellumar://confessions?id=../../etc", QStringLiteral("/confessions/..%2F..%2Fetc")},
        {"vellumar://confessions", std::nullopt},
        {"vellumar://topics?id=grace+and+peace", QStringLiteral("/topics/grace%20and%20peace")},
        {"vellumar://topics?id=a%2Bb", QStringLiteral("/topics/a%2Bb")},
        // An id that spells one of the target's own pages is still an id.
        {"vellumar://topics?id=quiz", QStringLiteral("/topics/%71uiz")},
        {"vellumar://topics?id=quizzes", QStringLiteral("/topics/quizzes")},
        {"vellumar://confessions?id=catalog", QStringLiteral("/confessions/%63atalog")},
        {"vellumar://insights?book=romans", QStringLiteral("/insights/romans")},
        {"vellumar://insights?book=romans&chapter=8&focus=", QStringLiteral("/insights/romans?chapter=8")},
        {"vellumar://insights?book=romans&focus=law%20and%20grace&chapter=8",
            QStringLiteral("/insights/romans?chapter=8&focus=law%20and%20grace")},
        {"vellumar://insights?book=romans&chapter=viii", std::nullopt},
        {"vellumar://theologian?id=augustine", QStringLiteral("/theologian/augustine")},
        {"vellumar://theologian?id=augustine&book=City%20of%20God", QStringLiteral("/theologian/augustine?book=City%20of%20God")},
        {"vellumar://settings?reset=all", std::nullopt},
        {"vellumar:bible?book=john&chapter=3", std::nullopt},
        {"https://vellumar.app/open?to=topics&id=grace%20and%20peace", QStringLiteral("/topics/grace%20and%20peace")},
        {"http://VELLUMAR.app/open?id=john&to=bible&book=john&chapter=1", QStringLiteral("/bible?book=john&chapter=1")},
        {"https://vellumar.app/open?to=&id=x", std::nullopt},
        {"https://vellumar.app/open?id=x", std::nullopt},
        {"https://vellumar.app/opens?to=topics&id=x", std::nullopt},
        {"https://vellumar.app/open/?to=topics&id=x", std::nullopt},
        {"https://vellumar.app/?to=topics&id=x", std::nullopt},
        {"https://evil.example/open?to=topics&id=x", std::nullopt},
        {"https://vellumar.app.evil.example/open?to=topics&id=x", std::nullopt},
        {"ftp://vellumar.app/open?to=topics&id=x", std::nullopt},
        {"file:///open?to=topics&id=x", std::nullopt},
    };
    // For web links the host must match the whole domain, in either case, the scheme must be http
    // or https and the path exactly /open, without a slash at the end. The to parameter picks the
    // target, and a parameter the target does not use, such as id for bible, is ignored.
    for (const Case &c : cases) {
        EXPECT_EQ(locationOf(c.link), c.location) << c.link;
    }
}

TEST(DeepLinkServiceTest, ShareLinksOpenWhereTheyPoint)
{
    // The target comes first as to, then the parameters in the order given, with a space written
    // as %20.
    const QString topic = buildShareUrl(QStringLiteral("topics"), {{QStringLiteral("id"), QStringLiteral("grace and peace")}}, kDomain);
    EXPECT_EQ(topic, QStringLiteral("https://vellumar.app/open?to=topics&id=grace%20and%20peace"));
    EXPECT_EQ(DeepLinkService::locationForDeepLink(QUrl(topic), kDomain), QStringLiteral("/topics/grace%20and%20peace"));

    const QString passage = buildShareUrl(QStringLiteral("bible"),
        {{QStringLiteral("book"), QStringLiteral("john")}, {QStringLiteral("chapter"), QStringLiteral("3")},
            {QStringLiteral("verse"), QStringLiteral("16")}, {QStringLiteral("translation"), QStringLiteral("kjv")}},
        kDomain);
    EXPECT_EQ(passage, QStringLiteral("https://vellumar.app/open?to=bible&book=john&chapter=3&verse=16&translation=kjv"));
    EXPECT_EQ(DeepLinkService::locationForDeepLink(QUrl(passage), kDomain),
        QStringLiteral("/bible?book=john&chapter=3&verse=16&translation=kjv"));

    // Both values hold characters with a meaning in a query. Left unescaped, &co would begin a new
    // parameter and 1+2 would be read back as 1 and 2 with a space between.
    const QString section = buildShareUrl(QStringLiteral("confessions"),
        {{QStringLiteral("id"), QStringLiteral("westminster&co")}, {QStringLiteral("section"), QStringLiteral("1+2")},
            {QStringLiteral("view"), QStringLiteral("full")}},
        kDomain);
    EXPECT_EQ(DeepLinkService::locationForDeepLink(QUrl(section), kDomain),
        QStringLiteral("/confessions/westminster%26co?section=1%2B2&view=full"));
}

TEST(DeepLinkServiceTest, EveryArrivalNavigatesWithItsOwnNumber)
{
    FakeLinkSource links;
    // Has to be set before initialize, which is where the service reads the start link.
    links.initial = QUrl(QStringLiteral("vellumar://confessions?id=westminster-confession"));
    VisitRecordingNavigator navigator;
    DeepLinkService service(navigator, links, kDomain);
    QStringList opened;
    // Connected before initialize too, so the visits made by the start link are counted in opened.
    QObject::connect(&service, &DeepLinkService::opened, [&opened](const QString &location) { opened.append(location); });
    service.initialize();
    service.initialize(); // subscribes once, handles the start link again
    // Stops the test here on a wrong count, because later lines index into visits.
    ASSERT_EQ(navigator.visits.size(), 2);

    links.arrive(QStringLiteral("vellumar://confessions?id=westminster-confession"));
    links.arrive(QStringLiteral("vellumar://nowhere?id=1"));
    links.arrive(QStringLiteral("https://vellumar.app/open?to=topics&id=hope"));
    // Two visits from the start link plus two from the links that map somewhere. Had the second
    // initialize subscribed again, each of those would have navigated twice, giving six.
    ASSERT_EQ(navigator.visits.size(), 4);
    // The link to nowhere uses up no number, so hope is arrival 4 and not 5.
    EXPECT_EQ(service.arrivals(), 4);
    // The first three visits share one location and differ only in their numbers, 1 to 3.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(navigator.visits[i].first, QStringLiteral("/confessions/westminster-confession"));
        EXPECT_EQ(deepLinkArrivalOf(navigator.visits[i].second), i + 1);
    }
    EXPECT_EQ(navigator.visits[3].first, QStringLiteral("/topics/hope"));
    EXPECT_EQ(navigator.visits[3].second, QVariant(QVariantMap{{QStringLiteral("deepLinkArrival"), 4}}));
    EXPECT_EQ(opened.size(), 4) << "the link to nowhere opened nothing";
    EXPECT_EQ(opened.last(), QStringLiteral("/topics/hope"));

    const QString uri = QStringLiteral("/confessions/westminster-confession");
    // The key joins a fixed prefix, the location and the arrival number with bars. The same
    // document opened by a second link therefore gets a new key.
    EXPECT_EQ(arrivalKey(uri, navigator.visits[1].second), QStringLiteral("confession-reader|/confessions/westminster-confession|2"));
    EXPECT_NE(arrivalKey(uri, navigator.visits[1].second), arrivalKey(uri, navigator.visits[2].second));
    // With no arrival the last part is empty but its bar stays.
    EXPECT_EQ(arrivalKey(uri, QVariant()), QStringLiteral("confession-reader|/confessions/westminster-confession|"));

    service.dispose();
    // This link would map to a location, so the unchanged count shows that dispose ended the
    // subscription.
    links.arrive(QStringLiteral("vellumar://topics?id=hope"));
    EXPECT_EQ(navigator.visits.size(), 4);
}

// QVariant would turn 3.0, the text 3 or true into an int if asked, so the stored type itself has
// to be checked. A 64-bit integer is accepted as well as an int, and a bare 3 outside a map is
// not.
TEST(DeepLinkServiceTest, OnlyAMapWithAnIntegerCarriesAnArrival)
{
    const QString key = QStringLiteral("deepLinkArrival");
    EXPECT_EQ(deepLinkArrivalOf(deepLinkArrivalExtra(7)), 7);
    EXPECT_EQ(deepLinkArrivalOf(QVariantMap{{key, qint64(3)}}), 3);
    EXPECT_EQ(deepLinkArrivalOf(QVariantMap{{key, 3.0}}), std::nullopt);
    EXPECT_EQ(deepLinkArrivalOf(QVariantMap{{key, QStringLiteral("3")}}), std::nullopt);
    EXPECT_EQ(deepLinkArrivalOf(QVariantMap{{key, true}}), std::nullopt);
    EXPECT_EQ(deepLinkArrivalOf(QVariantMap{{QStringLiteral("origin"), 3}}), std::nullopt);
    EXPECT_EQ(deepLinkArrivalOf(QVariant(3)), std::nullopt);
    EXPECT_EQ(deepLinkArrivalOf(QVariant()), std::nullopt);
}
