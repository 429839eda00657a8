/*
 * Decodes the small usage records of the snapshot and words their labels. The decoders share one
 * pattern: answer none for anything but an object, then fill a local record member by member with
 * strict reads, so a read that throws leaves no partial record behind. Names are kept as they were
 * sent, and the label methods turn them into display text only when asked, so the raw key stays
 * available for comparing.
 */
#include "features/admin/application/admin_request_models.h"

#include "features/admin/application/admin_json.h"
#include "features/admin/application/admin_usage_card_model.h"

#include <QHash>
#include <QStringList>

using AdminJson::strictDouble;
using AdminJson::strictInt;

std::optional<AdminUserCounts> AdminUserCounts::fromJson(const Json &value)
{
    if (!value.is_object()) {
        return std::nullopt;
    }
    AdminUserCounts counts;
    counts.total = strictInt(value, "total");
    // `new` is a reserved word in C++, so the field cannot share the name of its JSON key.
    counts.newCount = strictInt(value, "new");
    counts.active = strictInt(value, "active");
    counts.withDevice = strictInt(value, "withDevice");
    counts.noDevice = AdminJson::optionalStrictInt(value, "noDevice");
    return counts;
}

std::optional<AdminDeviceCounts> AdminDeviceCounts::fromJson(const Json &value)
{
    if (!value.is_object()) {
        return std::nullopt;
    }
    AdminDeviceCounts counts;
    counts.total = strictInt(value, "total");
    counts.newCount = strictInt(value, "new");
    counts.active = strictInt(value, "active");
    counts.guests = strictInt(value, "guests");
    counts.newGuests = strictInt(value, "newGuests");
    counts.activeGuests = strictInt(value, "activeGuests");
    return counts;
}

std::optional<KindUsage> KindUsage::fromJson(const Json &value)
{
    if (!value.is_object()) {
        return std::nullopt;
    }
    KindUsage kind;
    kind.kind = AdminJson::textFormOf(value, "kind");
    kind.requests = strictInt(value, "requests");
    kind.users = strictInt(value, "users");
    kind.accounts = strictInt(value, "accounts");
    kind.devices = strictInt(value, "devices");
    kind.usd = strictDouble(value, "usd");
    kind.tokens = strictInt(value, "tokens");
    return kind;
}

QString KindUsage::label() const
{
    return adminKeyLabel(kind);
}

// Names the accounts and devices that are above 0 and falls back to the plain user count only when
// neither is. With 0 accounts and 2 devices it reads "2 devices"; with both at 0 and 5 users it
// reads "5 users".
QString KindUsage::ownersLabel() const
{
    QStringList parts;
    if (accounts > 0) {
        parts.append(adminCounted(accounts, QStringLiteral("account")));
    }
    if (devices > 0) {
        parts.append(adminCounted(devices, QStringLiteral("device")));
    }
    if (parts.isEmpty()) {
        return adminCounted(users, QStringLiteral("user"));
    }
    return parts.join(QStringLiteral(" · "));
}

std::optional<TopUserUsage> TopUserUsage::fromJson(const Json &value)
{
    if (!value.is_object()) {
        return std::nullopt;
    }
    TopUserUsage user;
    const std::optional<QString> ref = AdminJson::textOrNone(value, "ref");
    // The test for a value must come before the look inside it. A missing reference and an empty
    // one end up the same, so a row always has something to show.
    user.ref = ref && !ref->isEmpty() ? *ref : QStringLiteral("no account id");
    user.requests = strictInt(value, "requests");
    // Kept as an optional: with no owner sent, `isDevice` compares an empty optional with a text
    // and answers false.
    user.owner = AdminJson::textOrNone(value, "owner");
    return user;
}

std::optional<PlatformShare> PlatformShare::fromJson(const Json &value)
{
    if (!value.is_object()) {
        return std::nullopt;
    }
    PlatformShare share;
    share.platform = AdminJson::textFormOf(value, "platform");
    share.users = strictInt(value, "users");
    share.devices = strictInt(value, "devices");
    return share;
}

QString PlatformShare::label() const
{
    // Built on the first call and shared by later ones. The keys must be lower case as written
    // here, because the lookup compares them exactly.
    static const QHash<QString, QString> names{
        {QStringLiteral("ios"), QStringLiteral("iOS")},
        {QStringLiteral("android"), QStringLiteral("Android")},
        {QStringLiteral("macos"), QStringLiteral("macOS")},
        {QStringLiteral("windows"), QStringLiteral("Windows")},
        {QStringLiteral("linux"), QStringLiteral("Linux")},
        {QStringLiteral("web"), QStringLiteral("Web")},
    };
    // Handled before the fallback, which has no first character to raise in an empty name.
    if (platform.isEmpty()) {
        return QStringLiteral("Unknown");
    }
    // One search both tests for the name and fetches it. "ios" is found and reads "iOS"; "IOS" is
    // not, and goes on to the fallback, which leaves it as "IOS".
    if (const auto named = names.constFind(platform); named != names.constEnd()) {
        return named.value();
    }
    return adminUpperFirst(platform);
}
