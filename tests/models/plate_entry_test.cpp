// The credit line under a plate: who made it and, unless it is a camera's, when.

#include "models/plate_entry.h"

#include <gtest/gtest.h>

TEST(PlateCreditLineTest, NamesTheMakerAndAddsOnlyTheWorksOwnDate)
{
    struct Case
    {
        const char *artist;
        const char *date;
        const char *credit;
    };
    const Case cases[] = {
        {"Unknown", "", "Unknown maker"},
        {"", "c. 1650", "Unknown maker, c. 1650"},
        {"   ", "", "Unknown maker"},
        {"Gustave Doré", "", "Gustave Doré"},
        {"Gustave Doré", "   ", "Gustave Doré"},
        {"Gustave Doré", "1866", "Gustave Doré, 1866"},
        {"Gustave Doré", "c. 1650", "Gustave Doré, c. 1650"},
        {"Gustave Doré", "2012-04-03 10:11:12", "Gustave Doré"},
        {"Gustave Doré", "taken at 10:11:12", "Gustave Doré"},
        {"Gustave Doré", "1 January 1970, 00:00", "Gustave Doré"},
        {"Gustave Doré", "According to EXIF data", "Gustave Doré"},
        {"Gustave Doré", "1866-1868 (approx.)", "Gustave Doré, 1866-1868 (approx.)"},
    };
    for (const Case &c : cases) {
        PlateEntry plate;
        plate.artist = QString::fromUtf8(c.artist);
        plate.date = QString::fromUtf8(c.date);
        EXPECT_EQ(plateCreditLine(plate), QString::fromUtf8(c.credit)) << c.artist << " / " << c.date;
    }
}
