// How the streak and the endings are shown: the week strip and the month, the celebration
// and its two ways out, the coverage sheet's answer, the streak chip with and without an
// animation, the finish card that names tomorrow's reading once the plan is in, and the
// book-finished sheet's buttons.

#include "features/devotional/presentation/widgets/devotional_book_finish_sheet.h"
#include "features/devotional/presentation/widgets/devotional_calendars.h"
#include "features/devotional/presentation/widgets/devotional_coverage_sheet.h"
#include "features/devotional/presentation/widgets/devotional_finish_card.h"
#include "features/devotional/presentation/widgets/devotional_plan_cards.h"
#include "features/devotional/presentation/widgets/devotional_streak_celebration.h"
#include "features/devotional/presentation/widgets/devotional_streak_chips.h"
#include "features/devotional/presentation/widgets/streak_fire.h"
#include "services/assets/asset_source.h"
#include "shared/platform/motion_policy.h"
#include "shared/state/app_colors.h"
#include "shared/widgets/navigator_test_page.h"
#include "shared/widgets/palette_colors.h"
#include "shared/widgets/sheet_chrome.h"
#include "shared/widgets/sheet_host.h"
#include "shared/widgets/study_language_scope.h"
#include "test_support.h"
#include "ui_test_support.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/log.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <map>

using TestSupport::pumpFrame;

namespace {

// Log lines are compared with this text as a whole, so it must match the logged message character
// for character, including the dash and the spaces at the joins of the literal.
const QString kStreakFireMissingLine = QStringLiteral(
    "StreakFireRive: asset not found at assets/rive/dynamic-streak-fire.riv — keeping the static fallback. (A new asset needs a full app "
    "rebuild, not a hot reload/restart.)");

// A player whose one file has the number properties it is given; it counts loads and
// remembers the numbers set.
class ScriptedStreakFirePlayer final : public StreakFirePlayer
{
public:
    // Names in `numbers` can be bound. Names in `others` are only listed among the properties and
    // cannot be bound as numbers.
    explicit ScriptedStreakFirePlayer(QStringList numbers, QStringList others = {})
        : m_numbers(std::move(numbers))
        , m_others(std::move(others))
    { }

    Task<> initialize() override
    {
        ++initialised;
        co_return;
    }
    Task<std::optional<StreakFireFile>> loadAsset(QString) override
    {
        // Counted before the wait at the gate, so a test can see that a load has begun while it is
        // still held up. The local copy keeps this load's own number, even if another load raises
        // the counter before this one resumes.
        ++loads;
        const int load = loads;
        if (gate) {
            // The future is a local of the coroutine, so it stays alive for as long as the load is
            // suspended on it.
            SharedFuture<void> opened = gate->future();
            co_await opened;
        }
        co_return StreakFireFile{quint64(load)};
    }
    // The controller, and the instance made from it, carry on the id of the file they came from.
    // Ids start at 1, because the first load raises the counter before using it.
    StreakFireController makeController(StreakFireFile file) override { return StreakFireController{file.id}; }
    StreakFireInstance bindDefaultInstance(StreakFireController controller) override { return StreakFireInstance{controller.id}; }
    std::optional<StreakFireNumber> numberProperty(StreakFireInstance, const QString &name) override
    {
        // The handle is the place in the list plus one, so it is never 0: with "Level" and "Days",
        // "Days" is at index 1 and gets id 2. `bound` keeps the last name that was found; asking
        // for an unknown name leaves it as it was.
        const qsizetype at = m_numbers.indexOf(name);
        if (at < 0) {
            return std::nullopt;
        }
        bound = name;
        return StreakFireNumber{quint64(at + 1)};
    }
    // The names that are not numbers come first, so a caller that walks the list has to get past
    // them before it reaches one it can bind.
    QStringList propertyNames(StreakFireInstance) override { return m_others + m_numbers; }
    void setNumber(StreakFireNumber, double value) override { values.append(value); }
    QWidget *makeView(StreakFireController, QSize size, QWidget *parent) override
    {
        // A plain widget stands in for the animation. The parent owns it, so there is no matching
        // dispose.
        auto *view = new QWidget(parent);
        view->setFixedSize(size);
        return view;
    }
    // All three kinds of handle add to one counter. Letting go of a file, its controller and a
    // bound number makes 3; without a number it is 2.
    void dispose(StreakFireNumber) override { ++disposed; }
    void dispose(StreakFireController) override { ++disposed; }
    void dispose(StreakFireFile) override { ++disposed; }

