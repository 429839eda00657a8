#pragma once

#include "constants/study_language.h"
#include "features/devotional/application/devotional_session_flow.h"
#include "features/devotional/domain/devotional_day_marks.h"
#include "features/devotional/presentation/widgets/devotional_chime.h"
#include "features/devotional/presentation/widgets/devotional_finish_card.h"
#include "utils/task.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class DevotionalJourneyCheckpoints;
class DevotionalTranslationIdProvider;
class PageHeader;
class PrimaryButton;
class QVBoxLayout;
class ScreenFactory;
class TickerProvider;

struct DevotionalSessionScreenDeps
{
    // The stores, services and builder of the flow; the page fills in its own callbacks.
    DevotionalSessionFlowDeps flow;
    // Default: the app's devotional translation provider.
    DevotionalTranslationIdProvider *translation = nullptr;
    // Default: the study language of the devotional profile.
    std::optional<StudyLanguage> language;
    // The finish card's reading of tomorrow's plan; default the process's.
    DevotionalFinishCard::Deps finish = {};
    // Default: the streak celebration sheet.
    std::function<Task<>(QWidget *context, QList<DevotionalDayMark> marks, int streak)> celebration;
    // Default: pops the navigator holding the page.
    std::function<void()> close;
    TickerProvider *ticker = nullptr;
};

// "Today's Journey" at "/devotional/session": the day's plan walked one step at a time
// under the journey's checkpoints, each step in its read card with "Continue" under it,
// the flourish of the day's first banked step in its place, and "Journey complete" at the
// end with the streak celebration. One column at any width, in the devotional language.
class DevotionalSessionScreen : public QWidget
{
    Q_OBJECT

public:
    // The full-width continue button: the plan cards' primary button as a pill, in the
    // primary colour with text in the background colour, or the disabled colours (surface,
    // muted text) while it has no action.
    using _PillButton = PrimaryButton;

    DevotionalSessionScreen(DevotionalSessionArgs args, DevotionalSessionScreenDeps deps = {}, QWidget *parent = nullptr);
    ~DevotionalSessionScreen() override;

    static void registerScreen(ScreenFactory &screens);

    DevotionalSessionFlow *flow() const { return m_flow; }
    PageHeader *header() const { return m_header; }
    DevotionalJourneyCheckpoints *checkpoints() const { return m_checkpoints; }
    // What the body shows now, and its key ("loading", "flourish-1-1", "scripture#kjv",
    // "finish").
    QWidget *body() const { return m_body; }
    QString bodyKey() const { return m_bodyKey; }
    _PillButton *pill() const { return m_pill; }
    bool hasSoundPlayer() const { return m_chime.has_value(); }

    void _frame();
    QWidget *_body();
    QWidget *_flourishSlide(const DevotionalFlourishRecord &record);
    void _playComplete();
    static Task<> _celebrate(QPointer<DevotionalSessionScreen> self);

private:
    QString currentKey() const;
    void refresh();

    DevotionalSessionScreenDeps m_deps;
    DevotionalSessionFlow *m_flow;
    PageHeader *m_header;
    QVBoxLayout *m_column;
    DevotionalJourneyCheckpoints *m_checkpoints = nullptr;
    QVBoxLayout *m_bodyHolder;
    QPointer<QWidget> m_body;
    QString m_bodyKey;
    _PillButton *m_pill = nullptr;
    std::optional<DevotionalChime> m_chime;
};
