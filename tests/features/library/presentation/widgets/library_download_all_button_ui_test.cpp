#include "features/library/presentation/widgets/library_download_all_button.h"

#include <gtest/gtest.h>

TEST(LibraryDownloadAllButtonTest, SumsKnownSizesOnly)
{
    EXPECT_EQ(LibraryDownloadAllButton::sumBytes({10, 20}), 30);
    EXPECT_EQ(LibraryDownloadAllButton::sumBytes({10, std::nullopt}), std::nullopt);
    EXPECT_EQ(LibraryDownloadAllButton::sumBytes({}), 0);
}
