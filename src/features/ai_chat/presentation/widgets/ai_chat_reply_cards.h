#pragma once

#include "features/ai_chat/application/assistant_sources.h"
#include "features/ai_chat/domain/ai_chat_confession_cite.h"
#include "features/ai_chat/domain/ai_chat_feature_proposal.h"
#include "features/ai_chat/domain/ai_chat_proposal.h"
#include "features/ai_chat/domain/assistant_positions.h"
#include "utils/color.h"

#include <QAbstractButton>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class AppRouter;
class PersonalLetterRefsStore;
class WrapRow;

// The views under an assistant reply: the proposal, feature and follow-up cards, the
// verse, letter and confession chips and the positions card. Each reports its choices as
// the words the panel acts on, or opens a route after the panel's leave action; labels
// from replies and catalogues are plain text.

using AiChatCardAction = std::function<void(const QString &word)>;

// A pill of the cards and chip rows: filled in the primary colour for the main choice,
// else outlined; an optional icon before the label, a chevron after it.
class AiChatChip : public QAbstractButton
{
    Q_OBJECT

public:
    struct Look
    {
        bool filled = false;
        QString icon;
        bool chevron = false;
        int maxWidth = 260;
    };

    AiChatChip(const QString &label, Look look, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Look m_look;
};

// "Create this connection?": the two references, their extras, "Analyze Reference" and
// the chips Yes, No, Discuss further and Change subject.
class AiChatProposalCard : public QWidget
{
    Q_OBJECT

public:
    AiChatProposalCard(const AiChatProposal &proposal, AiChatCardAction action, QWidget *parent = nullptr);
    // The references line and, when there are extras, the "+ …" line.
    QString bodyText() const;
    QList<QAbstractButton *> choices() const { return m_choices; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_body;
    QList<QAbstractButton *> m_choices;
};

// "Create & explore this topic?" or "Summarize this sermon into your Journal?", with Yes and
// No; while pending "Writing the proposal…" and no chips.
class AiChatFeatureProposalCard : public QWidget
{
    Q_OBJECT

public:
    AiChatFeatureProposalCard(const AiChatFeatureProposal &proposal, AiChatCardAction action, bool pending, QWidget *parent = nullptr);
    QString headline() const { return m_headline; }
    bool showsPendingLine() const { return m_pendingLine; }
    QList<QAbstractButton *> choices() const { return m_choices; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_headline;
    bool m_pendingLine = false;
    QList<QAbstractButton *> m_choices;
};

// "What next?" after a link was made: Open on map, Connect another passage, Suggest
// topics, Done.
class AiChatFollowupCard : public QWidget
{
    Q_OBJECT

public:
    explicit AiChatFollowupCard(AiChatCardAction action, QWidget *parent = nullptr);
    QList<QAbstractButton *> choices() const { return m_choices; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<QAbstractButton *> m_choices;
};

// "VERSES MENTIONED": one chip per verse the reply names (each once); a chip opens the
// verse actions sheet. Nothing when the reply names none.
class AiChatVerseChips : public QWidget
{
    Q_OBJECT

public:
    explicit AiChatVerseChips(const QString &text, QWidget *parent = nullptr);
    QList<QAbstractButton *> chips() const { return m_chips; }

private:
    QList<QAbstractButton *> m_chips;
};

struct AiChatLetterChipsDeps
{
    // Default: the app's letter links and catalogue.
    PersonalLetterRefsStore *letterLinks = nullptr;
    AssistantLetterCatalogLoader loadLetters;
    // Default: the router the chips are shown by.
    AppRouter *router = nullptr;
};

// "LETTERS": up to 3 letters that cite the first verse the reply names, looked up once
// when the view is made. A chip calls `leave`, then pushes the letter's route.
class AiChatResourceChips : public QWidget
{
    Q_OBJECT

public:
    AiChatResourceChips(const QString &text, std::function<void()> leave, QWidget *parent = nullptr, AiChatLetterChipsDeps deps = {});
    QList<QAbstractButton *> chips() const { return m_chips; }

private:
    void fill(QList<AssistantSourceItem> letters);
    friend class AiChatResourceChipsLoad;

    std::function<void()> m_leave;
    AiChatLetterChipsDeps m_deps;
    QList<QAbstractButton *> m_chips;
};

// "CONFESSIONS": one chip per cited section; a chip calls `leave`, then pushes its route.
class AiChatConfessionChips : public QWidget
{
    Q_OBJECT

public:
    AiChatConfessionChips(
        const QList<AiChatConfessionCite> &cites, std::function<void()> leave, QWidget *parent = nullptr, AppRouter *router = nullptr);
    QList<QAbstractButton *> chips() const { return m_chips; }

private:
    QList<QAbstractButton *> m_chips;
};

// "REFORMED POSITIONS": each position with its prevalence tag, summary and proponents.
class AiChatPositionsCard : public QWidget
{
    Q_OBJECT

public:
    explicit AiChatPositionsCard(const AssistantPositions &positions, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The prevalence pill: its colour at 12 % as the fill, 45 % as the border, itself as the text.
class AiChatPrevalenceTag : public QWidget
{
    Q_OBJECT

public:
    explicit AiChatPrevalenceTag(AssistantPositionPrevalence prevalence, QWidget *parent = nullptr);
    QString text() const;
    Color color() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AssistantPositionPrevalence m_prevalence;
};

// A reply's sections in their order: verse chips, letter chips, confession chips, the
// positions card. Hidden when it holds none of them.
class AiChatMessageSections : public QWidget
{
    Q_OBJECT

public:
    AiChatMessageSections(const QString &text, const QList<AiChatConfessionCite> &cites, const std::optional<AssistantPositions> &positions,
        std::function<void()> leave, QWidget *parent = nullptr, AiChatLetterChipsDeps letters = {});
    AiChatVerseChips *verseChips() const { return m_verses; }
    AiChatResourceChips *letterChips() const { return m_letters; }

private:
    AiChatVerseChips *m_verses;
    AiChatResourceChips *m_letters;
};
