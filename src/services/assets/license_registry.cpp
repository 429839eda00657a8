/*
 * Keeps package names together with callbacks that produce their licence text, and runs the
 * callbacks each time the entries are listed.
 */
#include "services/assets/license_registry.h"

#include "services/assets/asset_source.h"

LicenseRegistry &LicenseRegistry::instance()
{
    static LicenseRegistry registry;
    return registry;
}

void LicenseRegistry::add(QStringList packages, TextSource text)
{
    m_sources.append({std::move(packages), std::move(text)});
}

QList<LicenseRegistry::Entry> LicenseRegistry::entries() const
{
    QList<Entry> entries;
    for (const auto &[packages, text] : m_sources) {
        // An empty callback gives empty text, because calling one would throw.
        entries.append(Entry{packages, text ? text() : QString()});
    }
    return entries;
}

void LicenseRegistry::registerReadingFontLicense()
{
    static bool registered = false;
    if (registered) {
        return;
    }
    registered = true;
    instance().add({QStringLiteral("KJV1611"), QStringLiteral("IM Fell English")}, [] {
        // The asset source is looked up at listing time; a missing file leaves the entry with
        // empty text.
        const std::optional<QByteArray> text = AssetSource::instance().read(QStringLiteral("assets/fonts/KJV1611-OFL.txt"));
        return text ? QString::fromUtf8(*text) : QString();
    });
}
