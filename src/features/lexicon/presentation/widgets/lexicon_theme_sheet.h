#pragma once

#include "features/lexicon/domain/lexicon_theme_set.h"
#include "shared/widgets/height_for_width_widget.h"
#include "shared/widgets/painted_pressable.h"
#include "shared/widgets/press_bounce.h"
#include "utils/task.h"

#include <QList>
#include <QString>
#include <QWidget>

class AppRouter;
class LexiconLanguageHead;
class QScrollArea;

// Opens the sheet of one resolved set on the root navigator of `context`, at most 85 % of
// the window high; completes when it closes. `router` null: the router of the navigator.
Task<> showLexiconThemeSheet(QWidget *context, ResolvedThemeSet set, AppRouter *router = nullptr);

// One word of the sheet: title and lemma, the meta line, the usage note and the count pill.
class LexiconThemeSheetRow : public PressableRow
{
    Q_OBJECT

public:
    LexiconThemeSheetRow(const LexemeChip &chip, std::function<void()> onTap, QWidget *parent = nullptr);

    const LexemeChip &chip() const { return m_chip; }
    QString metaLine() const;
    // As shown: in upper case.
    QString countTag() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    LexemeChip m_chip;
};

// Every word of a set, Greek then Hebrew, under a head with "Quiz" and "Done" that stays
// in place while the words scroll.
class LexiconThemeSheet : public HeightForWidthOf<QWidget>
{
    Q_OBJECT

public:
    explicit LexiconThemeSheet(const ResolvedThemeSet &set, AppRouter *router = nullptr, QWidget *parent = nullptr);

    PaintedPressable *quizButton() const { return m_quiz; }
    PaintedPressable *doneButton() const { return m_done; }
    const QList<LexiconLanguageHead *> &bandHeads() const { return m_heads; }
    const QList<LexiconThemeSheetRow *> &rows() const { return m_rows; }
    QScrollArea *body() const { return m_scroll; }

    int heightForWidth(int width) const override;

private:
    void openQuiz();
    void openWord(const QString &strong);
    AppRouter *router() const;

    QString m_setId;
    AppRouter *m_router;
    QWidget *m_head = nullptr;
    QWidget *m_list = nullptr;
    QScrollArea *m_scroll = nullptr;
    PaintedPressable *m_quiz = nullptr;
    PaintedPressable *m_done = nullptr;
    QList<LexiconLanguageHead *> m_heads;
    QList<LexiconThemeSheetRow *> m_rows;
};
