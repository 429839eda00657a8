#pragma once

#include "features/devotional/domain/devotional_step.h"
#include "features/devotional/domain/devotional_step_views_rules.h"

#include <QWidget>

#include <functional>

class DevotionalStepHeader;
class QLabel;
class QPushButton;

// The static face of a step that has no view of its own in the session: "READ & Write",
// the step's icon on a tile, its title, subtitle and detail, and "Open in app" when the
// session gives an open action. Centred, scrolling when the space is short.
class DevotionalReadPreview : public QWidget
{
    Q_OBJECT

public:
    DevotionalReadPreview(const DevotionalStep &step, std::function<void()> onOpen = {}, QWidget *parent = nullptr);

    QString kickerText() const;
    QString titleText() const;
    QString subtitleText() const;
    // Null without a detail.
    QLabel *detailLabel() const { return m_detail; }
    // Null without an open action.
    QPushButton *openButton() const { return m_open; }

private:
    QLabel *m_kicker;
    QLabel *m_title;
    QLabel *m_subtitle;
    QLabel *m_detail = nullptr;
    QPushButton *m_open = nullptr;
};

// What the session hands the read card: how to open the step outside the card (given for a
// step with a route that is not the synthesis), and what each interactive view runs once
// solved.
struct DevotionalReadCardActions
{
    std::function<void()> onOpen = {};
    std::function<void()> onSynthesisSolved = {};
    std::function<void()> onTopicQuizSolved = {};
    std::function<void()> onLexiconQuizSolved = {};
    std::function<void()> onConfessionQuizSolved = {};
};

// One step of the session as the page shows it: the step kind's own view (the passage and
// the hymn alone, the others under the step header, "QUIZ" over the three quizzes), or the
// preview when the kind has no view or the step's route lacks what its view needs. The
// kind view takes the height left under the header. Texts follow the devotional text
// family in scope of `parent` at construction.
class DevotionalReadCard : public QWidget
{
    Q_OBJECT

public:
    DevotionalReadCard(const DevotionalStep &step, DevotionalReadCardActions actions = {}, QWidget *parent = nullptr);

    DevotionalReadCardView viewKind() const { return m_viewKind; }
    // The kind's view; null for the preview.
    QWidget *kindView() const { return m_kindView; }
    // Null for the preview and for the views that carry their own header.
    DevotionalStepHeader *header() const { return m_header; }
    // Null when the kind's view shows.
    DevotionalReadPreview *preview() const { return m_preview; }

private:
    QWidget *makeKindView(const DevotionalStep &step, const DevotionalReadCardActions &actions, QWidget *parent) const;

    DevotionalReadCardView m_viewKind;
    QWidget *m_kindView = nullptr;
    DevotionalStepHeader *m_header = nullptr;
    DevotionalReadPreview *m_preview = nullptr;
};