    // While set, a load waits for it.
    std::optional<Promise<void>> gate;
    int initialised = 0;
    int loads = 0;
    int disposed = 0;
    QString bound;
    QList<double> values;

private:
    QStringList m_numbers;
    QStringList m_others;
};

// Tomorrow's plan as the test sets it.
struct ScriptedFinishPlans : QObject
{
    DevotionalFinishCardPlans plans()
    {
        DevotionalFinishCardPlans plans;
        // Each question is noted as day key and level, for instance "2026-03-11/1". The answer is
        // the current value whatever day is asked for. The callbacks hold this object's pointer,
        // so it must outlive the widgets that use them.
        plans.value = [this](const QString &dayKey, int level) {
            asked.append(dayKey + QLatin1Char('/') + QString::number(level));
            return value;
        };
        plans.watch = [this](QObject *receiver, std::function<void(const QString &, int)> onChange) {
            // This struct declares no signal of its own, so the built-in objectNameChanged serves
            // as the notice that the plan has changed. With the receiver as context the connection
            // ends when the receiver is destroyed.
            return QObject::connect(this, &QObject::objectNameChanged, receiver, [this, onChange] { onChange(key, 1); });
        };
        return plans;
    }
    // Settles the key's build with `steps`.
    void settle(QList<DevotionalStep> steps)
    {
        // The value is replaced before the name changes, because the slots run inside
        // setObjectName() and may ask for the plan right there. Each call adds another '+': Qt
        // emits the signal only when the name really differs, so a fixed name would announce just
        // the first plan.
        value.loading = false;
        value.steps = std::move(steps);
        setObjectName(objectName() + QLatin1Char('+'));
    }

    // The day after the date on the finish card test's clock, 10 March. It is handed to the
    // watcher with every change.
    QString key = QStringLiteral("2026-03-11");
    DevotionalPlanValue value{std::nullopt, std::nullopt, true};
    QStringList asked;
};

QList<DevotionalDayMark> streakViewsWeek()
{
    // Monday 9 to Sunday 15 March 2026, today Wednesday 11th pending, Monday missed.
    QList<DevotionalDayMark> marks;
    const DevotionalDayState states[] = {DevotionalDayState::missed, DevotionalDayState::done, DevotionalDayState::todayPending,
        DevotionalDayState::future, DevotionalDayState::future, DevotionalDayState::future, DevotionalDayState::future};
    // The index is both the place in the table and the offset from Monday the 9th, so i = 2 is
    // Wednesday the 11th. The table needs exactly seven entries in weekday order.
    for (int i = 0; i < 7; ++i) {
        DevotionalDayMark mark;
        mark.date = QDate(2026, 3, 9 + i);
        mark.state = states[i];
        mark.done = states[i] == DevotionalDayState::done ? 1 : 0;
        marks.append(mark);
    }
    return marks;
}

QList<DevotionalDayMark> streakViewsMarch()
{
    // A five-day streak from the 6th to yesterday, the 10th; the 5th missed; today, the
    // 11th, pending.
    QList<DevotionalDayMark> marks;
    for (int day = 1; day <= 31; ++day) {
        DevotionalDayMark mark;
        mark.date = QDate(2026, 3, day);
        // The 5th must be tested before the range below 11, or it would come out as done. Days 1
        // to 4 are done too; the gap on the 5th is what limits the running streak to the five days
        // from the 6th to the 10th.
        if (day == 5) {
            mark.state = DevotionalDayState::missed;
        } else if (day < 11) {
            mark.state = DevotionalDayState::done;
            mark.done = 1;
        } else {
            mark.state = day == 11 ? DevotionalDayState::todayPending : DevotionalDayState::future;
        }
        marks.append(mark);
    }
    return marks;
}

class DevotionalStreakViewsTest : public ::testing::Test
{
protected:
    // The player is installed for the whole process, so the destructor has to take it out again;
    // otherwise the next test would be left with a pointer to a destroyed member.
    DevotionalStreakViewsTest() { StreakFirePlayer::setInstance(&noFile); }
    ~DevotionalStreakViewsTest() override { StreakFirePlayer::setInstance(nullptr); }

