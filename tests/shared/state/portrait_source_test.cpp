/*
 * Checks how portraitSourceOf sorts a stored portrait reference, given the documents folder, into
 * asset, web address, device file or placeholder. The placeholder is the answer for whatever fits
 * none of the accepted forms, including a missing reference.
 */
#include "shared/state/portrait_source.h"

#include <gtest/gtest.h>

TEST(PortraitSource, OnlyAssetsWebAddressesAndDownloadedContentAreRead)
{
    const QString documents = QStringLiteral("/home/reader/Documents/Vellumar");
    struct Case
    {
        std::optional<QString> reference;
        PortraitSource source;
    };
    for (const Case &c : std::vector<Case>{
             {std::nullopt, PortraitSource::placeholder},
             {QString(), PortraitSource::placeholder},
             {QStringLiteral("assets/portraits/ignatius.jpg"), PortraitSource::asset},
             {QStringLiteral("assets/../secrets.jpg"), PortraitSource::placeholder},
             {QStringLiteral("http://example.org/a.jpg"), PortraitSource::address},
             {QStringLiteral("https://example.org/a.jpg"), PortraitSource::address},
             {QStringLiteral("ftp://example.org/a.jpg"), PortraitSource::placeholder},
             {QStringLiteral("file:///home/reader/Documents/Vellumar/letters/x/portrait.png"), PortraitSource::placeholder},
             {documents + QStringLiteral("/letters/early-church/portrait.png"), PortraitSource::deviceFile},
             {documents + QStringLiteral("/commentaries/henry/portrait.jpg"), PortraitSource::deviceFile},
             {documents + QStringLiteral("/letters/../notes.db"), PortraitSource::placeholder},
             {documents + QStringLiteral("/notes/portrait.png"), PortraitSource::placeholder},
             {documents + QStringLiteral("/letters"), PortraitSource::placeholder},
             {QStringLiteral("/etc/passwd"), PortraitSource::placeholder},
         }) {
        EXPECT_EQ(portraitSourceOf(c.reference, documents), c.source) << c.reference.value_or("<none>").toStdString();
    }
    EXPECT_EQ(portraitSourceOf(documents + QStringLiteral("/letters/x/portrait.png"), QString()), PortraitSource::placeholder)
        << "no documents folder, no file";
}
