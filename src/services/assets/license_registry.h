#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The licences the legal notices list: the toolkit keeps no such list, so the app keeps
// its own. Texts are read when the list is asked for, not when they are added.
class LicenseRegistry
{
public:
    struct Entry
    {
        QStringList packages;
        QString text;
    };
    using TextSource = std::function<QString()>;

    static LicenseRegistry &instance();

    void add(QStringList packages, TextSource text);
    // Every licence, in the order added, with its text read now.
    QList<Entry> entries() const;
    int count() const { return int(m_sources.size()); }

    // The built-in reading font's licence ("assets/fonts/KJV1611-OFL.txt"), once per process.
    static void registerReadingFontLicense();

private:
    QList<QPair<QStringList, TextSource>> m_sources;
};