    template<typename Content>
    Content *openContent() const
    {
        // Only the topmost route is searched. The result is null when that route is not a sheet or
        // its panel holds no content of the wanted type, so callers assert it before use.
        auto *route = qobject_cast<SheetRoute *>(root.top());
        return route ? route->panel()->findChild<Content *>() : nullptr;
    }

    ScopedMotionPolicy motion{false};
    // Declared before the window, so it is destroyed after it and outlasts any flame still living
    // in the window's pages.
    StreakFireNoRuntimePlayer noFile;
    NavigatorWindow root{QSize(390, 844)};
};

TEST_F(DevotionalStreakViewsTest, TheCelebrationClosesOnEitherButtonInTheOpenersLanguage)
{
    // The four cases cover a streak of one and of several days in both languages, and in each
    // language one case leaves by the main button and the other by the close button.
    const struct
    {
        int streak;
        StudyLanguage language;
        bool mainButton;
        const char *title;
    } cases[] = {
        {1, StudyLanguage::en, true, "1 Day Streak"},
        {7, StudyLanguage::en, false, "7 Daily Streak"},
        {1, StudyLanguage::es, false, "Racha de 1 día"},
        {7, StudyLanguage::es, true, "Racha de 7 días"},
    };
    for (const auto &c : cases) {
        StudyLanguageScope::set(root.page, c.language);
        auto closed = TestSupport::start(showDevotionalStreakCelebration(root.page, streakViewsWeek(), c.streak));
        pumpFrame();
        pumpFrame();
        auto *content = openContent<StreakCelebration>();
        ASSERT_TRUE(content) << c.title;
        // The titles are narrow literals, and "día" is not ASCII, so they are decoded as UTF-8.
        EXPECT_EQ(content->title(), QString::fromUtf8(c.title));
        EXPECT_EQ(content->marks().size(), 7);
        EXPECT_EQ(content->mainButton()->label(),
            c.language == StudyLanguage::es ? QStringLiteral("Si el Señor quiere, mañana otra vez")
                                            : QStringLiteral("Lord willing, again tomorrow"));
        // Without animations the badge stands at full size at once, the flame its fallback.
        EXPECT_DOUBLE_EQ(content->badgeScale(), 1.0);
        EXPECT_FALSE(content->fire()->isReady());
        TestSupport::grabBoth(&root.navigator,
            QStringLiteral("devotional-celebration-%1").arg(c.language == StudyLanguage::es ? QStringLiteral("es") : QStringLiteral("en")));
        // The cast gives both branches of the conditional the same pointer type, which it needs in
        // order to compile.
        TestSupport::tapCentre(c.mainButton ? static_cast<QWidget *>(content->mainButton()) : content->closeButton());
        EXPECT_TRUE(TestSupport::waitFor([&] { return closed.isReady(); })) << c.title;
        // Lets whatever the closing sheet still has running come to its end before the next case
        // opens another one on the same navigator.
        root.frames.advanceInFrames(std::chrono::milliseconds(300));
    }
}

TEST_F(DevotionalStreakViewsTest, TheBadgeSpringsInWhileAnimating)
{
    // Overrides the fixture's policy, which turns motion off, until the end of this test.
    ScopedMotionPolicy animating(true);
    ManualTickerProvider frames;
    StudyLanguageScope::set(root.page, StudyLanguage::en);
    auto *celebration = new StreakCelebration(3, streakViewsWeek(), root.page, &frames);
    celebration->show();
    // The badge starts at half size and must reach full size within 420 ms. The second check
    // allows a tiny deviation, since the value is the result of an animation.
    EXPECT_DOUBLE_EQ(celebration->badgeScale(), 0.5);
    frames.advanceInFrames(std::chrono::milliseconds(420));
    EXPECT_NEAR(celebration->badgeScale(), 1.0, 1e-6);
    // Deleted by hand because it uses the local ticker. Left to its parent page, it would live on
    // after the ticker had gone.
    delete celebration;
}

TEST_F(DevotionalStreakViewsTest, TheCoverageSheetAnswersTheTappedBookOrNone)
{
    REQUIRE_OPEN_DATA_ASSET("assets/bible/bible-index.json");
    FileAssetSource assets({TestSupport::generatedAssetRoot()});
    BibleCanon canon(BibleCanon::Deps{&assets});
    // Genesis is given more chapters than it has, 60 instead of 50, and must count as 50. The
    // total is then 50 + 4 + 4 + 1 + 3 = 62 of 1189, about 5.2% and shown as 5%. Genesis, Ruth,
    // Jonah and Philemon are finished, while John with 3 chapters is not: 4 of 66.
    const QHash<QString, int> completed{{QStringLiteral("genesis"), 60}, {QStringLiteral("ruth"), 4}, {QStringLiteral("jonah"), 4},
        {QStringLiteral("philemon"), 1}, {QStringLiteral("john"), 3}};

    auto none = TestSupport::start(showDevotionalCoverageSheet(root.page, completed, &canon));
    ASSERT_TRUE(TestSupport::waitFor([&] { return openContent<DevotionalCoverageContent>() != nullptr; }));
    auto *content = openContent<DevotionalCoverageContent>();
    EXPECT_EQ(content->title(), QStringLiteral("Your journey through Scripture"));
    EXPECT_EQ(content->summary()->lineText(), QStringLiteral("62 of 1189 chapters · 5% · 4 of 66 books finished"));
    // Asserted and not merely expected, because the checks below index into the list, up to tile
    // 7.
    ASSERT_EQ(content->grid()->tiles().size(), 66);
    // Tiles at most 150 wide: three a row on a 390 px phone.
    EXPECT_EQ(content->grid()->columnsFor(390), 3);
    EXPECT_LE(content->grid()->tileRect(0).width(), 150);
    EXPECT_EQ(content->grid()->tiles().at(0).countLine(), QStringLiteral("50/50"));
    TestSupport::grabBoth(&root.navigator, QStringLiteral("devotional-coverage-390"));
    // Dismissing the sheet without tapping a tile still completes the future, with no book as the
    // answer.
    root.navigator.pop();
    pumpFrame();
    ASSERT_TRUE(TestSupport::waitFor([&] { return none.isReady(); }));
    EXPECT_EQ(TestSupport::resultOf(none), std::nullopt);

    auto tapped = TestSupport::start(showDevotionalCoverageSheet(root.page, completed, &canon));
    // The first sheet's content may still be found for a moment, so the wait asks for a different
    // pointer. The old one is only compared here and never followed.
    ASSERT_TRUE(TestSupport::waitFor([&] {
        auto *open = openContent<DevotionalCoverageContent>();
        return open && open != content;
    }));
    content = openContent<DevotionalCoverageContent>();
    pumpFrame();
    // Tiles are in canon order and counted from zero, so Ruth, the eighth book, is tile 7. The
    // rectangle is in the grid's own coordinates, which is why the tap is aimed at the grid.
    const QRectF ruth = content->grid()->tileRect(7);
    EXPECT_EQ(content->grid()->tiles().at(7).book.id, QStringLiteral("ruth"));
    TestSupport::tapAt(content->grid(), ruth.center());
    ASSERT_TRUE(TestSupport::waitFor([&] { return tapped.isReady(); }));
    // The answer is the id of the book, not the name shown on the tile, so it does not depend on
    // the language.
    EXPECT_EQ(TestSupport::resultOf(tapped), std::optional<QString>(QStringLiteral("ruth")));

    // On the desktop the grid takes up to eight or nine tiles a row.
    NavigatorWindow wide(QSize(1400, 900));
    StudyLanguageScope::set(wide.page, StudyLanguage::es);
    auto desktop = TestSupport::start(showDevotionalCoverageSheet(wide.page, completed, &canon));
    ASSERT_TRUE(TestSupport::waitFor([&] {
        // openContent() looks only at the fixture's navigator, so the second window's sheet is
        // looked up by hand.
        auto *route = qobject_cast<SheetRoute *>(wide.top());
        return route && route->panel()->findChild<DevotionalCoverageContent *>();
    }));
    auto *spanish = qobject_cast<SheetRoute *>(wide.top())->panel()->findChild<DevotionalCoverageContent *>();
    pumpFrame();
    EXPECT_EQ(spanish->title(), QStringLiteral("Tu recorrido por la Escritura"));
    EXPECT_EQ(spanish->grid()->tiles().at(0).name(), QStringLiteral("Génesis"));
    EXPECT_GE(spanish->grid()->columnsFor(spanish->grid()->width()), 4);
    EXPECT_LE(spanish->grid()->tileRect(0).width(), 150);
    TestSupport::grabBoth(&wide.navigator, QStringLiteral("devotional-coverage-1400"));
    wide.navigator.pop();
    pumpFrame();
}

TEST_F(DevotionalStreakViewsTest, TheChipShowsItsFallbackAndUpdatesTheFlameWithoutReloading)
{
    {
        LogCapture log;
        QWidget host;
        fillBackground(&host, AppColors::background());
        auto *chips = new DevotionalStreakChips(4, 60, &host);
        auto *other = new DevotionalStreakChips(9, 40, &host);
        // Two flames report the missing file once each. The count must still be 2 after
        // setCount(), which shows that a new number does not start another load.
        ASSERT_TRUE(TestSupport::waitFor([&] { return log.lines().count(kStreakFireMissingLine) == 2; }));
        EXPECT_FALSE(chips->fire()->isReady());
        // The host has not been shown yet, so isVisible() would be false in any case.
        // isVisibleTo() tells whether the chip would appear together with its host.
        EXPECT_TRUE(chips->chip()->isVisibleTo(&host));
        EXPECT_EQ(chips->chip()->accessibleName(), QStringLiteral("4"));
        chips->setCount(5);
        EXPECT_EQ(chips->chip()->accessibleName(), QStringLiteral("5"));
        pumpFrame();
        EXPECT_EQ(log.lines().count(kStreakFireMissingLine), 2);
        host.resize(200, 80);
        TestSupport::grabBoth(&host, QStringLiteral("devotional-streak-chip"));
        Q_UNUSED(other);
    }

    // "Days" is found before a number of another name; the count changes in place.
    ScriptedStreakFirePlayer player({QStringLiteral("Level"), QStringLiteral("Days")});
    ScriptedStreakFirePlayer other({QStringLiteral("Flames")});
    ScriptedStreakFirePlayer empty({}, {QStringLiteral("Colour")});
    // Declared after the three players, so it is destroyed first, together with the flames that
    // point to them.
    QWidget host;
    auto *chips = new DevotionalStreakChips(4, 60, &host, &player);
    ASSERT_TRUE(TestSupport::waitFor([&] { return chips->fire()->isReady(); }));
    // "Level" stands first in the list, so binding "Days" shows that the preferred name wins over
    // the order of the properties.
    EXPECT_EQ(player.bound, QStringLiteral("Days"));
    // Once the animation is ready the chip must be out of sight, or the count would appear twice.
    EXPECT_FALSE(chips->chip()->isVisibleTo(&host));
    chips->setCount(6);
    EXPECT_EQ(player.loads, 1);
    // The first number is set when the property is bound and the second by setCount(), both on the
    // one file that was loaded.
    EXPECT_EQ(player.values, (QList<double>{4, 6}));
    // A second flame shares the one initialisation.
    auto *second = new DevotionalStreakChips(2, 40, &host, &player);
    ASSERT_TRUE(TestSupport::waitFor([&] { return second->fire()->isReady(); }));
    EXPECT_EQ(player.initialised, 1);

    // Only a differently named number: still bound; no number at all: the fallback stays.
    auto *named = new StreakFireRive(3, new QWidget, 40, &host, &other);
    ASSERT_TRUE(TestSupport::waitFor([&] { return named->isReady(); }));
    EXPECT_EQ(other.bound, QStringLiteral("Flames"));
    auto *unbound = new StreakFireRive(3, new QWidget, 40, &host, &empty);
    // Without a number to bind, only the controller and the file are left to dispose of, hence 2
    // and not 3.
    ASSERT_TRUE(TestSupport::waitFor([&] { return empty.disposed == 2; }));
    EXPECT_FALSE(unbound->isReady());

    // A flame gone before its file arrived disposes the file, the controller and the number.
    ScriptedStreakFirePlayer slow({QStringLiteral("Streak")});
    // With a gate in place the load counts itself and then waits, which gives the test time to
    // delete the flame in between.
    slow.gate.emplace();
    auto *gone = new StreakFireRive(3, new QWidget, 40, &host, &slow);
    // The load has to be under way before the flame is deleted; otherwise the late arrival of a
    // file would not be tested at all.
    ASSERT_TRUE(TestSupport::waitFor([&] { return slow.loads == 1; }));
    delete gone;
    slow.gate->setValue();
    ASSERT_TRUE(TestSupport::waitFor([&] { return slow.disposed == 3; }));
    EXPECT_TRUE(slow.values.isEmpty());
}

TEST_F(DevotionalStreakViewsTest, TheFinishCardNamesTomorrowOnceThePlanArrives)
{
    // Late on 10 March, so the card has to ask for the 11th, the key that `plans` announces.
    FakeClock clock(QDateTime(QDate(2026, 3, 10), QTime(20, 0)));
    ScriptedFinishPlans plans;
    int done = 0;
    QWidget host;
    fillBackground(&host, AppColors::background());
    host.resize(390, 600);
    auto *card = new DevotionalFinishCard([&] { ++done; }, DevotionalFinishCard::Deps{plans.plans(), &clock}, &host);
    auto *layout = new QVBoxLayout(&host);
    layout->addWidget(card);
    EXPECT_EQ(card->tomorrowKey(), QStringLiteral("2026-03-11"));
    EXPECT_TRUE(plans.asked.contains(QStringLiteral("2026-03-11/1")));
    EXPECT_EQ(card->titleText(), QStringLiteral("Journey complete"));
    EXPECT_EQ(card->tomorrowText(), QString());

    // A plan without a Scripture step names nothing.
    DevotionalStep reflect;
    reflect.kind = DevotionalStepKind::reflect;
    reflect.title = QStringLiteral("Reflect");
    // The card gets no direct call here: it hears of the change through the watch callback. The
    // first plan settles without a reading, so the line stays empty.
    plans.settle({reflect});
    EXPECT_EQ(card->tomorrowText(), QString());
    DevotionalStep scripture;
    scripture.kind = DevotionalStepKind::scripture;
    scripture.title = QStringLiteral("Scripture");
    // The Scripture step comes second on purpose of the check: it is found by its kind and not by
    // its place in the plan.
    plans.settle({reflect, scripture});
    EXPECT_EQ(card->tomorrowText(), QStringLiteral("Tomorrow's reading · Scripture"));
    host.show();
    pumpFrame();
    TestSupport::grabBoth(&host, QStringLiteral("devotional-finish-card"));
    TestSupport::tapCentre(card->doneButton());
    EXPECT_EQ(done, 1);

    QWidget spanishHost;
    StudyLanguageScope::set(&spanishHost, StudyLanguage::es);
    // This card is built after the plan has settled, so it must read the value on creation, as no
    // change will be announced to it. The step's own title is inserted as it is; only the words
    // around it are in Spanish.
    auto *spanish = new DevotionalFinishCard([] {}, DevotionalFinishCard::Deps{plans.plans(), &clock}, &spanishHost);
    EXPECT_EQ(spanish->titleText(), QStringLiteral("Recorrido completo"));
    EXPECT_EQ(spanish->messageText(), QStringLiteral("Bien hecho. Si el Señor quiere, mañana otra vez."));
    EXPECT_EQ(spanish->doneButton()->label(), QStringLiteral("Listo"));
    EXPECT_EQ(spanish->tomorrowText(), QStringLiteral("Lectura de mañana · Scripture"));
}

TEST_F(DevotionalStreakViewsTest, TheBookSheetClosesBeforeItContinues)
{
    int continued = 0;
    // Starts as true, so the check further down fails unless the callback has run and found the
    // sheet already closed.
    bool openWhenContinued = true;
    auto closed
        = TestSupport::start(showDevotionalBookFinishedCelebration(root.page, QStringLiteral("Ruth"), QStringLiteral("1 Samuel"), [&] {
              ++continued;
              openWhenContinued = SheetHost::isSheetOpen(root.page);
          }));
    pumpFrame();
    pumpFrame();
    auto *sheet = openContent<BookFinishSheet>();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->titleText(), QStringLiteral("You finished Ruth!"));
    ASSERT_NE(sheet->continueButton(), nullptr);
    EXPECT_EQ(sheet->continueButton()->label(), QStringLiteral("Continue to 1 Samuel"));
    EXPECT_EQ(sheet->closeButton()->label(), QStringLiteral("Not yet"));
    TestSupport::grabBoth(&root.navigator, QStringLiteral("devotional-book-finished-next"));
    TestSupport::tapCentre(sheet->continueButton());
    ASSERT_TRUE(TestSupport::waitFor([&] { return closed.isReady(); }));
    // The future completes once the sheet is closed, and by then the action must have run exactly
    // once.
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(openWhenContinued);
    root.frames.advanceInFrames(std::chrono::milliseconds(300));

