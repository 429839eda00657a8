#pragma once

#include "shared/widgets/painted_pressable.h"
#include "shared/widgets/painted_text_widget.h"
#include "utils/color.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class WrapRow;

// `child` centred in a row of its own, for a column that stretches its children.
QWidget *centredInPlanCard(QWidget *child);

// The frame of the reading-plan cards: a column of centred children on the surface under
// the stained-glass card look, 24 inside, 12 above and below.
class CardShell : public QWidget
{
    Q_OBJECT

public:
    explicit CardShell(QWidget *parent = nullptr);

    // Adds a child under the ones before, after `gap` pixels.
    void add(QWidget *child, int gap = 0);

private:
    QWidget *m_box;
};

// A full-width raised button: the label at weight 600 in `ink` on `fill` (the primary
// colour and the background colour unless given), padded vertically. Without an action it
// shows the disabled colours: the surface, with the label muted.
class PrimaryButton : public PaintedPressable
{
    Q_OBJECT

public:
    struct Look
    {
        std::optional<Color> fill = {};
        std::optional<Color> ink = {};
        double radius = 12;
        double verticalPadding = 14;
        double fontSize = 15;
        int weight = 600;
    };

    PrimaryButton(const QString &label, std::function<void()> onTap, QWidget *parent = nullptr);
    PrimaryButton(const QString &label, std::function<void()> onTap, Look look, QWidget *parent = nullptr);

    QString label() const { return m_label; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void actionChanged() override;

private:
    QString m_label;
    Look m_look;
};

// A bare text button in one colour (the muted one unless given).
class DevotionalTextButton : public PaintedPressable
{
    Q_OBJECT

public:
    DevotionalTextButton(const QString &label, std::function<void()> onTap, std::optional<Color> color = std::nullopt, double fontSize = 14,
        QWidget *parent = nullptr);

    QString label() const { return m_label; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_label;
    std::optional<Color> m_color;
    double m_fontSize;
};

// A thin determinate bar: `fraction` of the width in the primary colour on `track` (the
// light border colour when none).
class DevotionalLinearBar : public QWidget
{
    Q_OBJECT

public:
    DevotionalLinearBar(double fraction, int height, double radius, QWidget *parent = nullptr, std::optional<Color> track = std::nullopt);

    double fraction() const { return m_fraction; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_fraction;
    double m_radius;
    std::optional<Color> m_track;
};

// One reading of a weekly or one-year plan as a chip; today's is marked.
class DevotionalPlanChip : public PaintedTextWidget
{
    Q_OBJECT

public:
    DevotionalPlanChip(const QString &text, bool today, QWidget *parent = nullptr);

    bool today() const { return m_today; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_today;
};

// Book-by-book reading with no book chosen yet: "Read through a book of the Bible" and
// "Choose a book". Texts follow the devotional text family in scope at construction.
class DevotionalReadingStartCard : public CardShell
{
    Q_OBJECT

public:
    explicit DevotionalReadingStartCard(std::function<void()> onChoose, QWidget *parent = nullptr);

    PrimaryButton *chooseButton() const { return m_choose; }

private:
    PrimaryButton *m_choose;
};

// The chosen book is finished: "You finished Ruth!" with "Continue to 1 Samuel" (only with
// a next book) and "Choose another book".
class DevotionalReadingFinishedCard : public CardShell
{
    Q_OBJECT

public:
    DevotionalReadingFinishedCard(const QString &book, std::optional<QString> nextBook, std::function<void()> onContinue,
        std::function<void()> onChooseAnother, QWidget *parent = nullptr);

    QString titleText() const;
    QString messageText() const;
    // Null without a next book.
    PrimaryButton *continueButton() const { return m_continue; }
    DevotionalTextButton *chooseAnotherButton() const { return m_chooseAnother; }

private:
    QLabel *m_title;
    QLabel *m_message;
    PrimaryButton *m_continue = nullptr;
    DevotionalTextButton *m_chooseAnother;
};

// The book being read: "Reading Ruth · chapter 3 of 4", "Switch" and the book's bar (the
// chapter of today not counted yet).
class DevotionalReadingHeader : public QWidget
{
    Q_OBJECT

public:
    DevotionalReadingHeader(const QString &book, int chapter, int chapterCount, std::function<void()> onSwitch, QWidget *parent = nullptr);

    QString lineText() const;
    DevotionalLinearBar *bar() const { return m_bar; }
    DevotionalTextButton *switchButton() const { return m_switch; }

private:
    QLabel *m_line;
    DevotionalTextButton *m_switch;
    DevotionalLinearBar *m_bar;
};

// A weekly plan: "Genre plan · Week 12 of 52 · Epistles", the rest-day line when the week
// has readings but today none, and the week's readings as chips with today's marked.
class DevotionalWeeklyPlanHeader : public QWidget
{
    Q_OBJECT

public:
    DevotionalWeeklyPlanHeader(const QString &title, int week, QStringList citations, std::optional<int> todayIndex,
        std::optional<QString> trackLabel, QWidget *parent = nullptr);

    QString titleText() const;
    // Empty when not shown.
    QString restDayText() const;
    QList<DevotionalPlanChip *> chips() const { return m_chips; }

private:
    QLabel *m_title;
    QLabel *m_restDay = nullptr;
    QList<DevotionalPlanChip *> m_chips;
};

// The one-year plan: "Orlenby reading plan · Day 88 of 365" over the day's readings.
class DevotionalRovoderHeader : public QWidget
{
    Q_OBJECT

public:
    DevotionalRovoderHeader(int day, QStringList citations, QWidget *parent = nullptr);

    QString titleText() const;
    QList<DevotionalPlanChip *> chips() const { return m_chips; }

private:
    QLabel *m_title;
    QList<DevotionalPlanChip *> m_chips;
};
