// The "Save" pill of the analysis headers: its two looks, and taps only while not saved.

#include "features/study/presentation/widgets/analysis/analysis_save_button.h"

#include "ui_test_support.h"

#include <QHBoxLayout>

#include <gtest/gtest.h>

namespace {

// Whether some pixel of the image is close to `colour` (anti-aliased glyphs blend only at
// their edges).
bool saveButtonShows(const QImage &image, Color colour)
{
    const QColor want = toQColor(colour);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor got = image.pixelColor(x, y);
            if (std::abs(got.red() - want.red()) + std::abs(got.green() - want.green()) + std::abs(got.blue() - want.blue()) < 24) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

TEST(AnalysisSaveButton, ShowsSaveOrSavedAndTapsOnlyWhileNotSaved)
{
    TestSupport::PalettePage page;
    auto *row = new QHBoxLayout(&page);
    int saves = 0;
    auto *save = new AnalysisSaveButton(false, [&] { ++saves; });
    auto *saved = new AnalysisSaveButton(true, [&] { ++saves; });
    row->addWidget(save);
    row->addWidget(saved);
    page.resize(260, 56);
    page.show();
    TestSupport::pumpFrame();
    TestSupport::grabBoth(&page, QStringLiteral("analysis_save_button"));

    // Both states are one width, so the header does not move when the pill turns.
    EXPECT_EQ(save->sizeHint(), saved->sizeHint());
    const QImage unsavedLook = TestSupport::renderWidget(save);
    const QImage savedLook = TestSupport::renderWidget(saved);
    EXPECT_FALSE(saveButtonShows(unsavedLook, AppColors::primary()));
    EXPECT_TRUE(saveButtonShows(savedLook, AppColors::primary()));

    TestSupport::tapCentre(saved);
    EXPECT_EQ(saves, 0);
    TestSupport::tapCentre(save);
    EXPECT_EQ(saves, 1);
    save->setSaved(true);
    TestSupport::tapCentre(save);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(TestSupport::renderWidget(save), savedLook);
    saved->setSaved(false);
    TestSupport::tapCentre(saved);
    EXPECT_EQ(saves, 2);
}