    // "Not yet" only closes.
    auto notYet = TestSupport::start(
        showDevotionalBookFinishedCelebration(root.page, QStringLiteral("Ruth"), QStringLiteral("1 Samuel"), [&] { ++continued; }));
    pumpFrame();
    pumpFrame();
    ASSERT_TRUE(openContent<BookFinishSheet>());
    TestSupport::tapCentre(openContent<BookFinishSheet>()->closeButton());
    ASSERT_TRUE(TestSupport::waitFor([&] { return notYet.isReady(); }));
    // The counter still holds the 1 from the first sheet, so an unchanged value means that this
    // button did not run the action.
    EXPECT_EQ(continued, 1);
    root.frames.advanceInFrames(std::chrono::milliseconds(300));

    // At the last book, or with a name but no action: no continue button.
    const struct
    {
        std::optional<QString> next;
        bool action;
        const char *close;
    } ends[] = {{std::nullopt, true, "Wonderful"}, {QStringLiteral("1 Samuel"), false, "Not yet"}};
    // The continue button needs both a next book and an action, and each case leaves out one of
    // them. The label of the close button depends on the name alone: "Wonderful" without a next
    // book, "Not yet" with one, even when there is no button to continue.
    for (const auto &end : ends) {
        auto shown = TestSupport::start(showDevotionalBookFinishedCelebration(
            root.page, QStringLiteral("Revelation"), end.next, end.action ? std::function<void()>([] {}) : std::function<void()>()));
        pumpFrame();
        pumpFrame();
        auto *last = openContent<BookFinishSheet>();
        ASSERT_TRUE(last);
        EXPECT_EQ(last->continueButton(), nullptr);
        EXPECT_EQ(last->closeButton()->label(), QString::fromUtf8(end.close));
        // Only the sheet without a next book is pictured here; the one that names a next book was
        // grabbed above.
        if (!end.next) {
            TestSupport::grabBoth(&root.navigator, QStringLiteral("devotional-book-finished-last"));
        }
        TestSupport::tapCentre(last->closeButton());
        ASSERT_TRUE(TestSupport::waitFor([&] { return shown.isReady(); }));
        root.frames.advanceInFrames(std::chrono::milliseconds(300));
    }

