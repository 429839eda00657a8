/*
 * Checks how a reading position becomes JSON and a route, and how the service saves and loads one
 * record for each user. The fixture's service works on a memory store and a fake clock, while the
 * current user comes from the static UserSession, which tests switch between a save and a load.
 */
#include "services/reading/reading_progress_service.h"

#include "services/preferences/preference_store.h"
#include "services/session/user_session.h"
#include "utils/clock.h"

#include <gtest/gtest.h>

namespace {

class ReadingProgressTest : public ::testing::Test
{
protected:
    // The session user outlives a test, so it is reset here, which also runs after a failed
    // assertion; otherwise "u-7" would still be signed in for the next test.
    ~ReadingProgressTest() override { UserSession::setFromSupabaseUserId(std::nullopt); }

    // The service holds pointers to the store and the clock, so both are declared before it and
    // destroyed after it.
    MemoryPreferenceStore prefs;
    FakeClock clock;
    ReadingProgressService service{ReadingProgressServiceDeps{&prefs, &clock}};
};

TEST_F(ReadingProgressTest, RecordsDecodeWithDefaultsAndPrintTheirRoute)
{
    const ReadingProgress sparse = ReadingProgress::fromJson(Json{{"chapter", 3}});
    EXPECT_EQ(sparse, (ReadingProgress{QStringLiteral("kjv"), QStringLiteral("genesis"), 3, std::nullopt, 0}));
    EXPECT_EQ(
        sparse.toJson(), Json({{"translationId", "kjv"}, {"bookId", "genesis"}, {"chapter", 3}, {"verse", nullptr}, {"updatedAt", 0}}));

    ReadingProgress john{QStringLiteral("kjv"), QStringLiteral("john"), 3, 16, 0};
    EXPECT_EQ(john.routeLocation(), QStringLiteral("/bible?book=john&chapter=3&verse=16&translation=kjv"));
    john.verse.reset();
    EXPECT_EQ(john.routeLocation(), QStringLiteral("/bible?book=john&chapter=3&translation=kjv"));
    // Stored text cannot add parameters of its own.
    john.bookId = QStringLiteral("john&flash=1");
    // The & and = inside the book id become %26 and %3D, so the whole text stays the value of
    // `book`.
    EXPECT_EQ(john.routeLocation(), QStringLiteral("/bible?book=john%26flash%3D1&chapter=3&translation=kjv"));
}

TEST_F(ReadingProgressTest, SavedPerUserAndLoadedBack)
{
    // No record and an empty text both load as no progress, without an error.
    EXPECT_EQ(service.load(), std::nullopt);
    prefs.setString(QStringLiteral("reading_progress_user_1"), QString());
    EXPECT_EQ(service.load(), std::nullopt);

    service.save(QStringLiteral("john"), 3, QStringLiteral("esv"), 16);
    EXPECT_EQ(service.load(), (ReadingProgress{QStringLiteral("esv"), QStringLiteral("john"), 3, 16, clock.nowMs()}));
    // With no signed-in user the record goes under the key ending in user_1.
    EXPECT_EQ(parseJson(*prefs.getString(QStringLiteral("reading_progress_user_1"))),
        Json({{"translationId", "esv"}, {"bookId", "john"}, {"chapter", 3}, {"verse", 16}, {"updatedAt", clock.nowMs()}}));

    UserSession::setFromSupabaseUserId(QStringLiteral("u-7"));
    EXPECT_EQ(service.load(), std::nullopt);
    service.save(QStringLiteral("acts"), 2, QStringLiteral("kjv"));
    EXPECT_EQ(service.load()->bookId, QStringLiteral("acts"));
    EXPECT_EQ(service.load()->verse, std::nullopt);
    UserSession::setFromSupabaseUserId(std::nullopt);
    // Saving for u-7 left the first user's record alone, so it is back once the session is
    // cleared.
    EXPECT_EQ(service.load()->bookId, QStringLiteral("john"));
}

TEST_F(ReadingProgressTest, ABadStoredRecordFailsTheLoadNamingTheKeyAndStays)
{
    const QString key = QStringLiteral("reading_progress_user_1");
    prefs.setString(key, QStringLiteral(R"({"chapter":"3"})"));
    try {
        service.load();
        ADD_FAILURE() << "no error";
    } catch (const JsonDecodeError &error) {
        // The text "3" is not converted to a number; the error names the field at fault.
        EXPECT_EQ(error.key(), QStringLiteral("chapter"));
    }
    // A failed load neither removes nor rewrites the stored text.
    EXPECT_EQ(prefs.getString(key), QStringLiteral(R"({"chapter":"3"})"));
    prefs.setString(key, QStringLiteral("[1]"));
    EXPECT_THROW(service.load(), FormatError);
}

} // namespace
