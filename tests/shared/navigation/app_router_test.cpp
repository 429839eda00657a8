/*
 * Routers are driven through pushes, replacements and pops, watching the future that pushForResult
 * returns. StackRouter keeps real entries, so an answer waits until its location leaves the stack;
 * a router that only records locations relies on the base class, which answers at once. The helper
 * valueOf keeps a waiting answer apart from an empty one.
 */
#include "shared/navigation/app_router.h"

#include "shared/navigation/menu_destination.h"
#include "shared/navigation/opened_from_menu.h"

#include <gtest/gtest.h>

namespace {

// The value a finished future holds; none while it waits.
std::optional<QVariant> valueOf(const SharedFuture<QVariant> &future)
{
    if (!future.isReady()) {
        return std::nullopt;
    }
    // The future must have finished with a value; one that failed would have nothing to
    // dereference here.
    return *future.state()->value;
}

// A router that keeps only the locations it was sent to, as views' tests write them.
class LocationsOnly final : public AppRouter
{
public:
    QString location() const override { return visited.isEmpty() ? QString() : visited.last(); }
    void go(const QString &location) override { visited << location; }
    void push(const QString &location, const QVariant &) override { visited << location; }
    void pushReplacement(const QString &location, const QVariant &) override { visited << location; }

    // Locations are only ever appended, so a pop leaves no trace here.
    QStringList visited;
};

} // namespace

TEST(StackRouter, APushedLocationAnswersWithTheValueItIsClosedWith)
{
    StackRouter router(QStringLiteral("/bible"));
    EXPECT_FALSE(router.canPop());
    const SharedFuture<QVariant> answer = router.pushForResult(QStringLiteral("/add-note?passageId=p1"), QStringLiteral("extra"));
    EXPECT_EQ(router.location(), QStringLiteral("/add-note?passageId=p1"));
    EXPECT_EQ(router.lastExtra(), QVariant(QStringLiteral("extra")));
    EXPECT_TRUE(router.canPop());
    EXPECT_FALSE(valueOf(answer));

    router.pop(QStringLiteral("saved"));
    EXPECT_EQ(router.location(), QStringLiteral("/bible"));
    EXPECT_EQ(valueOf(answer), QVariant(QStringLiteral("saved")));
    // The first location stays.
    router.pop();
    EXPECT_EQ(router.location(), QStringLiteral("/bible"));
}

TEST(StackRouter, ALocationThatLeavesWithoutAPopAnswersWithNoValue)
{
    StackRouter router(QStringLiteral("/bible"));
    const SharedFuture<QVariant> replaced = router.pushForResult(QStringLiteral("/a"));
    router.pushReplacement(QStringLiteral("/b"));
    // An empty QVariant is an answer; a future still waiting would give nullopt and fail this
    // comparison.
    EXPECT_EQ(valueOf(replaced), QVariant());

    const SharedFuture<QVariant> left = router.pushForResult(QStringLiteral("/c"));
    // The stack is now /bible, /b, /c, /d. Popping removes only /d, so the value passed reaches
    // nobody and /c goes on waiting.
    router.push(QStringLiteral("/d"));
    // A plain push beneath it gives no answer when popped.
    router.pop(QStringLiteral("ignored"));
    EXPECT_FALSE(valueOf(left));
    // Going elsewhere clears the whole stack, which ends the wait for /c with an empty value and
    // leaves nothing to pop to.
    router.go(QStringLiteral("/settings"));
    EXPECT_EQ(valueOf(left), QVariant());
    EXPECT_EQ(router.location(), QStringLiteral("/settings"));
    EXPECT_FALSE(router.canPop());
}

TEST(AppRouter, ARouterWithoutPagesPushesAndAnswersAtOnce)
{
    LocationsOnly router;
    router.go(QStringLiteral("/bible"));
    // The one-argument go declared in LocationsOnly hides the base class's form with an extra, so
    // that form is called through the base reference.
    static_cast<LocationNavigator &>(router).go(QStringLiteral("/lexicon"), QStringLiteral("arrival"));
    const SharedFuture<QVariant> answer = router.pushForResult(QStringLiteral("/add-note"));
    EXPECT_EQ(valueOf(answer), QVariant());
    EXPECT_FALSE(router.canPop());
    router.pop();
    EXPECT_EQ(router.navigationState(), nullptr);
    EXPECT_EQ(navigationStateOf(&router), nullptr);
    // A null router is accepted and has no navigation state.
    EXPECT_EQ(navigationStateOf(nullptr), nullptr);

    // Without a menu page on top, a menu destination is pushed.
    openMenuDestination(router, QStringLiteral("/settings"));
    EXPECT_EQ(router.visited, (QStringList{"/bible", "/lexicon", "/add-note", "/settings"}));
}