    StudyLanguageScope::set(root.page, StudyLanguage::es);
    auto spanish = TestSupport::start(showDevotionalBookFinishedCelebration(root.page, QStringLiteral("Rut"), std::nullopt, {}));
    pumpFrame();
    pumpFrame();
    ASSERT_TRUE(openContent<BookFinishSheet>());
    EXPECT_EQ(openContent<BookFinishSheet>()->titleText(), QStringLiteral("¡Terminaste Rut!"));
    EXPECT_EQ(openContent<BookFinishSheet>()->closeButton()->label(), QStringLiteral("Maravilloso"));
    root.navigator.pop();
    pumpFrame();
}

TEST_F(DevotionalStreakViewsTest, CalendarsDrawTheWeekAndTheMonth)
{
    QWidget host;
    fillBackground(&host, AppColors::background());
    host.resize(390, 600);
    auto *column = new QVBoxLayout(&host);
    auto *week = new DevotionalWeekStrip(streakViewsWeek(), &host);
    column->addWidget(week);
    EXPECT_EQ(week->letters().join(QString()), QStringLiteral("MTWTFSS"));
    auto *month = new DevotionalMonthCalendar(streakViewsMarch(), &host);
    column->addWidget(month);
    EXPECT_EQ(month->titleText(), QStringLiteral("March 2026"));
    // 1 March 2026 is a Sunday and weeks start on Monday, so six cells stay blank. 6 + 31 = 37
    // cells do not fit into five rows of seven, which makes six rows.
    EXPECT_EQ(month->leadingBlanks(), 6);
    EXPECT_EQ(month->rowCount(), 6);
    EXPECT_EQ(month->dayCount(), 31);
    host.show();
    pumpFrame();
    // The layout must give the calendar exactly the height it asks for, neither stretching nor
    // squeezing its rows.
    EXPECT_EQ(month->height(), month->sizeHint().height());
    TestSupport::grabBoth(&host, QStringLiteral("devotional-calendars"));

    // The arc sweeps clockwise from the top: a quarter fills the upper right, not the left.
    DevotionalDayMark half;
    // Same day and state as the mark of the coin below, but with one of four steps done. The coin
    // receives it later; the ring is given its quarter directly.
    half.date = QDate(2026, 3, 11);
    half.state = DevotionalDayState::todayPending;
    half.done = 1;
    half.total = 4;
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    // Starting fully transparent, any pixel the ring does not touch keeps an alpha of 0.
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&image);
        DayRingPainter{0.25, Color::transparent()}.paint(painter, QSizeF(40, 40));
    }
    // Both points lie about 18 pixels from the centre at (20, 20), on the ring. (33, 7) is at 45
    // degrees clockwise from the top, the middle of a quarter arc; (7, 7) is its mirror image on
    // the left and must stay empty.
    const QColor upperRight = image.pixelColor(33, 7);
    const QColor upperLeft = image.pixelColor(7, 7);
    EXPECT_GT(upperRight.green(), 150);
    EXPECT_EQ(upperLeft.alpha(), 0);

    // A coin repaints only when what it shows changed.
    auto *coin = new DevotionalDayCoin(streakViewsWeek().at(2), 32, &host);
    coin->show();
    TestSupport::waitFor([&] { return coin->paints() > 0; });
    // Further frames let any outstanding repaint happen before the count is taken as the baseline.
    pumpFrame();
    pumpFrame();
    const int paints = coin->paints();
    // Setting an equal mark must not cause a repaint. The mark set after it keeps the date and the
    // state but raises the done steps from 0 to 1, which must.
    coin->setMark(coin->mark());
    pumpFrame();
    EXPECT_EQ(coin->paints(), paints);
    coin->setMark(half);
    pumpFrame();
    EXPECT_GT(coin->paints(), paints);

    // No marks draw nothing.
    DevotionalMonthCalendar empty({});
    EXPECT_EQ(empty.size(), QSize(0, 0));

    QWidget spanishHost;
    StudyLanguageScope::set(&spanishHost, StudyLanguage::es);
    // Both calendars are temporaries that take their language from the host and leave it again
    // when their statement ends.
    EXPECT_EQ(DevotionalWeekStrip(streakViewsWeek(), &spanishHost).letters().join(QString()), QStringLiteral("LMXJVSD"));
    EXPECT_EQ(DevotionalMonthCalendar(streakViewsMarch(), &spanishHost).titleText(), QStringLiteral("Marzo 2026"));
}

} // namespace
